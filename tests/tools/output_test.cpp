// Where the table commands write: --output for every format, all or
// nothing — a failed write leaves no file, no half file and no temporary
// file and exits 2; a pipe or device is written through; --excel-csv.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "param_name.h"
#include "table_support.h"
#include "tool_support.h"

namespace talbrix::cli {
namespace {

using testing::DirectoryEntries;
using testing::MakeTempDir;
using testing::ReadFile;
using testing::RunTool;
using testing::WriteTempFile;

// The ids are the scenario names the commands read; the same text also serves as input for the
// misuse and --excel-csv tests.
const char kScenarios[] =
    "id,pcu\n"
    "近期,12000\n"
    "远期,26000\n";

// The first receptor leaves its floors cell empty, and the second gives 3.
const char kReceptors[] =
    "name,distance,floors\n"
    "村,30,\n"
    "楼,45,3\n";

// One invocation per command and format, without its output options and
// input file. The receptor commands read kReceptors with --scenarios.
struct Command {
  // `name` names the test case, and a name ending in "Xlsx" marks a workbook. `receptors` selects
  // the input layout in Invocation.
  const char* name;
  std::vector<std::string> args;
  bool receptors = false;
};

// Each table command appears in every format it takes, so each format's write path goes through
// both the success test and the failure test.
const Command kCommands[] = {
    {"RunCsv", {"run"}},
    {"RunReport", {"run", "--format", "report"}},
    {"RunXlsx", {"run", "--format", "xlsx"}},
    {"ProfileText", {"profile", "--near", "5", "--far", "5", "--distances", "20,40"}},
    {"ProfileCsv", {"profile", "--near", "5", "--far", "5", "--distances", "20", "--format", "csv"}},
    {"ProfileMarkdown",
     {"profile", "--near", "5", "--far", "5", "--distances", "20", "--format", "markdown"}},
    {"ProfileXlsx", {"profile", "--near", "5", "--far", "5", "--distances", "20", "--format", "xlsx"}},
    {"ComplianceText", {"compliance", "--near", "5", "--far", "5", "--max", "200"}},
    {"ComplianceCsv", {"compliance", "--near", "5", "--far", "5", "--max", "200", "--format", "csv"}},
    {"ComplianceXlsx",
     {"compliance", "--near", "5", "--far", "5", "--max", "200", "--format", "xlsx"}},
    {"ReceptorsText", {"receptors", "--near", "5", "--far", "5"}, true},
    {"ReceptorsCsv", {"receptors", "--near", "5", "--far", "5", "--format", "csv"}, true},
    {"ReceptorsXlsx", {"receptors", "--near", "5", "--far", "5", "--format", "xlsx"}, true},
    {"BarrierMarkdown",
     {"barrier", "--near", "5", "--far", "5", "--barrier-distance", "12", "--limits", "60/50",
      "--format", "markdown"},
     true},
    {"BarrierXlsx",
     {"barrier", "--near", "5", "--far", "5", "--barrier-distance", "12", "--limits", "60/50",
      "--format", "xlsx"},
     true},
};

// A workbook is recognised by its name's suffix alone, so a new workbook row must keep that
// suffix.
bool IsWorkbook(const Command& c) { return std::string_view(c.name).ends_with("Xlsx"); }

// `args` is taken by value, so the caller's vector is left unchanged.
std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The command's arguments, its input files written, with `more` before the
// input file.
std::vector<std::string> Invocation(const Command& c, std::vector<std::string> more) {
  const std::string scenarios = WriteTempFile("scenarios.csv", kScenarios);
  std::vector<std::string> args = c.args;
  if (c.receptors) {
    args.insert(args.end(), {"--scenarios", scenarios});
    more.push_back(WriteTempFile("receptors.csv", kReceptors));
  } else {
    more.push_back(scenarios);
  }
  return With(args, more);
}

class OutputFiles : public ::testing::TestWithParam<Command> {};

// The file holds exactly what standard output would have held.
TEST_P(OutputFiles, TheFileHoldsTheOutput) {
  // The folder must hold only "result" afterwards, so the tool may leave no temporary file beside
  // it.
  const Command& c = GetParam();
  const std::string dir = MakeTempDir(std::string(c.name) + "-out");
  const std::string path = dir + "/result";
  const auto run = RunTool(Invocation(c, {"--output", path}));
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"result"});
  const std::string written = ReadFile(path);
  // A workbook is checked only for the zip signature, since it cannot be written to standard
  // output to compare with; every other format must match a run without --output byte for byte.
  if (IsWorkbook(c)) {
    EXPECT_TRUE(written.starts_with("PK\x03\x04")) << "not a zip container";
  } else {
    const auto toStdout = RunTool(Invocation(c, {}));
    EXPECT_EQ(written, toStdout.out);
  }
}

