#!/bin/sh
# Prints the peak resident memory of the game beside two baselines measured in the same run on
# the same display driver: an empty SDL2 window with a GL 3.3 context that only clears, and the
# same window drawing one triangle with a trivial shader (which loads the driver's shader
# compiler, a cost every GL program that draws pays). Needs a display (DISPLAY) and a build.
# Usage: scripts/memory-report.sh [build folder, default build]
set -eu
build=${1:-build}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
peak() { # peak KB of a command, the median of three runs
    for i in 1 2 3; do
        /usr/bin/time -f %M -o "$dir/m" "$@" >/dev/null 2>&1 || true
        cat "$dir/m"
    done | sort -n | sed -n 2p
}
clear=$(peak "$build/bench/parkbay_empty_window" 60)
shader=$(peak "$build/bench/parkbay_empty_window" 60 --shader)
menu=$(peak "$build/parkbay" --profile "$dir/p.sqlite" --frames 60)
level=$(peak "$build/parkbay" --profile "$dir/p.sqlite" --level 1 --frames 60)
headless=$(peak "$build/parkbay" --profile "$dir/p.sqlite" --level 20 --autopilot)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
echo "empty GL window (clear only)       $((clear / 1024)) MB"
echo "empty GL window (one shader drawn) $((shader / 1024)) MB"
echo "main menu, windowed                $((menu / 1024)) MB  $(ratio "$menu" "$clear") / $(ratio "$menu" "$shader")"
echo "day level 1, windowed              $((level / 1024)) MB  $(ratio "$level" "$clear") / $(ratio "$level" "$shader")"
echo "day level 20 by autopilot, headless $((headless / 1024)) MB"
