/*
 * Saves a Project as indented JSON and reads it back strictly. Writing builds one object per part
 * under a format tag and the current version. Reading first refuses files that are empty, too
 * large, malformed, foreign or newer, and projects beyond the program's counts or text lengths. It
 * then walks the tree with ObjectReader, and all readers share one optional that keeps only the
 * first fault; any fault refuses the whole file. Version-1 files are accepted: missing members are
 * filled from library defaults or derived, and half-filled receptor pairs are completed after
 * reading.
 */
#include "talbrix/workbench/project_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QString>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/numeric.h"

namespace talbrix::workbench {
namespace {

QString Key(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Road members are keyed by the site quantities' column names, so file keys and table columns
// share one spelling.
QString RoadKey(assessment::SiteQuantity quantity) {
  return Key(assessment::kSiteQuantityFacts[static_cast<std::size_t>(quantity)].column);
}

// ---- writing

QJsonObject PairJson(const LimitInputs& pair) {
  return {{QStringLiteral("day"), Text(pair.day)}, {QStringLiteral("night"), Text(pair.night)}};
}

QJsonObject ScenarioJson(const ScenarioInputs& scenario) {
  QJsonObject object{{QStringLiteral("name"), Text(scenario.name)}};
  // Only scenario fields are written, keyed by their quantity names; each selector stores its
  // chosen index as a number.
  for (const Field field : kScenarioFields) {
    object.insert(Key(kFieldFacts[field].quantity), Text(scenario.fields[field]));
  }
  for (const Selector selector : kScenarioSelectors) {
    object.insert(Key(kSelectorFacts[selector].column), scenario.selected[selector]);
  }
  return object;
}

QJsonObject RoadJson(const RoadInputs& road) {
  using assessment::SiteQuantity;
  return {{RoadKey(SiteQuantity::NearLane), Text(road.nearLane)},
          {RoadKey(SiteQuantity::FarLane), Text(road.farLane)},
          {RoadKey(SiteQuantity::RoadHeight), Text(road.roadHeight)},
          {RoadKey(SiteQuantity::SourceHeight), Text(road.sourceHeight)},
          {RoadKey(SiteQuantity::RoadLength), Text(road.roadLength)}};
}

QJsonObject ReceptorJson(const ReceptorInputs& receptor) {  // every column
  QJsonObject object;
  for (std::size_t c = 0; c < kReceptorColumnCount; ++c) {
    object.insert(Key(kReceptorColumnNames[c]), Text(receptor.cells[c]));
  }
  return object;
}

QJsonObject AssessmentJson(const CriteriaInputs& a) {
  QJsonArray limits;
  for (const LimitInputs& pair : a.limits) limits.append(PairJson(pair));
  return {{QStringLiteral("limits"), limits},
          {QStringLiteral("background"), PairJson(a.background)},
          {QStringLiteral("distances"), Text(a.distances)},
          {QStringLiteral("height"), Text(a.height)},
          {QStringLiteral("height_at_source"), a.heightAtSource},
          {QStringLiteral("position"), Text(a.position)},
          {QStringLiteral("max_distance"), Text(a.maxDistance)}};
}

QJsonObject MapJson(const MapInputs& map) {
  // The kind is written as plan or section, the only two texts ReadMap accepts.
  return {{QStringLiteral("kind"),
           map.kind == MapKind::Plan ? QStringLiteral("plan") : QStringLiteral("section")},
          {QStringLiteral("scenario"), static_cast<qint64>(map.scenario)},
          {QStringLiteral("extent"), Text(map.extent)},
          {QStringLiteral("top"), Text(map.top)},
          {QStringLiteral("section_step"), Text(map.sectionStep)},
          {QStringLiteral("margin"), Text(map.margin)},
          {QStringLiteral("plan_height"), Text(map.planHeight)},
          {QStringLiteral("plan_step"), Text(map.planStep)},
          {QStringLiteral("barrier_height"), Text(map.barrierHeight)}};
}

// ---- reading

// Reads the members of one object strictly and remembers the first fault:
// a missing member, one of the wrong kind, or one the object should not
// have. `path` names the object in messages, as "scenarios[2]".
class ObjectReader {
 public:
  // fault_ refers to one optional shared by every reader of a file, so the first fault anywhere is
  // kept and later ones are ignored.
  ObjectReader(QJsonObject object, QString path, std::optional<std::string>& fault)
      : object_(std::move(object)), path_(std::move(path)), fault_(fault) {}

  // On a fault TextAt returns empty text and reading goes on; ProjectFromJson then refuses the
  // file, so the partial values are never used.
  std::string TextAt(const QString& key) {
    const QJsonValue value = Take(key);
    if (!value.isString()) {
      Fail(key, "应为文本");
      return {};
    }
    return value.toString().toStdString();
  }

  bool BoolAt(const QString& key) {
    const QJsonValue value = Take(key);
    // A value that is not a bool is a fault and reads as false.
    if (!value.isBool()) Fail(key, "应为 true 或 false");
    return value.toBool();
  }

  // A whole number from `low` to `high`.
  qint64 WholeAt(const QString& key, qint64 low, qint64 high) {
    const QJsonValue value = Take(key);
    // The NaN default makes a missing or non-numeric value fail both range tests, since any
    // comparison with NaN is false. With range 0 to 2, 3 fails the upper test and 1.5 fails the
    // truncation test.
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || !(number >= static_cast<double>(low)) ||
        !(number <= static_cast<double>(high)) || std::trunc(number) != number) {
      Fail(key, "应为 " + std::to_string(low) + " 至 " + std::to_string(high) + " 的整数");
      // Returning low gives the caller an in-range value even on a fault.
      return low;
    }
    return static_cast<qint64>(number);
  }

  QJsonObject ObjectAt(const QString& key) {
    const QJsonValue value = Take(key);
    // A non-object reads as an empty object; the child reader then finds its members missing, but
    // the fault recorded here is the one kept.
    if (!value.isObject()) Fail(key, "应为对象");
    return value.toObject();
  }

  QJsonArray ArrayAt(const QString& key) {
    const QJsonValue value = Take(key);
    if (!value.isArray()) Fail(key, "应为数组");
    return value.toArray();
  }

  [[nodiscard]] QString PathOf(const QString& key) const {
    // The root reader has an empty path, so its keys stand alone; under path map the key kind
    // becomes map.kind.
    return path_.isEmpty() ? key : path_ + QLatin1Char('.') + key;
  }

  // Every member must have been read: one left over belongs to no version
  // of the file this program knows.
  void Finish() {
    // Only the first unread member is reported, since Fail keeps only one fault.
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      if (!read_.contains(it.key())) {
        Fail(it.key(), "不是本版本项目文件的内容");
        return;
      }
    }
  }

