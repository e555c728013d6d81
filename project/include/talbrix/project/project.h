#pragma once
// The workbench's project: every input of a road-noise assessment as the
// user typed it — the scenarios (prediction years and their traffic), the
// road's cross-section, the sensitive receptors, the barrier to design, the
// limits and background levels, and the map's settings. Texts are kept
// exactly as typed; reading them as numbers is the business of whoever
// computes with them (project_inputs.h). No widgets here.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/noise_map.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/model/inputs.h"

namespace talbrix::workbench {

// A receptor row has the columns of the command line's receptor tables.
using assessment::kReceptorColumnCount;
using assessment::kReceptorColumnNames;
using assessment::ReceptorColumn;

// The fields a scenario row holds: the traffic and road inputs and the tree
// belt. The lane distances, the propagation distance, the path height, the
// sight angle and the barrier's inputs come from the cross-section and the
// receptors; the night hours follow from the day hours.
inline constexpr std::array<Field, 13> kScenarioFields = {
    kSmallShare,   kMediumShare,  kLargeShare,  kSmallPcuFactor, kMediumPcuFactor,
    kLargePcuFactor, kDailyTraffic, kDayHours,  kDayRatio,       kNightRatio,
    kLaneCount,    kDesignSpeed,  kTreeBeltWidth};

// The selectors a scenario row holds. The zone comes from the barrier's
// geometry; the barrier selector switches the model's obstacle terms (tree
// belt, rows of houses) on, as in the calculator, and a designed barrier
// switches it on by itself.
inline constexpr std::array<Selector, 6> kScenarioSelectors = {
    kSurface, kGradient, kGround, kBarrier, kHouseRows, kHouseCover};

// A column of the scenario table: the name, a field or a selector.
enum class ScenarioColumnKind { Name, Field, Selector };
struct ScenarioColumn {
  ScenarioColumnKind kind = ScenarioColumnKind::Name;
  std::size_t index = 0;  // the Field or the Selector
};

// The scenario table's columns, left to right: the name, the traffic and
// road inputs, then the propagation options.
inline constexpr std::array<ScenarioColumn, 1 + kScenarioFields.size() + kScenarioSelectors.size()>
    kScenarioColumns = {{
        {ScenarioColumnKind::Name, 0},
        {ScenarioColumnKind::Field, kSmallShare},
        {ScenarioColumnKind::Field, kMediumShare},
        {ScenarioColumnKind::Field, kLargeShare},
        {ScenarioColumnKind::Field, kSmallPcuFactor},
        {ScenarioColumnKind::Field, kMediumPcuFactor},
        {ScenarioColumnKind::Field, kLargePcuFactor},
        {ScenarioColumnKind::Field, kDailyTraffic},
        {ScenarioColumnKind::Field, kDayHours},
        {ScenarioColumnKind::Field, kDayRatio},
        {ScenarioColumnKind::Field, kNightRatio},
        {ScenarioColumnKind::Field, kLaneCount},
        {ScenarioColumnKind::Field, kDesignSpeed},
        {ScenarioColumnKind::Selector, kSurface},
        {ScenarioColumnKind::Selector, kGradient},
        {ScenarioColumnKind::Selector, kGround},
        {ScenarioColumnKind::Selector, kBarrier},
        {ScenarioColumnKind::Field, kTreeBeltWidth},
        {ScenarioColumnKind::Selector, kHouseRows},
        {ScenarioColumnKind::Selector, kHouseCover},
    }};

// Whether the user types `field` into a scenario row.
bool IsScenarioField(Field field);
// Whether the user picks `selector` in a scenario row.
bool IsScenarioSelector(Selector selector);

struct ScenarioInputs {
  std::string name;  // such as "近期 2027"
  // Texts by Field. Those not in kScenarioFields hold their start-up texts:
  // the site replaces them, or the night hours follow the day hours.
  std::array<std::string, kFieldCount> fields;
  // Indices by Selector, each a valid item; those not in kScenarioSelectors
  // stay at their first item.
  SelectedIndices selected = kDefaultSelections;

  friend bool operator==(const ScenarioInputs&, const ScenarioInputs&) = default;
};

// A scenario named `name` with every field at its start-up text and every
// selector at its first item.
ScenarioInputs StartScenario(std::string name);

// The road's cross-section, texts in metres; an empty length is an
// endless road.
struct RoadInputs {
  std::string nearLane, farLane, roadHeight, sourceHeight, roadLength;
  friend bool operator==(const RoadInputs&, const RoadInputs&) = default;
};

// A receptor: one text per column; an empty cell takes the default.
struct ReceptorInputs {
  std::array<std::string, kReceptorColumnCount> cells;

  [[nodiscard]] std::string& Cell(ReceptorColumn column) {
    return cells[static_cast<std::size_t>(column)];
  }
  [[nodiscard]] const std::string& Cell(ReceptorColumn column) const {
    return cells[static_cast<std::size_t>(column)];
  }
  friend bool operator==(const ReceptorInputs&, const ReceptorInputs&) = default;
};

// The barrier to design: its line, the highest barrier to try and the rule
// of the barrier to build (its lowest height and its step; empty: the
// library's), metres. An empty distance designs none.
struct BarrierDesignInputs {
  std::string distance, maxHeight, wavelength;
  std::string minHeight, heightStep;
  friend bool operator==(const BarrierDesignInputs&, const BarrierDesignInputs&) = default;
};

// A limit pair, dB.
struct LimitInputs {
  std::string day, night;
  friend bool operator==(const LimitInputs&, const LimitInputs&) = default;
};

// The limits, the background and where the profile and the compliance
// search place their receivers.
struct CriteriaInputs {
  // The limit lines of the chart and the compliance search; the first is
  // every receptor's default limit.
  std::vector<LimitInputs> limits;
  // Added by energy in the profile and the search, and every receptor's
  // default; both empty for none.
  LimitInputs background;
  std::string distances;    // the profile's distances, separated by commas, metres
  std::string height;       // the receivers' height above the ground
  // The receivers stand at the source's height instead, with each
  // scenario's own path height (the height is then kept but not used).
  bool heightAtSource = false;
  std::string position;     // along a road of finite length, metres
  std::string maxDistance;  // how far the compliance search goes, metres
  friend bool operator==(const CriteriaInputs&, const CriteriaInputs&) = default;
};

using assessment::MapKind;

// What the noise map shows and on what grid, metres.
struct MapInputs {
  MapKind kind = MapKind::Section;
  std::size_t scenario = 0;  // index into the scenarios
  std::string extent, top, sectionStep;        // a section
  std::string margin, planHeight, planStep;    // a plan
  std::string barrierHeight;  // the barrier the map shows; empty: none
  friend bool operator==(const MapInputs&, const MapInputs&) = default;
};

struct Project {
  std::vector<ScenarioInputs> scenarios;
  RoadInputs road;
  std::vector<ReceptorInputs> receptors;
  BarrierDesignInputs barrier;
  CriteriaInputs assessment;
  MapInputs map;
  friend bool operator==(const Project&, const Project&) = default;
};

// The project a new window starts with: one scenario at the start-up texts,
// a road with its lanes left to fill in, the library's default heights (the
// receivers 1.2 m above the ground, as the receptors), no receptors, the
// class 4a and class 2 limits, the profile's ten distances, the library's
// rule of the barrier to build and its map grids.
Project NewProject();

}  // namespace talbrix::workbench
