/*
 * Saves a project as indented JSON text and reads such text back into a Project. Writing builds a
 * Json tree with ProjectJson and its helpers and prints it with AppendValue. Reading runs in
 * steps, any of which can refuse with a message: blank or oversized bytes, then a SAX parse
 * through DocumentBuilder that caps nesting, then the format and version, then counts and text
 * lengths, and last a strict walk in ReadProject. In that walk nested ObjectReaders share one
 * optional fault and keep only the first, and version 1 files are upgraded only after the walk
 * succeeds.
 */
#include "talbrix/project/project_file.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/numeric.h"

namespace talbrix::workbench {
namespace {

// Objects keep their members in the order of their names, as the file
// writes them.
using Json = nlohmann::json;

// The file key of a road member is the column name of its site quantity, so changing that name in
// kSiteQuantityFacts changes the key that saved files must hold.
std::string RoadKey(assessment::SiteQuantity quantity) {
  return std::string(assessment::kSiteQuantityFacts[static_cast<std::size_t>(quantity)].column);
}

// ---- writing

Json PairJson(const LimitInputs& pair) { return {{"day", pair.day}, {"night", pair.night}}; }

// One member per scenario field, keyed by its quantity name, and one per scenario selector, keyed
// by its column, holding the chosen item's index. ReadScenario reads the same lists, so the two
// stay in step.
Json ScenarioJson(const ScenarioInputs& scenario) {
  Json object = {{"name", scenario.name}};
  for (const Field field : kScenarioFields) {
    object[std::string(kFieldFacts[field].quantity)] = scenario.fields[field];
  }
  for (const Selector selector : kScenarioSelectors) {
    object[std::string(kSelectorFacts[selector].column)] = scenario.selected[selector];
  }
  return object;
}

// The same five keys that ReadRoad takes; a key added here must be read there, or Finish would
// refuse the file as unknown.
Json RoadJson(const RoadInputs& road) {
  using assessment::SiteQuantity;
  return {{RoadKey(SiteQuantity::NearLane), road.nearLane},
          {RoadKey(SiteQuantity::FarLane), road.farLane},
          {RoadKey(SiteQuantity::RoadHeight), road.roadHeight},
          {RoadKey(SiteQuantity::SourceHeight), road.sourceHeight},
          {RoadKey(SiteQuantity::RoadLength), road.roadLength}};
}

// The noise class column is written too, which is why ReadReceptor expects it from version 2 on.
Json ReceptorJson(const ReceptorInputs& receptor) {  // every column
  Json object = Json::object();
  for (std::size_t c = 0; c < kReceptorColumnCount; ++c) {
    object[std::string(kReceptorColumnNames[c])] = receptor.cells[c];
  }
  return object;
}

// The height choice is written as a boolean, which only version 2 and later files carry.
Json AssessmentJson(const CriteriaInputs& a) {
  Json limits = Json::array();
  for (const LimitInputs& pair : a.limits) limits.push_back(PairJson(pair));
  return {{"limits", limits},         {"background", PairJson(a.background)},
          {"distances", a.distances}, {"height", a.height},
          {"height_at_source", a.heightAtSource}, {"position", a.position},
          {"max_distance", a.maxDistance}};
}

// The kind is written as text and the scenario as an unsigned index, which ReadMap accepts from 0
// to the scenario count less one.
Json MapJson(const MapInputs& map) {
  return {{"kind", map.kind == MapKind::Plan ? "plan" : "section"},
          {"scenario", static_cast<std::uint64_t>(map.scenario)},
          {"extent", map.extent},
          {"top", map.top},
          {"section_step", map.sectionStep},
          {"margin", map.margin},
          {"plan_height", map.planHeight},
          {"plan_step", map.planStep},
          {"barrier_height", map.barrierHeight}};
}

// The current kProjectVersion is always written, so a saved file takes every version 2 member. The
// member order on disk is that of the keys, not the one written here.
Json ProjectJson(const Project& project) {
  Json scenarios = Json::array();
  for (const ScenarioInputs& scenario : project.scenarios) scenarios.push_back(ScenarioJson(scenario));
  Json receptors = Json::array();
  for (const ReceptorInputs& receptor : project.receptors) receptors.push_back(ReceptorJson(receptor));
  return {{"format", kProjectFormat},
          {"version", kProjectVersion},
          {"scenarios", scenarios},
          {"road", RoadJson(project.road)},
          {"receptors", receptors},
          {"barrier",
           {{"distance", project.barrier.distance},
            {"max_height", project.barrier.maxHeight},
            {"wavelength", project.barrier.wavelength},
            {"min_height", project.barrier.minHeight},
            {"height_step", project.barrier.heightStep}}},
          {"assessment", AssessmentJson(project.assessment)},
          {"map", MapJson(project.map)}};
}

// `value` is 0 to 15, as a lowercase hex digit; 0x1F becomes '1' and 'f'.
char HexDigit(unsigned value) {
  return static_cast<char>(value < 10 ? '0' + value : 'a' + (value - 10));
}

// `text` quoted: a quote, a backslash and the control characters escaped
// (the usual ones by their letters, the others as \u00xx), everything else
// as it stands, UTF-8 included.
void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += HexDigit(byte >> 4);
          out += HexDigit(byte & 0xF);
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// `value` at nesting `level`: an object or an array opens its line and
// puts each element on one of its own, four spaces further in, even when
// it has none.
void AppendValue(std::string& out, const Json& value, std::size_t level) {
  // Elements indent one level deeper than their brackets, which sit at `level`.
  const std::string inner(4 * (level + 1), ' ');
  if (value.is_object() || value.is_array()) {
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      out += first ? "" : ",\n";
      first = false;
      out += inner;
      if (object) {
        AppendQuoted(out, it.key());
        out += ": ";
      }
      AppendValue(out, it.value(), level + 1);
    }
    // The closing bracket gets its own line only after elements. An empty array at level 1 prints
    // as "[\n    ]".
    if (!first) out += '\n';
    out += std::string(4 * level, ' ');
    out += object ? '}' : ']';
  } else if (value.is_string()) {
    AppendQuoted(out, value.get_ref<const std::string&>());
  } else {
    out += value.dump();  // true, false and whole numbers
  }
}

// ---- reading

// Reads the members of one object strictly and remembers the first fault:
// a missing member, one of the wrong kind, or one the object should not
// have. `path` names the object in messages, as "scenarios[2]".
class ObjectReader {
 public:
  // A value that is not an object is read as an empty object, so each later read reports its
  // member missing. Where ObjectAt already failed, that earlier fault is the one kept. `object` is
  // held by reference and must outlive the reader.
  ObjectReader(const Json& object, std::string path, std::optional<std::string>& fault)
      : object_(object.is_object() ? object : Empty()), path_(std::move(path)), fault_(fault) {}

