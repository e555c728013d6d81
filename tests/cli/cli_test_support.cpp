/*
 * Runs the tool's row runner in memory, reads CSV text back with the tool's own reader, and starts
 * the talbrix-cli executable as a child process. RunTool spawns the binary with its three standard
 * streams redirected to files, waits for it (optionally sampling its peak resident size from
 * /proc), then reads the files back. ParseTable and Table::Cell turn captured output into a header
 * and rows that tests can look up by column. Temporary names carry the process id, and problems
 * are reported as nonfatal gtest failures, so a test keeps running with empty results.
 */
#include "cli_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "talbrix/assessment/byte_io.h"
#include "talbrix/assessment/csv_reader.h"
#include "talbrix/assessment/row_writers.h"

extern char** environ;

namespace talbrix::cli::testing {

std::string Table::Cell(std::size_t row, std::string_view column) const {
  // This is a linear search, so when a column name is repeated the first match wins.
  std::size_t c = 0;
  while (c < header.size() && header[c] != column) ++c;
  // ADD_FAILURE is nonfatal, so the caller carries on with an empty string.
  if (c == header.size()) {
    ADD_FAILURE() << "no column " << column;
    return {};
  }
  if (row >= rows.size() || c >= rows[row].size()) {
    ADD_FAILURE() << "no cell at row " << row << " of " << rows.size();
    return {};
  }
  return rows[row][c];
}

Table ParseTable(std::string_view csv) {
  StringSource source(csv);
  CsvReader reader(source);
  Table table;
  // The first record becomes the header and every later record becomes a data row; empty input
  // leaves both empty.
  bool first = true;
  for (;;) {
    const CsvStatus status = reader.Next();
    if (status == CsvStatus::End) break;
    if (status == CsvStatus::Malformed) {
      ADD_FAILURE() << "output is not CSV: " << Describe(reader.Error());
      // Parsing stops at the first malformed record and keeps the rows read before it.
      break;
    }
    std::vector<std::string> cells(reader.Cells().begin(), reader.Cells().end());
    if (first) {
      table.header = std::move(cells);
      first = false;
    } else {
      table.rows.push_back(std::move(cells));
    }
  }
  return table;
}

MemoryRun RunText(std::string_view input, StateMode mode, Format format) {
  MemoryRun run;
  StringSource source(input, 7);  // small pieces: every buffer boundary is crossed
  CsvReader reader(source);
  StringSink sink(run.output);
  OutputBuffer out(sink);
  CsvRowWriter csv(out);
  ReportRowWriter report(out);
  // Both writers share one buffer, but only the chosen one receives rows.
  RowWriter& writer = format == Format::Csv ? static_cast<RowWriter&>(csv) : report;
  run.outcome = RunRows(reader, writer, mode);
  // A false Flush, meaning the buffered bytes did not reach the sink, fails the test.
  EXPECT_TRUE(out.Flush());
  run.exitStatus = ExitStatus(run.outcome);
  return run;
}

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempPath(std::string_view name) {
  // The process id keeps concurrent test binaries apart; within one process the same name gives
  // the same path, so a later write replaces the file.
  return ::testing::TempDir() + "talbrix-cli-" + std::to_string(::getpid()) + "-" +
         std::string(name);
}

}  // namespace

std::string WriteTempFile(std::string_view name, std::string_view contents) {
  std::string path = TempPath(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  EXPECT_TRUE(out.good()) << "cannot write " << path;
  return path;
}

// The high-water mark of the resident size of a running process, or 0.
long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The VmHWM value is followed by a kB unit; stol skips the leading spaces and stops at the
    // unit.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

ToolRun RunTool(const std::vector<std::string>& args, const std::string& stdinPath,
                const std::string& stdoutPath, bool watchMemory) {
  ToolRun run;
  const std::string outPath = stdoutPath.empty() ? TempPath("stdout") : stdoutPath;
  const std::string errPath = TempPath("stderr");

  std::vector<std::string> argv_strings = {TALBRIX_CLI_PATH};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argv_strings.size() + 1);
  // The pointers point into argv_strings, which must stay alive until posix_spawn has copied them.
  for (std::string& a : argv_strings) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return run;
  }
  int status = 0;
  for (;;) {
    // Without watchMemory, waitpid blocks until the child ends; with it, WNOHANG returns 0 while
    // the child runs, and the loop samples memory every 2 ms.
    const pid_t done = ::waitpid(pid, &status, watchMemory ? WNOHANG : 0);
    if (done == pid) break;
    // A return of -1, including an interrupted wait, is treated as a lost child.
    if (done != 0) {
      ADD_FAILURE() << "lost the child process";
      return run;
    }
    run.peakResidentKiB = std::max(run.peakResidentKiB, PeakResidentKiB(pid));
    ::usleep(2000);
  }
  // A child killed by a signal leaves exitStatus at -1 and sets `signal`.
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  // When the caller named the stdout file, its contents are left to the caller and `out` stays
  // empty.
  if (stdoutPath.empty()) run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

}  // namespace talbrix::cli::testing
