#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (in Xvfb when no display is set).
#   scripts/test.sh              the normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/, made
#                                with clang so that the libFuzzer targets are built and run too (label fuzz)
# Extra arguments after these go to ctest (for example -R rules or -L e2e).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh" --tests

# Without a display the whole run goes into a virtual X server (installed just above).
if [ -z "${DISPLAY:-}" ]; then
  # -noreset: the server would otherwise restart whenever its last client leaves, as a test that closes its
  # window before opening the next one does, and refuse the next connection meanwhile.
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "${BASH_SOURCE[0]}" "$@"
fi

build="$root/build"
config=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$root/build-asan"
  config=(-DMIRVALDE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  # intercept_tls_get_addr=0: the leak checker's record of dynamic thread-local blocks goes stale with this
  # C library and then crashes it now and then at exit; the blocks are plain heap memory, scanned anyway.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S "$root" -B "$build" "${config[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

# The end-to-end runs drive the real game by key presses: they run two at a time after the rest. One that
# fails is run once more before it counts, as a last net; the log says so plainly, since a run that needed it
# points at a fault of its own.
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE e2e "$@" || status=1
if ! ctest --test-dir "$build" --output-on-failure -j 2 -L e2e "$@"; then
  failed=$(cut -d: -f2 "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ')
  echo "RETRY USED: the end-to-end runs that failed once are run again: $failed"
  ctest --test-dir "$build" --output-on-failure -j 2 -L e2e --rerun-failed "$@" || status=1
fi
exit $status
