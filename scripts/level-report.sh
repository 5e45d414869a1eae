#!/bin/sh
# The difficulty curve as the autopilot drives it: every car on every day and night level (the
# EveryCar tests, in one process), then one row per level number: the slowest car's time (day
# or night, which share a countdown), the countdown, the margin the countdown leaves over it,
# and the lining-up manoeuvres (setting off backwards, or changing direction) of the cars on the
# day and on the night level, fewest to most, and how many runs of each level number failed.
# Usage: scripts/level-report.sh [BUILD_DIR]   (default: build)
set -eu
build=${1:-build}
"$build/tests/test_autopilot" --gtest_filter='*EveryCar*' 2>&1 | awk '
/^\[ autopilot \] .* won (Day|Night)[0-9]+ in / {
    for (k = 1; k <= NF; ++k) if ($k == "won") break
    level = $(k + 1); mode = level ~ /^Day/ ? "d" : "n"
    sub(/^(Day|Night)/, "", level); level += 0; key = mode level
    secs = $(k + 3) + 0; limit = $(k + 6) + 0; moves = $(k + 8) + 0
    car = $4; for (j = 5; j < k; ++j) car = car " " $j
    if (!(level in slow) || secs > slow[level]) { slow[level] = secs; who[level] = car }
    time[level] = limit
    if (!(key in lo) || moves < lo[key]) lo[key] = moves
    if (!(key in hi) || moves > hi[key]) hi[key] = moves
    if (level > last) last = level
}
/^\[  FAILED  \] .*WinsTheLevelInTime\/Car[0-9]+_(Day|Night)[0-9]+, .* ms\)$/ {
    id = $4; sub(/.*_(Day|Night)/, "", id); sub(/[^0-9].*/, "", id); lost[id + 0]++
}
END {
    print "| level | slowest car | its time (s) | limit (s) | limit / slowest | manoeuvres by day | by night | runs lost |"
    print "|---|---|---|---|---|---|---|---|"
    for (n = 1; n <= last; ++n)
        printf "| %d | %s | %.1f | %d | %.2f | %s | %s | %d |\n", n, who[n], slow[n], time[n],
               time[n] / slow[n], span("d" n), span("n" n), lost[n]
}
function span(key) {
    if (!(key in lo)) return "-"
    return lo[key] == hi[key] ? lo[key] : lo[key] "-" hi[key]
}'