// Nothing at the path, nothing beside it, nothing in the temporary folder;
// the tool says why and exits 2.
TEST_P(OutputFiles, AFailedWriteLeavesNothingBehind) {
  const Command& c = GetParam();
  const std::string dir = MakeTempDir(std::string(c.name) + "-fail");
  // The tool runs with TMPDIR pointed at this empty folder, so any temporary file it left behind
  // there would show up.
  const std::string scratch = MakeTempDir(std::string(c.name) + "-tmpdir");
  const std::string aFile = WriteTempFile("plain-file", "keep\n");
  struct Target {
    std::string path;
    const char* reason;
  };
  // Each target fails in its own way: a missing folder, a plain file used as a folder, and a
  // device that reports a full disk when written. The reason must appear exactly as the system's
  // message.
  const Target targets[] = {
      {dir + "/no/such/folder/result", "No such file or directory"},
      {aFile + "/result", "Not a directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const Target& target : targets) {
    const auto run = RunTool(Invocation(c, {"--output", target.path}), "/dev/null", "", false,
                             {"TMPDIR=" + scratch});
    EXPECT_EQ(run.exitStatus, 2) << target.path << ": " << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot write '" + target.path + "': " + target.reason),
              std::string::npos)
        << run.err;
    // Neither the target folder nor the temporary folder may gain an entry, even for /dev/full,
    // where opening succeeds and only the write fails.
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{}) << target.path;
    EXPECT_EQ(DirectoryEntries(scratch), std::vector<std::string>{}) << target.path;
  }
  // Using the plain file as a folder must leave its contents untouched.
  EXPECT_EQ(ReadFile(aFile), "keep\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, OutputFiles, ::testing::ValuesIn(kCommands),
                         testing::ParamName());

// A malformed input: the file of --output stays as it was, with no
// temporary file beside it; standard output still gets the rows before.
TEST(Output, AMalformedInputLeavesTheFileAsItWas) {
  // The third line lacks its pcu cell, so the input fails only after one good row, "a", has been
  // read.
  const std::string input = WriteTempFile("late-error.csv", "id,pcu\na,10000\nb\n");
  for (const char* format : {"csv", "report", "xlsx"}) {
    const std::string dir = MakeTempDir(std::string("malformed-") + format);
    const std::string path = dir + "/results";
    {
      // The file holds earlier contents, which a failed run must keep.
      std::ofstream(path) << "earlier results\n";
    }
    const auto run = RunTool({"run", "--format", format, "--output", path, input});
    EXPECT_EQ(run.exitStatus, 2) << format;
    EXPECT_NE(run.err.find("line 3, column 2 (pcu): wrong number of cells"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile(path), "earlier results\n") << format;
    // Only the earlier file remains in the folder; the run left no temporary file beside it.
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"results"}) << format;
  }
  const auto toStdout = RunTool({"run", input});
  // Without --output the row read before the error still reaches standard output.
  EXPECT_EQ(testing::ParseTable(toStdout.out).rows.size(), 1u);
}

// /dev/stdout is written through even when standard output is a regular
// file: the file the shell opened gets the bytes, /dev keeps its link.
TEST(Output, StandardOutputByNameIsWrittenThrough) {
  const std::string input = WriteTempFile("through.csv", "id\na\n");
  const auto direct = RunTool({"run", input});
  // The test's standard output is a regular file, so writing by name must go through that open
  // file rather than replace what /dev/stdout names.
  const auto named = RunTool({"run", "--output", "/dev/stdout", input});
  EXPECT_EQ(named.exitStatus, 0) << named.err;
  EXPECT_EQ(named.out, direct.out);
  // /dev/stdout must still be a link afterwards; replacing it with a file would break it for the
  // whole system.
  EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout"));
  // A workbook may go to /dev/stdout, since that is a named file.
  const auto workbook = RunTool({"run", "--format", "xlsx", "--output", "/dev/stdout", input});
  EXPECT_EQ(workbook.exitStatus, 0) << workbook.err;
  EXPECT_TRUE(workbook.out.starts_with("PK\x03\x04"));
}

