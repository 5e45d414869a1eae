#!/usr/bin/env bash
# Measures every speed goal against its floor in the same run: each figure and the floor it is
# set against are run interleaved (the order swapping each round, so a machine that gets busier
# slows both alike), five rounds by default, and each goal is printed as one row of a Markdown
# table: the figure's and the floor's median with their range, the ratio's median and range
# (one ratio a round), the goal and whether the median meets it.
#   frame           a driving frame at 1280x720, full look, against the same scene and camera
#                   drawn with depth and a plain colour only (BM_RenderDrivingFloor)
#   first-frame     the main menu's first frame on screen (--timings) against a bare window
#                   that compiles one shader and presents one frame (parkbay_floor_window)
#   memory          the windowed menu's peak RSS over N frames against the same bare window's
#   headless-memory the peak RSS of a headless level run, against 25 MB
#   headless-level  a whole --autopilot run of level 20 against Bullet alone stepping the same
#                   world as many steps (parkbay_floor_physics) plus a bare process's start
#                   (parkbay_floor_empty); the step row sets the run's time per step after its
#                   scene is built (--timings) against Bullet's alone
#   web-wasm, web-download  the browser build's sizes (gzip beside) against 3.5 MB and 4.5 MB
# Starts its own Xvfb display when none is set, as scripts/test.sh does.
# Usage: scripts/bench-floors.sh [build folder, default build] [rounds, default 5]
#        scripts/bench-floors.sh --summarise < RECORDS   (the table of recorded rounds)
set -euo pipefail

# Records on stdin, one a goal and round: "NAME UNIT ROUND FIGURE FLOOR" (FLOOR "-" for a goal
# with an absolute limit). Prints the table, goals in the order they first appear.
summarise() {
    awk '
        BEGIN {
            limit["frame"] = 2; limit["first-frame"] = 1.3; limit["memory"] = 1.3
            limit["headless-level"] = 1.3; limit["headless-memory"] = 25
            print "| goal | figure | floor | ratio | goal | met |"
            print "|---|---|---|---|---|---|"
        }
        function sorted(list, n, out,    i, j, v) {
            for (i = 1; i <= n; ++i) {
                v = list[i]
                for (j = i - 1; j >= 1 && out[j] > v; --j) out[j + 1] = out[j]
                out[j + 1] = v
            }
        }
        function median(s, n) { return n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2 }
        function cell(list, n, unit, digits,    s) {
            sorted(list, n, s)
            m = median(s, n)
            return sprintf("%." digits "f%s (%." digits "f-%." digits "f)", m, unit, s[1], s[n])
        }
        {
            if (!($1 in count)) { order[++goals] = $1; unitOf[$1] = $2 }
            k = ++count[$1]
            fig[$1, k] = $4 + 0
            if ($5 != "-") { flo[$1, k] = $5 + 0; rat[$1, k] = $5 > 0 ? $4 / $5 : 0 }
            else absolute[$1] = 1
        }
        END {
            for (g = 1; g <= goals; ++g) {
                name = order[g]; n = count[name]; unit = " " unitOf[name]
                digits = 1
                for (i = 1; i <= n; ++i) { a[i] = fig[name, i] }
                figure = cell(a, n, unit, digits); figureMedian = m
                if (absolute[name]) {
                    floorCell = "-"; ratioCell = "-"; goal = "≤ " limit[name] unit
                    met = figureMedian <= limit[name]
                } else {
                    for (i = 1; i <= n; ++i) { b[i] = flo[name, i]; r[i] = rat[name, i] }
                    floorCell = cell(b, n, unit, digits)
                    ratioCell = cell(r, n, "x", 2)
                    goal = (name in limit) ? "≤ " limit[name] "x" : "-"
                    met = (name in limit) ? m <= limit[name] : -1
                }
                # A row without a goal is the step split: the game against Bullet alone.
                verdict = met < 0 ? sprintf("the game itself %.0f%%", m > 0 ? 100 * (1 - 1 / m) : 0) \
                                  : (met ? "met" : "not met")
                printf "| %s | %s | %s | %s | %s | %s |\n", name, figure, floorCell, ratioCell,
                    goal, verdict
            }
        }'
}

if [ "${1:-}" = "--summarise" ]; then
    summarise
    exit 0
fi

build=${1:-build}
rounds=${2:-5}
web=${WEB_DIR:-build-web}
frames=${MENU_FRAMES:-60}
game=$build/parkbay
for program in "$game" "$build/bench/parkbay_bench" "$build/bench/parkbay_floor_window" \
    "$build/bench/parkbay_floor_empty" "$build/bench/parkbay_floor_physics"; do
    [ -x "$program" ] || { echo "bench-floors: $program is not built" >&2; exit 1; }
done
dir=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
. "$(dirname "$0")/private-xvfb.sh"
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

# The real time of one benchmark case in ms.
bench_ms() {
    "$build/bench/parkbay_bench" --benchmark_min_time=0.5 --benchmark_filter="$1" 2>/dev/null |
        awk '/^BM_/ { print $2; exit }'
}
# "first frame presented" of a program started as the game is, on a fresh profile.
first_frame_ms() {
    rm -f "$dir/p.sqlite"*
    "$1" --profile "$dir/p.sqlite" --frames 1 --timings 2>/dev/null |
        awk '/first frame presented/ { print $1; exit }'
}
# Runs a command on a fresh profile under /usr/bin/time: its peak RSS in MB in $value, its wall
# time in ms in $wall_ms, its standard output in $dir/out.
peak_mb() {
    rm -f "$dir/p.sqlite"*
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$dir/peak" "$@" >"$dir/out" 2>/dev/null || true
    end=$(date +%s%N)
    wall_ms=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')
    value=$(awk '{ printf "%.1f", $1 / 1024 }' "$dir/peak")
}

