#!/usr/bin/env bash
# Started with no display to open, each program says so in one line naming
# DISPLAY and WAYLAND_DISPLAY, and exits with status 1 before Qt's own message.
set -uo pipefail
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for program in "$@"; do
    for platform in "" xcb wayland "xcb;wayland"; do
        message=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" \
                  timeout 20 "$program" 2>&1 >/dev/null)
        status=$?
        where="$(basename "$program") with QT_QPA_PLATFORM='$platform'"
        [ "$status" -eq 1 ] || fail "$where: exit status $status"
        [ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "$where: not one line: $message"
        case "$message" in
            *"нужен графический дисплей"*DISPLAY*WAYLAND_DISPLAY*) ;;
            *) fail "$where: $message" ;;
        esac
    done
done
exit "$failed"
