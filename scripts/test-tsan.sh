#!/usr/bin/env bash
# Runs the suite built with ThreadSanitizer (make test-tsan), then the game itself: the first-run
# script, and windowed start-ups of the main menu and of level 1, where the first scene is built
# on a worker thread while the window opens and the textures and music are made on others. The
# game runs share the Xvfb server scripts/test.sh starts for the suite. Any report stops the run
# that made it with a failure; what is suppressed (threads of Mesa, LLVM and OpenAL Soft
# themselves) is listed, with the reason for each line, in scripts/tsan.supp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = "--game-runs" ]; then
    build=$2
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    game() {
        local name=$1
        shift
        echo "tsan: parkbay $*"
        if ! "$build/parkbay" "$@" >"$out/$name.out" 2>&1; then
            cat "$out/$name.out"
            echo "tsan: parkbay $* failed" >&2
            exit 1
        fi
    }
    game first-run --script "$here/../tests/scripts/first-run.txt" --profile "$out/first-run.sqlite"
    game menu --frames 30 --screenshot "$out/menu.png" --profile "$out/menu.sqlite"
    game level --level 1 --frames 30 --screenshot "$out/level.png" --profile "$out/level.sqlite"
    exit 0
fi

build=${1:-build-tsan}
# halt_on_error: the first report ends the process with a failure, so no test or run passes
# over one. second_deadlock_stack: both stacks of a lock-order report.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$here/tsan.supp"
exec "$here/test.sh" "$build" "$here/test-tsan.sh" --game-runs "$build"
