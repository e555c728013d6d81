// The talbrix-cli executable: subcommand dispatch, help, arguments, standard
// input, exit statuses, the shipped example, and memory that does not grow
// with the number of rows.

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "talbrix/tools/cli.h"
#include "table_support.h"
#include "tool_support.h"
#include "talbrix/model/inputs.h"
#include "talbrix/assessment/run_columns.h"
#include "param_name.h"

namespace talbrix::cli {
namespace {

using testing::ParseTable;
using testing::RunTool;
using testing::Table;
using testing::WriteTempFile;

struct Invocation {
  const char* name;
  std::vector<std::string> args;
  int exitStatus;
  const char* out;  // a part of standard output ("" for none expected)
  const char* err;  // a part of standard error
};

const Invocation kInvocations[] = {
    {"NoArguments", {}, 2, "", "no subcommand given"},
    {"GeneralHelp", {"--help"}, 0, "run the prediction for every row", ""},
    {"HelpCommand", {"help"}, 0, "talbrix-cli help [SUBCOMMAND]", ""},
    {"HelpOfRun", {"help", "run"}, 0, "Usage: talbrix-cli run", ""},
    {"RunHelp", {"run", "--help"}, 0, "Exit status", ""},
    {"UnknownSubcommand", {"profiles"}, 2, "", "unknown subcommand 'profiles'"},
    {"HelpOfUnknownSubcommand", {"help", "nothing"}, 2, "", "unknown subcommand 'nothing'"},
    {"UnknownOption", {"run", "--fast"}, 2, "", "unknown option '--fast'"},
    {"FormatWithoutValue", {"run", "--format"}, 2, "", "--format needs a value"},
    {"UnknownFormat", {"run", "--format", "xml"}, 2, "", "unknown format 'xml'"},
    {"TwoFiles", {"run", "a.csv", "b.csv"}, 2, "",
     "unexpected argument 'b.csv': only one input file may be given"},
    {"OptionGivenTwice", {"run", "--format", "csv", "--format=report"}, 2, "",
     "--format is given more than once"},
    {"DirectoryAsInput", {"run", "/tmp"}, 2, "", "cannot open '/tmp': is a directory"},
    {"EndOfOptions", {"run", "--", "--session"}, 2, "", "cannot open '--session'"},
    {"MissingFile", {"run", "/nonexistent/roads.csv"}, 2, "",
     "cannot open '/nonexistent/roads.csv'"},
    {"EmptyStandardInput", {"run"}, 2, "", "standard input: line 1: the input is empty"},
};

class Invocations : public ::testing::TestWithParam<Invocation> {};

TEST_P(Invocations, ExitStatusAndWhatIsPrinted) {
  const Invocation& c = GetParam();
  const auto run = RunTool(c.args);
  EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
  EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
  EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  if (c.exitStatus == 2) {
    EXPECT_EQ(run.out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Invocations, ::testing::ValuesIn(kInvocations),
                         testing::ParamName());

TEST(Tool, RunHelpIsTheSameWhicheverWayItIsAsked) {
  EXPECT_EQ(RunTool({"run", "--help"}).out, SubcommandHelp("run"));
  EXPECT_EQ(RunTool({"help", "run"}).out, SubcommandHelp("run"));
  EXPECT_EQ(RunTool({"run", "-h"}).out, SubcommandHelp("run"));
  EXPECT_EQ(RunTool({"--help"}).out, GeneralHelp());
}

// Every help that cannot be written is an error, however it was asked for.
TEST(Tool, HelpThatCannotBeWrittenIsAnError) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"help"}, {"help", "run"}, {"run", "--help"},
        {"profile", "--help"}, {"compliance", "-h"}}) {
    const auto run = RunTool(args, "/dev/null", "/dev/full");
    EXPECT_EQ(run.exitStatus, 2) << args.back();
    EXPECT_NE(run.err.find("the help could not be written: No space left on device"),
              std::string::npos)
        << run.err;
  }
}

// The options each help lists: the words starting with "--" in the labels
// of its Options part, before the gap that starts a description.
std::vector<std::string> ListedOptions(const std::string& help) {
  std::vector<std::string> options;
  std::istringstream lines(help.substr(help.find("\nOptions\n") + 9));
  for (std::string line; std::getline(lines, line) && line.starts_with("  ");) {
    if (!line.starts_with("  --")) continue;  // a description's line
    std::istringstream label(line.substr(2, line.find("  ", 2) - 2));
    for (std::string word; label >> word;) {
      if (!word.starts_with("--")) continue;
      if (word.ends_with(',')) word.pop_back();
      options.push_back(word);
    }
  }
  return options;
}

