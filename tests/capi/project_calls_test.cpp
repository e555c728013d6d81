// The workbench's calls of the C interface against the desktop's own rules
// and talbrix-cli: the example project read and written back byte for
// byte, refusals in the reader's words, the marks of ReadProjectInputs, and
// every table as the command line writes it for the same inputs. Answers are
// parsed with Qt's JSON parser, not the interface's writer.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "param_name.h"
#include "talbrix/capi/talbrix.h"
#include "talbrix/project/window_words.h"
#include "talbrix/project/input_defaults.h"
#include "talbrix/project/input_words.h"
#include "talbrix/project/map_picture.h"
#include "talbrix/project/paste.h"
#include "talbrix/project/project_file.h"
#include "talbrix/formats/xlsx_workbook.h"
#include "talbrix/project/project_inputs.h"
#include "talbrix/project/project_workbook.h"
#include "talbrix/project/report_tables.h"
#include "talbrix/project/results.h"
#include "talbrix/tables/chart_look.h"
#include "talbrix/tables/noise_bands.h"
#include "tool_support.h"

namespace talbrix::workbench {
namespace {

// The examples directory is compiled in by the build, so the test finds the example files wherever
// it runs from.
const std::string kExamples = TALBRIX_EXAMPLES_DIR;

// The reply's JSON object; the reply is freed.
QJsonObject Answer(talbrix_reply* reply) {
  // Unlike TakeJson, this returns only an object. An array or a failed parse gives an empty
  // object, whose "ok" reads false.
  EXPECT_NE(reply, nullptr);
  if (reply == nullptr) return {};
  const std::string json(talbrix_reply_json(reply), talbrix_reply_json_size(reply));
  talbrix_reply_free(reply);
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
  return document.object();
}

// The view borrows the string's buffer, so the string must outlive every call that is given the
// view.
talbrix_text Text(const std::string& text) { return {text.data(), text.size()}; }

std::string ExampleBytes() { return testing::ReadFile(kExamples + "/expressway.tbxa"); }

// A failed read is recorded, and an empty Project is returned so the calling test can still report
// further mismatches.
Project Example() {
  auto project = ReadProjectFile(ExampleBytes());
  EXPECT_TRUE(project.ok());
  return project ? *project : Project{};
}

// The project object of `project`, as the page holds it: what read answers.
std::string ProjectJson(const Project& project) {
  // The project goes to file text and then through the interface's own reader. The JSON handed to
  // later calls therefore has the shape the page holds, not a hand-built one. It is re-serialised
  // compactly by Qt.
  const std::string file = ProjectFileText(project);
  const talbrix_text bytes = Text(file);
  const QJsonObject read = Answer(talbrix_project_read(&bytes));
  EXPECT_TRUE(read["ok"].toBool());
  return QJsonDocument(read["project"].toObject()).toJson(QJsonDocument::Compact).toStdString();
}

TEST(ProjectCallsTest, TheExampleReadAndWrittenIsTheFileByteForByte) {
  const std::string file = ExampleBytes();
  const talbrix_text bytes = Text(file);
  const QJsonObject read = Answer(talbrix_project_read(&bytes));
  ASSERT_TRUE(read["ok"].toBool()) << read["error"].toString().toStdString();
  // Qt's QJsonObject keeps its keys sorted, so the writer below gets members in alphabetical
  // order. It must not depend on the key order or spacing of the interface's own output.
  const std::string project =
      QJsonDocument(read["project"].toObject()).toJson(QJsonDocument::Compact).toStdString();
  const talbrix_text projectText = Text(project);
  const QJsonObject written = Answer(talbrix_project_write(&projectText));
  ASSERT_TRUE(written["ok"].toBool());
  // Byte-for-byte equality covers key order, indentation and line ends of the saved file, not just
  // its content.
  EXPECT_EQ(written["text"].toString().toStdString(), file);
}

// Bytes the reader refuses, and what the desktop says of them.
struct RefusedBytes {
  const char* name;
  std::string bytes;
};

class ProjectReadRefusalTest : public ::testing::TestWithParam<RefusedBytes> {};

TEST_P(ProjectReadRefusalTest, SaysWhatTheDesktopSays) {
  const talbrix_text bytes = Text(GetParam().bytes);
  const QJsonObject read = Answer(talbrix_project_read(&bytes));
  // The desktop's reader is given the same bytes. Its error text is the one the interface must
  // repeat word for word.
  const auto desktop = ReadProjectFile(GetParam().bytes);
  ASSERT_FALSE(desktop.ok());
  EXPECT_FALSE(read["ok"].toBool());
  EXPECT_EQ(read["error"].toString().toStdString(), desktop.error().what);
  // A refused read must not carry a partial project alongside its error.
  EXPECT_FALSE(read.contains("project"));
}

// The cases are empty input, CSV instead of JSON, the example cut off after 300 bytes, another
// format name, and a version above the reader's.
INSTANTIATE_TEST_SUITE_P(
    Files, ProjectReadRefusalTest,
    ::testing::Values(RefusedBytes{"empty", ""}, RefusedBytes{"not_json", "name,distance\n"},
                      RefusedBytes{"truncated", ExampleBytes().substr(0, 300)},
                      RefusedBytes{"other_format", R"({"format": "other", "version": 1})"},
                      RefusedBytes{"newer", R"({"format": "talbrix-assess", "version": 3})"}),
    testing::ParamName());

// A project with a problem in the scenarios, the limits and the map, and a
// warning.
Project Faulty() {
  // Faults are placed in four areas of the example: a scenario field that is not a number, shares
  // that break their sum, a non-numeric limit, and a non-numeric map extent.
  Project project = Example();
  project.scenarios[0].fields[kDailyTraffic] = "很多";
  project.scenarios[1].fields[kSmallShare] = "0.9";  // the shares no longer add up to 1
  project.assessment.limits[0].day = "甲";
  project.map.extent = "宽";
  return project;
}

// Each mark is flattened to "area row column reason". Two lists then compare by order and content
// at once, and a failure prints readable text.
std::vector<std::string> CellsOf(const QJsonArray& cells) {
  std::vector<std::string> texts;
  for (const QJsonValue cell : cells) {
    const QJsonObject c = cell.toObject();
    texts.push_back(c["area"].toString().toStdString() + " " +
                    std::to_string(c["row"].toInteger()) + " " +
                    std::to_string(c["column"].toInteger()) + " " +
                    c["reason"].toString().toStdString());
  }
  return texts;
}

// The area names are indexed by the enum's integer value, so their order has to follow the
// CellArea enum's order.
std::vector<std::string> CellsOf(const std::vector<CellProblem>& problems) {
  static const char* const kAreas[] = {"scenarios", "road",     "receptors", "barrier",
                                       "limits",    "settings", "map"};
  std::vector<std::string> texts;
  for (const CellProblem& p : problems) {
    texts.push_back(std::string(kAreas[static_cast<int>(p.cell.area)]) + " " +
                    std::to_string(p.cell.row) + " " + std::to_string(p.cell.column) + " " +
                    p.reason);
  }
  return texts;
}

TEST(ProjectCallsTest, TheMarksAreTheDesktops) {
  // Both a clean project and a faulty one are checked, so agreement holds both when there is
  // nothing to mark and when there is.
  for (const Project& project : {Example(), Faulty()}) {
    const std::string json = ProjectJson(project);
    const talbrix_text text = Text(json);
    const QJsonObject check = Answer(talbrix_project_check(&text));
    ASSERT_TRUE(check["ok"].toBool());
    const ProjectInputs inputs = ReadProjectInputs(project);
    EXPECT_EQ(CellsOf(check["problems"].toArray()), CellsOf(inputs.problems));
    EXPECT_EQ(CellsOf(check["warnings"].toArray()), CellsOf(inputs.warnings));
    // Every greyed default must be the placeholder the desktop shows for that receptor row and
    // column. Both projects are expected to show at least one.
    std::size_t greyed = 0;
    for (const QJsonValue value : check["defaults"].toArray()) {
      const QJsonObject d = value.toObject();
      EXPECT_EQ(d["text"].toString().toStdString(),
                ReceptorPlaceholder(project, static_cast<std::size_t>(d["row"].toInteger()),
                                    static_cast<ReceptorColumn>(d["column"].toInteger())));
      ++greyed;
    }
    EXPECT_GT(greyed, 0U);
  }
  // The faulty project has a mark in each cell it was given one in.
  const std::string json = ProjectJson(Faulty());
  const talbrix_text text = Text(json);
  const QJsonObject check = Answer(talbrix_project_check(&text));
  EXPECT_EQ(check["problems"].toArray().size(), 3);
  EXPECT_GE(check["warnings"].toArray().size(), 1);
}

// A part of the results and the talbrix-cli command that writes its table
// for the example's inputs (examples/expressway_years.csv and
// examples/receptors.csv on the example's cross-section).
struct CliPart {
  // `name` is the part name sent to the compute call, and `args` is the command line for the tool
  // before the shared options are appended.
  const char* name;  // the part
  std::vector<std::string> args;
};

// The barrier design's note names the receptors' column of the barrier's
// line: talbrix-cli by the column of its file, the workbench by the barrier
// page's field, whose name the receptor table also heads it with.
std::string InWorkbenchWords(std::string text) {
  // The tool's note names the barrier-distance column of its receptor file, while the workbench
  // names the barrier page's field label in curly quotes. Only the first occurrence is replaced,
  // and only when the prefix and a trailing space surround the name: "（预测点表给出 <column> " becomes
  // "（预测点表给出 “<label>” ". Text without it is returned unchanged.
  const std::string file(kReceptorColumnNames[static_cast<std::size_t>(ReceptorColumn::BarrierDistance)]);
  const std::string page =
      "“" + std::string(kBarrierWording[static_cast<std::size_t>(BarrierField::Distance)].label) +
      "”";
  const std::size_t at = text.find("（预测点表给出 " + file + " ");
  if (at != std::string::npos) text.replace(at + std::string("（预测点表给出 ").size(), file.size(), page);
  return text;
}

std::vector<CliPart> CliParts() {
  // The scenario years file and the receptors file hold the same inputs as the example project.
  const std::string years = kExamples + "/expressway_years.csv";
  const std::string receptors = kExamples + "/receptors.csv";
  return {
      {"profile", {"profile", "--height", "1.2", years}},
      {"compliance", {"compliance", "--height", "1.2", years}},
      {"receptors", {"receptors", "--scenarios", years, receptors}},
      {"design", {"barrier", "--scenarios", years, "--barrier-distance", "13", receptors}},
  };
}

// `actual` is `expected`, line for line; the first line that differs is
// shown.
void ExpectSameLines(const std::string& actual, const std::string& expected) {
  // std::getline drops the newline, so the loop compares line contents. ASSERT inside this void
  // helper returns only from the helper, and the test goes on after it.
  std::istringstream actualLines(actual);
  std::istringstream expectedLines(expected);
  std::string a;
  std::string e;
  for (int line = 1; std::getline(expectedLines, e); ++line) {
    ASSERT_TRUE(std::getline(actualLines, a)) << "ends before line " << line << ": " << e;
    ASSERT_EQ(a, e) << "line " << line;
  }
  // Lines left in `actual` after `expected` has run out are extra output.
  EXPECT_FALSE(std::getline(actualLines, a)) << "more lines than talbrix-cli's: " << a;
  // This catches differences the loop cannot see, such as a missing final newline or a carriage
  // return.
  EXPECT_EQ(actual, expected);  // the line ends too
}

class ProjectComputeTest : public ::testing::TestWithParam<CliPart> {};

TEST_P(ProjectComputeTest, TheTextIsWhatTalbrixCliWrites) {
  const std::string json = ProjectJson(Example());
  const talbrix_text project = Text(json);
  const std::string partName = GetParam().name;
  const talbrix_text part = Text(partName);
  const QJsonObject computed = Answer(talbrix_project_compute(&project, &part));
  ASSERT_TRUE(computed["ok"].toBool());
  // When a part yields no table, the interface's "missing" reason is printed so the failure
  // explains itself.
  ASSERT_TRUE(computed.contains("table")) << computed["missing"].toString().toStdString();

  std::vector<std::string> args = GetParam().args;
  // The cross-section options give the tool the same road geometry the example project holds, and
  // plain text output is chosen for a line-by-line comparison.
  args.insert(args.end(),
              {"--near", "5.25", "--far", "5.25", "--road-height", "3", "--format", "text"});
  // The tool runs under a Chinese UTF-8 locale, so its words match the workbench's Chinese text.
  const testing::ToolRun run =
      testing::RunTool(args, "/dev/null", "", false, testing::Language("zh_CN.UTF-8"));
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const QJsonObject table = computed["table"].toObject();
  ExpectSameLines(table["text"].toString().toStdString(), InWorkbenchWords(run.out));
  EXPECT_FALSE(table["rows"].toArray().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Parts, ProjectComputeTest, ::testing::ValuesIn(CliParts()),
                         testing::ParamName());

// Each part computed alone says why it has nothing as the desktop's whole
// computation does.
TEST(ProjectCallsTest, APartAloneIsMissingForTheDesktopsReason) {
  // Further faults are added on top of Faulty: unreadable distances, no receptors, and an
  // unreadable barrier height. Each part then has its own reason to be missing.
  Project project = Faulty();
  project.assessment.distances = "近处";
  project.receptors.clear();
  project.barrier.maxHeight = "很高";
  const ProjectInputs inputs = ReadProjectInputs(project);
  // The desktop's whole computation runs with a callback that always answers false. Its per-part
  // missing texts are the expected ones.
  const Results desktop = ComputeResults(inputs, [] { return false; });
  const std::string json = ProjectJson(project);
  const talbrix_text text = Text(json);
  // Each part name is paired with the matching missing text of the desktop's results; "design"
  // pairs with designMissing.
  for (const auto& [part, missing] :
       {std::pair{"profile", desktop.profileMissing}, {"compliance", desktop.complianceMissing},
        {"receptors", desktop.receptorsMissing}, {"design", desktop.designMissing}}) {
    const std::string name = part;
    const talbrix_text partText = Text(name);
    const QJsonObject computed = Answer(talbrix_project_compute(&text, &partText));
    // The desktop must give a reason, or an empty reason on both sides would pass without checking
    // anything.
    ASSERT_FALSE(missing.empty()) << part;
    EXPECT_EQ(computed["missing"].toString().toStdString(), missing) << part;
    EXPECT_FALSE(computed.contains("table")) << part;
  }
}

TEST(ProjectCallsTest, TheChartAndTheMapAreTheLibrarys) {
  const Project example = Example();
  const std::string json = ProjectJson(example);
  const talbrix_text project = Text(json);
  const ProjectInputs inputs = ReadProjectInputs(example);
  // The desktop's full results give the profile from which the expected chart is drawn.
  const Results results = ComputeResults(inputs, [] { return false; });
  ASSERT_TRUE(results.profile.has_value());
  const tables::Chart chart = ProfileChart(inputs, *results.profile);

  const std::string profile = "profile";
  const talbrix_text profilePart = Text(profile);
  const QJsonObject computed = Answer(talbrix_project_compute(&project, &profilePart));
  const QJsonArray curves = computed["chart"].toObject()["curves"].toArray();
  ASSERT_EQ(static_cast<std::size_t>(curves.size()), chart.curves.size());
  for (std::size_t s = 0; s < chart.curves.size(); ++s) {
    const QJsonObject curve = curves[static_cast<qsizetype>(s)].toObject();
    EXPECT_EQ(curve["scenario"].toString().toStdString(), chart.curves[s].scenario);
    const QJsonArray day = curve["day"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(day.size()), chart.curves[s].day.size());
    for (std::size_t i = 0; i < chart.curves[s].day.size(); ++i) {
      ASSERT_TRUE(chart.curves[s].day[i].has_value());
      // The values are compared as exact doubles. Every day value of the library chart must be
      // present, because the JSON array has no gap for an absent value.
      EXPECT_EQ(day[static_cast<qsizetype>(i)].toDouble(), *chart.curves[s].day[i]);
    }
  }
  EXPECT_EQ(computed["chart"].toObject()["limits"].toArray().size(),
            static_cast<qsizetype>(chart.limits.size()));
  // The desktop's look: its titles, each scenario's colour, the limits'
  // labels, and the axes' data and steps.
  const QJsonObject look = computed["chart"].toObject();
  EXPECT_EQ(look["title"].toString().toStdString(), tables::kChartTitle);
  // The first limit's legend is the desktop's label with its day and night values.
  EXPECT_EQ(look["limits"][0]["legend"].toString().toStdString(), "限值 70/55 dB");
  // Only the red channel of the second curve is checked against the curve look the desktop gives
  // that index.
  EXPECT_EQ(curves[1]["colour"][0].toInt(), tables::CurveLookOf(1).colour.red);
  EXPECT_EQ(look["limits"][0]["lines"][1]["label"].toString().toStdString(),
            tables::LimitLabel(Period::Night, chart.limits[0].night));
  // The axis ranges, step and tick labels are recomputed with the library's chart helpers from the
  // same chart.
  const tables::ChartRanges ranges = tables::ChartRangesOf(chart);
  EXPECT_EQ(look["y"]["low"].toDouble(), ranges.yLow);
  EXPECT_EQ(look["x"]["high"].toDouble(), ranges.xHigh);
  const QJsonArray choices = look["x"]["choices"].toArray();
  // There are as many step choices as the most intervals allowed. The first one's step is the nice
  // step for the whole x span at that count.
  ASSERT_EQ(choices.size(), tables::kMostDistanceIntervals);
  EXPECT_EQ(choices[0]["step"].toDouble(),
            tables::NiceStep(ranges.xHigh - ranges.xLow, tables::kMostDistanceIntervals));
  // The second tick's label must be what TickLabel makes of that tick's own value and its choice's
  // step.
  const QJsonObject tick = choices[0]["ticks"][1].toObject();
  EXPECT_EQ(tick["label"].toString().toStdString(),
            tables::TickLabel(tick["value"].toDouble(), choices[0]["step"].toDouble()));

  const std::string mapName = "map";
  const talbrix_text mapPart = Text(mapName);
  const QJsonObject map = Answer(talbrix_project_compute(&project, &mapPart))["map"].toObject();
  ASSERT_TRUE(inputs.map.has_value()) << inputs.mapProblem;
  const auto levels =
      assessment::ComputeMap(inputs.map->kind, inputs.scenarios[inputs.map->scenario],
                             inputs.map->site, inputs.map->position, inputs.map->grid);
  ASSERT_TRUE(levels.ok());
  ASSERT_EQ(static_cast<std::size_t>(map["xs"].toArray().size()), levels->xs.size());
  // The bands follow the library's noise band table. The lowest band has no "low" member, so it is
  // open below.
  ASSERT_EQ(static_cast<std::size_t>(map["bands"].toArray().size()), tables::kNoiseBands.size());
  EXPECT_EQ(map["bands"][1]["low"].toDouble(), tables::kNoiseBands[1].low);
  EXPECT_EQ(map["bands"][1]["colour"][0].toInt(), tables::kNoiseBands[1].red);
  EXPECT_FALSE(map["bands"][0].toObject().contains("low"));
  // The drawing: the site's shapes, and each period's regions and contours
  // as the desktop's picture draws them.
  const tables::NoiseMap drawn =
      NoiseMapOf(*inputs.map, *levels, inputs.scenarios[inputs.map->scenario].id, inputs.limits);
  ASSERT_EQ(static_cast<std::size_t>(map["shapes"].toArray().size()), drawn.shapes.size());
  EXPECT_EQ(map["shapes"][0]["kind"].toString(), "ground");
  EXPECT_EQ(map["title"].toString().toStdString(), tables::MapTitle(drawn));
  EXPECT_EQ(map["title"].toString().toStdString(), "近期 2027 昼间、夜间 公路交通噪声垂直断面等声级图");
  // There are two panels, one for each period named in the title.
  ASSERT_EQ(map["panels"].toArray().size(), 2);
  for (std::size_t p = 0; p < 2; ++p) {
    const QJsonObject panel = map["panels"][static_cast<qsizetype>(p)].toObject();
    const tables::PanelGeometry geometry = tables::GeometryOf(drawn.panels[p]);
    EXPECT_EQ(panel["period"].toString().toStdString(), drawn.panels[p].period);
    ASSERT_EQ(static_cast<std::size_t>(panel["regions"].toArray().size()), geometry.regions.size());
    ASSERT_FALSE(geometry.regions.empty());
    EXPECT_EQ(static_cast<std::size_t>(panel["regions"][0].toArray().size()),
              geometry.regions[0].size());
    // Each panel has one contour entry per assessment limit.
    ASSERT_EQ(static_cast<std::size_t>(panel["contours"].toArray().size()), inputs.limits.size());
    EXPECT_EQ(static_cast<std::size_t>(panel["contours"][0]["lines"].toArray().size()),
              geometry.contours[0].size());
  }
  // The night array has one entry per grid point. Only every 97th point is compared (0, 97, 194,
  // ...) to keep the test short. A point that is not a receiver must be null.
  ASSERT_EQ(static_cast<std::size_t>(map["night"].toArray().size()), levels->points.size());
  for (std::size_t i = 0; i < levels->points.size(); i += 97) {
    const auto level = levels->points[i].receiver ? levels->points[i].Level(Period::Night)
                                                  : std::nullopt;
    const QJsonValue value = map["night"].toArray()[static_cast<qsizetype>(i)];
    EXPECT_EQ(value.isNull(), !level.has_value()) << i;
    if (level) {
      EXPECT_EQ(value.toDouble(), *level) << i;
    }
  }
}

// The facts hold the desktop's words and its new project.
TEST(ProjectCallsTest, TheFactsAreTheDesktopsWords) {
  const QJsonObject facts = Answer(talbrix_workbench_facts());
  ASSERT_TRUE(facts["ok"].toBool());
  const std::string newProject =
      QJsonDocument(facts["newProject"].toObject()).toJson(QJsonDocument::Compact).toStdString();
  const talbrix_text text = Text(newProject);
  // The new project given in the facts must write exactly the file text of the desktop's
  // NewProject.
  EXPECT_EQ(Answer(talbrix_project_write(&text))["text"].toString().toStdString(),
            ProjectFileText(NewProject()));
  const QJsonObject tables = facts["tables"].toObject();
  const QJsonArray scenarios = tables["scenarios"].toArray();
  ASSERT_EQ(static_cast<std::size_t>(scenarios.size()), kScenarioColumns.size());
  for (std::size_t c = 0; c < kScenarioColumns.size(); ++c) {
    const QJsonObject column = scenarios[static_cast<qsizetype>(c)].toObject();
    EXPECT_EQ(column["label"].toString().toStdString(), ScenarioHeading(c));
    EXPECT_EQ(column["tooltip"].toString().toStdString(), ScenarioHeadingTip(c));
    // Every key is a member of the new project's scenario rows.
    EXPECT_TRUE(facts["newProject"]["scenarios"][0].toObject().contains(column["key"].toString()))
        << c;
  }
  const QJsonArray receptors = tables["receptors"].toArray();
  ASSERT_EQ(static_cast<std::size_t>(receptors.size()), kReceptorColumnCount);
  EXPECT_EQ(receptors[0]["kind"].toString(), "text");
  EXPECT_EQ(receptors[1]["kind"].toString(), "number");
  // Every form field's path leads to a text of the new project.
  const QJsonObject forms = facts["forms"].toObject();
  for (const QString& form : forms.keys()) {
    for (const QJsonValue field : forms[form]["fields"].toArray()) {
      // The path is walked member by member from the new project. A wrong member yields an
      // undefined value, which fails the isString check.
      QJsonValue at = facts["newProject"];
      for (const QJsonValue member : field["path"].toArray()) at = at[member.toString()];
      EXPECT_TRUE(at.isString()) << form.toStdString() << " " << field["key"].toString().toStdString();
    }
  }
  // The inputs page list is expected to hold five entries.
  EXPECT_EQ(facts["pages"]["inputs"].toArray().size(), 5);
  EXPECT_EQ(facts["messages"]["fixInputs"].toString().toStdString(), kFixInputs);
  // Every fixed word of the window, by the key the page asks for.
  for (const WindowWord& word : kWindowWords) {
    EXPECT_EQ(facts["words"][QString::fromUtf8(word.key.data(), static_cast<qsizetype>(word.key.size()))]
                  .toString()
                  .toStdString(),
              word.text)
        << word.key;
  }
}

// The layout of the workbook at `path` as openpyxl reads it (dump_sheets.py).
QJsonArray WorkbookRead(const std::string& path) {
  // The Python script runs through the shell with the path in single quotes. Its whole output is
  // read in 4 KiB chunks, and the exit status must be 0.
  const std::string command =
      std::string(TALBRIX_PYTHON3) + " " + TALBRIX_CAPI_TESTS_DIR "/dump_sheets.py '" + path + "'";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
      out.append(buffer.data(), n);
    }
    EXPECT_EQ(::pclose(pipe), 0) << command;
  }
  // If popen fails, or the output is not a JSON array, an empty array comes back and the sheet
  // count check fails.
  return QJsonDocument::fromJson(QByteArray::fromStdString(out)).array();
}

// Only one letter is made, so the names are right for columns A to Z; merged ranges reaching past
// Z would be named wrongly.
std::string ColumnLetter(qsizetype column) { return std::string(1, static_cast<char>('A' + column)); }

// One sheet of the description against the same sheet read back.
void ExpectSameSheet(const QJsonObject& described, const QJsonObject& read) {
  // Each read sheet has a name, a frozen cell, column widths, rows with heights, and cells as
  // [value, number format, header flag, note flag], plus a list of merged ranges.
  const std::string name = described["name"].toString().toStdString();
  EXPECT_EQ(read["name"].toString().toStdString(), name);
  // Every sheet must freeze at A2, which keeps the heading row in view.
  EXPECT_EQ(read["frozen"].toString(), "A2") << name;
  const QJsonArray widths = described["columns"].toArray();
  for (qsizetype c = 0; c < widths.size(); ++c) {
    // libxlsxwriter stores a width as the nearest whole number of pixels.
    EXPECT_NEAR(read["widths"][c].toDouble(), widths[c]["width"].toDouble(), 1.0)
        << name << " " << c;
  }
  QStringList merged;
  const QJsonArray rows = described["rows"].toArray();
  ASSERT_EQ(read["rows"].toArray().size(), rows.size()) << name;
  for (qsizetype r = 0; r < rows.size(); ++r) {
    const QJsonObject row = rows[r].toObject();
    const QJsonObject readRow = read["rows"][r].toObject();
    // A row height is checked only where the description sets one.
    if (row.contains("height")) {
      EXPECT_EQ(readRow["height"].toDouble(), row["height"].toDouble()) << name << " " << r;
    }
    const QJsonArray cells = row["cells"].toArray();
    for (qsizetype c = 0; c < cells.size(); ++c) {
      const QJsonObject cell = cells[c].toObject();
      const QJsonArray got = readRow["cells"][c].toArray();
      const std::string where = name + " " + ColumnLetter(c) + std::to_string(r + 1);
      // A numeric cell compares as a number, an empty text must read back as an empty cell (null),
      // and any other text compares as text.
      if (cell.contains("number")) {
        EXPECT_EQ(got[0].toDouble(), cell["number"].toDouble()) << where;
      } else if (cell["text"].toString().isEmpty()) {
        EXPECT_TRUE(got[0].isNull()) << where;
      } else {
        EXPECT_EQ(got[0].toString(), cell["text"].toString()) << where;
      }
      // A cell without a format must come back with the spreadsheet default "General".
      EXPECT_EQ(got[1].toString(), cell.contains("format") ? cell["format"].toString() : "General")
          << where;
      EXPECT_EQ(got[2].toBool(), cell["style"].toString() == "header") << where;
      EXPECT_EQ(got[3].toBool(), cell["style"].toString() == "note") << where;
      // A merge is recorded as an A1-style range on the same row. A cell in column 1 of row index
      // 0 with mergeAcross 2 gives "B1:D1".
      if (cell.contains("mergeAcross")) {
        const std::string row1 = std::to_string(r + 1);
        merged.append(QString::fromStdString(
            ColumnLetter(c) + row1 + ":" + ColumnLetter(c + cell["mergeAcross"].toInteger()) + row1));
      }
    }
  }
  QStringList readMerged;
  for (const QJsonValue range : read["merged"].toArray()) readMerged.append(range.toString());
  // Only the described ranges are sorted, and the read list is compared in the order the script
  // gives it.
  merged.sort();
  EXPECT_EQ(readMerged, merged) << name;
}

// The sheets the page is given are those the desktop's workbook writer
// writes for the same tables (WriteProjectWorkbook: the result tables, the
// input tables and the inputs sheet), read back with openpyxl.
TEST(ProjectCallsTest, TheWorkbookIsTheDesktops) {
  const Project example = Example();
  // A fixed creation time is passed to both sides, so the stamp in the inputs sheet is the same.
  const std::string created = "2026-03-07 14:05:09";
  const ProjectInputs inputs = ReadProjectInputs(example);
  // The result tables come first and the input tables are appended after them, the same order the
  // page's sheets must follow.
  std::vector<tables::TextTable> all =
      ResultTablesOf(inputs, ComputeResults(inputs, [] { return false; }));
  for (tables::TextTable& table : InputTablesOf(example)) all.push_back(std::move(table));
  const std::string path = testing::MakeTempDir("workbook") + "/expressway.xlsx";
  ASSERT_TRUE(formats::WriteWorkbook(
                  path, all,
                  ProjectWorkbookInputs(example, "expressway.tbxa", WorkbenchProgram(), created))
                  .ok());
  const QJsonArray read = WorkbookRead(path);

  const std::string json = ProjectJson(example);
  const talbrix_text project = Text(json);
  const std::string fileName = "expressway.tbxa";
  const talbrix_text file = Text(fileName);
  const talbrix_text time = Text(created);
  // The interface is given the project, the project file name and the creation time. It answers
  // with the sheet descriptions and the workbook's file name.
  const QJsonObject workbook = Answer(talbrix_project_workbook(&project, &file, &time));
  ASSERT_TRUE(workbook["ok"].toBool());
  // The project file's extension is replaced: expressway.tbxa becomes expressway.xlsx.
  EXPECT_EQ(workbook["fileName"].toString(), "expressway.xlsx");
  const QJsonArray sheets = workbook["sheets"].toArray();
  ASSERT_EQ(sheets.size(), read.size());
  ASSERT_EQ(sheets.size(), 8);  // four results, three input tables, the inputs
  for (qsizetype s = 0; s < sheets.size(); ++s) {
    ExpectSameSheet(sheets[s].toObject(), read[s].toObject());
  }
  // The inputs sheet is the last one, and the creation time sits in column 1 of its row index 2.
  EXPECT_EQ(sheets.last()["rows"][2]["cells"][1]["text"].toString().toStdString(), created);
  // The profile's notes span its columns, and its levels have one decimal.
  EXPECT_FALSE(read[0]["merged"].toArray().isEmpty());
  // The profile's levels carry a one-decimal number format, "0.0".
  EXPECT_EQ(sheets[0]["rows"][1]["cells"][1]["format"].toString(), "0.0");
}

// The project after `clipboard` is pasted into `area` at (row, column).
QJsonObject Pasted(const Project& before, const std::string& area, int row, int column,
                   const std::string& clipboard) {
  // Each paste starts from the page's JSON of `before`. The reply carries the new project, a
  // notice and any marks.
  const std::string json = ProjectJson(before);
  const talbrix_text project = Text(json);
  const talbrix_text table = Text(area);
  const talbrix_text cells = Text(clipboard);
  return Answer(talbrix_project_paste(&project, &table, row, column, &cells));
}

// The reply's project JSON is read back with the desktop's file reader, so the paste result is
// checked as the desktop would load it.
Project ProjectIn(const QJsonObject& reply) {
  const auto project = ReadProjectFile(
      QJsonDocument(reply["project"].toObject()).toJson(QJsonDocument::Compact).toStdString());
  EXPECT_TRUE(project.ok());
  return project ? *project : Project{};
}

// A block copied from a spreadsheet with its heading row: the heading is
// skipped, the table grows, numbers lose their thousands separators and
// full-width digits, a selector takes the item its text begins.
TEST(ProjectCallsTest, APasteFollowsTheDesktopsRules) {
  // The new project has one scenario, so pasting two data rows must grow the table to two.
  const Project before = NewProject();  // one scenario
  const std::string surface = ScenarioHeading(13);
  // The large vehicles' PCU factor and the daily traffic, columns 6 and 7.
  std::string block = ScenarioHeading(6) + "\t" + ScenarioHeading(7) + "\n";
  // "19,800" must lose its thousands separator, and the full-width digits of the second row must
  // become ASCII digits.
  block += "3\t19,800\n2.5\t\uFF12\uFF14\uFF10\uFF10\uFF10\n";
  // The block is pasted at row 0, column 6, so its two columns fill the PCU factor and daily
  // traffic columns.
  const QJsonObject reply = Pasted(before, "scenarios", 0, 6, block);
  ASSERT_TRUE(reply["ok"].toBool()) << reply["error"].toString().toStdString();
  const Project after = ProjectIn(reply);
  ASSERT_EQ(after.scenarios.size(), 2U);
  EXPECT_EQ(after.scenarios[0].fields[kLargePcuFactor], "3");
  EXPECT_EQ(after.scenarios[0].fields[kDailyTraffic], "19800");
  EXPECT_EQ(after.scenarios[1].fields[kDailyTraffic], "24000");
  EXPECT_EQ(reply["notice"].toString().toStdString(), PasteNotice(3, {}));
  EXPECT_TRUE(reply["marks"].toArray().isEmpty());

  // A selector's item by its beginning, another not one of its items, and
  // a cell beyond the table.
  const QJsonObject choice =
      Pasted(after, "scenarios", 0, 13, "水泥混凝土路面（取值 +1.5\n泥土\n");
  const Project chosen = ProjectIn(choice);
  EXPECT_EQ(chosen.scenarios[0].selected[kSurface], 2);
  // The unmatched text leaves the second scenario's selection as it was. Instead it gives one mark
  // at row 1, column 13, whose reason names the column heading.
  EXPECT_EQ(chosen.scenarios[1].selected[kSurface], after.scenarios[1].selected[kSurface]);
  ASSERT_EQ(choice["marks"].toArray().size(), 1);
  EXPECT_EQ(choice["marks"][0]["row"].toInt(), 1);
  EXPECT_EQ(choice["marks"][0]["column"].toInt(), 13);
  EXPECT_NE(choice["marks"][0]["reason"].toString().toStdString().find(surface), std::string::npos);
  // Pasting two values at column 1 of the limits puts the second past the last column. The notice
  // counts from 1, so row index 0 and column index 2 appear as row 1 and column 3.
  const QJsonObject beyond = Pasted(after, "limits", 0, 1, "55\t99\n");
  EXPECT_EQ(ProjectIn(beyond).assessment.limits[0].night, "55");
  EXPECT_EQ(beyond["notice"].toString().toStdString(), "第 1 行第 3 列超出了表格，未粘贴。");
  // Pasting into the road area is answered with ok false.
  EXPECT_FALSE(Pasted(after, "road", 0, 0, "1")["ok"].toBool());
  // An empty clipboard pastes nothing and answers with the desktop's nothing-to-paste notice.
  EXPECT_EQ(Pasted(after, "limits", 0, 0, "")["notice"].toString().toStdString(), kNothingToPaste);
}

TEST(ProjectCallsTest, WhatIsNotAProjectOrAPartIsRefused) {
  // A format name without a version is not a project, and the writer must refuse it with the
  // desktop reader's own error text.
  const std::string notProject = R"({"format": "talbrix-assess"})";
  const talbrix_text text = Text(notProject);
  const QJsonObject written = Answer(talbrix_project_write(&text));
  EXPECT_FALSE(written["ok"].toBool());
  EXPECT_EQ(written["error"].toString().toStdString(),
            ReadProjectFile(notProject).error().what);
  const std::string json = ProjectJson(Example());
  const talbrix_text project = Text(json);
  const std::string unknown = "picture";
  const talbrix_text part = Text(unknown);
  const QJsonObject computed = Answer(talbrix_project_compute(&project, &part));
  EXPECT_FALSE(computed["ok"].toBool());
  // An unknown part name is refused, and the error must quote the name it was given.
  EXPECT_NE(computed["error"].toString().toStdString().find("picture"), std::string::npos);
}

}  // namespace
}  // namespace talbrix::workbench
