#!/usr/bin/env bash
# Measures ParkBay against two racing games from Debian, SuperTuxKart and Trigger Rally, on the
# same machine at their lowest settings, with one external method for all three, interleaved
# (the order of the games swapping each round). Prints one Markdown row a figure: each game's
# median and range (min-max) and ParkBay's ratio (of the medians) to each peer.
#   first-menu  process start to the first frame of the main menu: an LD_PRELOAD shim built here
#               stamps every SDL_GL_SwapWindow with the time and a coarse sample of the
#               picture; the run goes on 3 s after the frame loop has begun, and the menu's
#               first frame is the first from which every frame shows the picture the run ends
#               on (its moving parts left out), which passes over the peers' loading screens
#   frame       the median interval between presented frames over the last 6 s of a driving
#               run at 1280x720: ParkBay level 1 on the autopilot (render scale 0.5 and low
#               quality; a second row at its full look), SuperTuxKart racing on its own driver
#               (--profile-time), Trigger Rally driven by xdotool (throttle held)
#   peak-memory /usr/bin/time -f %M over the same runs
#   code, data  the installed executables and the game's own shared libraries, and the data
#               each installs (dpkg -L), against ParkBay's stripped binary and data/
# Installs the peers (apt-get update, then apt-get install -y) when they are missing, unless
# --no-install is given: a missing peer then reads "-". Each peer runs in a temporary HOME, so
# nothing of the user's is touched. Starts its own Xvfb when no DISPLAY is set.
# Usage: scripts/compare-peers.sh [--no-install] [build folder, default build] [rounds, default 5]
#        scripts/compare-peers.sh --summarise < RECORDS   (the table of recorded runs)
#        scripts/compare-peers.sh --first-menu SWAPS START_NS | --frame-interval SWAPS
#            (the figures of one run's presented frames: one wall-clock ns a line)
set -euo pipefail

usage() {
    echo "usage: scripts/compare-peers.sh [--no-install] [BUILD] [ROUNDS]" >&2
    echo "       scripts/compare-peers.sh --summarise < RECORDS" >&2
    echo "       scripts/compare-peers.sh --first-menu SWAPS START_NS | --frame-interval SWAPS" >&2
    exit 2
}

# Records on stdin: "FIGURE UNIT GAME VALUE", GAME one of parkbay, parkbay-full, stk, trigger.
# Prints the table, figures in the order they first appear.
summarise() {
    awk '
        BEGIN {
            print "| figure | ParkBay | SuperTuxKart | Trigger Rally | ParkBay / SuperTuxKart | ParkBay / Trigger Rally |"
            print "|---|---|---|---|---|---|"
        }
        function cell(f, g,    n, i, j, v, s, m) {
            n = count[f, g]
            if (!n) { med[f, g] = ""; return "-" }
            for (i = 1; i <= n; ++i) {
                v = val[f, g, i]
                for (j = i - 1; j >= 1 && s[j] > v; --j) s[j + 1] = s[j]
                s[j + 1] = v
            }
            m = n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
            med[f, g] = m
            if (n == 1 || s[1] == s[n]) return sprintf("%.1f %s", m, unit[f])
            return sprintf("%.1f %s (%.1f-%.1f)", m, unit[f], s[1], s[n])
        }
        function ratio(f, g, peer) {
            if (med[f, g] == "" || med[f, peer] == "" || med[f, peer] <= 0) return "-"
            return sprintf("%.2fx", med[f, g] / med[f, peer])
        }
        NF == 4 && $4 ~ /^[0-9]+(\.[0-9]+)?$/ {
            if (!($1 in unit)) { order[++figures] = $1; unit[$1] = $2 }
            val[$1, $3, ++count[$1, $3]] = $4 + 0
        }
        END {
            for (k = 1; k <= figures; ++k) {
                f = order[k]
                stk = cell(f, "stk"); trigger = cell(f, "trigger")
                split("parkbay parkbay-full", games, " ")
                for (i = 1; i <= 2; ++i) {
                    g = games[i]
                    if (i == 2 && !count[f, g]) continue
                    name = i == 2 ? f " (ParkBay full look)" : f
                    pb = cell(f, g)
                    printf "| %s | %s | %s | %s | %s | %s |\n", name, pb, stk, trigger,
                        ratio(f, g, "stk"), ratio(f, g, "trigger")
                }
            }
        }'
}

