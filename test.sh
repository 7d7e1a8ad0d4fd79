#!/usr/bin/env bash
# Builds what changed and runs every test through CTest, with no display needed.
# SANITIZE=1 ./test.sh runs them built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any report, leaks included, fails the test.
# WINDOWS=1 ./test.sh cross-builds them for Windows and runs them under wine.
source "$(dirname "$0")/scripts/common.sh"
build
export QT_QPA_PLATFORM=offscreen
# WINDOWS=1: the tests' own wine folder, made once before they run side by
# side. Wine hands no QT_ variable of Linux to Windows programs, so the
# offscreen platform is set in the folder's own user environment, with the
# DejaVu fonts the Linux tests see (offscreen on Windows reads a font folder,
# not the system's fonts).
if [ "${WINDOWS:-0}" = 1 ] && [ ! -f "$BUILD/wine/.offscreen" ]; then
    export WINEPREFIX="$BUILD/wine" WINEDEBUG=-all
    wineboot --init
    wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f > /dev/null
    wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\truetype\dejavu' /f > /dev/null
    wineserver --wait
    touch "$WINEPREFIX/.offscreen"
    unset WINEPREFIX
fi
if [ "${SANITIZE:-0}" = 1 ]; then
    export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
ctest --test-dir "$BUILD" --output-on-failure "$@"