# Runs the figure's and the floor's commands of one goal in the round's order; each command
# leaves its value in $value.
pair() { # order, figure command, floor command
    if [ "$1" = 0 ]; then eval "$2"; fig=$value; eval "$3"; flo=$value
    else eval "$3"; flo=$value; eval "$2"; fig=$value; fi
    measured "$2" "$fig"
    measured "$3" "$flo"
}
# Stops the run when a command gave no figure, rather than printing a table of zeros.
measured() { # command, value
    case "$2" in
    '' | *[!0-9.]*) echo "bench-floors: no figure from: $1" >&2; exit 1 ;;
    esac
}

headless_run() { # the game's level 20 run: peak, wall time, its physics steps, its start-up
    # (--timings only prints when the scene was built)
    peak_mb "$game" --profile "$dir/p.sqlite" --level 20 --autopilot --timings
    headless_peak=$value
    headless_ms=$wall_ms
    built_ms=$(awk '/scene .* built/ { print $1; exit }' "$dir/out")
    # "level 20 day: completed in 39.3 s (frame 2358) ..." (or "failed after"): 0.02 s a step
    steps=$(awk '{ for (i = 1; i < NF; ++i) if ($i == "in" || $i == "after") { printf "%d", $(i + 1) / 0.02 + 0.5; exit } }' "$dir/out")
    value=$headless_ms
}
headless_floor() { # a bare process started the same way, plus Bullet alone for those steps
    peak_mb "$build/bench/parkbay_floor_empty" --profile "$dir/p.sqlite" --level 20 --autopilot
    empty_ms=$wall_ms
    bullet_ms=$("$build/bench/parkbay_floor_physics" --level 20 --steps "$steps" |
        awk '{ print $2 }')
    value=$(awk -v a="$empty_ms" -v b="$bullet_ms" 'BEGIN { printf "%.1f", a + b }')
}

started=$(date +%s)
: >"$dir/records"
for round in $(seq "$rounds"); do
    order=$((round % 2))
    pair $order 'value=$(bench_ms "^BM_RenderDrivingFrame/post:1/")' \
        'value=$(bench_ms "^BM_RenderDrivingFloor/")'
    echo "frame ms $round $fig $flo" >>"$dir/records"
    pair $order 'value=$(first_frame_ms "$game")' \
        'value=$(first_frame_ms "$build/bench/parkbay_floor_window")'
    echo "first-frame ms $round $fig $flo" >>"$dir/records"
    pair $order 'peak_mb "$game" --profile "$dir/p.sqlite" --frames "$frames"' \
        'peak_mb "$build/bench/parkbay_floor_window" --profile "$dir/p.sqlite" --frames "$frames"'
    echo "memory MB $round $fig $flo" >>"$dir/records"
    # The floor needs the game's step count, so the game's run goes first every round.
    headless_run
    fig=$value
    measured "the game's level 20 run (its outcome line)" "${steps:-}"
    measured "the game's level 20 run (--timings)" "${built_ms:-}"
    headless_floor
    measured "parkbay_floor_physics" "$bullet_ms"
    echo "headless-level ms $round $fig $value" >>"$dir/records"
    echo "headless-memory MB $round $headless_peak -" >>"$dir/records"
    # One step of the game's run once its scene is built (the frames' work too) against Bullet's.
    awk -v r="$round" -v g="$headless_ms" -v u="$built_ms" -v b="$bullet_ms" -v s="$steps" \
        'BEGIN { printf "headless-step us %d %.1f %.1f\n", r, (g - u) * 1000 / s, b * 1000 / s }' \
        >>"$dir/records"
done
summarise <"$dir/records"

# The browser build's sizes, measured once: they do not vary between runs.
# The sizes in MiB, and each file gzipped on its own as a server would send it.
size_row() { # name, limit in MiB, files
    local name=$1 limit=$2 raw=0 gz=0 file
    shift 2
    for file in "$@"; do
        raw=$((raw + $(wc -c <"$file")))
        gz=$((gz + $(gzip -9 <"$file" | wc -c)))
    done
    awk -v n="$name" -v l="$limit" -v raw="$raw" -v gz="$gz" 'BEGIN { mb = raw / 1048576
        printf "| %s | %.2f MB (gzip %.2f MB) | - | - | ≤ %s MB | %s |\n", n, mb, gz / 1048576, l,
            mb <= l ? "met" : "not met" }'
}
if [ -f "$web/parkbay.wasm" ]; then
    size_row web-wasm 3.5 "$web/parkbay.wasm"
    download=("$web/index.html" "$web/parkbay.js" "$web/parkbay.wasm")
    [ -f "$web/parkbay.data" ] && download+=("$web/parkbay.data")
    size_row web-download 4.5 "${download[@]}"
else
    echo "| web-wasm | not built | - | - | ≤ 3.5 MB | - |"
    echo "| web-download | not built | - | - | ≤ 4.5 MB | - |"
fi
echo "($rounds rounds in $(($(date +%s) - started)) s on DISPLAY $DISPLAY)"