# Whether the game has begun its frame loop: ten presented frames in a row, none more than
# 0.5 s after the last (loading screens come a frame every second or so).
loop_started() { # swaps file
    [ -s "$1" ] || return 1
    awk '{ t[++n] = $NF }
        END { for (i = 1; i + 10 <= n; ++i) {
                ok = 1
                for (j = i + 1; j <= i + 10; ++j) if (t[j] - t[j - 1] > 5e8) { ok = 0; break }
                if (ok) exit 0
            }
            exit 1 }' "$1"
}
# The main menu's first frame, in ms after the start ("" if none): the first frame from which
# every frame shows the picture the run ends on, its animated parts (the samples that moved
# over the run's last 2 s) left out. A frame shows it when at most 1% of the other samples
# differ from the last frame's by more than 24 of 255. No figure when half the picture moves.
first_menu_ms() { # swaps file with pictures, start in ns
    [ -s "$1" ] || return 0
    awk -v s="$2" '
        BEGIN { for (i = 0; i < 256; ++i) hex[sprintf("%02x", i)] = i }
        NF == 2 { t[++n] = $2; p[n] = $1 }
        function at(i, k) { return hex[substr(p[i], 2 * k - 1, 2)] }
        END {
            if (n < 2) exit
            samples = length(p[n]) / 2
            for (k = 1; k <= samples; ++k) { lo[k] = 255; hi[k] = 0 }
            for (i = n; i >= 1 && t[n] - t[i] <= 2e9; --i)
                for (k = 1; k <= samples; ++k) {
                    v = at(i, k)
                    if (v < lo[k]) lo[k] = v
                    if (v > hi[k]) hi[k] = v
                }
            for (k = 1; k <= samples; ++k) if (hi[k] - lo[k] <= 24) { still[++m] = k; last[m] = at(n, k) }
            # A picture mostly in motion to the end never settled into a menu.
            if (m < samples / 2) exit
            for (i = n; i >= 1; --i) {
                off = 0
                for (j = 1; j <= m; ++j) { d = at(i, still[j]) - last[j]; if (d > 24 || d < -24) ++off }
                if (off > 0.01 * m) break
            }
            if (i < n) printf "%.1f", (t[i + 1] - s) / 1e6
        }' "$1"
}
# The median interval between frames over the last 6 s of the run, in ms.
frame_ms() { # swaps file
    [ -s "$1" ] || return 0
    awk '{ t[++n] = $NF }
        END { if (n < 3) exit
            for (i = n; i > 1 && t[n] - t[i - 1] <= 6e9; --i) d[++m] = (t[i] - t[i - 1]) / 1e6
            if (!m) exit
            for (i = 1; i <= m; ++i) for (j = i; j > 1 && d[j - 1] > d[j]; --j) {
                x = d[j]; d[j] = d[j - 1]; d[j - 1] = x }
            printf "%.1f", m % 2 ? d[(m + 1) / 2] : (d[m / 2] + d[m / 2 + 1]) / 2 }' "$1"
}

