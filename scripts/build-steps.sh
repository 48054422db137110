# The steps of scripts/build-windows.sh, each with a log of its own; sourced.
#
# step NAME FUNCTION [ARGS...] runs FUNCTION in a subshell with its output in $logs/NAME.log. The
# step stops at the first command that fails, as under `set -e`, which bash itself does not apply
# to a function run as an `if` or `||` condition: there every failure but the last would pass
# unnoticed. A failed step stops the whole script with its name, its log's path and the log's end.
step() {
  local name="$1"; shift
  local log="$logs/$name.log"
  echo "== $name"
  local status=0
  set +e
  (set -e; "$@") >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    echo "build-windows: step '$name' failed (status $status); its log: $log" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
}