  // On a fault the reader returns an empty text and goes on reading, so every key still counts as
  // read and only the first message survives.
  std::string TextAt(const std::string& key) {
    const Json& value = Take(key);
    if (!value.is_string()) {
      Fail(key, "应为文本");
      return {};
    }
    return value.get_ref<const std::string&>();
  }

  bool BoolAt(const std::string& key) {
    const Json& value = Take(key);
    if (!value.is_boolean()) {
      Fail(key, "应为 true 或 false");
      return false;
    }
    return value.get<bool>();
  }

  // A whole number from `low` to `high`.
  long long WholeAt(const std::string& key, long long low, long long high) {
    const Json& value = Take(key);
    // A value that is not a number becomes NaN, which fails both range comparisons below.
    const double number = value.is_number() ? value.get<double>() : std::nan("");
    // The negated comparisons also reject NaN. trunc rejects fractions, so with high 3, 3.0 passes
    // while 2.5 and 4 fail. On a fault `low` is returned as a value in range.
    if (!(number >= static_cast<double>(low)) || !(number <= static_cast<double>(high)) ||
        std::trunc(number) != number) {
      Fail(key, "应为 " + std::to_string(low) + " 至 " + std::to_string(high) + " 的整数");
      return low;
    }
    return static_cast<long long>(number);
  }

  // The value is returned even when it is not an object. The reader built on it then sees it as
  // empty, after this fault is recorded.
  const Json& ObjectAt(const std::string& key) {
    const Json& value = Take(key);
    if (!value.is_object()) Fail(key, "应为对象");
    return value;
  }

  // A wrong value gives a shared empty array, so callers loop over nothing.
  const Json& ArrayAt(const std::string& key) {
    const Json& value = Take(key);
    if (!value.is_array()) {
      Fail(key, "应为数组");
      return EmptyArray();
    }
    return value;
  }

