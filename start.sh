#!/usr/bin/env bash
# Builds what changed and starts a program: ./start.sh player | editor [FILE]
source "$(dirname "$0")/scripts/common.sh"
case "${1:-}" in
    player) program=taskplayer ;;
    editor) program=taskeditor ;;
    *) echo "usage: $0 player|editor [FILE]" >&2; exit 2 ;;
esac
build "$program"
exec "$BUILD/bin/$program" "${@:2}"
