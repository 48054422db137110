#!/usr/bin/env bash
# Lays out every C++ file of src/, tests/, bench/ and fuzz/ as .clang-format says, in place; with
# --check, changes nothing and fails, naming each file and line, where a file is laid out
# otherwise (the test command runs that check: tests/style).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) \
  -print0 | sort -z)
if [ "${1:-}" = --check ]; then
  clang-format --style=file --dry-run --Werror "${files[@]}"
else
  clang-format --style=file -i "${files[@]}"
fi