 private:
  QJsonValue Take(const QString& key) {
    // The key is marked read even when missing, so Finish does not report it a second time.
    read_.insert(key);
    QJsonValue value = object_.value(key);
    if (value.isUndefined()) Fail(key, "缺失");
    return value;
  }

  void Fail(const QString& key, const std::string& what) {
    // The message is the quoted path followed by what was wrong, and it is set only while no fault
    // is recorded.
    if (!fault_) fault_ = "“" + PathOf(key).toStdString() + "”" + what + "。";
  }

  QJsonObject object_;
  QString path_;
  std::optional<std::string>& fault_;
  QSet<QString> read_;
};

LimitInputs ReadPair(ObjectReader& parent, const QString& key,
                     std::optional<std::string>& fault) {
  ObjectReader reader(parent.ObjectAt(key), parent.PathOf(key), fault);
  LimitInputs pair{reader.TextAt(QStringLiteral("day")), reader.TextAt(QStringLiteral("night"))};
  reader.Finish();
  return pair;
}

// The readers of each object. `object` is an element of an array, or a
// member that ObjectAt took.
ScenarioInputs ReadScenario(const QJsonObject& object, const QString& path,
                            std::optional<std::string>& fault) {
  ObjectReader reader(object, path, fault);
  // StartScenario first gives every field its start text; the file then overwrites only the
  // scenario fields.
  ScenarioInputs scenario = StartScenario(reader.TextAt(QStringLiteral("name")));
  for (const Field field : kScenarioFields) {
    scenario.fields[field] = reader.TextAt(Key(kFieldFacts[field].quantity));
  }
  for (const Selector selector : kScenarioSelectors) {
    // A selector must be a whole number from 0 to its item count minus 1, so with three items the
    // range is 0 to 2.
    scenario.selected[selector] = static_cast<int>(
        reader.WholeAt(Key(kSelectorFacts[selector].column), 0, ItemCount(selector) - 1));
  }
  reader.Finish();
  return scenario;
}

RoadInputs ReadRoad(ObjectReader& parent, std::optional<std::string>& fault) {
  using assessment::SiteQuantity;
  const QString key = QStringLiteral("road");
  ObjectReader reader(parent.ObjectAt(key), parent.PathOf(key), fault);
  RoadInputs road;
  road.nearLane = reader.TextAt(RoadKey(SiteQuantity::NearLane));
  road.farLane = reader.TextAt(RoadKey(SiteQuantity::FarLane));
  road.roadHeight = reader.TextAt(RoadKey(SiteQuantity::RoadHeight));
  road.sourceHeight = reader.TextAt(RoadKey(SiteQuantity::SourceHeight));
  road.roadLength = reader.TextAt(RoadKey(SiteQuantity::RoadLength));
  reader.Finish();
  return road;
}

// Version 1 had no class column.
ReceptorInputs ReadReceptor(const QJsonObject& object, const QString& path, int version,
                            std::optional<std::string>& fault) {
  ObjectReader reader(object, path, fault);
  ReceptorInputs receptor;
  for (std::size_t c = 0; c < kReceptorColumnCount; ++c) {
    // Version-1 receptors are not asked for the class column, so that cell keeps the value
    // ReceptorInputs starts with.
    if (version < 2 && static_cast<ReceptorColumn>(c) == ReceptorColumn::NoiseClass) continue;
    receptor.cells[c] = reader.TextAt(Key(kReceptorColumnNames[c]));
  }
  reader.Finish();
  return receptor;
}

// Version 1 had no rule of the barrier to build: the library's.
BarrierDesignInputs ReadBarrier(ObjectReader& parent, int version, std::optional<std::string>& fault) {
  const QString key = QStringLiteral("barrier");
  ObjectReader reader(parent.ObjectAt(key), parent.PathOf(key), fault);
  BarrierDesignInputs barrier;
  barrier.distance = reader.TextAt(QStringLiteral("distance"));
  barrier.maxHeight = reader.TextAt(QStringLiteral("max_height"));
  barrier.wavelength = reader.TextAt(QStringLiteral("wavelength"));
  // Version-1 files take the same library defaults that NewProject uses.
  if (version >= 2) {
    barrier.minHeight = reader.TextAt(QStringLiteral("min_height"));
    barrier.heightStep = reader.TextAt(QStringLiteral("height_step"));
  } else {
    barrier.minHeight = FormatDouble(assessment::kDefaultMinBarrierHeight);
    barrier.heightStep = FormatDouble(assessment::kDefaultBarrierHeightStep);
  }
  reader.Finish();
  return barrier;
}

// Each element of the array `key` of `parent`, which must be an object, read
// by `read`.
template <typename Read>
auto ReadEach(ObjectReader& parent, const QString& key, std::optional<std::string>& fault,
              Read read) {
  // The element type is whatever read returns, so this one template reads scenarios, receptors and
  // limit pairs.
  std::vector<decltype(read(QJsonObject{}, QString{}, fault))> items;
  const QJsonArray array = parent.ArrayAt(key);
  for (qsizetype i = 0; i < array.size(); ++i) {
    // Element paths count from 1, so the second scenario is scenarios[2].
    const QString path = parent.PathOf(key) + QStringLiteral("[%1]").arg(i + 1);
    // An element that is not an object records the fault and ends the loop; the items read so far
    // come back but are dropped when the file is refused.
    if (!array[i].isObject()) {
      if (!fault) fault = "“" + path.toStdString() + "”应为对象。";
      break;
    }
    items.push_back(read(array[i].toObject(), path, fault));
  }
  return items;
}

// Version 1 had no named choice of the source's height: an empty height was it.
CriteriaInputs ReadAssessment(ObjectReader& parent, int version,
                                std::optional<std::string>& fault) {
  const QString key = QStringLiteral("assessment");
  ObjectReader reader(parent.ObjectAt(key), parent.PathOf(key), fault);
  CriteriaInputs a;
  a.limits = ReadEach(reader, QStringLiteral("limits"), fault,
                      [](const QJsonObject& object, const QString& path,
                         std::optional<std::string>& f) {
                        ObjectReader pair(object, path, f);
                        LimitInputs limits{pair.TextAt(QStringLiteral("day")),
                                           pair.TextAt(QStringLiteral("night"))};
                        pair.Finish();
                        return limits;
                      });
  a.background = ReadPair(reader, QStringLiteral("background"), fault);
  a.distances = reader.TextAt(QStringLiteral("distances"));
  a.height = reader.TextAt(QStringLiteral("height"));
  a.heightAtSource =
      version >= 2 ? reader.BoolAt(QStringLiteral("height_at_source")) : a.height.empty();
  a.position = reader.TextAt(QStringLiteral("position"));
  a.maxDistance = reader.TextAt(QStringLiteral("max_distance"));
  reader.Finish();
  return a;
}

MapInputs ReadMap(ObjectReader& parent, std::size_t scenarioCount,
                  std::optional<std::string>& fault) {
  const QString key = QStringLiteral("map");
  ObjectReader reader(parent.ObjectAt(key), parent.PathOf(key), fault);
  MapInputs map;
  const std::string kind = reader.TextAt(QStringLiteral("kind"));
  if (kind == "plan") {
    map.kind = MapKind::Plan;
  } else if (kind != "section" && !fault) {
    fault = "“map.kind”应为 section 或 plan。";
  }
  // With no scenarios the map's scenario is 0, the one the first will be.
  const qint64 lastScenario = scenarioCount == 0 ? 0 : static_cast<qint64>(scenarioCount) - 1;
  // A map whose scenario index points past the file's last scenario is refused by this range
  // check.
  map.scenario = static_cast<std::size_t>(reader.WholeAt(QStringLiteral("scenario"), 0, lastScenario));
  map.extent = reader.TextAt(QStringLiteral("extent"));
  map.top = reader.TextAt(QStringLiteral("top"));
  map.sectionStep = reader.TextAt(QStringLiteral("section_step"));
  map.margin = reader.TextAt(QStringLiteral("margin"));
  map.planHeight = reader.TextAt(QStringLiteral("plan_height"));
  map.planStep = reader.TextAt(QStringLiteral("plan_step"));
  map.barrierHeight = reader.TextAt(QStringLiteral("barrier_height"));
  reader.Finish();
  return map;
}

std::string SyntaxProblem(const QJsonParseError& error) {
  // Errors not listed here get the generic invalid-JSON text.
  switch (error.error) {
    case QJsonParseError::IllegalUTF8String:
      return "含有无效的 UTF-8 文字";
    case QJsonParseError::UnterminatedString:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedObject:
      return "内容不完整（文件可能被截断）";
    case QJsonParseError::DeepNesting:
      return "嵌套层次过深";
    case QJsonParseError::DocumentTooLarge:
      return "内容过大";
    default:
      return "不是有效的 JSON";
  }
}

// Wraps a message in an Error, leaving its other members empty or zero.
Error Refusal(std::string what) { return Error{{}, 0, 0, {}, std::move(what)}; }

// The first text under `value` (at `path`) longer than a project's texts
// may be, as "“PATH”有 N 个字符", or nothing.
std::optional<std::string> TooLongText(const QJsonValue& value, const QString& path) {
  if (value.isString()) {
    const std::size_t characters =
        assessment::CharacterCount(value.toString().toStdString());
    if (characters <= assessment::kMaxNameCharacters) return std::nullopt;
    return "“" + path.toStdString() + "”有 " + std::to_string(characters) + " 个字符";
  }
  if (value.isArray()) {
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
      // The search is depth-first in array and object order, and the first overlong text ends it,
      // with a path such as scenarios[2].name.
      if (auto found = TooLongText(array[i], path + QStringLiteral("[%1]").arg(i + 1))) {
        return found;
      }
    }
  }
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      // Members of the root have no leading dot.
      const QString member = path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key();
      if (auto found = TooLongText(it.value(), member)) return found;
    }
  }
  return std::nullopt;
}

