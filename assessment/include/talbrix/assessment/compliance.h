#pragma once
// Compliance distances: how far from the road centre line a scenario's day
// and night levels stay within a pair of limits.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "talbrix/assessment/work_pool.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/site.h"

namespace talbrix::assessment {

struct LevelPair {
  double day = 0;
  double night = 0;
};

// The range a limit or a background level may take wherever one is given,
// dB.
inline constexpr double kLowestLevel = 0;
inline constexpr double kHighestLevel = 200;
constexpr bool InLevelRange(double level) noexcept {
  return level >= kLowestLevel && level <= kHighestLevel;
}

// The limit pairs a profile chart and a compliance search take when none
// are given: class 4a and class 2 of the acoustic environment standard.
inline constexpr LevelPair kDefaultLimits[] = {{70, 55}, {60, 50}};
// How far a compliance search goes when not told, metres.
inline constexpr double kDefaultSearchDistance = 1000;

enum class Compliance {
  MetFrom,        // met from `distance` on, up to the searched maximum
  MetEverywhere,  // met at every searched distance beyond the road
  NotMet,         // exceeded at the searched maximum itself
  NoPrediction,   // the period carried exactly 300 veh/h: the model gives no level
  RunFailed,      // some run of the search stopped or was refused
};

// The first run of a search that did not complete.
struct RunFailure {
  double distance = 0;        // where it happened first
  bool everywhere = false;    // every searched run failed alike
  RunStatus status = RunStatus::Refused;
  std::string reason;         // the stop's prompt or the refusal
};

struct PeriodCompliance {
  Compliance outcome = Compliance::NotMet;
  double distance = 0;             // MetFrom, MetEverywhere: from here on, metres
  std::optional<double> risesAt;   // first searched distance where the level grows
  std::optional<RunFailure> failure;  // RunFailed
  std::string notice;              // NoPrediction: the model's message
};

struct ComplianceResult {
  LevelPair limits;
  PeriodCompliance day, night;
};

// The levels searched, every 0.1 m from the first multiple of 0.1 m beyond
// the near lane and any barrier (> road.nearLane, > barrier distance) up to
// maxDistance, at receivers of `site` with the height and position of
// `receiver` (its distance is the searched one), with `background` added by
// energy when given. Levels are those the result list shows (one decimal).
// For each limit pair: the smallest searched distance from which on the
// level stays at or below the limit. The search does not assume the level
// falls with distance; it checks every point and reports where it rises. A
// point the site's check refuses counts as a refused run. Requires
// maxDistance to leave a point to search. Never throws.
std::vector<ComplianceResult> FindCompliance(const Scenario& scenario, const Site& site,
                                             const Receiver& receiver,
                                             std::span<const LevelPair> limits,
                                             const std::optional<LevelPair>& background,
                                             double maxDistance, const StopToken& stopper = {});

// FindCompliance of every one of `scenarios` at once (indexed alike):
// each searched point's site inputs are derived once for all of them.
std::vector<std::vector<ComplianceResult>> FindCompliance(
    std::span<const Scenario> scenarios, const Site& site, const Receiver& receiver,
    std::span<const LevelPair> limits, const std::optional<LevelPair>& background,
    double maxDistance, const StopToken& stopper = {});


// The same search with only the road's lanes, as RunAtDistance places its
// receivers.
std::vector<ComplianceResult> FindCompliance(const Scenario& scenario,
                                             const RoadCrossSection& road,
                                             std::span<const LevelPair> limits,
                                             const std::optional<LevelPair>& background,
                                             double maxDistance);

// The first distance a search from beyond the near lane and the site's
// barrier takes, metres: the smallest multiple of 0.1 m beyond both.
double FirstSearchedDistance(const Site& site);

}  // namespace talbrix::assessment