  // The root reader has an empty path, so its members are named bare, as "road", and nested ones
  // as "road.x".
  [[nodiscard]] std::string PathOf(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
  }

  // Every member must have been read: one left over belongs to no version
  // of the file this program knows.
  void Finish() {
    // Only the first unread member in the object's iteration order is reported. Missing members
    // were recorded by Take and are not reported twice.
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      if (!read_.contains(it.key())) {
        Fail(it.key(), "不是本版本项目文件的内容");
        return;
      }
    }
  }

 private:
  // Function-local statics, so the references handed out stay valid for the program's life.
  static const Json& Empty() {
    static const Json empty = Json::object();
    return empty;
  }
  static const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
  }
  static const Json& Missing() {
    static const Json missing;  // null, which no member may be
    return missing;
  }

  // The key is recorded before the lookup, so a missing member is not also flagged by Finish.
  const Json& Take(const std::string& key) {
    read_.insert(key);
    const auto found = object_.find(key);
    if (found == object_.end()) {
      Fail(key, "缺失");
      return Missing();
    }
    return *found;
  }

  // `fault_` is shared by all readers of one file, so the first fault anywhere in the walk wins.
  void Fail(const std::string& key, const std::string& what) {
    if (!fault_) fault_ = "“" + PathOf(key) + "”" + what + "。";
  }

  // Held by reference: either the caller's object or the static Empty.
  const Json& object_;
  std::string path_;
  std::optional<std::string>& fault_;
  // Every key asked for, found or not, checked by Finish.
  std::set<std::string> read_;
};

LimitInputs ReadPair(const Json& object, const std::string& path,
                     std::optional<std::string>& fault) {
  ObjectReader reader(object, path, fault);
  // Braced initialization evaluates day before night, so the day's fault is the one kept when both
  // are wrong.
  LimitInputs pair{reader.TextAt("day"), reader.TextAt("night")};
  reader.Finish();
  return pair;
}

// The readers of each object. `object` is an element of an array, or a
// member that ObjectAt took.
ScenarioInputs ReadScenario(const Json& object, const std::string& path,
                            std::optional<std::string>& fault) {
  ObjectReader reader(object, path, fault);
  // StartScenario first gives every field its start text. Only scenario fields are then
  // overwritten, and the rest keep their start text.
  ScenarioInputs scenario = StartScenario(reader.TextAt("name"));
  for (const Field field : kScenarioFields) {
    scenario.fields[field] = reader.TextAt(std::string(kFieldFacts[field].quantity));
  }
  for (const Selector selector : kScenarioSelectors) {
    // An index past the selector's items is a fault, with 0 used in its place.
    scenario.selected[selector] = static_cast<int>(reader.WholeAt(
        std::string(kSelectorFacts[selector].column), 0, ItemCount(selector) - 1));
  }
  reader.Finish();
  return scenario;
}