// Why the project in `root` is more than this program takes, or nothing.
std::optional<std::string> BeyondLimits(const QJsonObject& root) {
  // toArray makes a missing or non-array member count as 0 here; ObjectReader checks the types
  // later.
  const auto count = [&root](const QString& key) {
    return static_cast<std::size_t>(root.value(key).toArray().size());
  };
  const std::size_t limits =
      static_cast<std::size_t>(root.value(QStringLiteral("assessment"))
                                   .toObject()
                                   .value(QStringLiteral("limits"))
                                   .toArray()
                                   .size());
  const auto over = [](std::size_t n, const char* what, std::size_t most) {
    return "文件中有 " + std::to_string(n) + " 个" + what + "，一个项目至多 " +
           std::to_string(most) + " 个";
  };
  // Checks run in order: scenarios, receptors, limits, then text lengths; the first one exceeded
  // gives the message.
  if (const std::size_t n = count(QStringLiteral("scenarios")); n > assessment::kMaxScenarios) {
    return over(n, "方案", assessment::kMaxScenarios);
  }
  if (const std::size_t n = count(QStringLiteral("receptors")); n > kMaxProjectReceptors) {
    return over(n, "敏感目标", kMaxProjectReceptors);
  }
  if (limits > kMaxProjectLimits) return over(limits, "限值", kMaxProjectLimits);
  if (auto text = TooLongText(root, {})) {
    return *text + "，每段文字至多 " + std::to_string(assessment::kMaxNameCharacters) + " 个字符";
  }
  return std::nullopt;
}

