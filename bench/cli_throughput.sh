#!/usr/bin/env bash
# Rows per second of `talbrix-cli run` on a generated file of varied roads,
# output to a file, as a user would run it.
#   bench/cli_throughput.sh [TALBRIX_CLI] [ROWS]
# TALBRIX_CLI defaults to build/tools/talbrix-cli (what ./dev builds), ROWS to
# 1000000.
set -euo pipefail

cli=${1:-build/tools/talbrix-cli}
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v rows="$rows" 'BEGIN {
  srand(1)
  print "id,pcu,zjs,rj,ry,ground,barrier,zone,scc"
  split("7.5 10 20 40", near, " "); split("15 20 30 60", far, " "); split("1 5 10", diff, " ")
  for (i = 0; i < rows; i++) {
    printf "r%d,%d,%d,%s,%s,%d,%d,%d,%s\n", i, 5000 + int(rand() * 55000),
      14 + int(rand() * 4), near[1 + int(rand() * 4)], far[1 + int(rand() * 4)],
      int(rand() * 2), int(rand() * 2), int(rand() * 2), diff[1 + int(rand() * 3)]
  }
}' > "$work/roads.csv"

TIMEFORMAT='%R %U %S'
# Exit 1 only says that some generated road carries exactly 300 veh/h.
status=0
times=$( { time "$cli" run "$work/roads.csv" > "$work/results.csv" 2> "$work/stderr"; } 2>&1 ) ||
  status=$?
if ((status > 1)); then
  echo "talbrix-cli failed:" >&2; cat "$work/stderr" >&2; exit 1
fi
read -r real user sys <<< "$times"
lines=$(wc -l < "$work/results.csv")
[ "$lines" -eq $((rows + 1)) ] || { echo "expected $((rows + 1)) output lines, got $lines" >&2; exit 1; }

awk -v rows="$rows" -v real="$real" -v user="$user" -v sys="$sys" 'BEGIN {
  cpu = user + sys
  printf "%d rows: %.2f s elapsed, %.2f s CPU (user %.2f, sys %.2f)\n", rows, real, cpu, user, sys
  printf "%.0f rows/s elapsed, %.0f rows/s of CPU time\n", rows / real, rows / cpu
}'
