#!/usr/bin/env bash
# The steps of scripts/build-windows.sh: each stops at its first failing command, and a failed
# one stops the script with its name and its log; a step that passes keeps its output in its log.
#
#   build_steps_test.sh <scripts folder>
set -euo pipefail
steps="$1/build-steps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
logs="$work/logs"
mkdir -p "$logs"
source "$steps"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

fails_first() { echo "first"; false; touch "$work/went-on"; }
fails_in_a_pipeline() { false | cat; touch "$work/went-on"; }
fails_in_a_helper() { helper_fails; touch "$work/went-on"; }
helper_fails() { cp "$work/no-such.dll" "$work/stage/"; echo "copied"; }
passes() { echo "all well"; }

# run_step NAME FUNCTION: runs a script of that one step; its status in $status. Called like the
# script's own top level does, never as a condition, in which bash would pass over `set -e`.
run_step() {
  set +e
  (step "$@") >"$work/stdout" 2>"$work/stderr"
  status=$?
  set -e
}

for case in fails_first fails_in_a_pipeline fails_in_a_helper; do
  rm -f "$work/went-on"
  run_step "$case" "$case"
  [ "$status" -ne 0 ] || fail "$case: the step passed"
  [ ! -e "$work/went-on" ] || fail "$case: the step went on after its first failing command"
  grep -qF "step '$case' failed" "$work/stderr" || fail "$case: the failure does not name the step"
  grep -qF "its log: $logs/$case.log" "$work/stderr" || fail "$case: the failure does not name the log"
  [ -f "$logs/$case.log" ] || fail "$case: no log"
done
grep -qx "first" "$logs/fails_first.log" || fail "the failed step's output is not in its log"
if grep -qx "copied" "$logs/fails_in_a_helper.log"; then
  fail "a function called by the step went on after a failed copy"
fi

run_step good passes
[ "$status" -eq 0 ] || fail "a step that passes stopped the script (status $status)"
grep -qx "all well" "$logs/good.log" || fail "the output of a step that passes is not in its log"
grep -qx "== good" "$work/stdout" || fail "a step does not announce itself"

[ "$failures" -eq 0 ] && echo "PASS build steps"
exit "$((failures > 0))"
