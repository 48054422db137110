#!/usr/bin/env bash
# Installs what is missing, builds Vantor Velt with its tests and runs the whole suite: once as it
# ships, once under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for a
# bounded time. Any failure or sanitizer finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs="$(nproc)"

cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev --parallel "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan
(
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --preset asan --parallel "$jobs"
)

bash scripts/fuzz.sh "${VELT_FUZZ_SECONDS:-20}"

# The Windows program under Wine, where the one-time Qt for Windows has been built, or lies packed
# beside the checkout (../shared/windows-qt/), which scripts/build-windows.sh then unpacks into
# its cache. (scripts/install-deps.sh above has installed the Windows tools for either.)
windows_qt="${VELT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantor-velt}/qt-6.4.2-mingw64/.complete"
windows_qt_packed=../shared/windows-qt/qt-6.4.2-mingw64.tar.xz
windows_tests=0
if [ -f "$windows_qt" ] || [ -f "$windows_qt_packed" ]; then
  bash scripts/test-windows.sh
  windows_tests="$(ctest --preset windows -N | sed -n 's/^Total Tests: //p')"
else
  echo "Windows tests skipped: the one-time Qt for Windows is not built (bash scripts/build-windows.sh --qt-only makes it, 35-60 minutes)"
fi

# Every step above stops the script on a failure, so reaching here means all of them passed.
counted() { ctest --preset "$1" -N | sed -n 's/^Total Tests: //p'; }
echo "tests: $(($(counted dev) + $(counted asan) + windows_tests)) passed, 0 failed"
