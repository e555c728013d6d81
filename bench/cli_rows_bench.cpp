// Throughput of `talbrix-cli run` without the process around it: rows of
// varied roads read from memory, run and written to a sink that drops them,
// or to an Excel workbook on disk.
// bench/cli_throughput.sh measures the real executable on a file.

#include <cstdint>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "talbrix/formats/byte_io.h"
#include "talbrix/formats/row_runner.h"
#include "talbrix/formats/row_writers.h"
#include "talbrix/formats/table_reader.h"
#include "talbrix/formats/xlsx_workbook.h"

namespace talbrix::assessment {
namespace {

using namespace formats;

class DroppingSink final : public ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    written += bytes.size();
    return true;
  }
  std::size_t written = 0;
};

std::string VariedRoads(std::size_t rows) {
  std::string csv = "id,pcu,zjs,rj,ry,ground,barrier,zone,scc\n";
  std::uint32_t seed = 1;
  const auto pick = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (std::size_t i = 0; i < rows; ++i) {
    csv += 'r';
    csv += std::to_string(i) + "," + std::to_string(5000 + pick(55000)) + "," +
           std::to_string(14 + pick(4)) + "," + std::string(pick(2) ? "7.5" : "20") + "," +
           std::string(pick(2) ? "15" : "60") + "," + std::to_string(pick(2)) + "," +
           std::to_string(pick(2)) + "," + std::to_string(pick(2)) + "," +
           std::to_string(1 + pick(10)) + "\n";
  }
  return csv;
}

template <typename Writer>
void RunRowsBench(benchmark::State& bench) {
  const auto rows = static_cast<std::size_t>(bench.range(0));
  const std::string input = VariedRoads(rows);
  for ([[maybe_unused]] auto _ : bench) {
    StringSource source(input);
    TableReader table(source, "roads.csv");
    DroppingSink sink;
    OutputBuffer out(sink);
    Writer writer(out);
    const RunOutcome outcome = RunRows(table, writer, StateMode::Fresh);
    out.Flush();
    if (outcome.malformed || outcome.tally.rows != rows) bench.SkipWithError("rows went missing");
    benchmark::DoNotOptimize(sink.written);
  }
  bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * rows));
}

// `run --format xlsx`: the rows run and stored in a workbook that is
// written, zipped and put in place, as the tool does it.
void BM_CliRowsXlsx(benchmark::State& bench) {
  const auto rows = static_cast<std::size_t>(bench.range(0));
  const std::string input = VariedRoads(rows);
  const std::string path =
      (std::filesystem::temp_directory_path() / "talbrix-bench-rows.xlsx").string();
  for ([[maybe_unused]] auto _ : bench) {
    StringSource source(input);
    TableReader table(source, "roads.csv");
    auto workbook = XlsxWorkbook::Create(path);
    if (!workbook) {
      bench.SkipWithError(workbook.error().what.c_str());
      return;
    }
    WorkbookRowWriter writer(**workbook, "计算结果");
    const RunOutcome outcome = RunRows(table, writer, StateMode::Fresh);
    (*workbook)->AddInputs(WorkbookInputs{"talbrix_bench", "", {}});
    if (!(*workbook)->Commit() || outcome.malformed || outcome.tally.rows != rows) {
      bench.SkipWithError("the workbook was not written");
    }
  }
  std::filesystem::remove(path);
  bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * rows));
}

void BM_CliRowsCsv(benchmark::State& bench) { RunRowsBench<CsvRowWriter>(bench); }
void BM_CliRowsReport(benchmark::State& bench) { RunRowsBench<ReportRowWriter>(bench); }
BENCHMARK(BM_CliRowsCsv)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliRowsReport)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliRowsXlsx)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talbrix::assessment
