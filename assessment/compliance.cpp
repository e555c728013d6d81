/*
 * Finds, for each scenario and pair of day and night limits, the nearest searched distance from
 * which the predicted level stays within the limit. The distances form a 0.1 m grid from just
 * beyond the nearest lane or barrier to the maximum distance. Every grid point is run for every
 * scenario, shared among workers, and stored in SearchedLevels. JudgeSearch then turns each
 * scenario's levels into one result per limit pair, where any failed run decides the result for
 * both periods.
 */
#include "talbrix/assessment/compliance.h"

#include <algorithm>
#include <cmath>

#include "talbrix/assessment/work_pool.h"
#include "site_run.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

// Searched distances are k / 10 metres for whole k in [first, last].
struct Grid {
  long first = 0;
  // The default grid is empty: last below first gives no points.
  long last = -1;
};

Grid SearchGrid(double nearLane, double maxDistance) {
  Grid grid;
  // The first k with k / 10 > nearLane, from a guess corrected both ways.
  grid.first = static_cast<long>(std::floor(nearLane * 10)) + 1;
  while (static_cast<double>(grid.first) / 10 <= nearLane) ++grid.first;
  while (static_cast<double>(grid.first - 1) / 10 > nearLane) --grid.first;
  // The last point is the largest k with k / 10 ≤ maxDistance, corrected the same way; when
  // maxDistance does not exceed nearLane, last falls below first.
  grid.last = static_cast<long>(std::floor(maxDistance * 10));
  while (static_cast<double>(grid.last + 1) / 10 <= maxDistance) ++grid.last;
  while (static_cast<double>(grid.last) / 10 > maxDistance) --grid.last;
  return grid;
}

PeriodCompliance Judge(const std::vector<double>& levels, const Grid& grid, double limit) {
  PeriodCompliance result;
  for (std::size_t i = 1; i < levels.size(); ++i) {
    // risesAt is the first point whose level is higher than the one before, marking a search where
    // the level does not fall steadily.
    if (levels[i] > levels[i - 1]) {
      result.risesAt = static_cast<double>(grid.first + static_cast<long>(i)) / 10;
      break;
    }
  }
  // The last searched point over the limit decides: met from the next one.
  std::size_t i = levels.size();
  while (i > 0 && levels[i - 1] <= limit) --i;
  // After the scan, i counts the points up to and including the last one over the limit; e.g.
  // levels 70, 66, 63, 61 with limit 65 stop at i = 2, so MetFrom at the third point.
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

// The nearest obstacle a receiver must lie beyond.
double Inner(const Site& site) {
  // With a barrier beyond the near lane, the receiver must also lie beyond the barrier.
  return site.barrier ? std::max(site.road.nearLane, site.barrier->distance) : site.road.nearLane;
}

}  // namespace

double FirstSearchedDistance(const Site& site) {
  // Only the grid's first point is used, so the same distance serves as both bounds.
  return static_cast<double>(SearchGrid(Inner(site), Inner(site)).first) / 10;
}

std::vector<ComplianceResult> FindCompliance(const Scenario& scenario,
                                             const RoadCrossSection& road,
                                             std::span<const LevelPair> limits,
                                             const std::optional<LevelPair>& background,
                                             double maxDistance) {
  // A site with only the lanes taken from `road`, no barrier, and a default receiver.
  const Site lanes{RoadCrossSection{road.nearLane, road.farLane, 0, kDefaultSourceHeight, {}},
                   std::nullopt};
  return FindCompliance(scenario, lanes, Receiver{}, limits, background, maxDistance);
}

namespace {

// One scenario's levels at every searched point, and what went wrong.
struct SearchedLevels {
  explicit SearchedLevels(std::size_t count)
      : day(count), night(count), failures(count), dayNotices(count), nightNotices(count) {}
  std::vector<double> day, night;
  std::vector<std::optional<RunFailure>> failures;
  // Whether a period went without a prediction, with the model's notice.
  std::vector<std::string> dayNotices, nightNotices;

