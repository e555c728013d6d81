// The tool's messages in the user's language: simplified Chinese when the
// locale is Chinese (LC_ALL, then LC_MESSAGES, then LANG), English
// otherwise; the CSV's column names, the options and the status words stay
// as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_name.h"
#include "tool_support.h"

namespace talbrix::cli {
namespace {

using testing::Language;
using testing::RunTool;
using testing::WriteTempFile;

struct Said {
  const char* name;
  std::vector<std::string> args;
  const char* file;       // written to a file appended to `args`; nullptr for none
  int exitStatus;
  const char* english;    // the whole of standard error in English
  const char* chinese;    // and in simplified Chinese
};

const Said kSaid[] = {
    {"UnknownOption", {"run", "--fast"}, nullptr, 2,
     "talbrix-cli run: unknown option '--fast'\nSee 'talbrix-cli run --help'.\n",
     "talbrix-cli run: 未知选项“--fast”\n参见“talbrix-cli run --help”。\n"},
    {"MissingNear", {"profile", "--far", "5"}, "id\na\n", 2,
     "talbrix-cli profile: --near is required: the distance in metres from the road centre "
     "line to the centre line of the near lane\nSee 'talbrix-cli profile --help'.\n",
     "talbrix-cli profile: 必须给出 --near：道路中心线至近车道中心线的距离，m\n"
     "参见“talbrix-cli profile --help”。\n"},
    {"SelectorBeyondItsItems", {"run"}, "id,zone\na,2\n", 2,
     "talbrix-cli run: @: line 2, column 2 (zone): 2 is not an index of zone's items; it takes "
     "-1 (no item selected) to 1\n",
     "talbrix-cli run: @：第 2 行，第 2 列（zone）：2 不是 zone 的选项序号；它取 -1（未选任何项）"
     "至 1\n"},
    {"RowsThatDidNotRunOk", {"run"}, "id,cxl\na,0\nb,0.1\n", 1,
     "talbrix-cli run: 1 row of 2 did not run ok (0 without a prediction, 1 stopped, 0 "
     "refused)\n",
     "talbrix-cli run: 2 行中有 1 行未正常计算（无预测值 0 行，中止 1 行，拒绝 0 行）\n"},
    {"ReceptorsWithoutScenarios", {"receptors", "--near", "5", "--far", "5"}, nullptr, 2,
     "talbrix-cli receptors: --scenarios is required: the file of scenarios (prediction "
     "years)\nSee 'talbrix-cli receptors --help'.\n",
     "talbrix-cli receptors: 必须给出 --scenarios：方案（预测年）文件\n"
     "参见“talbrix-cli receptors --help”。\n"},
    {"ACutting", {"profile", "--near", "5", "--far", "5", "--height", "1.2", "--road-height", "-1"},
     "id\na\n", 2,
     "talbrix-cli profile: --road-height: the road surface 1 m below the receiver's ground is a "
     "cutting, which is not modelled: the cutting's edge would act as a barrier\nSee "
     "'talbrix-cli profile --help'.\n",
     "talbrix-cli profile: --road-height：路面低于预测点所在地面 1 m，为路堑，本模型不予计算："
     "路堑边缘会起声屏障的作用\n参见“talbrix-cli profile --help”。\n"},
    {"EmptyInput", {"compliance", "--near", "5", "--far", "5"}, "", 2,
     "talbrix-cli compliance: @: line 1: the input is empty; a header row is expected\n",
     "talbrix-cli compliance: @：第 1 行：输入为空；应有表头行\n"},
};

// `text` with "@" standing for `path`.
std::string Put(std::string text, const std::string& path) {
  if (const std::size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, path);
  return text;
}

class Messages : public ::testing::TestWithParam<Said> {};

TEST_P(Messages, FollowTheLocale) {
  const Said& c = GetParam();
  std::vector<std::string> args = c.args;
  std::string path;
  if (c.file != nullptr) {
    path = WriteTempFile(std::string(c.name) + ".csv", c.file);
    args.push_back(path);
  }
  const auto english = RunTool(args, "/dev/null", "", false, Language("C"));
  const auto chinese = RunTool(args, "/dev/null", "", false, Language("zh_CN.UTF-8"));
  EXPECT_EQ(english.exitStatus, c.exitStatus);
  EXPECT_EQ(chinese.exitStatus, c.exitStatus);
  EXPECT_EQ(english.err, Put(c.english, path));
  EXPECT_EQ(chinese.err, Put(c.chinese, path));
  EXPECT_EQ(chinese.out, english.out);  // the results do not change with the language
}

INSTANTIATE_TEST_SUITE_P(Cases, Messages, ::testing::ValuesIn(kSaid), testing::ParamName());

// LC_ALL wins over LC_MESSAGES, which wins over LANG; an empty one does not
// count.
TEST(Messages, TheFirstLocaleVariableSetDecides) {
  struct Case {
    std::vector<std::string> environment;
    bool chinese;
  };
  const Case cases[] = {
      {{"LC_ALL=C", "LC_MESSAGES=zh_CN.UTF-8", "LANG=zh_CN.UTF-8"}, false},
      {{"LC_ALL=zh_CN.UTF-8", "LC_MESSAGES=C", "LANG=C"}, true},
      {{"LC_ALL=", "LC_MESSAGES=zh_CN.UTF-8", "LANG=C"}, true},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=zh_SG.UTF-8"}, true},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"}, false},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG="}, false},
  };
  for (const Case& c : cases) {
    const auto run = RunTool({"run", "--fast"}, "/dev/null", "", false, c.environment);
    EXPECT_EQ(run.err.find("未知选项") != std::string::npos, c.chinese)
        << ::testing::PrintToString(c.environment) << run.err;
  }
}

// The help is Chinese too; the names of options, columns and statuses in it
// are those the tool takes.
TEST(Messages, HelpInChinese) {
  const auto run = RunTool({"run", "--help"}, "/dev/null", "", false, Language("zh_CN.UTF-8"));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(run.out.starts_with("用法：talbrix-cli run [--format csv|report|xlsx]")) << run.out;
  for (const char* kept : {"--session", "--excel-csv", "--encoding", "no_prediction",
                           "background_day", "house_cover", "day_exceedance",
                           "小、中、大型车比例（0.70 0.20 0.10）"}) {
    EXPECT_NE(run.out.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(run.out.find('{'), std::string::npos);
  const auto general = RunTool({"--help"}, "/dev/null", "", false, Language("zh_CN.UTF-8"));
  EXPECT_NE(general.out.find("  compliance  各方案满足限值的距离\n"), std::string::npos)
      << general.out;
}

// The CSV output is the same in every language: its words are a contract.
TEST(Messages, CsvOutputDoesNotChangeWithTheLanguage) {
  const std::string path = WriteTempFile("contract.csv", "id,pcu,zjs,zjl,yjl\na,780,1,1,1\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run"},
        std::vector<std::string>{"compliance", "--near", "5", "--far", "5", "--format", "csv",
                                 "--max", "50"}}) {
    std::vector<std::string> withFile = args;
    withFile.push_back(path);
    const auto english = RunTool(withFile, "/dev/null", "", false, Language("C"));
    const auto chinese = RunTool(withFile, "/dev/null", "", false, Language("zh_CN.UTF-8"));
    EXPECT_EQ(chinese.out, english.out);
    EXPECT_TRUE(english.out.find("no_prediction") != std::string::npos ||
                english.out.find("no prediction") != std::string::npos)
        << english.out;
  }
}

}  // namespace
}  // namespace talbrix::cli
