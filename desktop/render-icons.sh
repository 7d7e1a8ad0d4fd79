#!/usr/bin/env bash
# Renders the committed PNG icons, icons/<size>/<name>.png, from the SVGs in
# icons/. Run it after changing an SVG and commit the PNGs with it: the build
# installs the PNGs as they are, so it needs no SVG renderer.
# A 16-pixel icon has its own drawing, <name>-16.svg, laid on the pixel grid:
# the big drawing scaled down that far turns to blur.
source "$(dirname "$0")/../scripts/common.sh"
PACKAGES=(librsvg2-bin)
install_missing_packages
cd "$ROOT/desktop/icons"
for name in taskplayer taskeditor application-x-lompar-task; do
    for size in 16 32 48 64 128 256; do
        source="$name.svg"
        [ "$size" = 16 ] && source="$name-16.svg"
        mkdir -p "$size"
        rsvg-convert --width "$size" --height "$size" --output "$size/$name.png" "$source"
    done
done
