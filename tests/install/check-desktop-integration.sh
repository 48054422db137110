#!/usr/bin/env bash
# Installs the build tree into throw-away prefixes and checks what a desktop sees of the result:
# the menu entry and the metainfo pass their validators, the entry starts the installed
# executable, the names that tie entry, icon, metainfo and window together agree, and the
# install manifest (the uninstall list) names every installed file.
#
# Usage: check-desktop-integration.sh <cmake> <build directory>
set -euo pipefail

cmake=$1
build=$2
id=org.example.VantorVelt
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
# cmake --install writes install_manifest.txt into the build tree; keep the user's own.
manifest=$build/install_manifest.txt
if [ -e "$manifest" ]; then cp -p "$manifest" "$work/saved-manifest"; fi
restore_manifest() {
  if [ -e "$work/saved-manifest" ]; then cp -p "$work/saved-manifest" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
trap restore_manifest EXIT

# The value of key $2 in the [Desktop Entry] group of file $1.
entry_value() {
  sed -n '/^\[Desktop Entry\]/,/^\[/ s/^'"$2"'=//p' "$1"
}

# The command line of an Exec value, one argument a line: the entry's string escapes first,
# then the quoting of the Exec key, which inside double quotes is that of the shell.
exec_arguments() {
  local value=$1 unescaped
  unescaped=$(printf '%s' "$value" | sed -e 's/\\\\/\\/g' -e 's/%%/%/g')
  eval "set -- $unescaped"
  printf '%s\n' "$@"
}

check_prefix() {
  local prefix=$1
  local exe=$prefix/bin/vantor-velt
  local reader=$prefix/libexec/vantor-velt/vantor-velt-probe
  local entry=$prefix/share/applications/$id.desktop
  local icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
  local metainfo=$prefix/share/metainfo/$id.metainfo.xml
  echo "== install into: $prefix"

  if ! "$cmake" --install "$build" --prefix "$prefix"; then
    fail "cmake --install into '$prefix'"
    return
  fi

  local missing=0
  for file in "$exe" "$reader" "$entry" "$icon" "$metainfo"; do
    [ -f "$file" ] || { fail "not installed: $file"; missing=1; }
  done
  [ $missing -eq 0 ] || return
  [ -x "$exe" ] || fail "not executable: $exe"
  [ -x "$reader" ] || fail "not executable: $reader"

  # Errors and warnings fail; hints (such as one for two main categories) do not.
  local report valid=yes
  report=$(desktop-file-validate "$entry" 2>&1) || valid=no
  grep -Eq ': (error|warning):' <<<"$report" && valid=no
  [ -z "$report" ] || echo "$report"

  # Errors and warnings make appstreamcli fail; pedantic notes are printed only.
  appstreamcli validate --no-net --pedantic --explain "$metainfo" || fail "appstreamcli validate $metainfo"

  # Only an entry that passed the validator has its Exec quoting right, and only then is it
  # safe to hand to the shell.
  if [ $valid = no ]; then
    fail "desktop-file-validate $entry"
  else
    local command
    command=$(exec_arguments "$(entry_value "$entry" Exec)")
    # A file manager's "Open With" puts every file of its selection in place of %F, so that
    # they come as one set.
    [ "$command" = "$exe"$'\n''%F' ] || fail "Exec is '$command', expected '$exe %F'"
  fi
  [ "$(entry_value "$entry" Icon)" = "$id" ] || fail "Icon is not $id"
  [ "$(entry_value "$entry" StartupWMClass)" = vantor-velt ] \
    || fail "StartupWMClass does not match the window class vantor-velt"
  grep -q '^MimeType=.*video/x-matroska;' "$entry" || fail "the entry opens no video files"
  grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "metainfo does not launch $id.desktop"

  for file in "$exe" "$reader" "$entry" "$icon" "$metainfo"; do
    grep -qxF "$file" "$manifest" || fail "install_manifest.txt does not list $file"
  done
}

# A plain prefix, and one whose characters the entry's Exec has to quote and escape.
check_prefix "$work/plain"
check_prefix "$work/with space, \$dollar, \"quote\", \`tick\` and 100%"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "desktop integration: all checks passed"
