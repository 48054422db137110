#!/usr/bin/env bash
# usage: run-in-own-home.sh FOLDER COMMAND [ARGUMENT...]
#
# Runs COMMAND with a home and XDG folders of its own inside FOLDER, which is emptied first, so
# that no test reads or writes the user's (Qt's file dialog keeps its history in
# ~/.config/QtProject.conf, D-Bus's autolaunch its address in ~/.dbus, Mesa its shader cache in
# ~/.cache) and no test sees what an earlier run left. A GoogleTest case, run with
# --gtest_filter=NAME, gets FOLDER/NAME: every case of a program runs as a test of its own,
# perhaps beside the others. Inside an outer run (VELT_OWN_HOME set), COMMAND keeps the outer one.
set -euo pipefail

folder=$1
shift
if [ -n "${VELT_OWN_HOME:-}" ]; then
  exec "$@"
fi
for argument in "$@"; do
  case $argument in
    --gtest_filter=*)
      name=${argument#--gtest_filter=}
      folder=$folder/${name//[^A-Za-z0-9._-]/_}
      ;;
  esac
done

rm -rf -- "$folder"
mkdir -p -- "$folder/home" "$folder/config" "$folder/data" "$folder/cache" "$folder/state"
mkdir -m 700 -- "$folder/runtime"
export VELT_OWN_HOME=$folder
export HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data \
  XDG_CACHE_HOME=$folder/cache XDG_STATE_HOME=$folder/state XDG_RUNTIME_DIR=$folder/runtime
exec "$@"