// Every option a help lists is one its subcommand takes: given without a
// value or with a bad one, it is never an unknown option.
TEST(Tool, EveryOptionTheHelpListsIsTaken) {
  for (const std::string_view name : SubcommandNames()) {
    const std::string command(name);
    const std::vector<std::string> listed = ListedOptions(SubcommandHelp(command));
    EXPECT_GE(listed.size(), 3u) << command;
    for (const std::string& option : listed) {
      const auto run = RunTool({command, option, "bad", "bad"});
      EXPECT_EQ(run.err.find("unknown option"), std::string::npos)
          << command << " " << option << ": " << run.err;
    }
  }
}

// Every listed option has its description: no line of a help ends in the
// blanks that would stand before a missing one.
TEST(Tool, EveryOptionTheHelpListsIsDescribed) {
  for (const std::string_view name : SubcommandNames()) {
    std::istringstream help(SubcommandHelp(name));
    for (std::string line; std::getline(help, line);) {
      EXPECT_FALSE(line.ends_with(' ')) << name << ": '" << line << "'";
    }
  }
}

// The start-up values the help gives come from the model's table.
TEST(Tool, RunHelpGivesTheStartUpValues) {
  const std::string help = SubcommandHelp("run");
  EXPECT_NE(help.find("shares of small, medium, large vehicles (0.70 0.20 0.10)"),
            std::string::npos);
  EXPECT_NE(help.find("sight-line angle to both road ends, degrees (180)"), std::string::npos);
  EXPECT_EQ(help.find('{'), std::string::npos);
}

TEST(Tool, RunHelpNamesEveryColumn) {
  std::set<std::string> words;
  std::istringstream help{SubcommandHelp("run")};
  for (std::string word; help >> word;) words.insert(word);
  EXPECT_TRUE(words.contains(std::string(assessment::kIdColumn)));
  for (const FieldFacts& f : kFieldFacts) {
    EXPECT_TRUE(words.contains(std::string(f.quantity))) << f.quantity;
  }
  for (const SelectorFacts& s : kSelectorFacts) {
    EXPECT_TRUE(words.contains(std::string(s.column))) << s.column;
  }
}

// The lines of the help's example after the line `$ <command>` up to the next
// line that starts with "  $", without their indent.
std::vector<std::string> ExampleLines(std::string_view command) {
  std::vector<std::string> lines;
  std::istringstream help{SubcommandHelp("run")};
  bool inside = false;
  for (std::string line; std::getline(help, line);) {
    if (line.starts_with("  $ ")) {
      inside = line == "  $ " + std::string(command);
    } else if (inside) {
      if (line.empty()) break;
      lines.push_back(line.substr(2));
    }
  }
  return lines;
}

TEST(Tool, RunHelpExampleIsWhatTheToolDoes) {
  const std::vector<std::string> input = ExampleLines("cat roads.csv");
  const std::vector<std::string> said =
      ExampleLines("talbrix-cli run roads.csv > results.csv; echo $?");
  const std::vector<std::string> table = ExampleLines("cut -d, -f1,2,68,69 results.csv");
  ASSERT_EQ(input.size(), 4u);
  ASSERT_EQ(said.size(), 2u);
  ASSERT_EQ(table.size(), 4u);

  std::string csv;
  for (const std::string& line : input) csv += line + "\n";
  const auto run = RunTool({"run", WriteTempFile("help-example.csv", csv)});
  EXPECT_EQ(run.err, said[0] + "\n");
  EXPECT_EQ(std::to_string(run.exitStatus), said[1]);

  // cut -f1,2,68,69: the id, the status and the last two quantities.
  const Table results = ParseTable(run.out);
  ASSERT_EQ(results.rows.size() + 1, table.size());
  const auto cut = [](const std::vector<std::string>& row) {
    return row[0] + "," + row[1] + "," + row[67] + "," + row[68];
  };
  EXPECT_EQ(cut(results.header), table[0]);
  for (std::size_t r = 0; r < results.rows.size(); ++r) EXPECT_EQ(cut(results.rows[r]), table[r + 1]);
}

TEST(Tool, StandardInputIsReadForDashAndForNoFile) {
  const std::string path = WriteTempFile("stdin.csv", "id,pcu\na,10000\nb,20000\n");
  const auto fromFile = RunTool({"run", path});
  const auto fromDash = RunTool({"run", "-"}, path);
  const auto fromNothing = RunTool({"run", "--session"}, path);
  EXPECT_EQ(fromFile.exitStatus, 0);
  EXPECT_EQ(fromDash.exitStatus, 0);
  EXPECT_EQ(fromFile.out, fromDash.out);
  EXPECT_EQ(fromFile.out, fromNothing.out);  // nothing here is left over between rows
  EXPECT_EQ(ParseTable(fromFile.out).rows.size(), 2u);
}