RoadInputs ReadRoad(ObjectReader& parent, std::optional<std::string>& fault) {
  using assessment::SiteQuantity;
  // The road's reader reports its members under "road.", and a missing or wrong "road" was already
  // recorded by ObjectAt.
  ObjectReader reader(parent.ObjectAt("road"), parent.PathOf("road"), fault);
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
ReceptorInputs ReadReceptor(const Json& object, const std::string& path, int version,
                            std::optional<std::string>& fault) {
  ObjectReader reader(object, path, fault);
  ReceptorInputs receptor;
  for (std::size_t c = 0; c < kReceptorColumnCount; ++c) {
    // A version 1 file is not asked for the class column, so one that has it anyway fails in
    // Finish; the cell keeps the value ReceptorInputs starts with.
    if (version < 2 && static_cast<ReceptorColumn>(c) == ReceptorColumn::NoiseClass) continue;
    receptor.cells[c] = reader.TextAt(std::string(kReceptorColumnNames[c]));
  }
  reader.Finish();
  return receptor;
}

// Version 1 had no rule of the barrier to build: the library's.
BarrierDesignInputs ReadBarrier(ObjectReader& parent, int version,
                                std::optional<std::string>& fault) {
  ObjectReader reader(parent.ObjectAt("barrier"), parent.PathOf("barrier"), fault);
  BarrierDesignInputs barrier;
  barrier.distance = reader.TextAt("distance");
  barrier.maxHeight = reader.TextAt("max_height");
  barrier.wavelength = reader.TextAt("wavelength");
  // A version 1 file with these members fails in Finish, since they are never taken for it.
  if (version >= 2) {
    barrier.minHeight = reader.TextAt("min_height");
    barrier.heightStep = reader.TextAt("height_step");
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
auto ReadEach(ObjectReader& parent, const std::string& key, std::optional<std::string>& fault,
              Read read) {
  // The element type is whatever `read` returns, so one template serves scenarios, receptors and
  // limit pairs.
  std::vector<decltype(read(Json{}, std::string{}, fault))> items;
  const Json& array = parent.ArrayAt(key);
  for (std::size_t i = 0; i < array.size(); ++i) {
    // Indexes in paths are 1-based: the first scenario is "scenarios[1]".
    const std::string path = parent.PathOf(key) + "[" + std::to_string(i + 1) + "]";
    if (!array[i].is_object()) {
      if (!fault) fault = "“" + path + "”应为对象。";
      // Reading stops at the first element that is not an object, keeping the ones before it; the
      // fault then refuses the file anyway.
      break;
    }
    items.push_back(read(array[i], path, fault));
  }
  return items;
}

// Version 1 had no named choice of the source's height: an empty height was it.
CriteriaInputs ReadAssessment(ObjectReader& parent, int version,
                              std::optional<std::string>& fault) {
  ObjectReader reader(parent.ObjectAt("assessment"), parent.PathOf("assessment"), fault);
  CriteriaInputs a;
  a.limits = ReadEach(reader, "limits", fault, ReadPair);
  // `background` must be an object holding exactly day and night.
  a.background = ReadPair(reader.ObjectAt("background"), reader.PathOf("background"), fault);
  a.distances = reader.TextAt("distances");
  a.height = reader.TextAt("height");
  // For version 1 the choice is derived from the height text, and no member is taken for it.
  a.heightAtSource = version >= 2 ? reader.BoolAt("height_at_source") : a.height.empty();
  a.position = reader.TextAt("position");
  a.maxDistance = reader.TextAt("max_distance");
  reader.Finish();
  return a;
}

MapInputs ReadMap(ObjectReader& parent, std::size_t scenarioCount,
                  std::optional<std::string>& fault) {
  ObjectReader reader(parent.ObjectAt("map"), parent.PathOf("map"), fault);
  MapInputs map;
  // "plan" sets Plan and "section" keeps the default kind. Other text is a fault unless one was
  // already recorded, for instance when "kind" was not text.
  const std::string kind = reader.TextAt("kind");
  if (kind == "plan") {
    map.kind = MapKind::Plan;
  } else if (kind != "section" && !fault) {
    fault = "“map.kind”应为 section 或 plan。";
  }
  // With no scenarios the map's scenario is 0, the one the first will be.
  const long long lastScenario =
      scenarioCount == 0 ? 0 : static_cast<long long>(scenarioCount) - 1;
  // With three scenarios the index must be 0 to 2, and with none only 0. Scenarios are read
  // earlier in ReadProject, so their count is known here.
  map.scenario = static_cast<std::size_t>(reader.WholeAt("scenario", 0, lastScenario));
  map.extent = reader.TextAt("extent");
  map.top = reader.TextAt("top");
  map.sectionStep = reader.TextAt("section_step");
  map.margin = reader.TextAt("margin");
  map.planHeight = reader.TextAt("plan_height");
  map.planStep = reader.TextAt("plan_step");
  map.barrierHeight = reader.TextAt("barrier_height");
  reader.Finish();
  return map;
}

// An Error carrying only the message `what`, every other member zero or empty.
Error Refusal(std::string what) { return Error{{}, 0, 0, {}, std::move(what), 0}; }

// Builds the document as the library's own parser does, and stops at a
// nesting deeper than a project's, keeping where and why the bytes are not
// JSON.
class DocumentBuilder : public nlohmann::json_sax<Json> {
 public:
  // `false` turns off the DOM parser's exceptions, so a bad document shows up through parse_error
  // and return values rather than a throw.
  explicit DocumentBuilder(Json& document) : dom_(document, false) {}

  bool null() override { return dom_.null(); }
  bool boolean(bool value) override { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) override { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) override { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) override {
    return dom_.number_float(value, text);
  }
  bool string(string_t& value) override { return dom_.string(value); }
  bool binary(binary_t& value) override { return dom_.binary(value); }
  // Nesting is counted before the DOM parser sees the bracket, so an over-deep document stops
  // before that level is built. Objects and arrays count alike.
  bool start_object(std::size_t elements) override { return Enter() && dom_.start_object(elements); }
  bool key(string_t& value) override { return dom_.key(value); }
  bool end_object() override { return Leave() && dom_.end_object(); }
  bool start_array(std::size_t elements) override { return Enter() && dom_.start_array(elements); }
  bool end_array() override { return Leave() && dom_.end_array(); }
  // Records the byte position and a reason in the user's words; returning false ends the parse.
  bool parse_error(std::size_t position, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& error) override {
    position_ = position;
    problem_ = ProblemOf(error.what());
    return false;
  }

  // Why the bytes are not JSON, near which byte; empty when they are.
  [[nodiscard]] const std::string& Problem() const { return problem_; }
  [[nodiscard]] std::size_t Position() const { return position_; }

 private:
  bool Enter() {
    // The depth limit is kMaxProjectNesting open objects and arrays together.
    if (++depth_ <= kMaxProjectNesting) return true;
    problem_ = "嵌套层次过深";
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  // The parser's reason in the user's words.
  static std::string ProblemOf(std::string_view reason) {
    // Matches words in the library's own message text. Anything not recognized is reported as
    // invalid JSON.
    if (reason.find("UTF-8") != std::string_view::npos) return "含有无效的 UTF-8 文字";
    if (reason.find("end of input") != std::string_view::npos ||
        reason.find("missing closing quote") != std::string_view::npos) {
      return "内容不完整（文件可能被截断）";
    }
    return "不是有效的 JSON";
  }

  // The library's DOM builder, which fills the Json passed to the constructor.
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::size_t depth_ = 0;
  std::size_t position_ = 0;
  std::string problem_;
};

// True for empty bytes too, and only ASCII whitespace counts.
bool IsBlank(std::string_view bytes) {
  return bytes.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// The first text under `value` (at `path`) longer than a project's texts
// may be, as "“PATH”有 N 个字符", or nothing.
std::optional<std::string> TooLongText(const Json& value, const std::string& path) {
  // Length is measured by CharacterCount, not in bytes. Member names are not checked, only values.
  if (value.is_string()) {
    const std::size_t characters = assessment::CharacterCount(value.get_ref<const std::string&>());
    if (characters <= assessment::kMaxNameCharacters) return std::nullopt;
    return "“" + path + "”有 " + std::to_string(characters) + " 个字符";
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      // Depth first, so the message names the first long text met, with 1-based array indexes.
      if (auto found = TooLongText(value[i], path + "[" + std::to_string(i + 1) + "]")) {
        return found;
      }
    }
  }
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string member = path.empty() ? it.key() : path + "." + it.key();
      if (auto found = TooLongText(it.value(), member)) return found;
    }
  }
  return std::nullopt;
}

// How many elements the array `key` of `object` has; 0 when it is none.
std::size_t ArraySize(const Json& object, const char* key) {
  // A missing member or one of another kind counts as 0 here; the strict read reports it later.
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? found->size() : 0;
}

// Why the project in `root` is more than this program takes, or nothing.
std::optional<std::string> BeyondLimits(const Json& root) {
  const auto assessment = root.find("assessment");
  const std::size_t limits =
      assessment != root.end() && assessment->is_object() ? ArraySize(*assessment, "limits") : 0;
  const auto over = [](std::size_t n, const char* what, std::size_t most) {
    return "文件中有 " + std::to_string(n) + " 个" + what + "，一个项目至多 " +
           std::to_string(most) + " 个";
  };
  if (const std::size_t n = ArraySize(root, "scenarios"); n > assessment::kMaxScenarios) {
    return over(n, "方案", assessment::kMaxScenarios);
  }
  if (const std::size_t n = ArraySize(root, "receptors"); n > kMaxProjectReceptors) {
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
  const LimitInputs noLimits;
  // The first limit pair fills half-empty receptor limits, or an empty pair when the project has
  // none.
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
      // Pairs that are both empty or both filled are left alone. A day of "55" with an empty night
      // takes the night from `defaults`.
      if (dayText.empty() == nightText.empty()) continue;
      (dayText.empty() ? dayText : nightText) = dayText.empty() ? defaults->day : defaults->night;
    }
  }
}

// The file's version, or why it is none this program reads.
Result<int> VersionOf(const Json& root) {
  const auto version = root.find("version");
  const double number =
      version != root.end() && version->is_number() ? version->get<double>() : std::nan("");
  // A missing or non-numeric version becomes NaN and fails here, as do 0 and 1.5.
  if (!(number >= 1) || std::trunc(number) != number) {
    return Refusal("文件已损坏：版本号“version”应为正整数。");
  }
  if (number > kProjectVersion) {
    return Refusal("此文件由较新版本的 Talbrix 评价工作台保存（文件版本 " +
                   std::to_string(static_cast<long long>(std::min(number, 1e15))) +
                   "，本程序只能打开版本 " + std::to_string(kProjectVersion) +
                   " 及以前的文件）。请升级本程序后再打开。");
  }
  return static_cast<int>(number);
}

Result<Project> ReadProject(const Json& root) {
  std::optional<std::string> fault;
  // The root has an empty path, so its members are named bare in messages.
  ObjectReader reader(root, {}, fault);
  // The format was checked by ReadProjectFile; it is taken here only so Finish does not report it.
  reader.TextAt("format");
  // VersionOf already vetted the version; WholeAt marks it read and gives it as an int.
  const int fileVersion = static_cast<int>(reader.WholeAt("version", 1, kProjectVersion));
  Project project;
  project.scenarios = ReadEach(reader, "scenarios", fault, ReadScenario);
  project.road = ReadRoad(reader, fault);
  project.receptors =
      ReadEach(reader, "receptors", fault,
               [fileVersion](const Json& object, const std::string& path,
                             std::optional<std::string>& f) {
                 return ReadReceptor(object, path, fileVersion, f);
               });
  project.barrier = ReadBarrier(reader, fileVersion, fault);
  project.assessment = ReadAssessment(reader, fileVersion, fault);
  // The map is read after the scenarios because its scenario index is checked against their count.
  project.map = ReadMap(reader, project.scenarios.size(), fault);
  reader.Finish();
  // Any fault discards the whole project; nothing partly read is returned.
  if (fault) return Refusal("文件已损坏：" + *fault);
  // Only version 1 files get half pairs filled in, and only after the read succeeded.
  if (fileVersion < 2) TypeInHalfPairs(project);
  return project;
}

}  // namespace

