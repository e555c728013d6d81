#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan + UBSan) and runs
# them as CTest tests: every committed seed and regression input once, then
# each target for FUZZ_SECONDS seconds (default 60). Exits non-zero on any
# finding; the input that caused it is saved under $BUILD/findings/<target>/.
#
#   scripts/fuzz.sh                  build and run everything
#   FUZZ_SECONDS=600 scripts/fuzz.sh longer runs
#   scripts/fuzz.sh -R run_fuzz      extra arguments go to ctest
#
# Environment: FUZZ_BUILD (default build-fuzz), FUZZ_SECONDS, JOBS (build
# jobs, default 2). The fuzz runs themselves go one after another, each on
# one core.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-2}

for tool in clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DTALBRIX_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest -L fuzz --output-on-failure "$@"
