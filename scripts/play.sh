#!/usr/bin/env bash
# Opens the game. Without a display it says so and suggests the headless mode.
set -euo pipefail
bin=$1
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY is not set). Run '$bin --headless --frames 600' to play without a window." >&2
    exit 1
fi
exec "$bin" "$@"