  // The run at point `i` of the search, its levels with the background.
  void Take(std::size_t i, double distance, const RunResult& run,
            const std::optional<LevelPair>& background) {
    // A failed run leaves that point's levels at zero; its failure then decides every result of
    // the scenario.
    if (run.status != RunStatus::Completed) {
      failures[i] = RunFailure{distance, false, run.status, detail::RunReason(run)};
      return;
    }
    // The levels are still stored, but a notice makes that period NoPrediction for every limit
    // pair.
    if (!run.dayPredicted) dayNotices[i] = std::string(kBusyHourDayPrompt);
    if (!run.nightPredicted) nightNotices[i] = std::string(kBusyHourNightPrompt);
    const float dayLevel = run.state.zlaeq;
    const float nightLevel = run.state.ylaeq;
    day[i] = background ? WithBackground(dayLevel, background->day) : dayLevel;
    night[i] = background ? WithBackground(nightLevel, background->night) : nightLevel;
  }
};

// The first notice of a period, when some run gave one.
std::string FirstNotice(const std::vector<std::string>& notices) {
  const auto it = std::find_if(notices.begin(), notices.end(),
                               [](const std::string& n) { return !n.empty(); });
  return it == notices.end() ? std::string() : *it;
}

// The judgement of one scenario's search against every pair of limits.
std::vector<ComplianceResult> JudgeSearch(SearchedLevels& levels, const Grid& grid,
                                          std::span<const LevelPair> limits) {
  std::optional<RunFailure> failure;
  for (auto& f : levels.failures) {
    if (f) {
      // The moved-from optional stays engaged, so the all_of check below still counts this point
      // as failed.
      failure = std::move(f);
      break;
    }
  }
  if (failure) {
    // everywhere is true only when every searched point failed, as it is when the site check
    // refused the placement.
    failure->everywhere = std::all_of(levels.failures.begin(), levels.failures.end(),
                                      [](const auto& f) { return f.has_value(); });
  }
  const std::string dayNotice = FirstNotice(levels.dayNotices);
  const std::string nightNotice = FirstNotice(levels.nightNotices);
  const auto judge = [&](const std::vector<double>& periodLevels, double limit,
                         const std::string& periodNotice) {
    if (periodNotice.empty()) return Judge(periodLevels, grid, limit);
    PeriodCompliance none;
    none.outcome = Compliance::NoPrediction;
    none.notice = periodNotice;
    return none;
  };

  std::vector<ComplianceResult> results;
  results.reserve(limits.size());
  for (const LevelPair& limit : limits) {
    ComplianceResult result;
    result.limits = limit;
    // A failure outranks notices: both periods become RunFailed with the same failure.
    if (failure) {
      result.day.outcome = result.night.outcome = Compliance::RunFailed;
      result.day.failure = result.night.failure = failure;
    } else {
      result.day = judge(levels.day, limit.day, dayNotice);
      result.night = judge(levels.night, limit.night, nightNotice);
    }
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace

std::vector<std::vector<ComplianceResult>> FindCompliance(
    std::span<const Scenario> scenarios, const Site& site, const Receiver& receiver,
    std::span<const LevelPair> limits, const std::optional<LevelPair>& background,
    double maxDistance, const StopToken& stopper) {
  const Grid grid = SearchGrid(Inner(site), maxDistance);
  // An empty grid gives no points and no runs.
  const auto count = static_cast<std::size_t>(std::max(0L, grid.last - grid.first + 1));
  std::vector<SearchedLevels> levels(scenarios.size(), SearchedLevels(count));

  const auto at = [&receiver, &grid](std::size_t i) {
    Receiver point = receiver;
    point.distance = static_cast<double>(grid.first + static_cast<long>(i)) / 10;
    return point;
  };
  // The check bounds the distance from below and above only, so the first
  // and the last point stand for all of them.
  Status placed;
  if (count > 0) placed = CheckSite(site, at(0));
  // With a single point, the one check at the first point suffices.
  if (placed && count > 1) placed = CheckSite(site, at(count - 1));

  // The points are independent runs on fresh states: share them out among
  // the processor's cores. A point's site inputs serve every scenario.
  const auto evaluate = [&](std::size_t begin, std::size_t end) {
    std::vector<detail::ScenarioRunner> runners = detail::RunnersFor(scenarios);
    for (std::size_t i = begin; i < end && !stopper.StopRequested(); ++i) {
      const Receiver receiverAt = at(i);
      // A refused placement is recorded at every point of every scenario without running the
      // model.
      if (!placed) {
        for (SearchedLevels& l : levels) {
          l.failures[i] = RunFailure{receiverAt.distance, false, RunStatus::Refused,
                                     placed.error().what};
        }
        continue;
      }
      // The inputs are derived once per point and serve every scenario's runner.
      const SiteInputs inputs = detail::DeriveCheckedInputs(site, receiverAt);
      for (std::size_t s = 0; s < runners.size(); ++s) {
        levels[s].Take(i, receiverAt.distance, runners[s].Run(inputs), background);
      }
    }
  };
  ShareOut(count, 1000, evaluate);

  std::vector<std::vector<ComplianceResult>> results;
  results.reserve(scenarios.size());
  for (SearchedLevels& l : levels) results.push_back(JudgeSearch(l, grid, limits));
  return results;
}

std::vector<ComplianceResult> FindCompliance(const Scenario& scenario, const Site& site,
                                             const Receiver& receiver,
                                             std::span<const LevelPair> limits,
                                             const std::optional<LevelPair>& background,
                                             double maxDistance, const StopToken& stopper) {
  // The single-scenario search is the multi-scenario one over a span of one, taking its only
  // result.
  return std::move(FindCompliance(std::span(&scenario, 1), site, receiver, limits, background,
                                  maxDistance, stopper)
                       .front());
}

}  // namespace talbrix::assessment
