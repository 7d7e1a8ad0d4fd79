#!/usr/bin/env bash
# Builds what changed and runs every test through CTest, with no display needed.
source "$(dirname "$0")/scripts/common.sh"
build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure "$@"
