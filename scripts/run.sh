#!/usr/bin/env bash
# Installs what is missing, builds Vantor Velt and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/vantor-velt "$@"
