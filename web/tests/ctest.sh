#!/usr/bin/env bash
# Runs one of the page's test files under CTest:
#   ctest.sh core|chromium|firefox
# The environment names the built pieces (TALBRIX_CLI, TALBRIX_CORE_WASM,
# TALBRIX_RECORD_WRITER). Skips (exit 77) when the page is not built, as
# after a plain CMake build: ./dev web or ./dev test builds it.
set -euo pipefail
cd "$(dirname "$0")/.."
for built in node_modules dist/talbrix.html build/core.mjs "${TALBRIX_CORE_WASM:-../build-wasm/capi/talbrix-core.wasm}"; do
  if [[ ! -e $built ]]; then
    echo "The page is not built (no web/$built); ./dev web builds it."
    exit 77
  fi
done
exec node --test "tests/$1.test.mjs"
