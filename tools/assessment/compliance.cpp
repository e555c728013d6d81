/*
 * Finds, for each scenario, how far from the road each day/night limit pair is met. It runs the
 * model at every tenth of a metre between the near lane and the search end. FindCompliance
 * collects the levels of both periods over the whole grid once, with the background added, and
 * Judge then reads each limit against those lists. A run that does not complete ends the
 * collection and marks every limit with the same failure.
 */
#include "compliance.h"

#include <cmath>

#include "numeric.h"

namespace talbrix::assessment {
namespace {

// Searched distances are k / 10 metres for whole k in [first, last].
struct Grid {
  long first = 0;
  // A first of 0 with a last of -1 is an empty grid.
  long last = -1;
};

Grid SearchGrid(double nearLane, double maxDistance) {
  Grid grid;
  // floor(x*10) can land one step off when x*10 is inexact. The two loops settle first as the
  // smallest k with k/10 > nearLane, which is 53 for 5.25 m.
  grid.first = static_cast<long>(std::floor(nearLane * 10)) + 1;
  while (static_cast<double>(grid.first) / 10 <= nearLane) ++grid.first;
  while (static_cast<double>(grid.first - 1) / 10 > nearLane) --grid.first;
  // In the same way, the loops settle last as the largest k with k/10 <= maxDistance.
  grid.last = static_cast<long>(std::floor(maxDistance * 10));
  while (static_cast<double>(grid.last + 1) / 10 <= maxDistance) ++grid.last;
  while (static_cast<double>(grid.last) / 10 > maxDistance) --grid.last;
  return grid;
}

const char* StatusWord(RunStatus status) {
  return status == RunStatus::Stopped ? "stopped" : "refused";
}

PeriodCompliance Judge(const std::vector<double>& levels, const Grid& grid, double limit) {
  PeriodCompliance result;
  // Only the first rise is noted, at the distance of the louder point; later rises are not
  // reported.
  for (std::size_t i = 1; i < levels.size(); ++i) {
    if (levels[i] > levels[i - 1]) {
      result.risesAt = static_cast<double>(grid.first + static_cast<long>(i)) / 10;
      break;
    }
  }
  // The last searched point over the limit decides: met from the next one.
  std::size_t i = levels.size();
  while (i > 0 && levels[i - 1] <= limit) --i;
  // i is now one past the last point over the limit, or 0 when no point is over it.
  if (i == 0) {
    result.outcome = Compliance::MetEverywhere;
    result.distance = static_cast<double>(grid.first) / 10;
  } else if (i == levels.size()) {
    result.outcome = Compliance::NotMet;
  } else {
    result.outcome = Compliance::MetFrom;
    result.distance = static_cast<double>(grid.first + static_cast<long>(i)) / 10;
  }
  return result;
}

}  // namespace

std::vector<ComplianceResult> FindCompliance(const Scenario& scenario,
                                             const RoadCrossSection& road,
                                             std::span<const LevelPair> limits,
                                             const std::optional<LevelPair>& background,
                                             double maxDistance) {
  const Grid grid = SearchGrid(road.nearLane, maxDistance);
  std::vector<double> day, night;
  std::string failure;
  for (long k = grid.first; k <= grid.last; ++k) {
    const PointResult point = RunAtDistance(scenario, road, static_cast<double>(k) / 10);
    if (point.status != RunStatus::Completed) {
      failure = FormatDouble(point.distance) + " m: " + StatusWord(point.status) +
                (point.message.empty() ? "" : " (" + point.message + ")");
      break;
    }
    day.push_back(background ? WithBackground(point.day, background->day) : point.day);
    night.push_back(background ? WithBackground(point.night, background->night) : point.night);
  }

  std::vector<ComplianceResult> results;
  results.reserve(limits.size());
  for (const LevelPair& limit : limits) {
    ComplianceResult result;
    result.limits = limit;
    if (!failure.empty()) {
      result.day.outcome = result.night.outcome = Compliance::RunFailed;
      result.day.failure = result.night.failure = failure;
    } else {
      result.day = Judge(day, grid, limit.day);
      result.night = Judge(night, grid, limit.night);
    }
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace talbrix::assessment
