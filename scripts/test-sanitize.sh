#!/usr/bin/env bash
# Runs the suite built with AddressSanitizer and UndefinedBehaviorSanitizer (make test-sanitize).
# Mesa's software GL driver is loaded for the whole run, so it is never unloaded before the leak
# check at exit: its own allocations then stay reachable and its frames stay symbolised, instead
# of showing up as leaks from an unknown module. What leaks inside libraries that are not ours
# is listed in scripts/lsan.supp.
set -euo pipefail
build=${1:-build-sanitize}
here=$(cd "$(dirname "$0")" && pwd)
driver=""
for d in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/*/dri/swrast_dri.so; do
    [ -e "$d" ] && driver=$d && break
done
export ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0:verify_asan_link_order=0
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -n "$driver" ]; then export LD_PRELOAD=$driver; fi
exec "$here/test.sh" "$build"
