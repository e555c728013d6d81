#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of the
# project (every library folder, app, tools, tests, bench, fuzz) and
# fails when it reports anything, or when a source cannot be compiled.
#
#   scripts/tidy.sh                  check everything
#   scripts/tidy.sh --product        check the programs' own sources (every
#                                    library, app, tools, fuzz), not the
#                                    tests and benchmarks, and the static
#                                    analyzer over the computing libraries
#                                    only: what ./dev test runs, to keep CI
#                                    inside its time
#   scripts/tidy.sh model/ report/   check only sources whose path matches
#                                    one of these regular expressions
#
# It configures (does not build) the project with clang++ in $TIDY_BUILD
# (default build-tidy) to get compile_commands.json, adds the fuzz targets'
# commands, and runs JOBS (default 2) clang-tidy processes at once. Headers
# of the project are checked through the sources that include them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${TIDY_BUILD:-build-tidy}
jobs=${JOBS:-2}
dirs=(model report calculator record_format capi record assessment tables messages formats project plot ui workbench app tools tests bench fuzz)

for tool in clang++ clang-tidy run-clang-tidy python3; do
  command -v "$tool" >/dev/null || { echo "tidy.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_GLOBAL_AUTOGEN_TARGET=ON >/dev/null
cmake -S fuzz -B "$build/fuzz" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

# Files that moc or uic generate are needed only when a source includes one.
existing=()
for d in "${dirs[@]}"; do [[ -d $d ]] && existing+=("$d"); done
if grep -rqE '#include *"(moc_|ui_|qrc_)[^"]*"|#include *"[^"]*\.moc"' "${existing[@]}"; then
  cmake --build "$build" --target autogen -j "$jobs"
fi

# The message catalogue's table is made at build time and included.
cmake --build "$build" --target talbrix_catalogue_entries

# One database: each project source once (the main build's command first),
# nothing generated into a build directory.
db="$build/tidy-db"
mkdir -p "$db"
python3 - "$root" "$db/compile_commands.json" "$build/compile_commands.json" \
  "$build/fuzz/compile_commands.json" "${dirs[@]}" <<'EOF'
import json, os, sys
root, out, main_db, fuzz_db, *dirs = sys.argv[1:]
prefixes = tuple(os.path.join(root, d) + os.sep for d in dirs)
entries, seen = [], set()
for path in (main_db, fuzz_db):
    for e in json.load(open(path)):
        f = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if f.startswith(prefixes) and f not in seen:
            seen.add(f)
            e["file"] = f
            entries.append(e)
json.dump(entries, open(out, "w"), indent=1)
unchecked = []
for d in dirs:
    for base, _, files in os.walk(os.path.join(root, d)):
        unchecked += [os.path.join(base, n) for n in files
                      if n.endswith((".cpp", ".cc")) and os.path.join(base, n) not in seen]
for f in sorted(unchecked):
    print("tidy.sh: not checked, no target compiles it:", os.path.relpath(f, root))
print("tidy.sh: checking %d source files" % len(entries))
EOF

alternatives=$(IFS='|'; echo "${dirs[*]}")
header_filter="^$root/($alternatives)/"

# The tests and benchmarks are checked without the static analyzer: it
# doubles the time of a file that includes GoogleTest, and its path checks
# serve the code the tests exercise, which is checked with it.
# The static analyzer's path checks run over the computing libraries; the
# windows, the pictures and the command line's front end, whose files parse
# the large Qt headers, are checked without them in the product pass.
core="full|^$root/(model|report|calculator|record_format|capi|record|assessment|tables|messages|project|fuzz)/"
faces="-clang-analyzer-*|^$root/(formats|plot|ui|workbench|app|tools)/"
if [[ ${1:-} == --product ]]; then
  passes=("$core" "$faces")
elif (($# > 0)); then
  passes=("full|$(IFS='|'; echo "$*")")
else
  passes=("full|^$root/(model|report|calculator|record_format|capi|record|assessment|tables|messages|formats|project|plot|ui|workbench|app|tools|fuzz)/"
          "-clang-analyzer-*|^$root/(tests|bench)/")
fi

log="$build/tidy.log"
: >"$log"
status=0
for pass in "${passes[@]}"; do
  checks=${pass%%|*}
  files=${pass#*|}
  extra=()
  [[ $checks == full ]] || extra=(-checks="$checks")
  run-clang-tidy -p "$db" -j "$jobs" -quiet -header-filter="$header_filter" "${extra[@]}" \
    "$files" >>"$log" 2>&1 || status=$?
done
# Show the diagnostics with their notes; drop the runner's own chatter and
# the terminal colours.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
grep -vE '^(clang-tidy|Running clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated\.|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing |$)' "$log" || true
findings=$({ grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" || true; } | sort -u | wc -l)
if ((findings > 0 || status != 0)); then
  echo "tidy.sh: $findings clang-tidy findings (run-clang-tidy status $status); full log: $log" >&2
  exit 1
fi
echo "tidy.sh: no findings"
