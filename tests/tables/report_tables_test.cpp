// The report tables every face shows: their worksheets, the words of cells
// without a level for each face, the notes on the site, the profile's and
// the design's notes in both languages, the compliance cells behind a
// barrier, the texts a window shows, and the receptor table against the
// profile at the same receiver.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cell_rows.h"
#include "param_name.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/assessment/scenario_reader.h"

namespace talbrix::tables {
namespace {

using namespace assessment;

// Every point has a day level of 60, a night level of 50 and a predicted night. Only the distance,
// status, day flag and reason vary, so cases differ in the day cell alone.
PointResult Point(double distance, RunStatus status, bool dayPredicted, std::string reason = {}) {
  PointResult point;
  point.distance = distance;
  point.status = status;
  point.dayPredicted = dayPredicted;
  point.nightPredicted = true;
  point.day = 60;
  point.night = 50;
  point.reason = std::move(reason);
  return point;
}

// The four table builders get minimal inputs: one scenario name, no receptors, and one empty
// search list for that scenario. Only the titles and worksheet names are checked.
TEST(ReportTablesTest, EveryTableNamesItsWorksheet) {
  const std::vector<std::string> names = {"近期"};
  const std::vector<Receptor> receptors;
  const ScenariosAndReceptors subjects{names, receptors};
  const std::vector<std::vector<ComplianceResult>> searches(1);
  const struct {
    TextTable table;
    std::string title;
    std::string sheet;
  } tables[] = {
      {ProfileTable(names, {{20}, {{Point(20, RunStatus::Completed, true)}}}, {}, std::nullopt,
                    TableWords::Report),
       "公路交通噪声预测值随距离的变化（dB）", "噪声随距离变化"},
      {ComplianceTable(names, searches, {}, std::nullopt, 1000), "达标距离（距道路中心线，m）",
       "达标距离"},
      {ReceptorTable(subjects, {}, {}, TableWords::Chinese), "敏感点噪声预测结果",
       "敏感点预测结果"},
      {BarrierDesignTable(subjects, {}, {}, {13, kDefaultWavelength, "barrier_distance"},
                          TableWords::Chinese),
       "声屏障设计", "声屏障设计"},
  };
  // The title and the worksheet name are separate strings, and for the barrier design table they
  // are equal.
  for (const auto& t : tables) {
    EXPECT_EQ(t.table.title, t.title);
    EXPECT_EQ(t.table.sheet, t.sheet);
  }
}

// A case gives the point, the words to use, and the expected text of the day cell.
struct WordsCase {
  const char* name;
  PointResult point;
  TableWords words;
  const char* dayCell;
};

// The words sets differ. Report uses the English words for a stopped or refused run, but the
// Chinese "无预测值" for a completed run without a day level. The point's reason never appears in the
// cell itself.
const WordsCase kWordsCases[] = {
    {"stopped_csv", Point(20, RunStatus::Stopped, false, "停"), TableWords::English, "stopped"},
    {"stopped_report", Point(20, RunStatus::Stopped, false, "停"), TableWords::Report, "stopped"},
    {"stopped_window", Point(20, RunStatus::Stopped, false, "停"), TableWords::Chinese,
     "计算中止"},
    {"refused_report", Point(20, RunStatus::Refused, false, "?"), TableWords::Report, "refused"},
    {"refused_window", Point(20, RunStatus::Refused, false, "?"), TableWords::Chinese,
     "无法计算"},
    {"busy_csv", Point(20, RunStatus::Completed, false), TableWords::English, "no prediction"},
    {"busy_report", Point(20, RunStatus::Completed, false), TableWords::Report, "无预测值"},
    {"busy_window", Point(20, RunStatus::Completed, false), TableWords::Chinese, "无预测值"},
    {"level", Point(20, RunStatus::Completed, true), TableWords::Chinese, "60"},
};

class CellWordsTest : public ::testing::TestWithParam<WordsCase> {};

// A period without a level is said in the face's words, never a number.
TEST_P(CellWordsTest, ACellWithoutALevelSaysWhyInTheFacesWords) {
  // Each row has five cells: the distance, the day and night contributions, and the day and night
  // levels with background.
  const WordsCase& c = GetParam();
  const std::vector<std::string> names = {"近期"};
  // A background of 55/45 dB is given, so column 3 holds the combined day level when there is a
  // day level, and the same words as column 1 when there is not.
  const TextTable table = ProfileTable(names, {{20}, {{c.point}}}, {}, LevelPair{55, 45}, c.words);
  ASSERT_EQ(table.rows.size(), 1u);
  ASSERT_EQ(table.rows[0].size(), 5u);
  EXPECT_EQ(table.rows[0][1].text, c.dayCell);
  // With a background of 55 dB: 10 lg(10^6.0 + 10^5.5) = 60 + 10 lg(1.316228)
  // = 60 + 1.193 = 61.193, to 0.1 dB 61.2.
  EXPECT_EQ(table.rows[0][3].text, c.point.Level(Period::Day) ? std::string("61.2") : c.dayCell);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellWordsTest, ::testing::ValuesIn(kWordsCases),
                         talbrix::testing::ParamName());

struct SiteCase {
  const char* name;
  TableSite site;
  bool receptorTable;
  std::vector<std::string> notes;
};

// This sentence ends the first note whenever heights are given, and kRowsFirst closes every note
// list for a receptor table.
const std::string kHeights = "预测点距近、远车道中心线的距离为斜距，传播路径平均离地高度取声源与预测点高度的平均值。";
const std::string kRowsFirst =
    "各预测点表中给出的车道距离、路面高度、声源高度、路段、声屏障、背景值和标准值优先于以上取值。";
const TableSite kFullSite{{{5.25, 7.5, 3, 0.5, 400}, Barrier{12, 3.5, 0.68}}, 1.2, 100};

// With the default site, the window's table gets a single note, and a receptor table gets the
// height note plus kRowsFirst. In the middle-of-the-road case the position along the section is
// 200 m, which is half of 400 m.
const SiteCase kSiteCases[] = {
    {"lanes_only", {}, false,
     {"预测点与声源同高；预测点距近、远车道中心线的距离为水平距离，传播路径平均离地高度取各方案所填的值。"}},
    {"middle_of_the_road", {{{5.25, 7.5, 0, 0.5, 400}}, 1.2, 200, true}, false,
     {"路面高出预测点所在地面 0 m，声源高出路面 0.5 m；预测点高出地面 1.2 m；" + kHeights,
      "有限长路段：路段长 400 m，未给出沿路位置，预测点取路段中部（距一端 200 m）；预测点向路段两端视线间的夹角按几何关系计算。"}},
    {"lanes_only_receptors", {}, true,
     {"路面高出预测点所在地面 0 m，声源高出路面 0.5 m；" + kHeights, kRowsFirst}},
    {"everything", kFullSite, false,
     {"路面高出预测点所在地面 3 m，声源高出路面 0.5 m；预测点高出地面 1.2 m；" + kHeights,
      "有限长路段：路段长 400 m，预测点位于距路段一端 100 m 处；预测点向路段两端视线间的夹角按几何关系计算。",
      "声屏障距道路中心线 12 m，顶端高出路面 3.5 m，声波波长 0.68 m；声程差及声照区、声影区按断面几何计算。"}},
    {"everything_receptors", kFullSite, true,
     {"路面高出预测点所在地面 3 m，声源高出路面 0.5 m；预测点高出地面 1.2 m；" + kHeights,
      "有限长路段：路段长 400 m，预测点位于距路段一端 100 m 处；预测点向路段两端视线间的夹角按几何关系计算。",
      "声屏障距道路中心线 12 m，顶端高出路面 3.5 m，声波波长 0.68 m；声程差及声照区、声影区按断面几何计算。",
      kRowsFirst}},
};

class SiteNotesTest : public ::testing::TestWithParam<SiteCase> {};

TEST_P(SiteNotesTest, SayWhatTheSiteSetsBeyondTheLanes) {
  EXPECT_EQ(SiteNotes(GetParam().site, GetParam().receptorTable), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SiteNotesTest, ::testing::ValuesIn(kSiteCases),
                         talbrix::testing::ParamName());

struct NotesCase {
  const char* name;
  std::vector<PointResult> points;
  TableWords words;
  std::vector<std::string> notes;
};

// Distances 20 and 60 share one reason and 40 has none. The note names only 20 and 60, because not
// every distance is concerned.
const std::vector<PointResult> kRefusedAtTheEnds = {Point(20, RunStatus::Refused, false, "x"),
                                                    Point(40, RunStatus::Completed, true),
                                                    Point(60, RunStatus::Refused, false, "x")};
// Every distance is stopped for the same reason, so the note gives the reason without any
// distances.
const std::vector<PointResult> kStoppedEverywhere = {Point(20, RunStatus::Stopped, false, "y"),
                                                     Point(40, RunStatus::Stopped, false, "y")};

const NotesCase kNotesCases[] = {
    {"some_distances_chinese", kRefusedAtTheEnds, TableWords::Chinese,
     {"近期 在 20、60 m 处无法计算：x"}},
    {"some_distances_english", kRefusedAtTheEnds, TableWords::English,
     {"近期: at 20, 60 m, refused: x"}},
    {"every_distance_report", kStoppedEverywhere, TableWords::Report, {"近期 计算中止：y"}},
    {"every_distance_english", kStoppedEverywhere, TableWords::English, {"近期: stopped: y"}},
};

class ProfileNotesTest : public ::testing::TestWithParam<NotesCase> {};

// Once per reason, with the distances only when not all of them are.
TEST_P(ProfileNotesTest, NameTheDistancesOnlyWhenNotAllAreConcerned) {
  EXPECT_EQ(ProfileNotes("近期", GetParam().points, GetParam().words), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileNotesTest, ::testing::ValuesIn(kNotesCases),
                         talbrix::testing::ParamName());

struct DesignCase {
  const char* name;
  TableWords words;
  std::vector<std::string> notes;
};

// In Chinese, all receptors go into one note and the overall height into a second. In English,
// each receptor gets its own note, followed by one for every receptor. A's built height of 2.5 m
// comes from the design code, not from this test.
const DesignCase kDesignCases[] = {
    {"chinese", TableWords::Chinese,
     {"所需屏障高度（各楼层、各预测年取最高）：A 2.3 m，设计 2.5 m；B 无需声屏障；C 8 m 内未能达标。",
      "全部预测点的所需屏障高度：8 m 内未能达标。"}},
    {"english", TableWords::English,
     {"design height of A: 2.3 m, build 2.5 m", "design height of B: met without a barrier",
      "design height of C: not reached up to 8 m",
      "design height of every receptor: not reached up to 8 m"}},
};

class DesignNotesTest : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DesignNotesTest, GiveEveryReceptorsHeightAndAllOfTheirs) {
  // Receptor A needs a height of 2.3 m, B meets the limits without a barrier, and C is not met up
  // to the 8 m maximum. The overall need is taken from C.
  std::vector<Receptor> receptors(3);
  receptors[0].name = "A";
  receptors[1].name = "B";
  receptors[2].name = "C";
  BarrierDesign design;
  design.maxHeight = 8;
  design.receptorNeeds.resize(3);
  design.receptorNeeds[0].need = BarrierNeed::Height;
  design.receptorNeeds[0].height = 2.3;
  design.receptorNeeds[1].need = BarrierNeed::MetWithout;
  design.receptorNeeds[2].need = BarrierNeed::NotReached;
  design.overall.need = BarrierNeed::NotReached;
  const std::vector<std::string> names = {"近期"};
  EXPECT_EQ(DesignNotes({names, receptors}, design, GetParam().words), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignNotesTest, ::testing::ValuesIn(kDesignCases),
                         talbrix::testing::ParamName());

// A search from beyond a barrier says so in its cells and its first note.
TEST(ComplianceTableTest, SaysWhereTheSearchBegan) {
  // The day distance is set, yet the outcome MetEverywhere decides the cell's text. The night is
  // not met within the 500 m search range.
  ComplianceResult result;
  result.limits = {70, 55};
  result.day.outcome = Compliance::MetEverywhere;
  result.day.distance = 12.1;
  result.night.outcome = Compliance::NotMet;
  const std::vector<std::vector<ComplianceResult>> searches = {{result}};
  const std::vector<std::string> names = {"近期"};
  const RoadCrossSection road{5.25, 5.25};
  // The same search is built with and without a barrier. Only the "everywhere" cell and the start
  // of the second note change.
  for (const auto& [barrier, everywhere, from] :
       {std::tuple{std::optional(Barrier{12, 3}), "声屏障外各处均达标", "注：自声屏障以外起"},
        std::tuple{std::optional<Barrier>(), "道路外各处均达标", "注：自近车道中心线以外起"}}) {
    const TextTable table =
        ComplianceTable(names, searches, {{road, barrier}, {}, {}}, std::nullopt, 500);
    ASSERT_EQ(table.rows.size(), 1u);
    // Cell 1 is the day limit: 70 is shown with one decimal.
    EXPECT_EQ(ShownText(table.rows[0][1]), "70.0");
    EXPECT_EQ(table.rows[0][3].text, everywhere);
    EXPECT_EQ(table.rows[0][4].text, "500 m 内未达标");
    ASSERT_GE(table.notes.size(), 2u);
    EXPECT_TRUE(table.notes[1].starts_with(from)) << table.notes[1];
  }
}

// A window shows a cell's text: AsShown makes it the report's, with the
// number kept for sorting and the workbook.
TEST(AsShownTest, GivesEveryCellTheReportsText) {
  TextTable table;
  // The cells are two fixed numbers with one and with two decimals, one plain number, and one
  // text.
  table.rows = {{TableCell::Fixed(69, "69"), TableCell::Number(3, "3"), TableCell("达标"),
                 TableCell::Fixed(0.25, "0.25", 2)}};
  const TextTable shown = AsShown(table);
  ASSERT_EQ(shown.rows.size(), 1u);
  const std::vector<TableCell>& row = shown.rows[0];
  // The first fixed cell defaults to one decimal, so its text "69" becomes "69.0", while its
  // number and decimals stay the same.
  EXPECT_EQ(row[0].text, "69.0");
  EXPECT_EQ(row[0].number, 69);
  EXPECT_EQ(row[0].decimals, 1);
  EXPECT_EQ(row[1].text, "3");
  EXPECT_EQ(row[2].text, "达标");
  EXPECT_EQ(row[3].text, "0.25");
  // What a cell shows is the same before and after AsShown, so AsShown only writes out the text
  // ShownText would give anyway.
  for (std::size_t c = 0; c < row.size(); ++c) {
    EXPECT_EQ(ShownText(row[c]), ShownText(table.rows[0][c])) << c;
  }
}

// Two routes to one receiver: the receptor table (PredictReceptors) and the
// profile with the receptor's height and background (RunAtReceiver and
// WithBackground) show the same contribution and predicted level.
TEST(ReceptorTableTest, ShowsTheProfilesLevelsAtTheSameReceiver) {
  // A scenario file's row: the start-up inputs but the traffic, on ground
  // that absorbs.
  testing::CellRows reader("id,pcu,ground\n近期,24000,1", "years.csv");
  // The file has two columns beyond id, so every other field takes its start-up value.
  const auto read = ReadScenarios(reader);
  ASSERT_TRUE(read.ok()) << read.error().what;
  const std::vector<Scenario>& scenarios = *read;
  const std::vector<std::string> names = ScenarioNames(scenarios);
  const RoadCrossSection road{5.25, 5.25, 3, 0.5};
  Receptor receptor;
  receptor.name = "王家村";
  receptor.road = road;
  receptor.distance = 40;
  receptor.floors = {{std::nullopt, 1.2}};
  receptor.background = {52, 44};
  receptor.limits = {60, 50};
  const std::vector<Receptor> receptors = {receptor};
  const std::vector<ReceptorPrediction> rows = PredictReceptors(scenarios, receptors);
  // Both tables get the same road, and their backgrounds are both 52/44 dB.
  const TextTable table = ReceptorTable({names, receptors}, rows, {{road}}, TableWords::Report);
  ASSERT_EQ(table.rows.size(), 1u);
  ASSERT_EQ(table.header.size(), 17u);

  // The profile runs at the receptor's 40 m and 1.2 m, so its single row must match the receptor's
  // row.
  const auto point = RunAtReceiver(scenarios[0], {road}, {40, 1.2, std::nullopt});
  ASSERT_TRUE(point.ok());
  const TextTable profile = ProfileTable(names, {{40}, {{*point}}}, {{road}, 1.2},
                                         LevelPair{52, 44}, TableWords::Report);
  ASSERT_EQ(profile.rows.size(), 1u);
  const std::vector<TableCell>& r = table.rows[0];
  const std::vector<TableCell>& p = profile.rows[0];
  // In the receptor table, column 3 is the distance, columns 5–6 are the contributions, and
  // columns 9–10 are the levels with background. In the profile these are columns 0, 1–2 and 3–4.
  EXPECT_EQ(ShownText(r[3]), ShownText(p[0]));  // the distance
  EXPECT_EQ(table.header[5], "昼间贡献值（dB）");
  EXPECT_EQ(ShownText(r[5]), ShownText(p[1]));  // contributions
  EXPECT_EQ(ShownText(r[6]), ShownText(p[2]));
  EXPECT_EQ(table.header[9], "昼间预测值（dB）");
  EXPECT_EQ(ShownText(r[9]), ShownText(p[3]));  // with the background
  EXPECT_EQ(ShownText(r[10]), ShownText(p[4]));
  // Column 4 names the scenario the row belongs to.
  EXPECT_EQ(r[4].text, "近期");
}

}  // namespace
}  // namespace talbrix::tables
