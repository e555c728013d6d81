// Noise maps as talbrix-cli map makes them, in-process: every point run,
// the picture drawn and encoded as a 300 dpi PNG (the default), both
// periods, and written to /dev/null. A 400 × 60 vertical section (0.5 m from 5.5 m to 205 m, from the
// ground to 29.5 m) beside a road on a 2 m embankment behind a barrier, and
// a 300 × 201 plan (5 m from 250 m before a 995 m section to 250 m after
// it, and 500 m either side of it). The process's QGuiApplication is made
// once, as a long-running caller's would be. The CPU column is the time of
// every thread: on an idle machine of two cores a map takes at least half
// of it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/tools/cli.h"

namespace talbrix::cli {
namespace {

std::filesystem::path Scratch() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "talbrix_map_bench";
    std::filesystem::create_directories(path);
    std::ofstream(path / "years.csv") << "id,pcu,cxs,cxm,cxl,zcd,sjs\n远期 2041,26000,0.76,0.16,0.08,6,80\n";
    // The picture goes to a device, written through: the disk's sync of a
    // regular file is no part of computing and drawing.
    std::filesystem::remove(path / "map.png");
    std::filesystem::create_symlink("/dev/null", path / "map.png");
    return path;
  }();
  return dir;
}

void RunMap(benchmark::State& bench, std::vector<std::string> args) {
  const std::string years = (Scratch() / "years.csv").string();
  args.insert(args.end(), {"--plot", (Scratch() / "map.png").string(), years});
  const std::vector<std::string_view> views(args.begin(), args.end());
  std::FILE* out = std::fopen("/dev/null", "w");
  const Streams streams{stdin, out, stderr};
  for ([[maybe_unused]] auto _ : bench) {
    if (Main(views, streams) != 0) bench.SkipWithError("talbrix-cli map failed");
  }
  std::fclose(out);
}

void BM_SectionMap400x60(benchmark::State& bench) {
  RunMap(bench, {"map", "--section", "--scenario", "远期 2041", "--near", "5.25", "--far", "5.25",
                 "--road-height", "2", "--barrier", "12/3.5", "--extent", "205", "--top", "29.5"});
}
BENCHMARK(BM_SectionMap400x60)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PlanMap300x201(benchmark::State& bench) {
  RunMap(bench, {"map", "--plan", "--scenario", "远期 2041", "--near", "5.25", "--far", "5.25",
                 "--road-length", "995", "--margin", "250", "--extent", "500", "--barrier", "12/3.5"});
}
BENCHMARK(BM_PlanMap300x201)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace talbrix::cli

int main(int argc, char** argv) {
  static int qtArgc = 3;
  static char arg0[] = "talbrix_map_bench", arg1[] = "-platform", arg2[] = "offscreen";
  static char* qtArgv[] = {arg0, arg1, arg2, nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
