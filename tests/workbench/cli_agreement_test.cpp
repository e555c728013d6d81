// The workbench and the command line are two faces of one computation: the
// example project gives, table by table and cell by cell, what talbrix-cli
// gives for the same inputs (examples/expressway_years.csv and
// examples/receptors.csv on the same cross-section).

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "talbrix/workbench/project_io.h"
#include "talbrix/project/report_tables.h"
#include "tool_support.h"

namespace talbrix::workbench {
namespace {

const std::string kExamples = TALBRIX_EXAMPLES_DIR;

// The header and the rows of the first Markdown table in `text`.
std::vector<std::vector<std::string>> MarkdownRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("| ")) continue;
    if (line.starts_with("| :---")) continue;  // the alignment row
    std::vector<std::string> cells;
    std::size_t start = 2;
    for (std::size_t bar = line.find(" |", start); bar != std::string::npos;
         bar = line.find(" |", start)) {
      std::string cell = line.substr(start, bar - start);
      while (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
      cells.push_back(cell);
      start = bar + 3;
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

// The header and the rows of a workbench table, as its cells show them.
std::vector<std::vector<std::string>> TableRows(const tables::TextTable& table) {
  std::vector<std::vector<std::string>> rows{table.header};
  for (const auto& row : table.rows) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (const tables::TableCell& cell : row) cells.push_back(cell.text);
  }
  return rows;
}

class CliAgreementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto project = LoadProject(QString::fromStdString(kExamples + "/expressway.tbxa"));
    ASSERT_TRUE(project.ok()) << project.error().what;
    inputs_ = ReadProjectInputs(*project);
    ASSERT_TRUE(inputs_.problems.empty()) << inputs_.problems.front().reason;
    results_ = ComputeResults(inputs_, [] { return false; });
  }

