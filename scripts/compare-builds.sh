#!/bin/sh
# Measures two builds side by side, interleaving their runs so that a busy machine slows both
# alike: the render and physics benchmarks, the first frame of the main menu and of day level 1,
# and a whole level played headless. Prints the median and the range of each figure per build.
# Needs a display for the windowed figures (DISPLAY, e.g. Xvfb).
# Usage: scripts/compare-builds.sh OLD_BUILD_FOLDER NEW_BUILD_FOLDER [rounds, default 6]
set -eu
old=${1:?usage: scripts/compare-builds.sh OLD_BUILD NEW_BUILD [rounds]}
new=${2:?usage: scripts/compare-builds.sh OLD_BUILD NEW_BUILD [rounds]}
rounds=${3:-6}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Lines of "build figure value" on stdin; prints the median and range of each pair.
summary() {
    sort -k1,1 -k2,2 -k3,3n | awk '
        function flush() {
            if (n) printf "%-4s %-48s median %8.2f  range %.2f-%.2f\n", b, f, (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2), v[1], v[n]
        }
        { if ($1 != b || $2 != f) { flush(); b = $1; f = $2; n = 0 } v[++n] = $3 }
        END { flush() }'
}

i=0
while [ "$i" -lt "$rounds" ]; do
    for pair in "old $old" "new $new"; do
        set -- $pair
        name=$1
        build=$2
        "$build/bench/parkbay_bench" --benchmark_min_time=0.5 \
            --benchmark_filter='RenderDrivingFrame|RenderMenuFrame|PhysicsLayerVsRawBullet' \
            2>/dev/null | awk -v b="$name" '/^BM_Render/ { print b, $1 "-ms", $2 }
                /^BM_Physics/ { for (i = 1; i <= NF; ++i) if ($i ~ /^layer_share=/) {
                    sub("layer_share=", "", $i); print b, $1 "-layer-share", $i } }'
        for level in "" "--level 1"; do
            rm -f "$dir/p.sqlite"
            # shellcheck disable=SC2086
            "$build/parkbay" --profile "$dir/p.sqlite" $level --frames 1 --timings 2>&1 |
                awk -v b="$name" -v l="${level:-menu}" '/first frame presented/ {
                    gsub("[ -]", "", l); print b, "first-frame-ms-" l, $1 }'
        done
        rm -f "$dir/p.sqlite"
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$dir/t" "$build/parkbay" --profile "$dir/p.sqlite" \
            --level 20 --autopilot >/dev/null 2>&1 || true
        end=$(date +%s%N)
        echo "$name headless-level-20-ms $(((end - start) / 1000000))"
        echo "$name headless-level-20-peak-KB $(cat "$dir/t")"
    done
    i=$((i + 1))
done | summary
