#!/bin/sh
# Checks scripts/compare-peers.sh without the peer games: the arguments it refuses (before it
# could install anything), how it finds the main menu's first frame and the driving frame in a
# run's presented frames (their pictures and times, as its shim writes them), and the table it makes of recorded runs. Times nothing.
# Usage: check-peers-script.sh SOURCE_FOLDER
set -eu
script=$1/scripts/compare-peers.sh
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Bad arguments stop with the usage line and exit 2; a missing build stops with exit 1. Both
# come before the install step, so nothing here can reach apt-get.
for args in "build 0" "build x" "build 2.5" "build 5 extra" "--rounds 5" "--summarise extra"; do
    status=0
    # shellcheck disable=SC2086
    "$script" $args </dev/null >"$dir/out" 2>&1 || status=$?
    [ "$status" = 2 ] || fail "'$args' exited $status: $(cat "$dir/out")"
    grep -q '^usage: scripts/compare-peers.sh' "$dir/out" || fail "'$args' gave no usage line"
done
status=0
"$script" --no-install "$dir/no-build" 1 >"$dir/out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -q 'is not built' "$dir/out" || fail "a missing build: $status $(cat "$dir/out")"

# Pictures of 576 samples in hex, then the time each was presented. A start-up as the peers draw
# it: a black first frame, two frames of a loading screen that is the menu's picture but for 3%
# of it (a car drawn over the menu's background), then the menu from 1.9 s on, every 20 ms for
# 3.5 s, with a tenth of it (a turning car) changing every frame. The menu is its first frame.
start=1798000000000000000
picture() { # background, first animated sample, last, its value, first drawn-over sample, last
    awk -v bg="$1" -v a0="$2" -v a1="$3" -v av="$4" -v c0="$5" -v c1="$6" 'BEGIN {
        for (k = 1; k <= 576; ++k)
            printf "%02x", (k >= a0 && k <= a1) ? av : (k >= c0 && k <= c1) ? 255 : bg }'
}
{
    echo "$(picture 0 0 0 0 0 0) $((start + 250000000))"
    echo "$(picture 128 0 0 0 300 317) $((start + 1600000000))"
    echo "$(picture 128 0 0 0 300 317) $((start + 1620000000))"
    for i in $(seq 0 174); do
        echo "$(picture 128 1 58 $((i % 2 ? 16 : 240)) 0 0) $((start + 1900000000 + i * 20000000))"
    done
} >"$dir/menu"
got=$("$script" --first-menu "$dir/menu" "$start")
[ "$got" = 1900.0 ] || fail "the menu's first frame read '$got' ms, not 1900.0"
# A picture that never settles (most of it changing to the end) gives no figure.
for i in $(seq 0 150); do
    echo "$(picture 128 1 400 $((i % 2 ? 16 : 240)) 0 0) $((start + i * 20000000))"
done >"$dir/moving"
got=$("$script" --first-menu "$dir/moving" "$start")
[ -z "$got" ] || fail "a picture in motion was taken for the menu at $got ms"

# The frame figure is the median over the run's last 6 s only: 4 s of 50 ms frames while the
# level loads, then 7 s of 20 ms frames with one 300 ms stall that must not move the median.
awk -v s=$start 'BEGIN { t = s
    for (i = 0; i < 80; ++i) { t += 5e7; printf "%.0f\n", t }
    for (i = 0; i < 350; ++i) { t += (i == 200 ? 3e8 : 2e7); printf "%.0f\n", t } }' >"$dir/drive"
got=$("$script" --frame-interval "$dir/drive")
[ "$got" = 20.0 ] || fail "the frame interval read '$got' ms, not 20.0"

# Medians (of an even count too) with ranges, ParkBay's ratio of medians to each peer, "-" for
# a peer that did not run, the full look as its own row, and a stray line ignored.
table=$(printf '%s\n' 'first-menu ms parkbay 300' 'first-menu ms stk 2000' \
    'first-menu ms parkbay 320' 'first-menu ms stk 2200' 'first-menu ms parkbay 310' \
    'frame ms parkbay 10' 'frame ms stk 20' 'frame ms trigger 40' 'frame ms parkbay-full 30' \
    'compare-peers: trigger showed no menu' 'code MB parkbay 2' 'code MB stk 22.5' |
    "$script" --summarise)
for row in \
    '| figure | ParkBay | SuperTuxKart | Trigger Rally | ParkBay / SuperTuxKart | ParkBay / Trigger Rally |' \
    '| first-menu | 310.0 ms (300.0-320.0) | 2100.0 ms (2000.0-2200.0) | - | 0.15x | - |' \
    '| frame | 10.0 ms | 20.0 ms | 40.0 ms | 0.50x | 0.25x |' \
    '| frame (ParkBay full look) | 30.0 ms | 20.0 ms | 40.0 ms | 1.50x | 0.75x |' \
    '| code | 2.0 MB | 22.5 MB | - | 0.09x | - |'; do
    echo "$table" | grep -qxF -- "$row" || fail "no row '$row' in:
$table"
done
[ "$(echo "$table" | grep -c '^| first-menu')" = 1 ] || fail "first-menu has more than one row"
echo "ok"
