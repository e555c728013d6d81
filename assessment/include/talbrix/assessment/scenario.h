#pragma once
// A scenario is one window state (21 field texts and 7 selected indices),
// run at receivers placed beside the road (site.h), and what such a run
// gives.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/model/inputs.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::assessment {

// The most scenarios a scenario file (and a workbench project) holds, and
// the most characters a scenario's or a receptor's name may have: every
// table, chart legend and map title shows each of them whole.
inline constexpr std::size_t kMaxScenarios = 1000;
inline constexpr std::size_t kMaxNameCharacters = 1000;

// The characters (code points) of UTF-8 `text`.
std::size_t CharacterCount(std::string_view text);

struct Scenario {
  std::string id;
  std::array<std::string, kFieldCount> fields;  // Text1 … Text21
  SelectedIndices selected = kDefaultSelections;
};

// The name a scenario goes by in tables, charts and messages: its id, or
// "方案 N" (N = index + 1, its place among the scenarios) when it has none.
std::string ScenarioName(std::string_view id, std::size_t index);

// ScenarioName of every scenario, in order.
std::vector<std::string> ScenarioNames(std::span<const Scenario> scenarios);

// What stands in a period's cell of a result table.
enum class PeriodOutcome {
  Level,         // the run completed with a prediction for the period
  NoPrediction,  // it completed, but the period carried exactly 300 veh/h
  Stopped,       // the validity stop
  Refused,       // a field is not a number or an expression has no value
};

// One run of a scenario with its receiver at `distance` metres from the road
// centre line.
struct PointResult {
  double distance = 0;
  // The texts the run read for the quantities a site decides: the three
  // distances, the path height, the sight angle, the path difference and
  // the wavelength; and the barrier and zone selectors' indices it used.
  std::string rj, ry, d, hm, jj, scc, sbc;
  int barrier = 0;
  int zone = 0;
  RunStatus status = RunStatus::Refused;
  bool dayPredicted = false;    // as RunResult says
  bool nightPredicted = false;
  float day = 0;    // zlaeq: a result only when Outcome(Period::Day) is Level
  float night = 0;  // ylaeq
  std::string message;  // every message the run gave, joined by " | "
  std::string reason;   // stopped or refused: the stop's prompt or the refusal

  [[nodiscard]] PeriodOutcome Outcome(Period period) const noexcept;
  // The period's level, when it is a prediction.
  [[nodiscard]] std::optional<double> Level(Period period) const;
};

// What a report says of a period that has no prediction because its hourly
// traffic is exactly 300 veh/h: the fact in plain words, in Chinese or (not
// `chinese`) in English through Tr. The model's own message for it belongs
// to the calculator's window alone.
std::string NoPredictionStatement(Period period, bool chinese);

// The energy sum of a level and a background level,
// 10·lg(10^(0.1·level) + 10^(0.1·background)), rounded half to even to 0.1 dB.
// Finite for any finite levels, however extreme.
double WithBackground(double level, double background);

}  // namespace talbrix::assessment
