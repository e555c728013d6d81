// The project's texts read as the library's inputs: every cell the model or
// the library would refuse is named with the reason they give, and the
// results are the library's own numbers for the same inputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "example_project.h"
#include "param_name.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/run_prediction.h"
#include "talbrix/project/project_inputs.h"
#include "talbrix/project/report_tables.h"
#include "talbrix/project/results.h"

namespace talbrix::workbench {
namespace {

using testing::WorkedExample;

// The column of kScenarioColumns that holds `field`.
std::size_t ColumnOf(Field field) {
  // Searches the columns for one of field kind whose index equals field; the first match wins.
  for (std::size_t c = 0; c < kScenarioColumns.size(); ++c) {
    if (kScenarioColumns[c].kind == ScenarioColumnKind::Field && kScenarioColumns[c].index == field) {
      return c;
    }
  }
  // A missing column fails the test but returns 0, so the caller's comparison still runs and
  // reports too.
  ADD_FAILURE() << "no column for field " << field;
  return 0;
}

// The refusal or stop of the calculator's run of `texts` (its start-up
// receiver), as the model words it.
std::string ModelReason(const ScenarioInputs& scenario) {
  // Converted as row 0; only the run's field texts and selections are used below.
  const assessment::Scenario run = ToScenario(scenario, 0);
  FieldTexts texts{};
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[i] = run.fields[i];
  // Runs the calculator's own prediction from a default state on the same texts and selections.
  const RunResult result = RunPrediction(ModelState{}, texts, run.selected);
  // A stopped run is worded by the validity stop prompt and a refused run by its refusal text, so
  // both kinds of problem can be compared with the calculator's words.
  return result.status == RunStatus::Stopped ? std::string(kValidityStopPrompt) : result.refusal;
}

struct ScenarioCase {
  const char* name;
  std::vector<std::pair<Field, std::string>> texts;  // typed over the start-up texts
  std::vector<Field> marked;  // the cells that must be marked, in column order
};

// Each case types its texts over a fresh start-up scenario; marked must list the cells in column
// order, because ColumnOf turns them into columns that are compared in order.
const ScenarioCase kScenarioCases[] = {
    {"start_up_texts", {}, {}},
    {"not_a_number", {{kDailyTraffic, "12 000"}}, {kDailyTraffic}},
    {"empty", {{kDesignSpeed, ""}}, {kDesignSpeed}},
    // The night hours follow the day hours: 24 h of day leaves 0 h of night,
    // which the model refuses naming the night hours only.
    {"whole_day", {{kDayHours, "24"}}, {kDayHours}},
    {"ratios_sum_to_zero", {{kDayRatio, "0"}, {kNightRatio, "0"}}, {kDayRatio, kNightRatio}},
    {"no_lanes", {{kLaneCount, "0"}}, {kLaneCount}},
    // A class without vehicles has no volume: the validity stop.
    {"no_medium_vehicles", {{kMediumShare, "0"}}, {kMediumShare}},
    // Two faults: each is found with its own reason.
    {"two_faults", {{kSmallShare, "x"}, {kTreeBeltWidth, "宽"}}, {kSmallShare, kTreeBeltWidth}},
};

class ScenarioProblemTest : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(ScenarioProblemTest, MarksTheCellsTheModelRefusesWithItsReason) {
  ScenarioInputs scenario = StartScenario("近期");
  for (const auto& [field, text] : GetParam().texts) scenario.fields[field] = text;
  // Row 3 is passed in, so every problem must carry row 3.
  const std::vector<CellProblem> problems = ScenarioProblems(scenario, 3);

  std::vector<std::size_t> columns;
  for (const CellProblem& problem : problems) {
    EXPECT_EQ(problem.cell.area, InputArea::Scenarios);
    EXPECT_EQ(problem.cell.row, 3u);
    columns.push_back(problem.cell.column);
  }
  std::vector<std::size_t> expected;
  for (const Field field : GetParam().marked) expected.push_back(ColumnOf(field));
  // Order matters: the problems must come in column order.
  EXPECT_EQ(columns, expected);

