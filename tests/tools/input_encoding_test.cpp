// Inputs as Excel saves them on a Chinese system: a GBK file made with
// iconv gives the same results as its UTF-8 twin, from a file or a pipe,
// with a note on standard error; --encoding forces either reading.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tool_support.h"

namespace talbrix::cli {
namespace {

using testing::MakeTempDir;
using testing::ReadFile;
using testing::RunTool;
using testing::WriteTempFile;

// `utf8` converted to GBK with iconv, as a file beside it.
std::string GbkTwin(const std::string& utf8) {
  std::string gbk = utf8 + ".gbk.csv";
  const std::string command = "iconv -f UTF-8 -t GBK '" + utf8 + "' > '" + gbk + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;  // NOLINT(cert-env33-c)
  return gbk;
}

// The scenarios of the worked examples (docs/examples.md), with the empty
// cells and CR LF line ends Excel writes.
const char kYears[] =
    "id,pcu,cxs,cxm,cxl,zcd,sjs,,\r\n"
    "近期 2027,12000,0.72,0.18,0.10,6,80,,\r\n"
    "中期 2033,18000,0.74,0.17,0.09,6,80,,\r\n"
    "远期 2041,26000,0.76,0.16,0.08,6,80,,\r\n";

const std::vector<std::vector<std::string>> kCommands = {
    {"run"},
    {"run", "--format", "report"},
    {"profile", "--near", "5.25", "--far", "5.25"},
    {"profile", "--near", "5.25", "--far", "5.25", "--format", "csv"},
    {"compliance", "--near", "5.25", "--far", "5.25", "--format", "markdown"},
};

std::vector<std::string> With(std::vector<std::string> args, const std::string& more) {
  args.push_back(more);
  return args;
}

TEST(InputEncoding, AGbkFileGivesTheResultsOfItsUtf8Twin) {
  const std::string utf8 = WriteTempFile("years.csv", kYears);
  const std::string gbk = GbkTwin(utf8);
  ASSERT_NE(ReadFile(gbk), ReadFile(utf8));  // iconv changed the Chinese ids
  for (const auto& args : kCommands) {
    const auto fromUtf8 = RunTool(With(args, utf8));
    const auto fromGbk = RunTool(With(args, gbk));
    EXPECT_EQ(fromUtf8.exitStatus, 0) << fromUtf8.err;
    EXPECT_EQ(fromGbk.exitStatus, 0) << fromGbk.err;
    EXPECT_EQ(fromGbk.out, fromUtf8.out) << args.front();
    EXPECT_NE(fromUtf8.out.find("远期 2041"), std::string::npos);
    EXPECT_EQ(fromUtf8.err, "");
    EXPECT_EQ(fromGbk.err, "talbrix-cli " + args.front() + ": note: " + gbk +
                               " is not UTF-8; it was read as GB18030 (GBK), as Excel saves CSV "
                               "on a Chinese system. Give --encoding utf-8 or --encoding gbk to "
                               "choose.\n");
  }
}

// The receptor commands read two files; each may be GBK, and each found so
// is noted.
TEST(InputEncoding, BothFilesOfTheReceptorTablesMayBeGbk) {
  const std::string years = WriteTempFile("receptor-years.csv", kYears);
  const std::string receptors = WriteTempFile(
      "receptors.csv", "Name,Distance,Floors,Limit_Day,Limit_Night,,\r\n王家村,28,,70,55,,\r\n"
                       "锦绣花园,42,3,70,55,,\r\n");
  const std::string gbkYears = GbkTwin(years);
  const std::string gbkReceptors = GbkTwin(receptors);
  for (const char* command : {"receptors", "barrier"}) {
    std::vector<std::string> args = {command, "--near", "5.25", "--far", "5.25", "--format",
                                     "csv"};
    if (command == std::string("barrier")) args.insert(args.end(), {"--barrier-distance", "12"});
    const auto run = [&args](const std::string& y, const std::string& r) {
      std::vector<std::string> all = args;
      all.insert(all.end(), {"--scenarios", y, r});
      return RunTool(all);
    };
    const auto fromUtf8 = run(years, receptors);
    const auto fromGbk = run(gbkYears, gbkReceptors);
    EXPECT_EQ(fromUtf8.exitStatus, 0) << fromUtf8.err;
    EXPECT_EQ(fromGbk.out, fromUtf8.out) << command;
    EXPECT_NE(fromUtf8.out.find("锦绣花园"), std::string::npos);
    EXPECT_NE(fromGbk.err.find("note: " + gbkYears + " is not UTF-8"), std::string::npos);
    EXPECT_NE(fromGbk.err.find("note: " + gbkReceptors + " is not UTF-8"), std::string::npos);
  }
}

// map reads its scenario file the same way: the grid of a GBK file is that
// of its UTF-8 twin, and --excel-csv puts a byte order mark before it.
TEST(InputEncoding, AMapOfAGbkFileIsTheMapOfItsTwin) {
  const std::string utf8 = WriteTempFile("map-years.csv", kYears);
  const std::string gbk = GbkTwin(utf8);
  const std::string dir = MakeTempDir("map-grids");
  const auto grid = [&dir](const std::string& input, const std::string& name,
                           std::vector<std::string> more) {
    std::vector<std::string> args = {"map", "--section", "--scenario", "远期 2041", "--near",
                                     "5.25", "--far", "5.25", "--extent", "40", "--top", "6",
                                     "--step", "2", "--grid", dir + "/" + name};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(input);
    const auto run = RunTool(args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return std::pair{ReadFile(dir + "/" + name), run.err};
  };
  const auto [fromUtf8, quiet] = grid(utf8, "utf8.csv", {});
  const auto [fromGbk, noted] = grid(gbk, "gbk.csv", {});
  const auto [forExcel, told] = grid(gbk, "excel.csv", {"--excel-csv", "--encoding", "gbk"});
  EXPECT_TRUE(fromUtf8.starts_with("distance,height,day,night\n"));
  EXPECT_EQ(fromGbk, fromUtf8);
  EXPECT_EQ(forExcel, "\xEF\xBB\xBF" + fromUtf8);
  EXPECT_EQ(quiet, "");
  EXPECT_NE(noted.find("note: " + gbk + " is not UTF-8"), std::string::npos) << noted;
  EXPECT_EQ(told, "");
}

TEST(InputEncoding, TheEncodingCanBeForced) {
  const std::string utf8 = WriteTempFile("forced.csv", kYears);
  const std::string gbk = GbkTwin(utf8);
  const auto told = RunTool({"run", "--encoding", "gbk", gbk});
  EXPECT_EQ(told.exitStatus, 0);
  EXPECT_EQ(told.err, "");  // told, not found out: no note
  EXPECT_EQ(told.out, RunTool({"run", utf8}).out);

  const auto wrong = RunTool({"run", "--encoding", "utf-8", gbk});
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_NE(wrong.err.find(gbk + ": line 2, column 1 (id): the text is not valid UTF-8"),
            std::string::npos)
      << wrong.err;
}

// Bytes that are GBK nowhere: the line and the column say where.
TEST(InputEncoding, BytesThatAreNeitherAreMalformedWithLineAndColumn) {
  const std::string utf8 = WriteTempFile("neither.csv", kYears);
  std::string bytes = ReadFile(GbkTwin(utf8));
  bytes.insert(bytes.find("\r\n", bytes.find("\r\n", bytes.find("\r\n") + 2) + 2) - 4, "\xFF");
  const std::string path = WriteTempFile("neither-gbk.csv", bytes);
  const auto run = RunTool({"profile", "--near", "5", "--far", "5", path});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(path + ": line 3, column 7 (sjs): the text is neither UTF-8 nor GB18030"),
            std::string::npos)
      << run.err;
}

// A UTF-8 file with a line of GBK at its end (pasted in from another
// file) is neither: it is refused at that line, not lines earlier where
// its UTF-8 fails to read as GB18030, nor read as nonsense.
TEST(InputEncoding, AGbkLineInAUtf8FileIsRefusedAtItsLine) {
  const std::string path = WriteTempFile(
      "mixed.csv", "id,pcu\n近期 2027,12000\n中期 2033,16000\n\xD4\xB6\xC6\xDA 2041,26000\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", path},
        std::vector<std::string>{"profile", "--near", "5", "--far", "5", path}}) {
    const auto run = RunTool(args);
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find(path + ": line 4, column 1 (id): the text is not valid UTF-8"),
              std::string::npos)
        << run.err;
  }
}

// A pipe cannot be read twice: its encoding is decided from what comes
// first, with the same outcome for a file of this size.
TEST(InputEncoding, AGbkPipeIsDecodedToo) {
  const std::string utf8 = WriteTempFile("piped.csv", kYears);
  const std::string gbkBytes = ReadFile(GbkTwin(utf8));
  const std::string fifo = MakeTempDir("fifo") + "/input";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << gbkBytes; });
  const auto run = RunTool({"run"}, fifo);
  writer.join();
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, RunTool({"run", utf8}).out);
  EXPECT_NE(run.err.find("note: standard input is not UTF-8"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace talbrix::cli
