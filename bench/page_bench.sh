#!/usr/bin/env bash
# The browser page's figures beside the desktop's, in one run:
#   bench/page_bench.sh [BUILD]      (default build/; ./dev web builds the page)
# - the size of the one HTML file (and gzipped, as a mail or a server sends it);
# - from the start of its load to the page ready for its first run, headless
#   Chromium (median of 20 loads; target < 300 ms);
# - a run with its 44 lines: in the page a click on 运行程序 to the lines laid
#   out (median of 180 clicks), in the window a click to the drawn list
#   (talbrix_window_bench, window thread's CPU time); target: the page within
#   2 × the window;
# - a run with its 44 lines in the core alone: the C interface's talbrix_run
#   (the run, the lines, the JSON answer) in WebAssembly under node and
#   natively (talbrix_bench); and the whole call from JavaScript through the
#   page's glue, against the native RunPrediction + BuildResultList.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

page=$(cd web && node bench/page-bench.mjs)
field() { node -p "JSON.parse(process.argv[1]).$1" "$page"; }

window_ms=$("$build/bench/talbrix_window_bench" --benchmark_format=json 2>/dev/null |
  node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>{const b=JSON.parse(s).benchmarks[0];console.log(b.real_time)})')
native=$("$build/bench/talbrix_bench" --benchmark_filter='BM_RunPredictionWithResultLines|BM_CInterfaceRun' \
  --benchmark_format=json 2>/dev/null)
bench_ns() { node -e 'const b=JSON.parse(process.argv[1]).benchmarks.find(b=>b.name===process.argv[2]);console.log(b.real_time)' "$native" "$1"; }
native_ns=$(bench_ns BM_RunPredictionWithResultLines)
capi_ns=$(bench_ns BM_CInterfaceRun)

printf '%-58s %s\n' "Figure" "Value"
printf '%-58s %s bytes (%s gzipped)\n' "web/dist/talbrix.html" "$(field htmlBytes)" "$(field htmlGzipBytes)"
printf '%-58s %.0f ms (slowest of the loads %.0f ms)\n' "Load to first usable run, headless Chromium" \
  "$(field loadToReadyMilliseconds)" "$(field loadToReadyMax)"
printf '%-58s %.2f ms\n' "A run with its 44 lines in the page (click to laid out)" "$(field pageRunMilliseconds)"
printf '%-58s %.2f ms\n' "A run with its 44 lines in the window (click to drawn)" "$window_ms"
printf '%-58s %.2f\n' "  page / window" "$(node -p "$(field pageRunMilliseconds) / $window_ms")"
printf '%-58s %.1f µs\n' "talbrix_run (run, 44 lines, JSON), WebAssembly under node" "$(field coreCallMicroseconds)"
printf '%-58s %.1f µs\n' "talbrix_run (run, 44 lines, JSON), native" "$(node -p "$capi_ns / 1000")"
printf '%-58s %.2f\n' "  WebAssembly / native" "$(node -p "$(field coreCallMicroseconds) / ($capi_ns / 1000)")"
printf '%-58s %.1f µs\n' "The same from JavaScript through the page's glue" "$(field coreRunMicroseconds)"
printf '%-58s %.1f µs\n' "RunPrediction + BuildResultList, native" "$(node -p "$native_ns / 1000")"