// A trailing newline follows the document, and the layout is the one AppendValue prints.
std::string ProjectFileText(const Project& project) {
  std::string text;
  AppendValue(text, ProjectJson(project), 0);
  text += '\n';
  return text;
}

Result<Project> ReadProjectFile(std::string_view bytes) {
  // The cheap checks come first, so an empty or oversized file is refused before any parsing.
  if (IsBlank(bytes)) return Refusal("文件是空的，不是项目文件。");
  if (bytes.size() > kMaxProjectBytes) return Refusal("文件过大，不是本程序保存的项目文件。");
  Json root;
  DocumentBuilder builder(root);
  // sax_parse fails both on bad bytes and when DocumentBuilder stops at too deep a nesting.
  // Problem carries the reason in either case, with a plain fallback when none was recorded.
  if (!Json::sax_parse(bytes, &builder) || !builder.Problem().empty()) {
    return Refusal("文件已损坏：第 " + std::to_string(builder.Position()) + " 字节附近" +
                   (builder.Problem().empty() ? std::string("不是有效的 JSON") : builder.Problem()) +
                   "。");
  }
  if (!root.is_object()) return Refusal("文件不是 Talbrix 评价工作台的项目文件。");
  const auto format = root.find("format");
  // The format must equal kProjectFormat exactly, or the file is not taken for a project.
  if (format == root.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != kProjectFormat) {
    return Refusal("文件不是 Talbrix 评价工作台的项目文件。");
  }
  // The version is checked before the limits, so a newer file gets the upgrade message rather than
  // a limit message.
  const Result<int> version = VersionOf(root);
  if (!version) return version.error();
  if (const auto beyond = BeyondLimits(root)) {
    return Refusal("项目超出本程序的限度：" + *beyond + "。");
  }
  return ReadProject(root);
}

}  // namespace talbrix::workbench