install=1
case "${1:-}" in
--summarise) [ $# -eq 1 ] || usage; summarise; exit 0 ;;
--first-menu) [ $# -eq 3 ] || usage; first_menu_ms "$2" "$3"; echo; exit 0 ;;
--frame-interval) [ $# -eq 2 ] || usage; frame_ms "$2"; echo; exit 0 ;;
--no-install) install=0; shift ;;
-*) usage ;;
esac
[ $# -le 2 ] || usage
build=${1:-build}
rounds=${2:-5}
case "$rounds" in '' | *[!0-9]* | 0) echo "compare-peers: ROUNDS must be a whole number from 1" >&2; usage ;; esac
[ -x "$build/parkbay" ] || { echo "compare-peers: $build/parkbay is not built" >&2; exit 1; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
export PATH="$PATH:/usr/games"

have() { command -v "$1" >/dev/null 2>&1; }
# The peers, and the tools the runs need: xdotool drives Trigger Rally, sqlite3 sets ParkBay's
# quality choice in its profile.
missing=""
for tool in supertuxkart trigger-rally xdotool sqlite3; do have "$tool" || missing="$missing $tool"; done
if [ "$install" = 1 ] && [ -n "$missing" ]; then
    echo "compare-peers: installing$missing" >&2
    # shellcheck disable=SC2086
    { apt-get update && apt-get install -y $missing; } >&2 ||
        echo "compare-peers: the install failed; the missing peers read -" >&2
fi
have sqlite3 || { echo "compare-peers: sqlite3 is needed to set ParkBay's quality" >&2; exit 1; }
games="parkbay parkbay-full"
have supertuxkart && games="$games stk"
have trigger-rally && have xdotool && games="$games trigger"

dir=$(mktemp -d)
xvfb_pid=""
running=""
cleanup() {
    local pid
    for pid in $running; do
        pkill -KILL -P "$pid" 2>/dev/null || true
        kill -KILL "$pid" 2>/dev/null || true
    done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
. "$source_dir/scripts/private-xvfb.sh"
[ -n "${DISPLAY:-}" ] || { echo "compare-peers: no DISPLAY and no Xvfb" >&2; exit 1; }
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

# The shim: one line a presented frame, the wall clock in ns after it was presented, in
# $PEER_SWAP_LOG; with PEER_SWAP_PIXELS=1 the line starts with the frame's picture, read back
# just before it is presented: 18 rows of 32 samples, each a stretch's mean brightness in hex.
cat >"$dir/shim.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
typedef void (*iv_fn)(unsigned, int *);
typedef void (*uu_fn)(unsigned, unsigned);
typedef void (*u_fn)(unsigned);
typedef void (*ui_fn)(unsigned, int);
typedef void (*read_fn)(int, int, int, int, unsigned, unsigned, void *);
typedef unsigned (*err_fn)(void);
static void *gl(const char *name) {
    static void *(*lookup)(const char *);
    if (!lookup) lookup = (void *(*)(const char *))dlsym(RTLD_DEFAULT, "SDL_GL_GetProcAddress");
    return lookup ? lookup(name) : NULL;
}
/* 18 rows of 32 samples, each the mean brightness of a 1/32 stretch of the row, in hex. */
static void sample(void *window, FILE *out) {
    static iv_fn getv; static uu_fn bindfb, bindbuf; static u_fn readbuf; static ui_fn store;
    static read_fn readpx; static err_fn err; static void (*size)(void *, int *, int *);
    static unsigned char row[8192 * 4];
    if (!readpx) {
        getv = (iv_fn)gl("glGetIntegerv"); bindfb = (uu_fn)gl("glBindFramebuffer");
        bindbuf = (uu_fn)gl("glBindBuffer"); readbuf = (u_fn)gl("glReadBuffer");
        store = (ui_fn)gl("glPixelStorei"); readpx = (read_fn)gl("glReadPixels");
        err = (err_fn)gl("glGetError");
        size = (void (*)(void *, int *, int *))dlsym(RTLD_DEFAULT, "SDL_GL_GetDrawableSize");
    }
    int w = 0, h = 0, fb = 0, pack = 0, rb = 0, align = 4;
    if (!readpx || !getv || !size) return;
    size(window, &w, &h);
    if (w <= 0 || h <= 0 || w > 8192) return;
    getv(0x8CAA, &fb); getv(0x88ED, &pack); getv(0x0C02, &rb); getv(0x0D05, &align);
    if (fb && bindfb) bindfb(0x8CA8, 0);
    if (pack && bindbuf) bindbuf(0x88EB, 0);
    if (readbuf) readbuf(0x0405);
    for (int y = 0; y < 18; ++y) {
        readpx(0, (h * (2 * y + 1)) / 36, w, 1, 0x1908, 0x1401, row);
        for (int x = 0; x < 32; ++x) {
            long sum = 0; int n = 0;
            for (int i = (w * x) / 32; i < (w * (x + 1)) / 32; ++i, ++n)
                sum += row[4 * i] + row[4 * i + 1] + row[4 * i + 2];
            fprintf(out, "%02x", n ? (int)(sum / (3 * n)) : 0);
        }
    }
    if (readbuf) readbuf((unsigned)rb);
    if (fb && bindfb) bindfb(0x8CA8, (unsigned)fb);
    if (pack && bindbuf) bindbuf(0x88EB, (unsigned)pack);
    if (store) store(0x0D05, align);
    if (err) while (err() != 0) {}
}
void SDL_GL_SwapWindow(void *window) {
    static void (*real)(void *);
    static FILE *out;
    static int pixels = -1;
    if (!real) real = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (!out) {
        const char *path = getenv("PEER_SWAP_LOG");
        if (!path || !(out = fopen(path, "w"))) { real(window); return; }
        const char *want = getenv("PEER_SWAP_PIXELS");
        pixels = want && *want && *want != '0';
    }
    if (pixels) sample(window, out);
    real(window);
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    fprintf(out, " %lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    fflush(out);
}
EOF
cc -shared -fPIC -O2 -o "$dir/shim.so" "$dir/shim.c" -ldl

# Each peer's home: lowest settings at 1280x720, no frame-rate cap, no first-start dialogs.
make_homes() {
    local stk=$dir/home-stk/.config/supertuxkart/config-0.10
    mkdir -p "$stk" "$dir/home-trigger/.local/share/trigger-rally"
    cat >"$stk/config.xml" <<'EOF'
<?xml version="1.0"?>
<stkconfig version="8" >
    <Video real_width="1280" real_height="720" width="1280" height="720" fullscreen="false"
        max_fps="1000" enable_dynamic_lights="false" enable_glow="false" enable_bloom="false"
        enable_light_shaft="false" enable_dof="false" enable_high_definition_textures="2"
        max_texture_size="256" />
    <GFX particles-effecs="0" animated-characters="false" geometry_level="2" anisotropic="0"
        swap-interval="0" motionblur_enabled="false" mlaa="false" ssao="false"
        light_scatter="false" shadows_resolution="0" Degraded_IBL="true" />
    <enable_internet value="2" />
</stkconfig>
EOF
    cat >"$stk/players.xml" <<'EOF'
<?xml version="1.0"?>
<players version="1" >
    <current player="Bench" />
    <player name="Bench" guest="false" use-frequency="1" remember-password="false"
        default-kart-color="0" icon-filename="" />
</players>
EOF
    if [ -f /etc/trigger-rally.config.defs ]; then
        local version
        version=$(dpkg-query -W -f='${Version}' trigger-rally 2>/dev/null | sed 's/-[^-]*$//')
        sed -e 's/automatic="yes"/automatic="no"/' -e 's/width="[0-9]*"/width="1280"/' \
            -e 's/height="[0-9]*"/height="720"/' -e 's/foliage="yes"/foliage="no"/' \
            -e 's/roadsigns="yes"/roadsigns="no"/' -e 's/weather="yes"/weather="no"/' \
            -e 's/dirteffect="yes"/dirteffect="no"/' -e 's/anisotropy="[0-9a-z]*"/anisotropy="off"/' \
            -e 's/snowflaketype="textured"/snowflaketype="point"/' /etc/trigger-rally.config.defs \
            >"$dir/home-trigger/.local/share/trigger-rally/trigger-rally-$version.config"
    fi
}

# ParkBay's profiles: a fresh one for the menu (a new player's first start); for driving, one
# whose quality choice is made: low for the lowest setting, full for the full look.
fresh_profile() { # game, or none
    rm -f "$dir/p.sqlite"*
    local quality
    case "$1" in
    parkbay) quality=1 ;;
    parkbay-full) quality=2 ;;
    *) return 0 ;;
    esac
    "$build/parkbay" --profile "$dir/p.sqlite" --headless --frames 1 >/dev/null 2>&1
    sqlite3 "$dir/p.sqlite" "INSERT OR REPLACE INTO profile(key, value) VALUES('QualityLow', $quality)"
}