  // The Markdown table of a talbrix-cli command on the example's files.
  static std::vector<std::vector<std::string>> Cli(std::vector<std::string> args) {
    args.insert(args.end(), {"--near", "5.25", "--far", "5.25", "--road-height", "3",
                             "--format", "markdown"});
    const testing::ToolRun run = testing::RunTool(args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return MarkdownRows(run.out);
  }

  ProjectInputs inputs_;
  Results results_;
};

// Each cell of the two tables, so that a difference names its place.
void ExpectSameCells(const std::vector<std::vector<std::string>>& cli,
                     const std::vector<std::vector<std::string>>& workbench) {
  ASSERT_EQ(cli.size(), workbench.size());
  for (std::size_t r = 0; r < cli.size(); ++r) {
    ASSERT_EQ(cli[r].size(), workbench[r].size()) << "row " << r;
    for (std::size_t c = 0; c < cli[r].size(); ++c) {
      EXPECT_EQ(cli[r][c], workbench[r][c]) << "row " << r << ", column " << c;
    }
  }
}

TEST_F(CliAgreementTest, TheProfileIsTheCommandLines) {
  ASSERT_TRUE(results_.profile.has_value()) << results_.profileMissing;
  ExpectSameCells(Cli({"profile", "--height", "1.2", kExamples + "/expressway_years.csv"}),
                  TableRows(ProfileTable(inputs_, *results_.profile)));
}

TEST_F(CliAgreementTest, TheComplianceDistancesAreTheCommandLines) {
  ASSERT_TRUE(results_.compliance.has_value()) << results_.complianceMissing;
  ExpectSameCells(Cli({"compliance", "--height", "1.2", kExamples + "/expressway_years.csv"}),
                  TableRows(ComplianceTable(inputs_, *results_.compliance)));
}

TEST_F(CliAgreementTest, ThePredictionTableIsTheCommandLines) {
  ASSERT_TRUE(results_.receptors.has_value()) << results_.receptorsMissing;
  ExpectSameCells(Cli({"receptors", "--scenarios", kExamples + "/expressway_years.csv",
                       kExamples + "/receptors.csv"}),
                  TableRows(ReceptorTable(inputs_, *results_.receptors)));
}

TEST_F(CliAgreementTest, TheBarrierDesignIsTheCommandLines) {
  ASSERT_TRUE(results_.design.has_value()) << results_.designMissing;
  ExpectSameCells(Cli({"barrier", "--scenarios", kExamples + "/expressway_years.csv",
                       "--barrier-distance", "13", kExamples + "/receptors.csv"}),
                  TableRows(BarrierDesignTable(inputs_, *results_.design)));
}

// Levels in pairs and classes: a receptor with only its day limit, one
// with its class, one with its class and a typed night limit, one with
// only its night background. The workbench reads them as the command line
// reads the same rows with the project's first limits as --limits.
TEST_F(CliAgreementTest, HalfFilledPairsAndClassesAreReadAsTheCommandLineReadsThem) {
  auto project = LoadProject(QString::fromStdString(kExamples + "/expressway.tbxa"));
  ASSERT_TRUE(project.ok());
  auto& receptors = project->receptors;
  receptors[0].Cell(ReceptorColumn::LimitNight).clear();
  receptors[1].Cell(ReceptorColumn::LimitDay).clear();
  receptors[1].Cell(ReceptorColumn::LimitNight).clear();
  receptors[1].Cell(ReceptorColumn::NoiseClass) = "2";
  receptors[2].Cell(ReceptorColumn::NoiseClass) = "4b";
  receptors[2].Cell(ReceptorColumn::LimitDay).clear();
  receptors[3].Cell(ReceptorColumn::BackgroundDay).clear();
  std::string csv;
  for (std::size_t c = 0; c < kReceptorColumnCount; ++c) {
    csv += (c > 0 ? "," : "") + std::string(kReceptorColumnNames[c]);
  }
  for (const ReceptorInputs& receptor : receptors) {
    csv += "\n";
    for (std::size_t c = 0; c < kReceptorColumnCount; ++c) {
      csv += (c > 0 ? "," : "") + receptor.cells[c];
    }
  }
  const std::string file = testing::WriteTempFile("pairs.csv", csv + "\n");
  const ProjectInputs inputs = ReadProjectInputs(*project);
  ASSERT_TRUE(inputs.problems.empty()) << inputs.problems.front().reason;
  const Results results = ComputeResults(inputs, [] { return false; });
  ASSERT_TRUE(results.receptors.has_value()) << results.receptorsMissing;
  const tables::TextTable table = ReceptorTable(inputs, *results.receptors);
  ExpectSameCells(Cli({"receptors", "--scenarios", kExamples + "/expressway_years.csv",
                       "--limits", "70/55", file}),
                  TableRows(table));
  // 王家村's night, without a limit of its own, has none: no 55 dB assumed.
  const auto& header = table.header;
  const auto column = [&](std::string_view name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                    header.begin());
  };
  ASSERT_LT(column("夜间标准值（dB）"), header.size());
  EXPECT_EQ(table.rows[0][column("夜间标准值（dB）")].text, "");
  EXPECT_EQ(table.rows[0][column("昼间标准值（dB）")].text, "70.0");
  // 李家村's class 2 gives 60/50 and is shown beside the limits.
  const std::size_t firstOfLi = 3;  // after 王家村's three years
  EXPECT_EQ(table.rows[firstOfLi][column("声环境功能区")].text, "2 类");
  EXPECT_EQ(table.rows[firstOfLi][column("夜间标准值（dB）")].text, "50.0");
}

// The example saved by the version before keeps its meaning: the same
// tables, cell for cell.
TEST_F(CliAgreementTest, TheExampleSavedByTheVersionBeforeGivesTheSameTables) {
  auto old = LoadProject(QStringLiteral(TALBRIX_TESTS_DIR "/expressway_version1.tbxa"));
  ASSERT_TRUE(old.ok()) << old.error().what;
  const ProjectInputs inputs = ReadProjectInputs(*old);
  const Results results = ComputeResults(inputs, [] { return false; });
  ExpectSameCells(TableRows(ProfileTable(inputs_, *results_.profile)),
                  TableRows(ProfileTable(inputs, *results.profile)));
  ExpectSameCells(TableRows(ReceptorTable(inputs_, *results_.receptors)),
                  TableRows(ReceptorTable(inputs, *results.receptors)));
  ExpectSameCells(TableRows(BarrierDesignTable(inputs_, *results_.design)),
                  TableRows(BarrierDesignTable(inputs, *results.design)));
}

}  // namespace
}  // namespace talbrix::workbench