  // The first problem's reason is the calculator's own for these texts.
  if (!problems.empty()) {
    EXPECT_EQ(problems.front().reason, ModelReason(scenario));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioProblemTest, ::testing::ValuesIn(kScenarioCases),
                         talbrix::testing::ParamName());

TEST(ScenarioProblemTest, EachOfTwoFaultsHasItsOwnReason) {
  ScenarioInputs scenario = StartScenario("近期");
  // The two faults are independent, so neither may hide the other.
  scenario.fields[kSmallShare] = "x";
  scenario.fields[kTreeBeltWidth] = "宽";
  const std::vector<CellProblem> problems = ScenarioProblems(scenario, 0);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].reason, "“不同车型占比（小型）”中的“x”不是有效的数字。");
  EXPECT_EQ(problems[1].reason, "“噪声通过林带的宽度”中的“宽”不是有效的数字。");
}

TEST(ScenarioInputsTest, TheModelRunsTheScenarioWithTheSitesFieldsAtTheirStartUpTexts) {
  ScenarioInputs scenario = StartScenario("");
  scenario.fields[kDayHours] = "18";
  scenario.selected[kGround] = 1;
  // Row index 4 gives the id 方案 5, because rows are numbered from 1 in the name.
  const assessment::Scenario run = ToScenario(scenario, 4);
  EXPECT_EQ(run.id, "方案 5");
  // Night hours follow day hours: 24 − 18 = 6.
  EXPECT_EQ(run.fields[kNightHours], "6");
  // The near lane distance is a site field, so it stays at its start-up text, 7.5.
  EXPECT_EQ(run.fields[kNearLaneDistance], "7.5");
  EXPECT_EQ(run.selected[kGround], 1);
  // A selector that was not touched stays at its first item.
  EXPECT_EQ(run.selected[kZone], 0);
}

Results Compute(const ProjectInputs& inputs) {
  // The cancel check always answers no, so the computation runs to the end.
  return ComputeResults(inputs, [] { return false; });
}

// The README's tables, which talbrix-cli profile and compliance give for the
// same inputs.
TEST(ResultsTest, TheWorkedExampleGivesTheReadmesTables) {
  // The example must read without problems before anything is computed; on failure the first
  // reason is shown.
  const ProjectInputs inputs = ReadProjectInputs(WorkedExample());
  ASSERT_TRUE(inputs.problems.empty()) << inputs.problems.front().reason;
  const Results results = Compute(inputs);
  ASSERT_TRUE(results.profile.has_value()) << results.profileMissing;
  ASSERT_TRUE(results.compliance.has_value()) << results.complianceMissing;

  // Checks the corners of the profile table: the first row's distance and the first term's day and
  // night, then the last row's last term.
  const tables::TextTable profile = ProfileTable(inputs, *results.profile);
  ASSERT_EQ(profile.rows.size(), 10u);
  EXPECT_EQ(profile.header[1], "近期 2027 昼间（dB）");
  EXPECT_EQ(profile.rows[0][0].text, "20.0");
  EXPECT_EQ(profile.rows[0][1].text, "67.2");
  EXPECT_EQ(profile.rows[0][2].text, "58.5");
  EXPECT_EQ(profile.rows[9][5].text, "60.2");
  EXPECT_EQ(profile.rows[9][6].text, "46.5");

  // Six rows for the three terms; the first row names the first term.
  const tables::TextTable compliance = ComplianceTable(inputs, *results.compliance);
  ASSERT_EQ(compliance.rows.size(), 6u);
  EXPECT_EQ(compliance.rows[0][0].text, "近期 2027");
  EXPECT_EQ(compliance.rows[0][3].text, "11.3");
  EXPECT_EQ(compliance.rows[0][4].text, "33.5");
  EXPECT_EQ(compliance.rows[5][3].text, "209.1");
  EXPECT_EQ(compliance.rows[5][4].text, "116.3");
}

// The workbench adds nothing: every level is the library's own run at the
// same receiver.
TEST(ResultsTest, TheProfileIsTheLibrarysRunAtEachReceiver) {
  Project project = WorkedExample();
  // A raised road, a fixed receiver height and position, and a finite road length bring every site
  // input into play.
  project.road.roadHeight = "3";
  project.road.roadLength = "400";
  project.assessment.height = "4.5";
  project.assessment.heightAtSource = false;
  project.assessment.position = "120";
  // A full-width comma, an ideographic comma, an ASCII comma and blanks all separate distances;
  // the list is sorted and the repeated 15 is dropped, giving 15, 30, 60.
  project.assessment.distances = "30，15 、60,15";
  const ProjectInputs inputs = ReadProjectInputs(project);
  ASSERT_TRUE(inputs.problems.empty()) << inputs.problems.front().reason;
  const Results results = Compute(inputs);
  ASSERT_TRUE(results.profile.has_value());
  EXPECT_EQ(results.profile->distances, (std::vector<double>{15, 30, 60}));
  // The same site built by hand: lanes at 5.25 and 5.25, road height 3, source height 0.5 and
  // length 400, with the optional second member left empty.
  const assessment::Site site{{5.25, 5.25, 3, 0.5, 400}, std::nullopt};
  for (std::size_t s = 0; s < inputs.scenarios.size(); ++s) {
    for (std::size_t d = 0; d < 3; ++d) {
      // The library's own run at each distance, with the receiver 4.5 high at position 120, gives
      // the expected point.
      const auto expected = assessment::RunAtReceiver(
          inputs.scenarios[s], site, {results.profile->distances[d], 4.5, 120.0});
      ASSERT_TRUE(expected.ok());
      const assessment::PointResult& point = results.profile->points[s][d];
      EXPECT_EQ(point.rj, expected->rj);
      EXPECT_EQ(point.jj, expected->jj);
      EXPECT_EQ(point.hm, "4");  // (zs + hr) / 2 = ((3 + 0.5) + 4.5) / 2, worked by hand
      EXPECT_EQ(point.day, expected->day);
      EXPECT_EQ(point.night, expected->night);
    }
  }
}

TEST(ResultsTest, ARefusedScenarioKeepsItsRowsAndTheNotesSayWhy) {
  Project project = WorkedExample();
  // Only the second term is refused; the first and third terms still compute.
  project.scenarios[1].fields[kDailyTraffic] = "abc";
  const ProjectInputs inputs = ReadProjectInputs(project);
  ASSERT_EQ(inputs.problems.size(), 1u);
  const Results results = Compute(inputs);
  ASSERT_TRUE(results.profile.has_value());
  const tables::TextTable table = ProfileTable(inputs, *results.profile);
  // Row 0, column 3 is the second term's first column, after the distance and the first term's day
  // and night.
  EXPECT_EQ(table.rows[0][3].text, "无法计算");
  // The first term's level is unchanged from the worked example.
  EXPECT_EQ(table.rows[0][1].text, "67.2");
  // The note joins the term's name to the reader's own reason for the refused cell.
  const std::string note = "中期 2033 无法计算：“PCU取值”中的“abc”不是有效的数字。";
  EXPECT_NE(std::find(table.notes.begin(), table.notes.end(), note), table.notes.end());
}

TEST(ResultsTest, ACancelledComputationGivesNoResults) {
  const Results results =
      ComputeResults(ReadProjectInputs(WorkedExample()), [] { return true; });
  EXPECT_TRUE(results.cancelled);
  EXPECT_FALSE(results.profile.has_value());
  EXPECT_FALSE(results.compliance.has_value());
}

struct CellCase {
  const char* name;
  void (*edit)(Project&);
  // The area, row and column of the one cell that must be marked.
  CellAddress cell;
  std::string reason;  // the whole reason, or its start when it ends with "…"
};

// Each case makes one edit to the worked example, which reads without problems on its own, so
// exactly one problem is expected.
const CellCase kCellCases[] = {
    {"lane_missing", [](Project& p) { p.road.nearLane.clear(); },
     {InputArea::Road, 0, 0}, "请填写“近车道中心线距离”。"},
    {"lane_not_a_number", [](Project& p) { p.road.farLane = "5,25"; },
     {InputArea::Road, 0, 1}, "“远车道中心线距离”中的“5,25”不是有效的数字。"},
    {"cutting", [](Project& p) { p.road.roadHeight = "-2"; },
     {InputArea::Road, 0, 2}, "…"},
    {"distance_inside_the_road", [](Project& p) { p.assessment.distances = "20,4,60"; },
     {InputArea::Settings, 0, 2}, "…"},
    {"no_distances", [](Project& p) { p.assessment.distances = " ， "; },
     {InputArea::Settings, 0, 2}, "请填写“预测距离”：…"},
    {"position_without_a_finite_road", [](Project& p) { p.assessment.position = "100"; },
     {InputArea::Settings, 0, 4}, "…"},
    {"height_missing", [](Project& p) {
       p.assessment.heightAtSource = false;
       p.assessment.height.clear();
     },
     {InputArea::Settings, 0, 3}, "请填写“预测点高度”。"},
    {"negative_height", [](Project& p) {
       p.assessment.heightAtSource = false;
       p.assessment.height = "-1";
     },
     {InputArea::Settings, 0, 3}, "…"},
    {"search_ends_inside_the_road", [](Project& p) { p.assessment.maxDistance = "5"; },
     {InputArea::Settings, 0, 5}, "“达标距离核查至”须在 5.3 m（近车道中心线以外的第一个核查点）至 100000 m 之间。"},
    {"limit_beyond_200", [](Project& p) { p.assessment.limits[1].night = "250"; },
     {InputArea::Limits, 1, 1}, "“夜间限值”中的“250”不是 0 至 200 dB 之间的声级。"},
    {"limit_missing", [](Project& p) { p.assessment.limits[0].day.clear(); },
     {InputArea::Limits, 0, 0}, "请填写“昼间限值”。"},
    {"background_by_day_only", [](Project& p) { p.assessment.background.day = "50"; },
     {InputArea::Settings, 0, 1}, "背景值须昼间、夜间同时填写，或同时留空。"},
};

class CellProblemTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellProblemTest, NamesTheCellAndWhy) {
  Project project = WorkedExample();
  GetParam().edit(project);
  const ProjectInputs inputs = ReadProjectInputs(project);
  ASSERT_EQ(inputs.problems.size(), 1u);
  const CellProblem& problem = inputs.problems.front();
  EXPECT_EQ(problem.cell, GetParam().cell);
  const std::string& reason = GetParam().reason;
  // The ellipsis is three bytes in UTF-8, so dropping the last three bytes leaves the required
  // start; "…" alone leaves an empty start, which every reason begins with.
  if (reason.size() >= 3 && reason.ends_with("…")) {
    EXPECT_TRUE(problem.reason.starts_with(reason.substr(0, reason.size() - 3))) << problem.reason;
    // With an empty start, the only demand left is that some reason is given.
    EXPECT_FALSE(problem.reason.empty());
  } else {
    EXPECT_EQ(problem.reason, reason);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CellProblemTest, ::testing::ValuesIn(kCellCases),
                         talbrix::testing::ParamName());

// A geometry problem is the library's own sentence for the same site.
TEST(CellProblemTest, AGeometryProblemIsTheLibrarysCheck) {
  Project project = WorkedExample();
  // A road height of -2 is a valid number, so the refusal must come from the site check and not
  // from reading the text.
  project.road.roadHeight = "-2";
  const ProjectInputs inputs = ReadProjectInputs(project);
  ASSERT_EQ(inputs.problems.size(), 1u);
  // The library, checked with the same road and a receiver at 20 m (the profile's first distance),
  // must refuse with the very same sentence.
  const Status check = assessment::CheckSite(
      assessment::Site{{5.25, 5.25, -2, 0.5, {}}, std::nullopt}, assessment::Receiver{20, {}, {}});
  ASSERT_FALSE(check.ok());
  EXPECT_EQ(inputs.problems.front().reason, check.error().what);
  // A site problem leaves no profile inputs, and the results then say why there is no profile.
  EXPECT_FALSE(inputs.profile.has_value());
  const Results results = Compute(inputs);
  EXPECT_FALSE(results.profile.has_value());
  EXPECT_FALSE(results.profileMissing.empty());
}

}  // namespace
}  // namespace talbrix::workbench