TEST(Tool, FormatOptionTakesBothSpellings) {
  const std::string path = WriteTempFile("format.csv", "id\na\n");
  const auto spaced = RunTool({"run", "--format", "report", path});
  const auto joined = RunTool({"run", "--format=report", path});
  EXPECT_EQ(spaced.exitStatus, 0);
  EXPECT_TRUE(spaced.out.starts_with("=== row 1, line 2, ok, id: a\n"));
  EXPECT_EQ(spaced.out, joined.out);
}

TEST(Tool, MalformedLineAfterGoodRowsKeepsTheirOutput) {
  const std::string path = WriteTempFile("late-error.csv", "id,pcu\na,10000\nb,10000\nc\n");
  const auto run = RunTool({"run", path});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(ParseTable(run.out).rows.size(), 2u);
  EXPECT_EQ(run.err, "talbrix-cli run: " + path +
                         ": line 4, column 2 (pcu): wrong number of cells: the row has 1, the "
                         "header has 2\n");
}

TEST(Tool, OutputThatCannotBeWrittenIsAnError) {
  const std::string path = WriteTempFile("full.csv", "id\na\n");
  const auto run = RunTool({"run", path}, "/dev/null", "/dev/full");
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.err.find("standard output could not be written: No space left on device"),
            std::string::npos)
      << run.err;
}

// The example's last road carries exactly 300 veh/h by day, for which the
// model gives no prediction: the row says so and the tool exits 1.
TEST(Tool, ExampleFileRunsAndNamesTheRowWithoutAPrediction) {
  const auto run = RunTool({"run", TALBRIX_EXAMPLES_DIR "/roads.csv"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_EQ(run.err,
            "talbrix-cli run: 1 row of 4 did not run ok (1 without a prediction, 0 stopped, 0 "
            "refused)\n");
  const Table table = ParseTable(run.out);
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.Cell(0, "zlaeq"), "69");
  EXPECT_EQ(table.Cell(1, "lsy"), "-11.9");
  EXPECT_EQ(table.Cell(2, "zlaeq"), "54.9");
  EXPECT_EQ(table.Cell(3, "status"), "no_prediction");
  EXPECT_EQ(table.Cell(3, "message"), std::string(kBusyHourDayPrompt));
}

// The output's columns are a contract: the header, word for word.
TEST(Tool, RunHeaderIsPinned) {
  const auto run = RunTool({"run", WriteTempFile("header.csv", "id\na\n")});
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "id,status,message,cxs,cxm,cxl,zss,zsm,zsl,pcu,zjs,yjs,zjl,yjl,zcd,sjs,zjtl,yjtl,zvol,"
            "yvol,zns,znm,znl,yns,ynm,ynl,zus,zum,zul,yus,yum,yul,zvs,zvm,zvl,yvs,yvm,yvl,zlos,"
            "zlom,zlol,ylos,ylom,ylol,rj,ry,zljl,yljl,d,hm,ldm,agr,ldk,lld,lnw,ll,jj,scc,sbc,lsy,"
            "t,zlaeqs,zlaeqm,zlaeql,ylaeqs,ylaeqm,ylaeql,zlaeq,ylaeq");
}

std::string ManyRows(std::size_t rows) {
  std::string csv = "id,pcu,zjs,ground,rj,ry\n";
  for (std::size_t i = 0; i < rows; ++i) {
    csv += std::to_string(i) + "," + std::to_string(5000 + i % 50000) + "," +
           std::to_string(12 + i % 6) + "," + std::to_string(i % 2) + ",7.5,15\n";
  }
  return csv;
}

TEST(Tool, MemoryDoesNotGrowWithTheNumberOfRows) {
  // Ten times the rows: about 8 MB more input and 100 MB more output, which
  // would show if either were held.
  const std::string few = WriteTempFile("few.csv", ManyRows(30000));
  const std::string many = WriteTempFile("many.csv", ManyRows(300000));
  const auto small = RunTool({"run", few}, "/dev/null", "/dev/null", true);
  const auto large = RunTool({"run", many}, "/dev/null", "/dev/null", true);
  // Some generated roads carry exactly 300 veh/h (exit 1); every row runs.
  EXPECT_TRUE(small.exitStatus == 0 || small.exitStatus == 1) << small.exitStatus;
  EXPECT_TRUE(large.exitStatus == 0 || large.exitStatus == 1) << large.exitStatus;
  ASSERT_GT(small.peakResidentKiB, 0) << "the run was too short to watch";
  EXPECT_LT(large.peakResidentKiB - small.peakResidentKiB, 4096)
      << small.peakResidentKiB << " KiB for 30000 rows, " << large.peakResidentKiB
      << " KiB for 300000";
}

}  // namespace
}  // namespace talbrix::cli
