/*
 * Turns the profile and compliance results into report tables and the profile into chart curves.
 * Each table comes with notes on the site, the background and every cell that holds no level. Each
 * builder fills heading, rows and notes from ProjectInputs and a results structure that must run
 * parallel to its scenarios. Cells without a level carry the words from OutcomeWords. The notes
 * explain them, grouped by reason, and name the distances concerned only when not all are.
 */
#include "talbrix/workbench/report_tables.h"

#include <map>

#include "talbrix/model/numeric.h"

namespace talbrix::workbench {
namespace {

using assessment::Compliance;
using assessment::PeriodCompliance;
using assessment::PointResult;
using assessment::TableCell;

TableCell NumberCell(double value) { return TableCell::Number(value, FormatDouble(value)); }

TableCell LevelCell(const PointResult& point, Period period) {
  const auto level = point.Level(period);
  if (!level) return OutcomeWords(point.Outcome(period));
  // The sort number keeps the double level, while the text is formatted from that level narrowed
  // to float.
  return TableCell::Number(*level, FormatSingle(static_cast<float>(*level)));
}

TableCell BackgroundCell(const PointResult& point, Period period, double background) {
  const auto level = point.Level(period);
  if (!level) return OutcomeWords(point.Outcome(period));
  // The background is combined with the level by assessment::WithBackground, which the background
  // note describes as energy addition.
  return NumberCell(assessment::WithBackground(*level, background));
}

// The notes on where the receivers stand, below both tables.
std::vector<std::string> SiteNotes(const ProfileInputs& p) {
  const assessment::RoadCrossSection& road = p.site.road;
  std::vector<std::string> notes;
  notes.push_back("注：近、远车道中心线距道路中心线分别为 " + FormatDouble(road.nearLane) +
                  " m、" + FormatDouble(road.farLane) + " m。");
  // Without a receiver height the receivers stand at the source's height, and the road heights are
  // not mentioned.
  if (p.height) {
    notes.push_back("预测点高出地面 " + FormatDouble(*p.height) + " m；路面高出地面 " +
                    FormatDouble(road.roadHeight) + " m，声源高出路面 " +
                    FormatDouble(road.sourceHeight) + " m。");
  } else {
    notes.push_back("预测点与声源同高。");
  }
  // The position along the road is named only for a road of finite length when a position is
  // given.
  if (road.length && p.position) {
    notes.push_back("路段长度 " + FormatDouble(*road.length) + " m，预测点位于沿路 " +
                    FormatDouble(*p.position) + " m 处。");
  }
  return notes;
}

std::string BackgroundNote(const assessment::LevelPair& background) {
  return "背景值：昼间 " + FormatDouble(background.day) + " dB，夜间 " +
         FormatDouble(background.night) + " dB，与预测值按能量叠加。";
}

// One sentence per scenario for each reason a cell holds no level, with the
// distances concerned when not all of them are.
std::vector<std::string> OutcomeNotes(const std::string& name,
                                      const std::vector<PointResult>& points) {
  std::map<std::string, std::vector<double>> distancesByReason;  // ordered: stable notes
  for (const PointResult& point : points) {
    // A stopped or refused point goes under one reason covering both periods. Otherwise each
    // missing period goes under its own busy-hour prompt, so one point can appear under two
    // reasons.
    if (point.status == RunStatus::Stopped) {
      distancesByReason["计算中止：" + point.reason].push_back(point.distance);
    } else if (point.status == RunStatus::Refused) {
      distancesByReason["无法计算：" + point.reason].push_back(point.distance);
    } else {
      if (!point.dayPredicted) {
        distancesByReason["昼间无预测值：" + std::string(kBusyHourDayPrompt)].push_back(point.distance);
      }
      if (!point.nightPredicted) {
        distancesByReason["夜间无预测值：" + std::string(kBusyHourNightPrompt)].push_back(
            point.distance);
      }
    }
  }
  std::vector<std::string> notes;
  for (const auto& [reason, distances] : distancesByReason) {
    std::string note = name + " ";
    // Distances are listed only when some points are not concerned. With 100 points of which 3 are
    // missing, the note names those 3 distances; with all 100 missing it names none.
    if (distances.size() < points.size()) {
      note += "在 ";
      for (std::size_t i = 0; i < distances.size(); ++i) {
        if (i > 0) note += "、";
        note += FormatDouble(distances[i]);
      }
      note += " m 处";
    }
    note += reason;
    notes.push_back(std::move(note));
  }
  return notes;
}

TableCell ComplianceCell(const PeriodCompliance& c, double maxDistance) {
  switch (c.outcome) {
    case Compliance::MetFrom:
      return NumberCell(c.distance);
    case Compliance::MetEverywhere:
      return "道路外各处均达标";
    case Compliance::NotMet:
      return FormatDouble(maxDistance) + " m 内未达标";
    case Compliance::NoPrediction:
      return "无预测值";
    case Compliance::RunFailed:
      break;
  }
  // A failed run with no failure record reads as refused.
  return c.failure && c.failure->status == RunStatus::Stopped ? "计算中止" : "无法计算";
}

std::vector<std::string> ComplianceNotes(const std::string& name,
                                         const std::vector<assessment::ComplianceResult>& results) {
  std::vector<std::string> notes;
  if (results.empty()) return notes;
  // The search is shared by every limit pair.
  const assessment::ComplianceResult& r = results.front();
  for (const auto& [period, c] : {std::pair{"昼间", &r.day}, std::pair{"夜间", &r.night}}) {
    if (c->risesAt) {
      notes.push_back(name + " " + period + "声级在 " + FormatDouble(*c->risesAt) +
                      " m 处随距离增大而升高（不单调）；达标距离已逐点核查。");
    }
    if (c->outcome == Compliance::NoPrediction) {
      notes.push_back(name + " " + period + "无预测值：" + c->notice);
    }
  }
  // The failure is taken from the day's search only. everywhere means it failed from the first
  // point; otherwise the note gives the distance it failed from.
  if (const auto& failure = r.day.failure) {
    notes.push_back(name + " " +
                    (failure->everywhere ? "" : "自 " + FormatDouble(failure->distance) + " m 起") +
                    (failure->status == RunStatus::Stopped ? "计算中止：" : "无法计算：") +
                    failure->reason);
  }
  return notes;
}

// What the legend says of a curve's period without a level at some points:
// the distances concerned (when not all) and why.
std::string GapNote(const std::vector<PointResult>& points, Period period) {
  // Keyed by outcome, so the parts follow the enum's order and are joined by a semicolon. A period
  // with a level at every point gives an empty note.
  std::map<assessment::PeriodOutcome, std::vector<double>> distancesByOutcome;
  for (const PointResult& point : points) {
    const assessment::PeriodOutcome outcome = point.Outcome(period);
    if (outcome != assessment::PeriodOutcome::Level) {
      distancesByOutcome[outcome].push_back(point.distance);
    }
  }
  std::string note;
  for (const auto& [outcome, distances] : distancesByOutcome) {
    if (!note.empty()) note += "；";
    if (distances.size() < points.size()) {
      for (std::size_t i = 0; i < distances.size(); ++i) {
        if (i > 0) note += "、";
        note += FormatDouble(distances[i]);
      }
      note += " m 处";
    }
    note += OutcomeWords(outcome);
  }
  return note;
}

}  // namespace

// Level has no words, so the empty string is returned for it.
std::string OutcomeWords(assessment::PeriodOutcome outcome) {
  switch (outcome) {
    case assessment::PeriodOutcome::NoPrediction: return "无预测值";
    case assessment::PeriodOutcome::Stopped: return "计算中止";
    case assessment::PeriodOutcome::Refused: return "无法计算";
    case assessment::PeriodOutcome::Level: break;
  }
  return {};
}

// Each row is one distance. Each scenario adds day and night columns, plus two more with the
// background when one is given. profile.points must hold one vector per scenario with one point
// per distance.
assessment::TextTable ProfileTable(const ProjectInputs& inputs, const ProfileResults& profile) {
  assessment::TextTable table;
  table.title = "公路交通噪声预测值随距离的变化（dB）";
  table.header.push_back("距道路中心线（m）");
  for (const assessment::Scenario& scenario : inputs.scenarios) {
    table.header.push_back(scenario.id + " 昼间");
    table.header.push_back(scenario.id + " 夜间");
    if (inputs.background) {
      table.header.push_back(scenario.id + " 昼间（含背景）");
      table.header.push_back(scenario.id + " 夜间（含背景）");
    }
  }
  for (std::size_t i = 0; i < profile.distances.size(); ++i) {
    std::vector<TableCell> row{NumberCell(profile.distances[i])};
    for (const std::vector<PointResult>& points : profile.points) {
      const PointResult& point = points[i];
      row.push_back(LevelCell(point, Period::Day));
      row.push_back(LevelCell(point, Period::Night));
      if (inputs.background) {
        row.push_back(BackgroundCell(point, Period::Day, inputs.background->day));
        row.push_back(BackgroundCell(point, Period::Night, inputs.background->night));
      }
    }
    table.rows.push_back(std::move(row));
  }
  if (inputs.profile) table.notes = SiteNotes(*inputs.profile);
  if (inputs.background) table.notes.push_back(BackgroundNote(*inputs.background));
  for (std::size_t s = 0; s < profile.points.size(); ++s) {
    for (std::string& note : OutcomeNotes(inputs.scenarios[s].id, profile.points[s])) {
      table.notes.push_back(std::move(note));
    }
  }
  return table;
}

assessment::TextTable ComplianceTable(
    const ProjectInputs& inputs,
    const std::vector<std::vector<assessment::ComplianceResult>>& compliance) {
  assessment::TextTable table;
  table.title = "达标距离（距道路中心线，m）";
  table.header = {"方案", "昼间限值（dB）", "夜间限值（dB）", "昼间达标距离（m）",
                  "夜间达标距离（m）"};
  // Without a profile the search limit reads as 0, both in the cells and in the method note.
  const double maxDistance = inputs.profile ? inputs.profile->maxDistance : 0;
  std::vector<std::string> notes;
  for (std::size_t s = 0; s < compliance.size(); ++s) {
    const std::string& name = inputs.scenarios[s].id;
    for (const assessment::ComplianceResult& r : compliance[s]) {
      table.rows.push_back({name, NumberCell(r.limits.day), NumberCell(r.limits.night),
                            ComplianceCell(r.day, maxDistance),
                            ComplianceCell(r.night, maxDistance)});
    }
    // Scenario notes are gathered separately and appended after the method, site and background
    // notes.
    for (std::string& note : ComplianceNotes(name, compliance[s])) notes.push_back(std::move(note));
  }
  table.notes.push_back("注：自近车道中心线以外起，每 0.1 m 一个预测点，核查至距道路中心线 " +
                        FormatDouble(maxDistance) +
                        " m；达标距离为自该点起声级（取结果列表所示的一位小数）均不超过限值的最近距离。");
  if (inputs.profile) {
    for (std::string& note : SiteNotes(*inputs.profile)) table.notes.push_back(std::move(note));
    // notes[1] is the first site note, which opens with the note marker like notes[0]. The marker
    // is removed there so only the method note carries it.
    table.notes[1].erase(0, std::string_view("注：").size());
  }
  if (inputs.background) table.notes.push_back("声级含背景值。" + BackgroundNote(*inputs.background));
  table.notes.insert(table.notes.end(), notes.begin(), notes.end());
  return table;
}

plot::Chart ProfileChart(const ProjectInputs& inputs, const ProfileResults& profile) {
  plot::Chart chart;
  for (const assessment::LevelPair& limit : inputs.limits) {
    // Each limit pair becomes one chart limit of day and night.
    chart.limits.push_back({limit.day, limit.night});
  }
  for (std::size_t s = 0; s < profile.points.size(); ++s) {
    plot::Curve curve;
    curve.scenario = inputs.scenarios[s].id;
    for (const PointResult& point : profile.points[s]) {
      curve.distances.push_back(point.distance);
      // Levels stay optional, so a point without a level is pushed as empty, and GapNote says
      // where and why.
      curve.day.push_back(point.Level(Period::Day));
      curve.night.push_back(point.Level(Period::Night));
    }
    curve.dayNote = GapNote(profile.points[s], Period::Day);
    curve.nightNote = GapNote(profile.points[s], Period::Night);
    chart.curves.push_back(std::move(curve));
  }
  return chart;
}

}  // namespace talbrix::workbench