// A version 1 receptor's empty level beside a filled one of the same pair
// took the project's value for that period; it is typed in, so that the
// pair reads as it did.
void TypeInHalfPairs(Project& project) {
  // With no limits in the project, an empty pair stands in, so the empty half is filled with empty
  // text and stays as it was.
  const LimitInputs noLimits;
  const LimitInputs& limits =
      project.assessment.limits.empty() ? noLimits : project.assessment.limits.front();
  const LimitInputs& background = project.assessment.background;
  for (ReceptorInputs& receptor : project.receptors) {
    for (const auto& [day, night, defaults] :
         {std::tuple{ReceptorColumn::LimitDay, ReceptorColumn::LimitNight, &limits},
          std::tuple{ReceptorColumn::BackgroundDay, ReceptorColumn::BackgroundNight,
                     &background}}) {
      std::string& dayText = receptor.Cell(day);
      std::string& nightText = receptor.Cell(night);
      // Only a pair with exactly one empty half changes: with day 60 and night empty, night takes
      // the defaults' night text.
      if (dayText.empty() == nightText.empty()) continue;
      (dayText.empty() ? dayText : nightText) = dayText.empty() ? defaults->day : defaults->night;
    }
  }
}

}  // namespace

QByteArray ProjectToJson(const Project& project) {
  QJsonArray scenarios;
  for (const ScenarioInputs& scenario : project.scenarios) scenarios.append(ScenarioJson(scenario));
  QJsonArray receptors;
  for (const ReceptorInputs& receptor : project.receptors) receptors.append(ReceptorJson(receptor));
  const QJsonObject root{
      {QStringLiteral("format"), Key(kProjectFormat)},
      {QStringLiteral("version"), kProjectVersion},
      {QStringLiteral("scenarios"), scenarios},
      {QStringLiteral("road"), RoadJson(project.road)},
      {QStringLiteral("receptors"), receptors},
      {QStringLiteral("barrier"),
       QJsonObject{{QStringLiteral("distance"), Text(project.barrier.distance)},
                   {QStringLiteral("max_height"), Text(project.barrier.maxHeight)},
                   {QStringLiteral("wavelength"), Text(project.barrier.wavelength)},
                   {QStringLiteral("min_height"), Text(project.barrier.minHeight)},
                   {QStringLiteral("height_step"), Text(project.barrier.heightStep)}}},
      {QStringLiteral("assessment"), AssessmentJson(project.assessment)},
      {QStringLiteral("map"), MapJson(project.map)},
  };
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Result<Project> ProjectFromJson(const QByteArray& bytes) {
  // A file of nothing but whitespace counts as empty.
  if (bytes.trimmed().isEmpty()) return Refusal("文件是空的，不是项目文件。");
  // The size is checked before parsing, so a huge file is never parsed.
  if (bytes.size() > kMaxProjectBytes) return Refusal("文件过大，不是本程序保存的项目文件。");
  QJsonParseError parse{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError) {
    // parse.offset is the byte position where parsing stopped.
    return Refusal("文件已损坏：第 " + std::to_string(parse.offset) + " 字节附近" +
                   SyntaxProblem(parse) + "。");
  }
  if (!document.isObject()) return Refusal("文件不是 Talbrix 评价工作台的项目文件。");
  const QJsonObject root = document.object();
  // A missing or non-text format reads as empty text and is refused like a wrong one.
  if (root.value(QStringLiteral("format")).toString() != Key(kProjectFormat)) {
    return Refusal("文件不是 Talbrix 评价工作台的项目文件。");
  }
  const QJsonValue version = root.value(QStringLiteral("version"));
  const double number = version.toDouble(std::nan(""));
  // The version must be a number of at least 1 with no fraction; the NaN default makes a missing
  // version fail.
  if (!version.isDouble() || !(number >= 1) || std::trunc(number) != number) {
    return Refusal("文件已损坏：版本号“version”应为正整数。");
  }
  if (number > kProjectVersion) {
    return Refusal("此文件由较新版本的 Talbrix 评价工作台保存（文件版本 " +
                   std::to_string(static_cast<long long>(std::min(number, 1e15))) +
                   "，本程序只能打开版本 " + std::to_string(kProjectVersion) +
                   " 及以前的文件）。请升级本程序后再打开。");
  }

  // Limits are checked before the strict read, so an oversized project is refused before its
  // members are read.
  if (const auto beyond = BeyondLimits(root)) {
    return Refusal("项目超出本程序的限度：" + *beyond + "。");
  }

  std::optional<std::string> fault;
  ObjectReader reader(root, {}, fault);
  // format and version were checked above; reading them again marks them as read for Finish.
  reader.TextAt(QStringLiteral("format"));
  const int fileVersion =
      static_cast<int>(reader.WholeAt(QStringLiteral("version"), 1, kProjectVersion));
  Project project;
  project.scenarios = ReadEach(reader, QStringLiteral("scenarios"), fault, ReadScenario);
  project.road = ReadRoad(reader, fault);
  project.receptors = ReadEach(
      reader, QStringLiteral("receptors"), fault,
      [fileVersion](const QJsonObject& object, const QString& path, std::optional<std::string>& f) {
        return ReadReceptor(object, path, fileVersion, f);
      });
  project.barrier = ReadBarrier(reader, fileVersion, fault);
  project.assessment = ReadAssessment(reader, fileVersion, fault);
  // The map comes after the scenarios because the range of its scenario index depends on their
  // count.
  project.map = ReadMap(reader, project.scenarios.size(), fault);
  // The root's Finish catches any top-level member this version does not know.
  reader.Finish();
  if (fault) return Refusal("文件已损坏：" + *fault);
  // Half pairs are filled only after a fault-free read, and only for files older than version 2.
  if (fileVersion < 2) TypeInHalfPairs(project);
  return project;
}

}  // namespace talbrix::workbench