command_of() { # run (menu or drive), game: the command line
    case "$1-$2" in
    menu-parkbay | menu-parkbay-full) echo "$build/parkbay --profile $dir/p.sqlite" ;;
    drive-parkbay) echo "$build/parkbay --profile $dir/p.sqlite --level 1 --autopilot --window --render-scale 0.5 --frames 100000" ;;
    drive-parkbay-full) echo "$build/parkbay --profile $dir/p.sqlite --level 1 --autopilot --window --render-scale 1 --frames 100000" ;;
    menu-stk) echo "supertuxkart" ;;
    drive-stk) echo "supertuxkart -R --track=olivermath --numkarts=1 --profile-time=14" ;;
    menu-trigger | drive-trigger) echo "trigger-rally" ;;
    esac
}

# Starts one run under /usr/bin/time with the shim; leaves its start in ns in $started and the
# time process in $pid.
launch() { # run, game
    local home=$dir/home-${2%-full}
    case "$2" in parkbay*) home=$dir/home-parkbay; mkdir -p "$home" ;; esac
    rm -f "$dir/swaps" "$dir/peak"
    started=$(date +%s%N)
    # shellcheck disable=SC2046
    HOME=$home PEER_SWAP_LOG=$dir/swaps PEER_SWAP_PIXELS=${PEER_SWAP_PIXELS:-} LD_PRELOAD=$dir/shim.so \
        /usr/bin/time -f %M -o "$dir/peak" $(command_of "$1" "$2") >"$dir/out" 2>&1 &
    pid=$!
    running="$running $pid"
}
finish() { # ends the run started last (the game under time, then time itself)
    pkill -TERM -P "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

menu_run() { # game: records its first menu frame
    fresh_profile none
    PEER_SWAP_PIXELS=1 launch menu "$1"
    local waited=0
    until loop_started "$dir/swaps" || [ "$waited" -ge 900 ] || ! kill -0 "$pid" 2>/dev/null; do
        sleep 0.1
        waited=$((waited + 1))
    done
    # Long enough to see which parts of the menu move.
    sleep 3
    finish
    local ms
    ms=$(first_menu_ms "$dir/swaps" "$started")
    if [ -n "$ms" ]; then echo "first-menu ms $1 $ms"; else echo "compare-peers: $1 showed no menu" >&2; fi
}
# Trigger Rally has no way to start a race from its command line: from its menu, "single race",
# the first race, "race", the first car, then the throttle held (its menus' places at 1280x720).
trigger_drive() {
    local waited=0
    until loop_started "$dir/swaps" || [ "$waited" -ge 900 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    local window
    window=$(xdotool search --pid "$(pgrep -P "$pid" | head -1)" 2>/dev/null | head -1)
    [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || true
    xdotool mousemove 640 418 click 1 sleep 1 mousemove 370 204 click 1 sleep 1 \
        mousemove 1045 680 click 1 sleep 1.5 key Return sleep 1 key Return sleep 4 keydown Up \
        sleep 12 keyup Up
}
drive_run() { # game: records its frame interval and peak memory
    fresh_profile "$1"
    launch drive "$1"
    if [ "$1" = trigger ]; then
        trigger_drive
    else # the others end their runs themselves
        local waited=0
        while [ "$waited" -lt 900 ] && kill -0 "$pid" 2>/dev/null; do
            sleep 0.1
            waited=$((waited + 1))
        done
    fi
    finish
    local ms
    ms=$(frame_ms "$dir/swaps")
    if [ -n "$ms" ]; then echo "frame ms $1 $ms"; else echo "compare-peers: $1 drew no frames" >&2; fi
    if [ -s "$dir/peak" ]; then
        echo "peak-memory MB $1 $(tail -1 "$dir/peak" | awk '{ printf "%.1f", $1 / 1024 }')"
    fi
}

# Installed size in MB of a package's files: its executables and own libraries, or its data.
package_mb() { # kind (code or data), packages
    local kind=$1
    shift
    dpkg -L "$@" 2>/dev/null | while read -r f; do
        [ -f "$f" ] && [ ! -L "$f" ] || continue
        case "$f" in
        /usr/games/* | /usr/bin/* | /usr/lib/*.so*) [ "$kind" = code ] && echo "$f" ;;
        /usr/share/doc/* | /usr/share/man/*) ;;
        *) [ "$kind" = data ] && echo "$f" ;;
        esac
    done | tr '\n' '\0' | du -cb --files0-from=- 2>/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1048576 }'
}
sizes() {
    strip -o "$dir/parkbay-stripped" "$build/parkbay"
    echo "code MB parkbay $(du -b "$dir/parkbay-stripped" | awk '{ printf "%.1f", $1 / 1048576 }')"
    echo "data MB parkbay $(du -sb "$source_dir/data" | awk '{ printf "%.1f", $1 / 1048576 }')"
    case " $games " in *" stk "*)
        echo "code MB stk $(package_mb code supertuxkart)"
        echo "data MB stk $(package_mb data supertuxkart supertuxkart-data)" ;;
    esac
    case " $games " in *" trigger "*)
        echo "code MB trigger $(package_mb code trigger-rally)"
        echo "data MB trigger $(package_mb data trigger-rally trigger-rally-data)" ;;
    esac
}

make_homes
began=$(date +%s)
: >"$dir/records"
for round in $(seq "$rounds"); do
    list=$games
    [ $((round % 2)) = 0 ] && list=$(echo "$games" | tr ' ' '\n' | tac | tr '\n' ' ')
    for game in $list; do
        [ "$game" = parkbay-full ] || menu_run "$game" >>"$dir/records"
        drive_run "$game" >>"$dir/records"
    done
done
sizes >>"$dir/records"
summarise <"$dir/records"
echo "($rounds rounds in $(($(date +%s) - began)) s on DISPLAY $DISPLAY, load average $(cut -d' ' -f1-3 /proc/loadavg))"
