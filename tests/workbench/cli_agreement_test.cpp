// The workbench and the command line are two faces of one computation: the
// example project gives, table by table and cell by cell, what talbrix-cli
// gives for the same inputs (examples/expressway_years.csv and
// examples/receptors.csv on the same cross-section).

#include <gtest/gtest.h>

#include <QString>
#include <sstream>
#include <string>
#include <vector>

#include "talbrix/workbench/project_io.h"
#include "talbrix/workbench/report_tables.h"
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
std::vector<std::vector<std::string>> TableRows(const assessment::TextTable& table) {
  std::vector<std::vector<std::string>> rows{table.header};
  for (const auto& row : table.rows) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (const assessment::TableCell& cell : row) cells.push_back(cell.text);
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

}  // namespace
}  // namespace talbrix::workbench
