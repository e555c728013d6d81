// The workbench's description for the browser page: its tables' columns,
// its forms' fields, its pages and fixed sentences, each from the constant
// the desktop window shows (project/input_words.h, project_inputs.h).

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "project_json.h"
#include "reply.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/site.h"
#include "talbrix/capi/talbrix.h"
#include "talbrix/project/input_words.h"
#include "talbrix/project/project_inputs.h"
#include "talbrix/project/results.h"
#include "talbrix/project/window_words.h"

namespace talbrix::capi {
namespace {

using Json = nlohmann::json;
using namespace talbrix::workbench;

// A column of a table: `key` is its cell's member in a row's object.
Json Column(std::string key, std::string label, std::string_view unit, std::string_view kind,
            std::string tooltip) {
  // The members end up in nlohmann::json's default key order, alphabetical, not in the order
  // written here.
  return {{"key", std::move(key)},
          {"label", std::move(label)},
          {"unit", unit},
          {"kind", kind},
          {"tooltip", std::move(tooltip)}};
}

// One column per entry of kScenarioColumns, in that order; heading and tooltip come from the
// position c, while key, unit and kind come from what the column shows.
Json ScenarioColumns() {
  Json columns = Json::array();
  for (std::size_t c = 0; c < kScenarioColumns.size(); ++c) {
    const ScenarioColumn& column = kScenarioColumns[c];
    // A column of any kind other than these three is left out of the list.
    switch (column.kind) {
      case ScenarioColumnKind::Name:
        columns.push_back(Column("name", ScenarioHeading(c), "", "text", ScenarioHeadingTip(c)));
        break;
      case ScenarioColumnKind::Field:
        // column.index serves twice: as the index into kFieldFacts for the key and, cast to Field,
        // for the unit, so both must number the fields alike.
        columns.push_back(Column(std::string(kFieldFacts[column.index].quantity), ScenarioHeading(c),
                                 UnitOf(static_cast<Field>(column.index)), "number",
                                 ScenarioHeadingTip(c)));
        break;
      case ScenarioColumnKind::Selector: {
        const auto& facts = kSelectorFacts[column.index];
        Json selector = Column(std::string(facts.column), ScenarioHeading(c), "", "selector",
                               ScenarioHeadingTip(c));
        // A selector column also lists its choices, in the order of facts.items.
        selector["items"] = Json::array();
        for (const std::string_view item : facts.items) selector["items"].push_back(item);
        columns.push_back(std::move(selector));
        break;
      }
    }
  }
  return columns;
}

// One column per receptor column number from 0 to kReceptorColumnCount - 1, keyed by
// kReceptorColumnNames[c] with the unit of kReceptorWording[c], so both tables must follow the
// ReceptorColumn order.
Json ReceptorColumns() {
  Json columns = Json::array();
  for (std::size_t c = 0; c < kReceptorColumnCount; ++c) {
    const auto column = static_cast<ReceptorColumn>(c);
    // Only the name and the noise class hold words; every other receptor column is marked number.
    const bool words = column == ReceptorColumn::Name || column == ReceptorColumn::NoiseClass;
    columns.push_back(Column(std::string(kReceptorColumnNames[c]), ReceptorColumnHeading(column),
                             kReceptorWording[c].unit, words ? "text" : "number",
                             ReceptorHeadingTip(column)));
  }
  return columns;
}

// One limits column per entry of kLimitWording, with heading and tooltip chosen by position.
Json LimitColumns() {
  Json columns = Json::array();
  for (std::size_t c = 0; c < kLimitWording.size(); ++c) {
    // The first column is keyed day and every later one night, the same keys ReceptorClasses gives
    // each class's limits.
    columns.push_back(Column(c == 0 ? "day" : "night", LimitHeading(c), kLimitWording[c].unit,
                             "number", LimitHeadingTip(c)));
  }
  return columns;
}

// A field of a form: `path` is where its text stands in the project object.
template <std::size_t N>
Json FormFields(const std::array<FieldWording, N>& wording,
                const std::array<std::vector<std::string>, N>& paths,
                const std::function<FieldHint(std::size_t)>& hint) {
  // One field per index f below N; each field's key is the last step of its path, so every path
  // must be non-empty, and its symbol and tooltip come from hint(f).
  Json fields = Json::array();
  for (std::size_t f = 0; f < N; ++f) {
    const FieldHint h = hint(f);
    fields.push_back({{"key", paths[f].back()},
                      {"path", paths[f]},
                      {"label", wording[f].label},
                      {"unit", wording[f].unit},
                      {"symbol", h.symbol},
                      {"tooltip", h.hint}});
  }
  return fields;
}

// Maps a road field to a site quantity by its position in kQuantities, then to that quantity's
// column name; the field's value must be below 5 and RoadField must follow the order of this list.
std::string RoadKey(RoadField field) {
  static constexpr std::array<assessment::SiteQuantity, 5> kQuantities = {
      assessment::SiteQuantity::NearLane, assessment::SiteQuantity::FarLane,
      assessment::SiteQuantity::RoadHeight, assessment::SiteQuantity::SourceHeight,
      assessment::SiteQuantity::RoadLength};
  return std::string(
      assessment::kSiteQuantityFacts[static_cast<std::size_t>(kQuantities[static_cast<std::size_t>(field)])]
          .column);
}

Json Forms() {
  std::array<std::vector<std::string>, 5> road;
  // Each road path has two steps, road and then the field's site column; field 0, for example,
  // becomes road plus the column of NearLane.
  for (std::size_t f = 0; f < road.size(); ++f) road[f] = {"road", RoadKey(static_cast<RoadField>(f))};
  const std::array<std::vector<std::string>, 5> barrier = {{{"barrier", "distance"},
                                                            {"barrier", "max_height"},
                                                            {"barrier", "wavelength"},
                                                            {"barrier", "min_height"},
                                                            {"barrier", "height_step"}}};
  // The two background paths go three steps deep, so their keys are day and night inside
  // assessment.background.
  const std::array<std::vector<std::string>, 6> settings = {
      {{"assessment", "background", "day"},
       {"assessment", "background", "night"},
       {"assessment", "distances"},
       {"assessment", "height"},
       {"assessment", "position"},
       {"assessment", "max_distance"}}};
  const std::array<std::vector<std::string>, 7> map = {{{"map", "extent"},
                                                        {"map", "top"},
                                                        {"map", "section_step"},
                                                        {"map", "margin"},
                                                        {"map", "plan_height"},
                                                        {"map", "plan_step"},
                                                        {"map", "barrier_height"}}};
  // The barrier's hints are texts made with the library's defaults: kept
  // alive here while the form's fields are written.
  std::array<std::string, 5> barrierHints;
  for (std::size_t f = 0; f < barrierHints.size(); ++f) {
    barrierHints[f] = BarrierHint(static_cast<BarrierField>(f));
  }
  // Four forms, each with its fields and a note; settings also carries its section titles and the
  // height-at-source entry, and map carries its two kinds, keyed section and plan.
  return {
      {"road", {{"fields", FormFields(kRoadWording, road, [](std::size_t f) { return kRoadHints[f]; })},
                {"note", kRoadNote}}},
      {"barrier",
       {{"fields", FormFields(kBarrierWording, barrier,
                              [&](std::size_t f) { return FieldHint{"", barrierHints[f]}; })},
        {"note", kBarrierNote}}},
      {"settings",
       {{"fields",
         FormFields(kSettingsWording, settings, [](std::size_t f) { return kSettingsHints[f]; })},
        {"limitsTitle", kLimitsTitle},
        {"limitsNote", kLimitsNote},
        {"receiversTitle", kReceiversTitle},
        {"heightAtSource", {{"path", {"assessment", "height_at_source"}},
                            {"label", kHeightAtSourceLabel},
                            {"tooltip", kHeightAtSourceTip}}},
        {"note", kSettingsNote}}},
      {"map",
       {{"fields", FormFields(kMapWording, map, [](std::size_t f) { return kMapHints[f]; })},
        {"kindLabel", kMapKindLabel},
        {"kindTooltip", kMapKindTip},
        {"kinds", {{{"key", "section"}, {"label", kMapKindNames[0]}},
                   {{"key", "plan"}, {"label", kMapKindNames[1]}}}},
        {"scenarioLabel", kMapScenarioLabel},
        {"note", kMapNote}}},
  };
}

// One entry per noise class, in the order of kNoiseClasses, with its day and night limits.
Json ReceptorClasses() {
  Json classes = Json::array();
  for (const auto& noiseClass : assessment::kNoiseClasses) {
    classes.push_back({{"name", noiseClass.name},
                       {"day", noiseClass.limits.day},
                       {"night", noiseClass.limits.night}});
  }
  return classes;
}

Json Pages() {
  // Keys pair with page names by index; the loops run over the name tables, so neither may hold
  // more than five names.
  static constexpr std::array<std::string_view, 5> kInputKeys = {"scenarios", "road", "receptors",
                                                                 "barrier", "settings"};
  static constexpr std::array<std::string_view, 5> kResultKeys = {"profile", "compliance",
                                                                  "receptors", "design", "map"};
  Json inputs = Json::array();
  for (std::size_t p = 0; p < kInputPageNames.size(); ++p) {
    inputs.push_back({{"key", kInputKeys[p]}, {"name", kInputPageNames[p]}});
  }
  Json results = Json::array();
  for (std::size_t p = 0; p < kResultPageNames.size(); ++p) {
    results.push_back({{"key", kResultKeys[p]}, {"name", kResultPageNames[p]}});
  }
  return {{"inputs", inputs}, {"results", results}};
}

// The workbench's fixed words by key (window_words.h).
Json WindowWords() {
  // Each word is written under its key; a key listed twice keeps the text of its last entry.
  Json words = Json::object();
  for (const WindowWord& word : kWindowWords) {
    words[std::string(word.key)] = std::string(word.text);
  }
  return words;
}

}  // namespace
}  // namespace talbrix::capi

// Builds the whole description afresh on every call; the reply, which NewReply leaves null if
// memory runs out, is the caller's to free with talbrix_reply_free.
extern "C" talbrix_reply* talbrix_workbench_facts(void) {
  using namespace talbrix::capi;
  // newProject is the default new project as its file's JSON object, and messages carries the
  // fixed sentence kFixInputs.
  return NewReply(Dumped({{"ok", true},
                          {"newProject", ProjectObject(talbrix::workbench::NewProject())},
                          {"tables",
                           {{"scenarios", ScenarioColumns()},
                            {"receptors", ReceptorColumns()},
                            {"limits", LimitColumns()}}},
                          {"forms", Forms()},
                          {"receptorClasses", ReceptorClasses()},
                          {"pages", Pages()},
                          {"messages", {{"fixInputs", talbrix::workbench::kFixInputs}}},
                          {"words", WindowWords()}}));
}
