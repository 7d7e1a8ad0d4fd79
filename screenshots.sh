#!/usr/bin/env bash
# Renders every window of both programs, in a typical state with Russian
# texts, to docs/screenshots/*.png on the offscreen platform. Builds in
# build-screenshots/ (the normal flags plus the screenshot program).
source "$(dirname "$0")/scripts/common.sh"
BUILD="${SCREENSHOTS_BUILD_DIR:-$ROOT/build-screenshots}"
CMAKE_OPTIONS=(-DBUILD_SCREENSHOTS=ON)
build
# Settings folders of its own, all empty: a results journal set up on this
# machine would put the student's name window in the way.
export XDG_CONFIG_DIRS="$BUILD/xdg/config-dirs" XDG_CONFIG_HOME="$BUILD/xdg/config" XDG_DATA_HOME="$BUILD/xdg/data"
QT_QPA_PLATFORM=offscreen "$BUILD/bin/screenshots" "$ROOT/docs/screenshots"