// A link to the results stays a link; the file it points to is replaced.
TEST(Output, ALinkStaysALink) {
  const std::string dir = MakeTempDir("link");
  const std::string input = WriteTempFile("link.csv", "id\na\n");
  {
    std::ofstream(dir + "/real.csv") << "old\n";
  }
  // The output path is a link to real.csv, which holds old contents.
  std::filesystem::create_symlink(dir + "/real.csv", dir + "/link.csv");
  const auto run = RunTool({"run", "--output", dir + "/link.csv", input});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link.csv"));
  // The target file gets exactly what standard output would hold.
  EXPECT_EQ(ReadFile(dir + "/real.csv"), RunTool({"run", input}).out);
  // The folder ends with just the link and its target, with no temporary file left.
  EXPECT_EQ(DirectoryEntries(dir), (std::vector<std::string>{"link.csv", "real.csv"}));
}

// --excel-csv puts a UTF-8 byte order mark before the same CSV.
TEST(Output, ExcelCsvStartsWithAByteOrderMark) {
  const std::string input = WriteTempFile("excel.csv", kScenarios);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run"},
        std::vector<std::string>{"profile", "--near", "5", "--far", "5", "--format", "csv"},
        std::vector<std::string>{"compliance", "--near", "5", "--far", "5", "--format", "csv",
                                 "--max", "100"}}) {
    const auto plain = RunTool(With(args, {input}));
    const auto excel = RunTool(With(args, {"--excel-csv", input}));
    EXPECT_EQ(excel.exitStatus, plain.exitStatus);
    // EF BB BF is the UTF-8 byte order mark; the rest must equal the plain CSV byte for byte, and
    // the exit status must not change.
    EXPECT_EQ(excel.out, "\xEF\xBB\xBF" + plain.out) << args.front();
  }
}

// `err` is a fragment that standard error must contain when `args` is run with the scenario file
// last.
struct OptionMisuse {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

// Empty values are refused by name for --output, --dpi and --grid. map refuses --output because it
// writes its own files, and takes --excel-csv only together with --grid.
const OptionMisuse kOptionMisuses[] = {
    {"WorkbookWithoutAFile", {"run", "--format", "xlsx"},
     "--format xlsx writes an Excel workbook, which needs a file: give --output FILE.xlsx"},
    {"ProfileWorkbookWithoutAFile", {"profile", "--near", "5", "--far", "5", "--format", "xlsx"},
     "give --output FILE.xlsx"},
    {"ExcelCsvWithText", {"profile", "--near", "5", "--far", "5", "--excel-csv"},
     "--excel-csv goes with --format csv only"},
    {"ExcelCsvWithReport", {"run", "--format", "report", "--excel-csv"},
     "--excel-csv goes with --format csv only"},
    {"UnknownEncoding", {"run", "--encoding", "latin1"},
     "unknown encoding 'latin1'; use utf-8 or gbk"},
    {"UnknownFormat", {"compliance", "--near", "5", "--far", "5", "--format", "pdf"},
     "unknown format 'pdf'; use text, csv, markdown or xlsx"},
    {"MapWritesItsOwnFiles",
     {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--output", "x.csv"},
     "--output is not taken by map: its files are --plot and --grid"},
    {"EmptyOutput", {"run", "--output", ""}, "--output needs a value; got an empty one"},
    {"EmptyDpi", {"profile", "--near", "5", "--far", "5", "--plot", "p.png", "--dpi", ""},
     "--dpi needs a value; got an empty one"},
    {"EmptyGrid",
     {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--plot", "m.png",
      "--grid", ""},
     "--grid needs a value; got an empty one"},
    {"MapExcelCsvWithoutAGrid",
     {"map", "--section", "--scenario", "近期", "--near", "5", "--far", "5", "--plot", "m.png",
      "--excel-csv"},
     "--excel-csv goes with --grid"},
};

class OptionMisuses : public ::testing::TestWithParam<OptionMisuse> {};

TEST_P(OptionMisuses, AreUsageErrors) {
  const std::string input = WriteTempFile("misuse.csv", kScenarios);
  // Every misuse gets the same scenario file as its last word, so only the options decide the
  // error.
  const auto run = RunTool(With(GetParam().args, {input}));
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionMisuses, ::testing::ValuesIn(kOptionMisuses),
                         testing::ParamName());

}  // namespace
}  // namespace talbrix::cli
