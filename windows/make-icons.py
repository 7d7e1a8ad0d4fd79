#!/usr/bin/env python3
"""Makes the Windows icon files (.ico) from the PNG renderings of the desktop
icons (desktop/icons/<size>/<name>.png): each holds every size as PNG, which
Windows reads from Vista on. Run after desktop/render-icons.sh changes them."""
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
SIZES = [16, 32, 48, 64, 128, 256]
NAMES = ["taskplayer", "taskeditor", "application-x-lompar-task"]


def icon_bytes(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        side = 0 if size >= 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


for name in NAMES:
    images = [(size, (ROOT / "desktop/icons" / str(size) / f"{name}.png").read_bytes()) for size in SIZES]
    (ROOT / "windows/icons" / f"{name}.ico").write_bytes(icon_bytes(images))
