#!/usr/bin/env bash
# Runs the whole CTest suite. Rendering tests need a display: when none is set, a private Xvfb
# server is started for the run and stopped afterwards. Audio tests use OpenAL Soft's null driver.
# A command given after the build folder runs once the suite has passed, on the same display.
set -euo pipefail
build=${1:-build}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
. "$(dirname "$0")/private-xvfb.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if [ $# -gt 1 ]; then "${@:2}"; fi
