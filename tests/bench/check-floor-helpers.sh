#!/bin/sh
# Runs each helper program of make bench-floors once with tiny counts, so none of them rots, and
# checks the table the script makes of recorded rounds: medians, ranges, one ratio a round and
# the goal's verdict. Times nothing.
# Usage: check-floor-helpers.sh BUILD_FOLDER SOURCE_FOLDER
set -eu
build=$1
source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

"$build/bench/parkbay_floor_empty" --profile /nonexistent --level 20 --autopilot ||
    fail "the empty program did not exit 0"

# The car must be in Bullet's world and under way, or the floor leaves out most of Bullet's work.
out=$("$build/bench/parkbay_floor_physics" --level 1 --steps 60)
echo "$out" | grep -Eq '^bullet-ms [0-9.]+ steps 60 colliders [1-9][0-9]* bodies [1-9][0-9]* top-kmh [1-9]' ||
    fail "parkbay_floor_physics printed: $out"
"$build/bench/parkbay_floor_physics" --level 99 --steps 5 2>/dev/null &&
    fail "parkbay_floor_physics accepted a level the content does not have"

# Three rounds of two goals: the ratio's median is taken over the rounds' own ratios.
table=$(printf '%s\n' 'frame ms 1 30 10' 'frame ms 2 20 16' 'frame ms 3 24 11' \
    'headless-memory MB 1 24 -' 'headless-memory MB 2 27 -' 'headless-memory MB 3 26 -' |
    "$source/scripts/bench-floors.sh" --summarise)
for row in '| frame | 24.0 ms (20.0-30.0) | 11.0 ms (10.0-16.0) | 2.18x (1.25-3.00) | ≤ 2x | not met |' \
    '| headless-memory | 26.0 MB (24.0-27.0) | - | - | ≤ 25 MB | not met |'; do
    echo "$table" | grep -qF -- "$row" || fail "no row '$row' in:
$table"
done

if [ -z "${DISPLAY:-}" ]; then
    echo "no DISPLAY: the windowed helpers are not run"
    exit 0
fi
out=$("$build/bench/parkbay_floor_window" --profile /nonexistent --frames 2 --timings)
echo "$out" | grep -Eq '^ *[0-9.]+ ms .* first frame presented$' ||
    fail "parkbay_floor_window printed: $out"
out=$("$build/bench/parkbay_bench" --benchmark_filter=BM_RenderDrivingFloor \
    --benchmark_min_time=0.01 2>&1)
echo "$out" | grep -q 'ERROR OCCURRED' && fail "the floor frame failed: $out"
# A floor that drew nothing would make any look seem cheap.
echo "$out" | grep -Eq '^BM_RenderDrivingFloor[/ ].*draws=[1-9]' ||
    fail "the floor frame drew no meshes: $out"
echo "ok"