namespace talbrix::workbench {
namespace {

// The worked example with its receptors and a barrier to design.
Project WithReceptors() {
  Project project = testing::WorkedExample();
  // Two receptors: 王家村 at 28 m with a height of 1.2 and no floors, and 锦绣花园 at 42 m with 3 floors
  // and no height.
  const char* rows[][4] = {{"王家村", "28", "1.2", ""}, {"锦绣花园", "42", "", "3"}};
  for (const auto& r : rows) {
    ReceptorInputs receptor;
    receptor.Cell(ReceptorColumn::Name) = r[0];
    receptor.Cell(ReceptorColumn::Distance) = r[1];
    receptor.Cell(ReceptorColumn::Height) = r[2];
    receptor.Cell(ReceptorColumn::Floors) = r[3];
    project.receptors.push_back(receptor);
  }
  project.barrier.distance = "13";
  return project;
}

struct ReceptorCase {
  const char* name;
  ReceptorColumn column;  // the cell typed into, of the second receptor
  const char* text;
  ReceptorColumn marked;  // the cell marked
};

// Each case types into the second receptor; height_and_floors marks Height because that receptor
// already has 3 floors.
const ReceptorCase kReceptorCases[] = {
    {"no_name", ReceptorColumn::Name, "", ReceptorColumn::Name},
    {"inside_the_road", ReceptorColumn::Distance, "4", ReceptorColumn::Distance},
    {"distance_not_a_number", ReceptorColumn::Distance, "四十", ReceptorColumn::Distance},
    {"no_floors", ReceptorColumn::Floors, "0", ReceptorColumn::Floors},
    {"height_and_floors", ReceptorColumn::Height, "1.2", ReceptorColumn::Height},
    {"limit_beyond_200", ReceptorColumn::LimitNight, "300", ReceptorColumn::LimitNight},
    {"cutting", ReceptorColumn::RoadHeight, "-1", ReceptorColumn::RoadHeight},
};

// A barrier's height alone stands on the barrier page's line, as the
// column's tooltip says; without that line the cell to fill is marked.
TEST(ReceptorInputsTest, ABarrierHeightAloneStandsOnTheBarrierPagesLine) {
  Project project = WithReceptors();
  // The row gives only the barrier height; its distance comes from the barrier page.
  project.receptors[1].Cell(ReceptorColumn::BarrierHeight) = "3";
  ProjectInputs inputs = ReadProjectInputs(project);
  ASSERT_TRUE(inputs.problems.empty()) << inputs.problems.front().reason;
  ASSERT_EQ(inputs.receptors->receptors.size(), 2u);
  ASSERT_TRUE(inputs.receptors->receptors[1].barrier.has_value());
  // 13 is the barrier page's distance and 3 is the row's height.
  EXPECT_EQ(inputs.receptors->receptors[1].barrier->distance, 13);
  EXPECT_EQ(inputs.receptors->receptors[1].barrier->height, 3);

  // With no line on the barrier page, the row's missing distance becomes the cell to fill.
  project.barrier.distance.clear();
  inputs = ReadProjectInputs(project);
  ASSERT_EQ(inputs.problems.size(), 1u);
  // Row 1, the second receptor, in the barrier distance column.
  EXPECT_EQ(inputs.problems.front().cell,
            (CellAddress{InputArea::Receptors, 1,
                         static_cast<std::size_t>(ReceptorColumn::BarrierDistance)}));
}

class ReceptorProblemTest : public ::testing::TestWithParam<ReceptorCase> {};

// A refused cell is marked with the library's reason, and its receptor is
// left out of the tables, which say so; the other receptor stays.
TEST_P(ReceptorProblemTest, MarksTheCellAndLeavesTheReceptorOut) {
  Project project = WithReceptors();
  // The first receptor is left untouched and must stay in the tables.
  project.receptors[1].Cell(GetParam().column) = GetParam().text;
  const ProjectInputs inputs = ReadProjectInputs(project);
  ASSERT_EQ(inputs.problems.size(), 1u);
  const CellProblem& problem = inputs.problems.front();
  EXPECT_EQ(problem.cell, (CellAddress{InputArea::Receptors, 1,
                                       static_cast<std::size_t>(GetParam().marked)}));
  ASSERT_TRUE(inputs.receptors.has_value());
  // Only row 0 remains, and the refused row is recorded with the same reason.
  ASSERT_EQ(inputs.receptors->rows, (std::vector<std::size_t>{0}));
  ASSERT_EQ(inputs.receptors->leftOut.size(), 1u);
  EXPECT_EQ(inputs.receptors->leftOut.front().reason, problem.reason);

  const Results results = ComputeResults(inputs, [] { return false; });
  ASSERT_TRUE(results.receptors.has_value());
  const tables::TextTable table = ReceptorTable(inputs, *results.receptors);
  EXPECT_EQ(table.rows.size(), 3u);  // the first receptor in three years
  // Rows count from 1 in the note, so index 1 is 第 2 行.
  const std::string note = "第 2 行敏感目标“" + project.receptors[1].Cell(ReceptorColumn::Name) +
                           "”未列入预测表：" + problem.reason;
  EXPECT_NE(std::find(table.notes.begin(), table.notes.end(), note), table.notes.end());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceptorProblemTest, ::testing::ValuesIn(kReceptorCases),
                         talbrix::testing::ParamName());

// The library reads the row: its reason is the library's own for that row.
TEST(ReceptorInputsTest, AReceptorsReasonIsTheLibrarys) {
  Project project = WithReceptors();
  // The reason must quote kMaxFloors, the library's limit, in its own sentence.
  project.receptors[1].Cell(ReceptorColumn::Floors) = "201";
  const ProjectInputs inputs = ReadProjectInputs(project);
  ASSERT_EQ(inputs.problems.size(), 1u);
  EXPECT_NE(inputs.problems.front().reason.find(std::to_string(assessment::kMaxFloors)),
            std::string::npos)
      << inputs.problems.front().reason;
}

TEST(ReceptorInputsTest, AReceptorBeforeTheBarriersLineIsLeftOutOfTheDesignOnly) {
  Project project = WithReceptors();
  // At 35 m the line lies beyond 王家村 at 28 m but before 锦绣花园 at 42 m.
  project.barrier.distance = "35";
  const ProjectInputs inputs = ReadProjectInputs(project);
  EXPECT_TRUE(inputs.problems.empty());
  ASSERT_TRUE(inputs.design.has_value()) << inputs.designProblem;
  // The design keeps only row 1, while the prediction keeps both rows.
  EXPECT_EQ(inputs.design->receptors.rows, (std::vector<std::size_t>{1}));
  ASSERT_EQ(inputs.design->receptors.leftOut.size(), 1u);
  EXPECT_EQ(inputs.design->receptors.leftOut.front().name, "王家村");
  EXPECT_EQ(inputs.receptors->rows.size(), 2u);
  const Results results = ComputeResults(inputs, [] { return false; });
  ASSERT_TRUE(results.design.has_value());
  const tables::TextTable table = BarrierDesignTable(inputs, *results.design);
  EXPECT_EQ(table.rows.size(), 9u);  // three floors in three years
  EXPECT_TRUE(std::any_of(table.notes.begin(), table.notes.end(), [](const std::string& note) {
    return note.starts_with("第 1 行敏感目标“王家村”未列入声屏障设计：");
  }));
}

struct BarrierCase {
  const char* name;
  BarrierDesignInputs barrier;
  BarrierField marked;
};

// BarrierDesignInputs in member order: distance, maximum height, wavelength, build minimum and
// build step.
const BarrierCase kBarrierCases[] = {
    {"line_not_a_number", {"十三", "8", "0.68", "", ""}, BarrierField::Distance},
    {"line_inside_the_road", {"3", "8", "0.68", "", ""}, BarrierField::Distance},
    {"too_high", {"13", "60", "0.68", "", ""}, BarrierField::MaxHeight},
    {"too_low", {"13", "0.05", "0.68", "", ""}, BarrierField::MaxHeight},
    {"no_wavelength", {"13", "8", "", "", ""}, BarrierField::Wavelength},
    {"zero_wavelength", {"13", "8", "0", "", ""}, BarrierField::Wavelength},
    {"build_step_not_in_tenths", {"13", "8", "0.68", "2", "0.25"}, BarrierField::HeightStep},
    {"build_minimum_not_a_number", {"13", "8", "0.68", "二", "0.5"}, BarrierField::MinHeight},
    {"build_minimum_too_high", {"13", "8", "0.68", "60", "0.5"}, BarrierField::MinHeight},
};

class BarrierProblemTest : public ::testing::TestWithParam<BarrierCase> {};

TEST_P(BarrierProblemTest, MarksTheFieldAndDesignsNothing) {
  Project project = WithReceptors();
  // Replaces the whole barrier page with the case's five texts.
  project.barrier = GetParam().barrier;
  const ProjectInputs inputs = ReadProjectInputs(project);
  ASSERT_FALSE(inputs.problems.empty());
  // The first problem must be on the case's field; more problems may follow.
  EXPECT_EQ(inputs.problems.front().cell,
            (CellAddress{InputArea::Barrier, 0, static_cast<std::size_t>(GetParam().marked)}));
  EXPECT_FALSE(inputs.design.has_value());
  // The design's reason is the field's reason behind a fixed prefix.
  EXPECT_EQ(inputs.designProblem, "无法设计：声屏障：" + inputs.problems.front().reason);
  // The prediction table does not depend on the barrier to design.
  EXPECT_TRUE(inputs.receptors.has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, BarrierProblemTest, ::testing::ValuesIn(kBarrierCases),
                         talbrix::testing::ParamName());

TEST(ReceptorInputsTest, WithoutABarriersLineNothingIsDesignedAndTheResultsSayHow) {
  Project project = WithReceptors();
  // An empty line is not a fault: there is no problem and no design, and the results say where to
  // fill the line in.
  project.barrier.distance.clear();
  const ProjectInputs inputs = ReadProjectInputs(project);
  EXPECT_TRUE(inputs.problems.empty());
  EXPECT_FALSE(inputs.design.has_value());
  const Results results = ComputeResults(inputs, [] { return false; });
  EXPECT_EQ(results.designMissing,
            "未设计声屏障：在“声屏障”页填写声屏障距道路中心线的距离后即可设计。");
}

TEST(ReceptorInputsTest, ARoadProblemStopsEveryReceptorAndSaysWhere) {
  Project project = WithReceptors();
  // A road fault stops every receptor, and the reason is prefixed with the road section's name.
  project.road.farLane = "x";
  const ProjectInputs inputs = ReadProjectInputs(project);
  EXPECT_FALSE(inputs.receptors.has_value());
  EXPECT_EQ(inputs.receptorProblem, "道路断面：“远车道中心线距离”中的“x”不是有效的数字。");
  const Results results = ComputeResults(inputs, [] { return false; });
  // The results repeat the reason behind a fixed prefix.
  EXPECT_EQ(results.receptorsMissing, "无法计算：" + inputs.receptorProblem);
}

// A value a receptor's row leaves to the forms is named, in the row's
// problem, by its page and its label there.
TEST(ReceptorInputsTest, AValueTheFormsGaveIsNamedByItsPageAndLabel) {
  Project project = WithReceptors();
  project.barrier.distance = "35";  // beyond 王家村, at 28 m
  const ProjectInputs inputs = ReadProjectInputs(project);
  EXPECT_TRUE(inputs.problems.empty()) << inputs.problems.front().reason;
  ASSERT_TRUE(inputs.design.has_value()) << inputs.designProblem;
  ASSERT_EQ(inputs.design->receptors.leftOut.size(), 1u);
  const std::string& leftOut = inputs.design->receptors.leftOut.front().reason;
  // The reason names the barrier page and its label for the distance that the row left to that
  // page.
  EXPECT_NE(leftOut.find("声屏障：声屏障距道路中心线"), std::string::npos) << leftOut;
}

}  // namespace
}  // namespace talbrix::workbench
