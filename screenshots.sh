#!/usr/bin/env bash
# Renders every window of both programs, in a typical state with Russian
# texts, to docs/screenshots/*.png on the offscreen platform. Builds only the
# screenshot program and what it links, in build/.
source "$(dirname "$0")/scripts/common.sh"
build screenshots
QT_QPA_PLATFORM=offscreen "$BUILD/bin/screenshots" "$ROOT/docs/screenshots"
