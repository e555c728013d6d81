#include "talbrix/tables/profile_chart.h"

#include <map>
#include <vector>

#include "talbrix/tables/report_cells.h"
#include "talbrix/model/numeric.h"

namespace talbrix::tables {
namespace {

using assessment::PeriodOutcome;
using assessment::PointResult;

// Why a period's curve has no level where it has none, for the chart's
// legend: the reason, with the distances concerned when not all of them
// are; empty when every point has a level.
std::string GapNote(const std::vector<PointResult>& points, Period period) {
  std::map<PeriodOutcome, std::vector<double>> distancesByOutcome;
  for (const PointResult& point : points) {
    const PeriodOutcome outcome = point.Outcome(period);
    if (outcome != PeriodOutcome::Level) distancesByOutcome[outcome].push_back(point.distance);
  }
  std::string note;
  for (const auto& [outcome, distances] : distancesByOutcome) {
    if (!note.empty()) note += "；";
    if (distances.size() < points.size()) {
      for (std::size_t i = 0; i < distances.size(); ++i) {
        note += (i > 0 ? "、" : "") + FormatDouble(distances[i]);
      }
      note += " m 处";
    }
    note += OutcomeWords(outcome, TableWords::Chinese);
  }
  return note;
}

}  // namespace

Chart ProfileChart(std::span<const std::string> names, const ProfileLevels& profile,
                   std::span<const assessment::LevelPair> limits) {
  Chart chart;
  for (const assessment::LevelPair& limit : limits) {
    chart.limits.push_back({limit.day, limit.night});
  }
  for (std::size_t s = 0; s < profile.points.size() && s < names.size(); ++s) {
    Curve curve;
    curve.scenario = names[s];
    for (const PointResult& point : profile.points[s]) {
      curve.distances.push_back(point.distance);
      curve.day.push_back(point.Level(Period::Day));
      curve.night.push_back(point.Level(Period::Night));
    }
    curve.dayNote = GapNote(profile.points[s], Period::Day);
    curve.nightNote = GapNote(profile.points[s], Period::Night);
    chart.curves.push_back(std::move(curve));
  }
  return chart;
}

}  // namespace talbrix::tables
