#!/usr/bin/env bash
# Renders every window of both programs, in a typical state with Russian
# texts, to docs/screenshots/*.png on the offscreen platform. Builds only the
# screenshot program and what it links, in build/.
source "$(dirname "$0")/scripts/common.sh"
build screenshots
# Settings folders of its own, all empty: a results journal set up on this
# machine would put the student's name window in the way.
export XDG_CONFIG_DIRS="$BUILD/xdg/config-dirs" XDG_CONFIG_HOME="$BUILD/xdg/config" XDG_DATA_HOME="$BUILD/xdg/data"
QT_QPA_PLATFORM=offscreen "$BUILD/bin/screenshots" "$ROOT/docs/screenshots"
