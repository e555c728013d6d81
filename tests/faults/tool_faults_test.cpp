// talbrix-cli under faults it cannot prevent: a full disk, a read-only
// file system, a directory or a link where a file should go, /dev/full,
// a closed standard output, signals in the middle of a write, and memory
// ceilings. Every output ends up complete or exactly as it was, with no
// temporary file beside it; the tool says why and exits 2, or dies by the
// signal it was sent.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "param_name.h"
#include "running_tool.h"
#include "scratch_mount.h"
#include "tool_support.h"

namespace talbrix::cli {
namespace {

using testing::DirectoryEntries;
using testing::MakeTempDir;
using testing::ReadFile;
using testing::RunningTool;
using testing::RunToEnd;
using testing::ScratchMount;
using testing::ToolEnd;
using testing::ToolStart;
using testing::WriteTempFile;

#define SKIP_WITHOUT_MOUNTS()                                               \
  if (!testing::ScratchMountsUnavailable().empty()) {                       \
    GTEST_SKIP() << "skipped: " << testing::ScratchMountsUnavailable();     \
  }

// What every output held before the run.
constexpr std::string_view kEarlier = "earlier results\n";

const char kScenarios[] =
    "id,pcu\n"
    "近期,12000\n"
    "远期,26000\n";

// `rows` rows of a table of runs: about a kilobyte of CSV output each.
std::string Rows(std::size_t rows) {
  std::string text = "id,pcu\n";
  for (std::size_t i = 0; i < rows; ++i) text += "row " + std::to_string(i) + ",12000\n";
  return text;
}

std::string ScenarioFile() { return WriteTempFile("scenarios.csv", kScenarios); }

// One output of a command: its option and the name of its file.
struct Output {
  const char* option;  // empty: standard output
  const char* file;
};

// A command whose outputs are each more than a few kilobytes.
struct Command {
  const char* name;
  std::vector<std::string> args;  // without its outputs and input
  std::vector<Output> outputs;
  bool receptors = false;  // reads a receptor table after --scenarios
};

const Command kCommands[] = {
    {"RunCsv", {"run"}, {{"--output", "result.csv"}}},
    {"RunXlsx", {"run", "--format", "xlsx"}, {{"--output", "result.xlsx"}}},
    {"ReceptorsText", {"receptors", "--near", "5", "--far", "5"}, {{"--output", "table.txt"}}, true},
    {"ProfilePlot", {"profile", "--near", "5", "--far", "5", "--format", "csv"},
     {{"--plot", "levels.png"}, {"--output", "levels.csv"}}},
    {"MapGridAndPlot",
     {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--extent", "60",
      "--top", "10"},
     {{"--plot", "map.svg"}, {"--grid", "grid.csv"}}},
};

// The command's arguments with its outputs in `dir` and its input files.
std::vector<std::string> Invocation(const Command& c, const std::string& dir) {
  std::vector<std::string> args = c.args;
  for (const Output& o : c.outputs) args.insert(args.end(), {o.option, dir + "/" + o.file});
  if (c.receptors) {
    args.insert(args.end(), {"--scenarios", ScenarioFile(),
                             WriteTempFile("receptors.csv", "name,distance,floors\n村,30,\n楼,45,40\n")});
  } else if (c.args.front() == "run") {
    args.push_back(WriteTempFile("rows.csv", Rows(60)));
  } else {
    args.push_back(ScenarioFile());
  }
  return args;
}

// Puts kEarlier into every output of `c` in `dir`; returns their names.
std::vector<std::string> PutEarlierOutputs(const Command& c, const std::string& dir) {
  std::vector<std::string> names;
  for (const Output& o : c.outputs) {
    std::ofstream(dir + "/" + o.file) << kEarlier;
    names.emplace_back(o.file);
  }
  return names;
}

void ExpectEarlierOutputs(const Command& c, const std::string& dir) {
  for (const Output& o : c.outputs) {
    EXPECT_TRUE(ReadFile(dir + "/" + o.file) == kEarlier) << c.name << ": " << o.file;
  }
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Test output names a case by its name.
void PrintTo(const Command& c, std::ostream* out) { *out << c.name; }

class FullDisk : public ::testing::TestWithParam<Command> {};

// The outputs on a tmpfs with one page free: the write fails with ENOSPC
// partway, the old files stay, and nothing is left beside them.
TEST_P(FullDisk, KeepsEveryOldOutputAndSaysWhy) {
  SKIP_WITHOUT_MOUNTS();
  const Command& c = GetParam();
  const auto disk = ScratchMount::Make(64 << 10);
  ASSERT_NE(disk, nullptr);
  std::vector<std::string> names = PutEarlierOutputs(c, disk->Path());
  ASSERT_TRUE(disk->LeaveFree(4096));
  names.emplace_back("filler");
  const std::string scratch = MakeTempDir(std::string(c.name) + "-tmpdir");
  // Qt keeps a runtime folder of its own in TMPDIR unless it has one.
  const std::string runtime = MakeTempDir(std::string(c.name) + "-runtime");
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  const ToolEnd end =
      RunToEnd(ToolStart{.args = Invocation(c, disk->Path()),
                         .environment = {"TMPDIR=" + scratch, "XDG_RUNTIME_DIR=" + runtime}});
  EXPECT_EQ(end.exitStatus, 2) << end.err;
  EXPECT_NE(end.err.find(": No space left on device"), std::string::npos) << end.err;
  EXPECT_NE(end.err.find("cannot write '" + disk->Path() + "/"), std::string::npos) << end.err;
  // Our own message only: no library's lines beside it.
  EXPECT_EQ(end.err.find("[ERROR]"), std::string::npos) << end.err;
  ExpectEarlierOutputs(c, disk->Path());
  EXPECT_EQ(DirectoryEntries(disk->Path()), Sorted(names));
  EXPECT_EQ(DirectoryEntries(scratch), std::vector<std::string>{});
}

// The same outputs on a read-only file system.
TEST_P(FullDisk, AReadOnlyFileSystemKeepsEveryOldOutput) {
  SKIP_WITHOUT_MOUNTS();
  const Command& c = GetParam();
  const auto disk = ScratchMount::Make(256 << 10);
  ASSERT_NE(disk, nullptr);
  const std::vector<std::string> names = PutEarlierOutputs(c, disk->Path());
  ASSERT_TRUE(disk->MakeReadOnly());
  const ToolEnd end = RunToEnd(ToolStart{.args = Invocation(c, disk->Path())});
  EXPECT_EQ(end.exitStatus, 2) << end.err;
  EXPECT_NE(end.err.find(": Read-only file system"), std::string::npos) << end.err;
  ExpectEarlierOutputs(c, disk->Path());
  EXPECT_EQ(DirectoryEntries(disk->Path()), Sorted(names));
}

INSTANTIATE_TEST_SUITE_P(Commands, FullDisk, ::testing::ValuesIn(kCommands),
                         testing::ParamName());

// A command with several outputs replaces none of them when one cannot be
// written, whichever it is.
struct SeveralOutputs {
  const char* name;
  std::vector<std::string> args;  // {dir} stands for the test's folder
  const char* stdoutPath;
  std::vector<const char*> kept;  // files of {dir} that hold kEarlier before and after
  const char* err;
};

const SeveralOutputs kSeveralOutputs[] = {
    {"MapGridInAMissingFolder",
     {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--plot",
      "{dir}/m.png", "--grid", "{dir}/nodir/g.csv"},
     "/dev/null",
     {"m.png"},
     "cannot write '{dir}/nodir/g.csv': No such file or directory"},
    {"MapPlotInAMissingFolder",
     {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--plot",
      "{dir}/nodir/m.png", "--grid", "{dir}/g.csv"},
     "/dev/null",
     {"g.csv"},
     "cannot write '{dir}/nodir/m.png': No such file or directory"},
    {"ProfileTableInAMissingFolder",
     {"profile", "--near", "5", "--far", "5", "--plot", "{dir}/p.png", "--output",
      "{dir}/nodir/x.txt"},
     "/dev/null",
     {"p.png"},
     "cannot write '{dir}/nodir/x.txt': No such file or directory"},
    {"ProfileTableOnAFullDevice",
     {"profile", "--near", "5", "--far", "5", "--plot", "{dir}/p.png", "--output", "/dev/full"},
     "/dev/null",
     {"p.png"},
     "cannot write '/dev/full': No space left on device"},
    {"ProfileStandardOutputOnAFullDevice",
     {"profile", "--near", "5", "--far", "5", "--plot", "{dir}/p.png"},
     "/dev/full",
     {"p.png"},
     "standard output could not be written: No space left on device"},
    {"ProfileWorkbookInAMissingFolder",
     {"profile", "--near", "5", "--far", "5", "--plot", "{dir}/p.svg", "--format", "xlsx",
      "--output", "{dir}/nodir/x.xlsx"},
     "/dev/null",
     {"p.svg"},
     "cannot write '{dir}/nodir/x.xlsx': No such file or directory"},
};

std::string InDir(std::string text, const std::string& dir) {
  for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
    text.replace(at, 5, dir);
  }
  return text;
}

void PrintTo(const SeveralOutputs& c, std::ostream* out) { *out << c.name; }

class SeveralOutputsTest : public ::testing::TestWithParam<SeveralOutputs> {};

TEST_P(SeveralOutputsTest, AFailedOneReplacesNone) {
  const SeveralOutputs& c = GetParam();
  const std::string dir = MakeTempDir(c.name);
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(InDir(a, dir));
  args.push_back(ScenarioFile());
  for (const char* kept : c.kept) std::ofstream(dir + "/" + kept) << kEarlier;
  const ToolEnd end = RunToEnd(ToolStart{.args = args, .stdoutPath = c.stdoutPath});
  EXPECT_EQ(end.exitStatus, 2) << end.err;
  EXPECT_NE(end.err.find(InDir(c.err, dir)), std::string::npos) << end.err;
  std::vector<std::string> names;
  for (const char* kept : c.kept) {
    EXPECT_TRUE(ReadFile(dir + "/" + kept) == kEarlier) << kept << " was replaced";
    names.emplace_back(kept);
  }
  EXPECT_EQ(DirectoryEntries(dir), Sorted(names));
}

INSTANTIATE_TEST_SUITE_P(Cases, SeveralOutputsTest, ::testing::ValuesIn(kSeveralOutputs),
                         testing::ParamName());

// Two outputs that the file system resolves to one file: refused before
// anything is computed or written.
struct OnePath {
  const char* name;
  std::vector<std::string> args;  // {dir} as above
  const char* stdoutPath;         // {dir} as above
  const char* err;
};

const OnePath kOnePaths[] = {
    {"MapPlotAndGrid",
     {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--plot",
      "{dir}/same.svg", "--grid", "{dir}/same.svg"},
     "/dev/null",
     "--plot and --grid name the same file '{dir}/same.svg'"},
    {"ProfilePlotAndOutput",
     {"profile", "--near", "5", "--far", "5", "--plot", "{dir}/p.svg", "--output", "{dir}/p.svg"},
     "/dev/null",
     "--plot and --output name the same file '{dir}/p.svg'"},
    {"ThroughDotDot",
     {"profile", "--near", "5", "--far", "5", "--plot", "{dir}/sub/p.svg", "--output",
      "{dir}/sub/../sub/./p.svg"},
     "/dev/null",
     "--plot and --output name the same file '{dir}/sub/p.svg'"},
    {"ThroughALink",
     {"profile", "--near", "5", "--far", "5", "--plot", "{dir}/p.svg", "--output",
      "{dir}/link.svg"},
     "/dev/null",
     "--plot and --output name the same file '{dir}/p.svg'"},
    {"ThroughAHardLink",
     {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--plot",
      "{dir}/p.svg", "--grid", "{dir}/hard.csv"},
     "/dev/null",
     "--plot and --grid name the same file '{dir}/p.svg'"},
    {"PlotAndStandardOutput",
     {"profile", "--near", "5", "--far", "5", "--plot", "{dir}/p.svg"},
     "{dir}/p.svg",
     "--plot names the file standard output goes to"},
};

void PrintTo(const OnePath& c, std::ostream* out) { *out << c.name; }

class OnePathTest : public ::testing::TestWithParam<OnePath> {};

TEST_P(OnePathTest, IsAUsageError) {
  const OnePath& c = GetParam();
  const std::string dir = MakeTempDir(c.name);
  std::filesystem::create_directories(dir + "/sub");
  std::ofstream(dir + "/p.svg") << kEarlier;
  std::ofstream(dir + "/sub/p.svg") << kEarlier;
  std::filesystem::create_symlink("p.svg", dir + "/link.svg");
  std::filesystem::create_hard_link(dir + "/p.svg", dir + "/hard.csv");
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(InDir(a, dir));
  args.push_back(ScenarioFile());
  const std::string out = InDir(c.stdoutPath, dir);
  const ToolEnd end = RunToEnd(ToolStart{.args = args, .stdoutPath = out});
  EXPECT_EQ(end.exitStatus, 2) << end.err;
  EXPECT_NE(end.err.find(InDir(c.err, dir)), std::string::npos) << end.err;
  EXPECT_NE(end.err.find("--help"), std::string::npos) << end.err;
  if (out == "/dev/null") {
    EXPECT_TRUE(ReadFile(dir + "/p.svg") == kEarlier) << "p.svg was replaced";
  } else {
    EXPECT_TRUE(ReadFile(out).empty()) << "p.svg was written";  // as the shell left it
  }
  EXPECT_TRUE(ReadFile(dir + "/sub/p.svg") == kEarlier) << "sub/p.svg was replaced";
  EXPECT_EQ(DirectoryEntries(dir), (std::vector<std::string>{"hard.csv", "link.svg", "p.svg", "sub"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, OnePathTest, ::testing::ValuesIn(kOnePaths),
                         testing::ParamName());

// A folder where the output should go, and links: a link is written
// through to the file it points to, whether that exists yet or not.
TEST(Targets, AFolderIsRefusedAndLinksStayLinks) {
  const std::string dir = MakeTempDir("targets");
  const std::string input = WriteTempFile("targets.csv", Rows(2));
  std::filesystem::create_directory(dir + "/folder.csv");
  const ToolEnd folder = RunToEnd(ToolStart{.args = {"run", "--output", dir + "/folder.csv", input}});
  EXPECT_EQ(folder.exitStatus, 2);
  EXPECT_NE(folder.err.find("cannot write '" + dir + "/folder.csv': Is a directory"),
            std::string::npos)
      << folder.err;
  const std::string expected = testing::RunTool({"run", input}).out;
  std::ofstream(dir + "/real.csv") << kEarlier;
  std::filesystem::create_symlink("real.csv", dir + "/live.csv");
  std::filesystem::create_symlink("missing.csv", dir + "/dangling.csv");
  for (const char* link : {"live.csv", "dangling.csv"}) {
    const ToolEnd end = RunToEnd(ToolStart{.args = {"run", "--output", dir + "/" + link, input}});
    EXPECT_EQ(end.exitStatus, 0) << link << ": " << end.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/" + link)) << link;
    EXPECT_EQ(ReadFile(dir + "/" + link), expected) << link;
  }
  EXPECT_EQ(DirectoryEntries(dir), (std::vector<std::string>{"dangling.csv", "folder.csv",
                                                             "live.csv", "missing.csv",
                                                             "real.csv"}));
}

// A closed standard output, and a pipe whose reader has gone: the tool
// says so (or dies by SIGPIPE, as a filter does), and never hangs or
// aborts.
TEST(StandardOutput, ClosedOrBrokenEndsTheRunCleanly) {
  const std::string rows = WriteTempFile("closed.csv", Rows(200));
  const std::string scenarios = ScenarioFile();
  const std::vector<std::vector<std::string>> commands = {
      {"run", rows},
      {"profile", "--near", "5", "--far", "5", scenarios},
      {"receptors", "--near", "5", "--far", "5", "--scenarios", scenarios,
       WriteTempFile("closed-receptors.csv", "name,distance\n村,30\n")},
  };
  for (const auto& args : commands) {
    const ToolEnd closed = RunToEnd(ToolStart{.args = args, .stdoutPath = "-closed"});
    EXPECT_EQ(closed.exitStatus, 2) << args.front() << ": " << closed.err;
    EXPECT_NE(closed.err.find("standard output could not be written: Bad file descriptor"),
              std::string::npos)
        << closed.err;
    const ToolEnd broken = RunToEnd(ToolStart{.args = args, .stdoutPath = "-pipe-closed"});
    EXPECT_TRUE(broken.signal == SIGPIPE || broken.exitStatus == 2)
        << args.front() << ": signal " << broken.signal << ", exit " << broken.exitStatus;
  }
}

// Signals in the middle of a long write: the temporary file goes with the
// process, which then dies by the signal it was sent; the old file stays.
struct Interruption {
  const char* name;
  std::vector<std::string> args;  // before --output; the input is standard input
  const char* file;
  int signal;
  bool namedTemporary;  // as on a file system without unnamed temporary files
};

const Interruption kInterruptions[] = {
    {"CsvInterrupted", {"run"}, "r.csv", SIGINT, false},
    {"CsvTerminated", {"run"}, "r.csv", SIGTERM, false},
    {"CsvHungUp", {"run"}, "r.csv", SIGHUP, false},
    {"CsvKilled", {"run"}, "r.csv", SIGKILL, false},
    {"NamedCsvInterrupted", {"run"}, "r.csv", SIGINT, true},
    {"NamedCsvTerminated", {"run"}, "r.csv", SIGTERM, true},
    {"NamedCsvHungUp", {"run"}, "r.csv", SIGHUP, true},
    {"WorkbookInterrupted", {"run", "--format", "xlsx"}, "r.xlsx", SIGINT, false},
    {"WorkbookKilled", {"run", "--format", "xlsx"}, "r.xlsx", SIGKILL, false},
    {"NamedWorkbookTerminated", {"run", "--format", "xlsx"}, "r.xlsx", SIGTERM, true},
};

void PrintTo(const Interruption& c, std::ostream* out) { *out << c.name; }

class Interruptions : public ::testing::TestWithParam<Interruption> {};

TEST_P(Interruptions, LeaveNoTemporaryFile) {
  const Interruption& c = GetParam();
  const std::string dir = MakeTempDir(c.name);
  const std::string scratch = MakeTempDir(std::string(c.name) + "-tmpdir");
  const std::string target = dir + "/" + c.file;
  std::ofstream(target) << kEarlier;
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--output", target, "-"});
  std::vector<std::string> environment = {"TMPDIR=" + scratch};
  if (c.namedTemporary) environment.emplace_back("TALBRIX_NO_O_TMPFILE=1");
  RunningTool tool(ToolStart{.args = args, .stdinPath = "", .environment = environment});
  // Rows enough for the reader's first block of input and the first block
  // of output; the input stays open.
  ASSERT_TRUE(tool.Feed(Rows(5000)));
  ASSERT_TRUE(tool.WaitForWritten(64 << 10)) << "the tool wrote nothing";
  if (c.namedTemporary) {
    ASSERT_TRUE(tool.WaitUntil([&] { return DirectoryEntries(dir).size() == 2; }))
        << "no temporary file beside the output";
  }
  tool.Signal(c.signal);
  const ToolEnd end = tool.Wait();
  EXPECT_EQ(end.signal, c.signal) << "exit " << end.exitStatus << ": " << end.err;
  EXPECT_EQ(ReadFile(target), kEarlier);
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{c.file});
  EXPECT_EQ(DirectoryEntries(scratch), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, Interruptions, ::testing::ValuesIn(kInterruptions),
                         testing::ParamName());

// The temporary file is made only when writing starts: killed while it
// still reads its input, the tool leaves nothing, even with named files.
TEST(Interruptions, NothingIsMadeBeforeWritingStarts) {
  const std::string dir = MakeTempDir("before-writing");
  for (const char* format : {"text", "csv", "xlsx"}) {
    RunningTool tool(ToolStart{.args = {"receptors", "--near", "5", "--far", "5", "--scenarios",
                                        ScenarioFile(), "--format", format, "--output",
                                        dir + "/table." + format, "-"},
                               .stdinPath = "",
                               .environment = {"TALBRIX_NO_O_TMPFILE=1"}});
    ASSERT_TRUE(tool.Feed("name,distance\n村,30\n"));
    // Still reading: the input is open. A moment for it to get there.
    ASSERT_FALSE(tool.WaitUntil([] { return false; }, 0.2));
    tool.Signal(SIGKILL);
    EXPECT_EQ(tool.Wait().signal, SIGKILL);
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{}) << format;
  }
}

#ifdef TALBRIX_SANITIZED
#define SKIP_WHEN_SANITIZED() \
  GTEST_SKIP() << "skipped under the sanitizers: they reserve more address space than a " \
                  "memory ceiling leaves, and run long computations many times slower"
#else
#define SKIP_WHEN_SANITIZED() static_cast<void>(0)
#endif

// `receptors` receptors of 200 floors each.
std::string TallReceptors(std::size_t receptors) {
  std::string text = "name,distance,floors\n";
  for (std::size_t i = 0; i < receptors; ++i) {
    text += "楼 " + std::to_string(i) + "," + std::to_string(20 + i % 50) + ",200\n";
  }
  return text;
}

// A memory ceiling far below what the table of a long request would take
// whole: the tables go out a part at a time and the run finishes; a
// picture too large is refused up front with its size; nothing aborts.
constexpr std::size_t kCeiling = std::size_t{300} << 20;

TEST(MemoryCeilings, LongTablesRunInConstantMemory) {
  SKIP_WHEN_SANITIZED();
  // 500 receptors × 200 floors × 2 scenarios: 200,000 rows, some 150 MB of
  // rows and cells if they were kept.
  const std::string receptors = WriteTempFile("tall.csv", TallReceptors(500));
  for (const char* format : {"csv", "text"}) {
    const ToolEnd end = RunToEnd(ToolStart{
        .args = {"receptors", "--near", "5", "--far", "5", "--scenarios", ScenarioFile(),
                 "--format", format, receptors},
        .addressSpaceLimit = kCeiling});
    EXPECT_EQ(end.signal, 0) << format << ": " << end.err;
    EXPECT_EQ(end.exitStatus, 0) << format << ": " << end.err;
    // Standard error is a file here: no progress on it.
    EXPECT_EQ(end.err.find("receptor heights"), std::string::npos) << end.err;
  }
}

TEST(MemoryCeilings, TooLargeAPictureIsRefusedUpFront) {
  SKIP_WHEN_SANITIZED();
  const ToolEnd end = RunToEnd(ToolStart{
      .args = {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--plot",
               "/dev/null.png", "--size", "16384x16384px", ScenarioFile()},
      .addressSpaceLimit = kCeiling});
  EXPECT_EQ(end.exitStatus, 2) << end.err;
  EXPECT_NE(end.err.find("the picture would be 16384 × 16384 pixels (268.4 megapixels, an "
                         "image of 1024 MiB)"),
            std::string::npos)
      << end.err;
}

// Under a ceiling too low for a picture that is allowed, the tool says so
// and exits 2 rather than aborting.
TEST(MemoryCeilings, RunningOutOfMemoryIsSaidNotAnAbort) {
  SKIP_WHEN_SANITIZED();
  const std::string dir = MakeTempDir("no-memory");
  const ToolEnd end = RunToEnd(ToolStart{
      .args = {"profile", "--near", "5", "--far", "5", "--plot", dir + "/p.png", ScenarioFile()},
      .addressSpaceLimit = std::size_t{100} << 20});
  EXPECT_EQ(end.signal, 0) << end.err;
  EXPECT_EQ(end.exitStatus, 2) << end.err;
  EXPECT_NE(end.err.find("not enough memory"), std::string::npos) << end.err;
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{});
}

// A long design says how far it has got on a terminal, and nothing of it
// in a file (above).
TEST(Progress, IsShownOnATerminal) {
  SKIP_WHEN_SANITIZED();
  // 1,000 receptors × 10 floors, every 0.1 m up to 50 m: 5 million runs,
  // some seconds even on fast cores (progress shows after the first).
  std::string text = "name,distance,floors\n";
  for (int i = 0; i < 1000; ++i) text += "楼 " + std::to_string(i) + ",40,10\n";
  const ToolEnd end = RunToEnd(ToolStart{
      .args = {"barrier", "--near", "5", "--far", "5", "--barrier-distance", "12", "--limits",
               "60/50", "--max-height", "50", "--format", "csv", "--scenarios",
               WriteTempFile("one-scenario.csv", "id,pcu\n远期,26000\n"),
               WriteTempFile("progress.csv", text)},
      .stderrTerminal = true});
  EXPECT_EQ(end.exitStatus, 0) << end.err;
  EXPECT_NE(end.err.find("talbrix-cli barrier: "), std::string::npos) << end.err;
  EXPECT_NE(end.err.find(" of 10000 receptor heights)"), std::string::npos) << end.err;
  // The line is cleared at the end: it ends in blanks and a carriage return.
  EXPECT_TRUE(end.err.ends_with(" \r")) << end.err;
}

}  // namespace
}  // namespace talbrix::cli
