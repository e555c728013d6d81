// The project file: every text comes back exactly as typed, every member of
// the project is written (change any one and the file changes with it), and
// a file that is damaged, foreign or newer is refused with its reason.

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <string>
#include <vector>

#include "param_name.h"
#include "talbrix/workbench/project_file.h"
#include "talbrix/workbench/project_io.h"

namespace talbrix::workbench {
namespace {

// Texts a user may type or paste that a careless writer would change:
// blanks around a number, exponents, trailing zeros, quotes, backslashes,
// line breaks, tabs, Chinese, characters beyond the basic plane, control
// characters and the empty text.
const std::vector<std::string> kAwkwardTexts = {
    " 7.50 ", "1e3",   "+.5",  "0.70",        "\"quoted\"", "back\\slash", "line\nbreak",
    "tab\tin", "近期 2027", "𝄞 beyond the BMP", "\x01\x1f", "",  "-0", "１２"};

// A project in which every text differs from every other and from the
// defaults, and every selector and choice is off its first item.
Project EverythingSet() {
  Project project = NewProject();
  std::size_t next = 0;
  // Each call takes the next awkward text and appends '#' and a running count, so every text in
  // the project is distinct even after the 14 entries wrap: the call with next at 11 gives "#11"
  // from the empty entry, and the call with next at 14 gives " 7.50 #14".
  const auto text = [&next] {
    const std::string& base = kAwkwardTexts[next % kAwkwardTexts.size()];
    return base + "#" + std::to_string(next++);
  };
  // Cleared so the project holds exactly the three scenarios built below; the changes and refusals
  // rely on their indexes 0 to 2.
  project.scenarios.clear();
  for (int s = 0; s < 3; ++s) {
    ScenarioInputs scenario = StartScenario(text());
    for (const Field field : kScenarioFields) scenario.fields[field] = text();
    for (const Selector selector : kScenarioSelectors) {
      // Scenario s takes item (s + 1) modulo the selector's item count, so with four items the
      // three scenarios take 1, 2 and 3.
      scenario.selected[selector] = (s + 1) % ItemCount(selector);
    }
    project.scenarios.push_back(scenario);
  }
  // A braced list evaluates its elements left to right, so the counter numbers the five road texts
  // in member order; reordering any text() call changes the bytes compared with every_member.tbxa.
  project.road = {text(), text(), text(), text(), text()};
  for (int r = 0; r < 2; ++r) {
    ReceptorInputs receptor;
    // Every receptor column gets its own text, so the two receptors differ from each other in
    // every cell.
    for (std::string& cell : receptor.cells) cell = text();
    project.receptors.push_back(receptor);
  }
  project.barrier = {text(), text(), text(), text(), text()};
  // Three limits, each with a day and a night text, so changes can edit limits[2] and remove the
  // last one.
  project.assessment.limits = {{text(), text()}, {text(), text()}, {text(), text()}};
  project.assessment.background = {text(), text()};
  project.assessment.distances = text();
  project.assessment.height = text();
  project.assessment.heightAtSource = true;
  project.assessment.position = text();
  project.assessment.maxDistance = text();
  // Plan and scenario 2 move the map off the section kind and off the first scenario; 2 is the
  // last of the three scenarios.
  project.map = {MapKind::Plan, 2, text(), text(), text(), text(), text(), text(), text()};
  return project;
}

Project RoundTrip(const Project& project) {
  // Writes the project's JSON and reads it straight back, with no file in between.
  auto read = ProjectFromJson(ProjectToJson(project));
  // The error is read only when the read failed; on success the streamed message is empty.
  EXPECT_TRUE(read.ok()) << (read ? "" : read.error().what);
  // A failed read yields a default project, so the caller's comparison fails instead of
  // dereferencing a missing value.
  return read ? *read : Project{};
}

TEST(ProjectFileTest, EveryTextComesBackExactlyAsTyped) {
  const Project project = EverythingSet();
  // Compares the whole project, so any member that is lost or altered fails here.
  EXPECT_EQ(RoundTrip(project), project);
  // The awkward texts themselves, each alone in a field.
  for (const std::string& awkward : kAwkwardTexts) {
    Project one = NewProject();
    // Each awkward text is tried bare, without the counter suffix, in one scenario field and one
    // receptor cell.
    one.scenarios[0].fields[kDailyTraffic] = awkward;
    // A receptor is appended to hold the name cell.
    one.receptors.push_back({});
    one.receptors[0].Cell(ReceptorColumn::Name) = awkward;
    EXPECT_EQ(RoundTrip(one).scenarios[0].fields[kDailyTraffic], awkward);
    EXPECT_EQ(RoundTrip(one).receptors[0].Cell(ReceptorColumn::Name), awkward);
  }
}

TEST(ProjectFileTest, TheNewProjectAndTheEmptyOneComeBack) {
  // The defaults as a new project starts them must survive a write and a read unchanged.
  EXPECT_EQ(RoundTrip(NewProject()), NewProject());
  Project empty = NewProject();
  // Empty scenario and limit arrays must come back empty, not refilled with defaults.
  empty.scenarios.clear();
  empty.assessment.limits.clear();
  EXPECT_EQ(RoundTrip(empty), empty);
}

// The file's bytes stay what the window has always saved: the example, a
// project with every member off its default (awkward texts included) and
// one with no scenarios and no limits, each as saved by an earlier build,
// come back byte for byte.
TEST(ProjectFileTest, SavesTheBytesItAlwaysSaved) {
  // Reads a stored file's bytes; a failed open is reported with its path, and the comparison that
  // follows then fails on the bytes returned.
  const auto fileText = [](const char* path) {
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
  };
  Project empty = NewProject();
  empty.scenarios.clear();
  empty.assessment.limits.clear();
  // The path is joined to the tests directory macro by literal concatenation, and the written JSON
  // must equal the stored bytes exactly, layout and member order included.
  EXPECT_EQ(ProjectToJson(empty), fileText(TALBRIX_TESTS_DIR "/empty_project.tbxa"));
  // EverythingSet's order of text() calls is part of this expectation.
  EXPECT_EQ(ProjectToJson(EverythingSet()), fileText(TALBRIX_TESTS_DIR "/every_member.tbxa"));
  const QByteArray example = fileText(TALBRIX_EXAMPLES_DIR "/expressway.tbxa");
  // The example is read first, so the comparison proves that reading and then writing reproduces
  // the stored file byte for byte.
  const auto read = ProjectFromJson(example);
  ASSERT_TRUE(read.ok()) << read.error().what;
  EXPECT_EQ(ProjectToJson(*read), example);
}

// A file of version 1 means what it meant when it was saved: an empty
// receivers' height stood at the source's height; a receptor's empty limit
// or background beside a filled one took the project's, and now shows it
// typed; the barrier to build takes the library's rule.
TEST(ProjectFileTest, AVersion1FileKeepsItsMeaning) {
  QJsonObject receptor;
  // A version 1 receptor carries every column except class, each one empty, because that version
  // had no class column.
  for (const std::string_view column : kReceptorColumnNames) {
    if (column != "class") {
      receptor.insert(QString::fromUtf8(column.data(), static_cast<qsizetype>(column.size())), "");
    }
  }
  // Only the day limit and the night background are filled; the night limit and the day background
  // stay empty, so they test the fill from the project's values.
  receptor.insert("name", "小学");
  receptor.insert("distance", "40");
  receptor.insert("limit_day", "60");
  receptor.insert("background_night", "41.5");
  receptor.insert("limit_night", "");
  // Starting from the new project's own JSON keeps every other member valid, so only the version 1
  // differences are under test.
  QJsonObject root = QJsonDocument::fromJson(ProjectToJson(NewProject())).object();
  root.insert("version", 1);
  root.insert("receptors", QJsonArray{receptor});
  QJsonObject barrier = root["barrier"].toObject();
  // Version 1 had no build minimum and no build step; the reader must supply 2 and 0.5.
  barrier.remove("min_height");
  barrier.remove("height_step");
  root.insert("barrier", barrier);
  QJsonObject assessment = root["assessment"].toObject();
  // Without height_at_source, an empty height is read as receivers at the source's height, and the
  // height itself stays empty.
  assessment.remove("height_at_source");
  assessment.insert("height", "");
  // The project's day background of 52 is what the receptor's empty day background takes; the
  // receptor's own 41.5 at night is kept.
  assessment.insert("background", QJsonObject{{"day", "52"}, {"night", "43"}});
  root.insert("assessment", assessment);

  const auto read = ProjectFromJson(QJsonDocument(root).toJson());
  ASSERT_TRUE(read.ok()) << read.error().what;
  EXPECT_TRUE(read->assessment.heightAtSource);
  EXPECT_EQ(read->assessment.height, "");
  const ReceptorInputs& r = read->receptors.front();
  EXPECT_EQ(r.Cell(ReceptorColumn::LimitDay), "60");
  EXPECT_EQ(r.Cell(ReceptorColumn::LimitNight), "55");  // the first limits' night
  EXPECT_EQ(r.Cell(ReceptorColumn::BackgroundDay), "52");
  EXPECT_EQ(r.Cell(ReceptorColumn::BackgroundNight), "41.5");
  // The class column, which version 1 lacks, reads as empty.
  EXPECT_EQ(r.Cell(ReceptorColumn::NoiseClass), "");
  EXPECT_EQ(read->barrier.minHeight, "2");
  EXPECT_EQ(read->barrier.heightStep, "0.5");

  // A member of a later version in a version 1 file is refused.
  receptor.insert("class", "2");
  root.insert("receptors", QJsonArray{receptor});
  const auto mixed = ProjectFromJson(QJsonDocument(root).toJson());
  ASSERT_FALSE(mixed.ok());
  // Array positions in messages count from 1, so the only receptor, at index 0, is named
  // receptors[1].
  EXPECT_EQ(mixed.error().what, "文件已损坏：“receptors[1].class”不是本版本项目文件的内容。");
}

// One change to one member of the project.
struct Change {
  std::string name;
  // Edits a copy of EverythingSet's project; each edit must change something, and the test asserts
  // that it does.
  std::function<void(Project&)> apply;
};

const std::vector<Change>& Changes() {
  // Built once on first use and kept, because INSTANTIATE_TEST_SUITE_P reads the list while it
  // registers the tests.
  static const std::vector<Change> changes = [] {
    std::vector<Change> all;
    // Edits go to scenario 1, the middle one of the three that EverythingSet builds.
    all.push_back({"scenario_name", [](Project& p) { p.scenarios[1].name = "x"; }});
    for (const Field field : kScenarioFields) {
      // One change per scenario field, named after the field's quantity; appending x makes the
      // text differ whatever it held before.
      all.push_back({std::string(kFieldFacts[field].quantity),
                     [field](Project& p) { p.scenarios[1].fields[field] += "x"; }});
    }
    for (const Selector selector : kScenarioSelectors) {
      all.push_back({std::string(kSelectorFacts[selector].column), [selector](Project& p) {
                       int& index = p.scenarios[1].selected[selector];
                       // Steps to the next item and wraps at the end, so with four items index 3
                       // goes to 0.
                       index = (index + 1) % ItemCount(selector);
                     }});
    }
    all.push_back({"scenario_added", [](Project& p) { p.scenarios.push_back(StartScenario("y")); }});
    // Swapping the first and third scenarios tests that scenario order is saved; the two differ
    // because all their texts are distinct.
    all.push_back({"scenario_order", [](Project& p) { std::swap(p.scenarios[0], p.scenarios[2]); }});
    all.push_back({"road_near_lane", [](Project& p) { p.road.nearLane += "x"; }});
    all.push_back({"road_far_lane", [](Project& p) { p.road.farLane += "x"; }});
    all.push_back({"road_road_height", [](Project& p) { p.road.roadHeight += "x"; }});
    all.push_back({"road_source_height", [](Project& p) { p.road.sourceHeight += "x"; }});
    all.push_back({"road_road_length", [](Project& p) { p.road.roadLength += "x"; }});
    // One change per receptor column, by index into cells, on the second of the two receptors.
    for (std::size_t c = 0; c < kReceptorColumnCount; ++c) {
      all.push_back({"receptor_" + std::string(kReceptorColumnNames[c]),
                     [c](Project& p) { p.receptors[1].cells[c] += "x"; }});
    }
    // Removes the second receptor, so the receptor count itself must be saved.
    all.push_back({"receptor_removed", [](Project& p) { p.receptors.pop_back(); }});
    all.push_back({"barrier_distance", [](Project& p) { p.barrier.distance += "x"; }});
    all.push_back({"barrier_max_height", [](Project& p) { p.barrier.maxHeight += "x"; }});
    all.push_back({"barrier_wavelength", [](Project& p) { p.barrier.wavelength += "x"; }});
    all.push_back({"barrier_min_height", [](Project& p) { p.barrier.minHeight += "x"; }});
    all.push_back({"barrier_height_step", [](Project& p) { p.barrier.heightStep += "x"; }});
    // limits[2] is the last of EverythingSet's three limits.
    all.push_back({"limit_day", [](Project& p) { p.assessment.limits[2].day += "x"; }});
    all.push_back({"limit_night", [](Project& p) { p.assessment.limits[2].night += "x"; }});
    all.push_back({"limit_removed", [](Project& p) { p.assessment.limits.pop_back(); }});
    all.push_back({"background_day", [](Project& p) { p.assessment.background.day += "x"; }});
    all.push_back({"background_night", [](Project& p) { p.assessment.background.night += "x"; }});
    all.push_back({"distances", [](Project& p) { p.assessment.distances += "x"; }});
    all.push_back({"height", [](Project& p) { p.assessment.height += "x"; }});
    // EverythingSet sets this to true, so false is a change.
    all.push_back({"height_at_source", [](Project& p) { p.assessment.heightAtSource = false; }});
    all.push_back({"position", [](Project& p) { p.assessment.position += "x"; }});
    all.push_back({"max_distance", [](Project& p) { p.assessment.maxDistance += "x"; }});
    // EverythingSet's map is a plan, so Section differs.
    all.push_back({"map_kind", [](Project& p) { p.map.kind = MapKind::Section; }});
    // EverythingSet's map shows scenario 2, so 0 differs.
    all.push_back({"map_scenario", [](Project& p) { p.map.scenario = 0; }});
    all.push_back({"extent", [](Project& p) { p.map.extent += "x"; }});
    all.push_back({"top", [](Project& p) { p.map.top += "x"; }});
    all.push_back({"section_step", [](Project& p) { p.map.sectionStep += "x"; }});
    all.push_back({"margin", [](Project& p) { p.map.margin += "x"; }});
    all.push_back({"plan_height", [](Project& p) { p.map.planHeight += "x"; }});
    all.push_back({"plan_step", [](Project& p) { p.map.planStep += "x"; }});
    all.push_back({"map_barrier_height", [](Project& p) { p.map.barrierHeight += "x"; }});
    return all;
  }();
  return changes;
}

class ProjectChangeTest : public ::testing::TestWithParam<Change> {};

// Nothing is lost: a member the file did not hold would come back as it
// was before the change.
TEST_P(ProjectChangeTest, TheChangeIsSavedAndComesBack) {
  const Project before = EverythingSet();
  Project after = before;
  GetParam().apply(after);
  // Guards the list itself: an edit that leaves the project equal would make the byte check below
  // meaningless.
  ASSERT_NE(after, before) << "the change changed nothing";
  // Different bytes prove that the member is written.
  EXPECT_NE(ProjectToJson(after), ProjectToJson(before));
  // Equality after reading proves the member is read back into the same member and not into
  // another.
  EXPECT_EQ(RoundTrip(after), after);
}

// One test per entry of Changes(), named by the generator from param_name.h.
INSTANTIATE_TEST_SUITE_P(EveryMember, ProjectChangeTest, ::testing::ValuesIn(Changes()),
                         testing::ParamName());

// The bytes of a valid file with `edit` applied to its JSON object.
QByteArray Edited(const std::function<void(QJsonObject&)>& edit) {
  // Starts from a valid file, so each refusal comes from the one edit alone.
  QJsonObject root = QJsonDocument::fromJson(ProjectToJson(EverythingSet())).object();
  edit(root);
  // Serialises the edited object again to give the bytes to read.
  return QJsonDocument(root).toJson();
}

// Replaces member `key` of the object `parent` of `root`.
void EditMember(QJsonObject& root, const QString& parent, const QString& key,
                const QJsonValue& value) {
  // value() hands back a copy, so the edited copy must be inserted back into root.
  QJsonObject object = root.value(parent).toObject();
  // Passing QJsonValue::Undefined removes the member instead of setting it.
  if (value.isUndefined()) {
    object.remove(key);
  } else {
    object.insert(key, value);
  }
  root.insert(parent, object);
}

struct Refusal {
  const char* name;
  // The whole input as it is read, which need not be JSON at all.
  QByteArray bytes;
  std::string reason;  // what the refusal must say
};

// Each entry pairs bytes with a part of the message they must produce. Positions count from 1, and
// ranges follow the file: map.scenario 3 among three scenarios is refused with 0 to 2.
std::vector<Refusal> Refusals() {
  // Cut from a valid file: at half its size for a truncated document, and four bytes into the
  // format name for a text cut off before its closing quote.
  const QByteArray valid = ProjectToJson(EverythingSet());
  return {
      {"empty", "", "文件是空的，不是项目文件。"},
      {"blank", " \n\t ", "文件是空的，不是项目文件。"},
      {"truncated", valid.left(valid.size() / 2), "文件已损坏：第 "},
      {"not_json", "name,distance\n王家村,28\n", "不是有效的 JSON"},
      {"truncated_text", valid.left(valid.indexOf("talbrix-assess") + 4), "内容不完整（文件可能被截断）"},
      {"bad_utf8", QByteArray("{\"format\": \"talbrix-\xff\"}"), "含有无效的 UTF-8 文字"},
      {"deep_nesting", QByteArray(2000, '[') + QByteArray(2000, ']'), "嵌套层次过深"},
      {"an_array", "[1, 2]", "文件不是 Talbrix 评价工作台的项目文件。"},
      {"no_format", Edited([](QJsonObject& r) { r.remove(QStringLiteral("format")); }),
       "文件不是 Talbrix 评价工作台的项目文件。"},
      {"other_format",
       Edited([](QJsonObject& r) { r.insert(QStringLiteral("format"), QStringLiteral("other")); }),
       "文件不是 Talbrix 评价工作台的项目文件。"},
      {"newer", Edited([](QJsonObject& r) { r.insert(QStringLiteral("version"), 3); }),
       "此文件由较新版本的 Talbrix 评价工作台保存（文件版本 3，本程序只能打开版本 2 及以前的文件）。"},
      {"version_as_text",
       Edited([](QJsonObject& r) { r.insert(QStringLiteral("version"), QStringLiteral("1")); }),
       "文件已损坏：版本号“version”应为正整数。"},
      {"version_zero", Edited([](QJsonObject& r) { r.insert(QStringLiteral("version"), 0); }),
       "文件已损坏：版本号“version”应为正整数。"},
      {"version_fraction", Edited([](QJsonObject& r) { r.insert(QStringLiteral("version"), 1.5); }),
       "文件已损坏：版本号“version”应为正整数。"},
      {"missing_road", Edited([](QJsonObject& r) { r.remove(QStringLiteral("road")); }),
       "文件已损坏：“road”缺失。"},
      {"missing_member",
       Edited([](QJsonObject& r) {
         // The road object stays, without its far lane.
         EditMember(r, QStringLiteral("road"), QStringLiteral("far_lane"), QJsonValue::Undefined);
       }),
       "文件已损坏：“road.far_lane”缺失。"},
      {"number_for_text",
       Edited([](QJsonObject& r) {
         // A number where a text is expected is refused, not converted.
         EditMember(r, QStringLiteral("barrier"), QStringLiteral("distance"), 12);
       }),
       "文件已损坏：“barrier.distance”应为文本。"},
      {"unknown_member",
       Edited([](QJsonObject& r) {
         // A member that the current version does not have is refused, as at the top level.
         EditMember(r, QStringLiteral("map"), QStringLiteral("colour"), QStringLiteral("red"));
       }),
       "文件已损坏：“map.colour”不是本版本项目文件的内容。"},
      {"unknown_top_member",
       Edited([](QJsonObject& r) { r.insert(QStringLiteral("notes"), QStringLiteral("x")); }),
       "文件已损坏：“notes”不是本版本项目文件的内容。"},
      {"selector_out_of_range",
       Edited([](QJsonObject& r) {
         // Surface 4 in the second scenario, at index 1, is reported as scenarios[2] with the
         // range 0 to 3.
         QJsonArray scenarios = r.value(QStringLiteral("scenarios")).toArray();
         QJsonObject second = scenarios[1].toObject();
         second.insert(QStringLiteral("surface"), 4);
         scenarios[1] = second;
         r.insert(QStringLiteral("scenarios"), scenarios);
       }),
       "文件已损坏：“scenarios[2].surface”应为 0 至 3 的整数。"},
      {"scenario_not_an_object",
       Edited([](QJsonObject& r) {
         QJsonArray scenarios = r.value(QStringLiteral("scenarios")).toArray();
         // Replacing the third scenario with a string is reported at scenarios[3].
         scenarios[2] = QStringLiteral("近期");
         r.insert(QStringLiteral("scenarios"), scenarios);
       }),
       "文件已损坏：“scenarios[3]”应为对象。"},
      {"map_scenario_beyond_the_scenarios",
       Edited([](QJsonObject& r) { EditMember(r, QStringLiteral("map"), QStringLiteral("scenario"), 3); }),
       "文件已损坏：“map.scenario”应为 0 至 2 的整数。"},
      {"map_kind",
       Edited([](QJsonObject& r) {
         // Only the two kind names are accepted.
         EditMember(r, QStringLiteral("map"), QStringLiteral("kind"), QStringLiteral("3d"));
       }),
       "文件已损坏：“map.kind”应为 section 或 plan。"},
      {"too_many_scenarios",
       Edited([](QJsonObject& r) {
         // Copies of the first scenario are appended until there are 1001, one over the limit of
         // 1000.
         QJsonArray scenarios = r.value(QStringLiteral("scenarios")).toArray();
         while (scenarios.size() <= 1000) scenarios.append(scenarios[0]);
         r.insert(QStringLiteral("scenarios"), scenarios);
       }),
       "项目超出本程序的限度：文件中有 1001 个方案，一个项目至多 1000 个。"},
      {"too_many_receptors",
       Edited([](QJsonObject& r) {
         // In the same way the receptors grow to 10001, one over 10000.
         QJsonArray receptors = r.value(QStringLiteral("receptors")).toArray();
         while (receptors.size() <= 10000) receptors.append(receptors[0]);
         r.insert(QStringLiteral("receptors"), receptors);
       }),
       "项目超出本程序的限度：文件中有 10001 个敏感目标，一个项目至多 10000 个。"},
      {"too_many_limits",
       Edited([](QJsonObject& r) {
         // i runs from 0 to 100 inclusive, which gives 101 limits, one over 100.
         QJsonArray limits;
         for (int i = 0; i <= 100; ++i) {
           limits.append(QJsonObject{{QStringLiteral("day"), QStringLiteral("70")},
                                     {QStringLiteral("night"), QStringLiteral("55")}});
         }
         EditMember(r, QStringLiteral("assessment"), QStringLiteral("limits"), limits);
       }),
       "项目超出本程序的限度：文件中有 101 个限值，一个项目至多 100 个。"},
      {"a_name_of_a_megabyte",
       Edited([](QJsonObject& r) {
         QJsonArray receptors = r.value(QStringLiteral("receptors")).toArray();
         QJsonObject second = receptors[1].toObject();
         // 1 << 20 is 1048576 characters in the second receptor's name, against at most 1000.
         second.insert(QStringLiteral("name"), QString(1 << 20, QChar(u'长')));
         receptors[1] = second;
         r.insert(QStringLiteral("receptors"), receptors);
       }),
       "项目超出本程序的限度：“receptors[2].name”有 1048576 个字符，每段文字至多 1000 个字符。"},
      {"limits_not_an_array",
       Edited([](QJsonObject& r) {
         // A text in place of the limits array.
         EditMember(r, QStringLiteral("assessment"), QStringLiteral("limits"), QStringLiteral("70/55"));
       }),
       "文件已损坏：“assessment.limits”应为数组。"},
  };
}

class ProjectRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(ProjectRefusalTest, IsRefusedWithItsReason) {
  // The bytes are read directly, with no file on disk.
  const auto read = ProjectFromJson(GetParam().bytes);
  ASSERT_FALSE(read.ok());
  // A containment check, so a reason can be a fixed piece of a longer message whose rest is left
  // open, as in the truncated file's case.
  EXPECT_NE(read.error().what.find(GetParam().reason), std::string::npos)
      << "said: " << read.error().what;
}

INSTANTIATE_TEST_SUITE_P(Files, ProjectRefusalTest, ::testing::ValuesIn(Refusals()),
                         testing::ParamName());

// Reading is not writing: a project that may not be read, or is not there,
// says so rather than blaming write permission or a folder.
TEST(ProjectFileTest, AFileThatCannotBeReadSaysWhy) {
  // The temporary directory and the files in it are removed when dir goes out of scope.
  QTemporaryDir dir;
  const QString locked = dir.filePath(QStringLiteral("locked.tbxa"));
  {
    // The file is closed at the end of this block, before its permissions are cleared.
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ProjectToJson(NewProject()));
  }
  // An empty permission set leaves no one, the owner included, able to read the file.
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  // Root reads any file: the check runs as nobody for its file access.
  const bool root = ::geteuid() == 0;
  if (root) ::setfsuid(65534);
  const auto unreadable = LoadProject(locked);
  // fsuid is restored before any assertion, because a failed ASSERT returns at once and would
  // leave the process accessing files as that user.
  if (root) ::setfsuid(0);
  ASSERT_FALSE(unreadable.ok());
  EXPECT_NE(unreadable.error().what.find("没有读取权限"), std::string::npos)
      << unreadable.error().what;
  // The reason must not mention writing.
  EXPECT_EQ(unreadable.error().what.find("写入"), std::string::npos) << unreadable.error().what;

  // This file is never created in the temporary directory, so the load meets a missing file.
  const auto missing = LoadProject(dir.filePath(QStringLiteral("missing.tbxa")));
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().what.find("文件不存在"), std::string::npos) << missing.error().what;
}

}  // namespace
}  // namespace talbrix::workbench
