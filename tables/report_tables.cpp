// The tables over distance: the levels against distance and the compliance
// distances, and the notes on the site that every table shares.

#include "talbrix/tables/report_tables.h"

#include <map>

#include "talbrix/assessment/concat.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::tables {

using namespace assessment;
namespace {


// "注：近、远车道中心线距道路中心线分别为 A m、B m", which each table ends
// in its own way.
std::string LanesNote(const RoadCrossSection& road) {
  // Writes both lane distances in metres. ProfileTable adds its own ending, while ComplianceTable
  // strips the leading 注： to splice this text into its own note.
  return "注：近、远车道中心线距道路中心线分别为 " + assessment::MetresText(road.nearLane) + "、" +
         assessment::MetresText(road.farLane);
}

}  // namespace

// Collects the site notes in a fixed order: heights, finite road length, barrier, then the
// override note. `receptorTable` forces the slant-distance note even without a receiver height and
// adds the note that each receptor's own inputs take precedence.
std::vector<std::string> SiteNotes(const TableSite& site, bool receptorTable) {
  std::vector<std::string> notes;
  const RoadCrossSection& road = site.site.road;
  // With a receiver height, or in a receptor table, distances are slant distances and the path
  // height is derived; otherwise the receiver is level with the source.
  if (site.height || receptorTable) {
    std::string note = "路面高出预测点所在地面 " + assessment::MetresText(road.roadHeight) + "，声源高出路面 " +
                       assessment::MetresText(road.sourceHeight) + "；";
    if (site.height) note += "预测点高出地面 " + assessment::MetresText(*site.height) + "；";
    note += "预测点距近、远车道中心线的距离为斜距，传播路径平均离地高度取声源与预测点高度的平均值。";
    notes.push_back(std::move(note));
  } else {
    notes.push_back("预测点与声源同高；预测点距近、远车道中心线的距离为水平距离，"
                    "传播路径平均离地高度取各方案所填的值。");
  }
  if (road.length) {
    std::string note = "有限长路段：路段长 " + assessment::MetresText(*road.length);
    // An assumed position is described as mid-section and a given one is stated plainly; with no
    // position, the note gives only the length.
    if (site.position && site.positionAssumed) {
      note += "，未给出沿路位置，预测点取路段中部（距一端 " + assessment::MetresText(*site.position) + "）";
    } else if (site.position) {
      note += "，预测点位于距路段一端 " + assessment::MetresText(*site.position) + " 处";
    }
    notes.push_back(note + "；预测点向路段两端视线间的夹角按几何关系计算。");
  }
  if (const auto& barrier = site.site.barrier) {
    notes.push_back("声屏障距道路中心线 " + assessment::MetresText(barrier->distance) + "，顶端高出路面 " +
                    assessment::MetresText(barrier->height) + "，声波波长 " + assessment::MetresText(barrier->wavelength) +
                    "；声程差及声照区、声影区按断面几何计算。");
  }
  if (receptorTable) {
    notes.push_back("各预测点表中给出的车道距离、路面高度、声源高度、路段、声屏障、背景值和"
                    "标准值优先于以上取值。");
  }
  return notes;
}

// Groups one scenario's points by what kept them from a level and gives one note per group with
// the distances concerned. The map's key is the prefix and the reason together, so points sharing
// both share a note. Notes come out in the key's sort order, not by distance.
std::vector<std::string> ProfileNotes(const std::string& name, std::span<const PointResult> points,
                                      TableWords words) {
  const bool chinese = words != TableWords::English;
  std::map<std::string, std::vector<double>> distancesByReason;  // ordered: stable notes
  const auto add = [&](std::string_view zh, const std::string& en, std::string_view why,
                       double at) {
    distancesByReason[(chinese ? std::string(zh) : en) + std::string(why)].push_back(at);
  };
  for (const PointResult& point : points) {
    if (point.status == RunStatus::Stopped) {
      add("计算中止：", Tr("profile", "stopped: "), point.reason, point.distance);
    }
    if (point.status == RunStatus::Refused) {
      add("无法计算：", Tr("profile", "refused: "), point.reason, point.distance);
    }
    // Only a completed run can lack a day or night prediction; a stopped or refused point was
    // noted above and is skipped here.
    if (point.status != RunStatus::Completed) continue;
    if (!point.dayPredicted) {
      add("昼间无预测值：", Tr("profile", "no day prediction: "),
          NoPredictionStatement(Period::Day, chinese), point.distance);
    }
    if (!point.nightPredicted) {
      add("夜间无预测值：", Tr("profile", "no night prediction: "),
          NoPredictionStatement(Period::Night, chinese), point.distance);
    }
  }
  std::vector<std::string> notes;
  for (const auto& [reason, distances] : distancesByReason) {
    std::string where;
    // When every point has the same reason, the distances are left out. For example, 40 points all
    // refused for one reason give a note with no location list, while 3 of 40 list their three
    // distances.
    if (distances.size() < points.size()) {
      for (std::size_t i = 0; i < distances.size(); ++i) {
        where += (i > 0 ? (chinese ? "、" : ", ") : "") + FormatDouble(distances[i]);
      }
      where = chinese ? Concat({"在 ", where, " m 处"})
                      : Tr("profile", "at %1 m, ").Arg(where).Str();
    }
    notes.push_back(Concat({name, chinese ? " " : ": ", where, reason}));
  }
  return notes;
}

// Lays out one row per profile distance and, for each scenario, a day column and a night column,
// plus two with the background when one is given. Every `profile.points` entry must hold a result
// for each distance, since row i reads points[i]. The header follows `names`, so the two are
// expected to match in length.
TextTable ProfileTable(std::span<const std::string> names, const ProfileLevels& profile,
                       const TableSite& site, const std::optional<LevelPair>& background,
                       TableWords words) {
  TextTable table;
  table.title = "公路交通噪声预测值随距离的变化（dB）";
  table.sheet = "噪声随距离变化";
  table.header.push_back("距道路中心线（m）");
  for (const std::string& name : names) {
    table.header.push_back(name + " 昼间（dB）");
    table.header.push_back(name + " 夜间（dB）");
    if (background) {
      table.header.push_back(name + " 昼间含背景（dB）");
      table.header.push_back(name + " 夜间含背景（dB）");
    }
  }
  for (std::size_t i = 0; i < profile.distances.size(); ++i) {
    std::vector<TableCell> row{
        TableCell::Fixed(profile.distances[i], FormatDouble(profile.distances[i]))};
    for (const std::vector<PointResult>& points : profile.points) {
      const PointResult& point = points[i];
      row.push_back(PointLevelCell(point, Period::Day, words));
      row.push_back(PointLevelCell(point, Period::Night, words));
      if (background) {
        row.push_back(PointWithBackgroundCell(point, Period::Day, background->day, words));
        row.push_back(PointWithBackgroundCell(point, Period::Night, background->night, words));
      }
    }
    table.rows.push_back(std::move(row));
  }
  table.notes.push_back("");  // a blank line below the text form's table
  table.notes.push_back(LanesNote(site.site.road) +
                        "；各距离处均按道路中心线距离重新计算预测点距近、远车道中心线的距离。");
  for (std::string& note : SiteNotes(site, false)) table.notes.push_back(std::move(note));
  if (background) {
    table.notes.push_back("背景值：昼间 " + FormatDouble(background->day) + " dB，夜间 " +
                          FormatDouble(background->night) + " dB，与预测值按能量叠加。");
  }
  // Stops at the shorter of the two spans, so a name is never read past its end.
  for (std::size_t s = 0; s < profile.points.size() && s < names.size(); ++s) {
    for (std::string& note : ProfileNotes(names[s], profile.points[s], words)) {
      table.notes.push_back(std::move(note));
    }
  }
  return table;
}

namespace {

// A compliance distance, or what the search found instead, in words.
// `behindBarrier`: the search began beyond a barrier rather than the road.
TableCell ComplianceCell(const PeriodCompliance& c, double maxDistance, bool behindBarrier) {
  switch (c.outcome) {
    case Compliance::MetFrom:
      return TableCell::Fixed(c.distance, FormatDouble(c.distance));
    case Compliance::MetEverywhere:
      // The words name where the search began: beyond the barrier or beyond the road.
      return behindBarrier ? "声屏障外各处均达标" : "道路外各处均达标";
    case Compliance::NotMet:
      // With no distance in range, the cell names the furthest distance checked.
      return FormatDouble(maxDistance) + " m 内未达标";
    case Compliance::NoPrediction:
      return "无预测值";
    case Compliance::RunFailed:
      break;
  }
  // A failed run is written as stopped only when its failure carries that status; a missing
  // failure falls to the refused words.
  return c.failure && c.failure->status == RunStatus::Stopped ? "计算中止" : "无法计算";
}

// The English sentence on a period whose level rises, or has no prediction.
std::string EnglishPeriodNote(const std::string& name, bool day, bool rises,
                              const std::string& what) {
  if (rises) {
    return (day ? Tr("compliance", "%1: the day level rises with distance at %2 m; every point "
                                   "was checked")
                : Tr("compliance", "%1: the night level rises with distance at %2 m; every "
                                   "point was checked"))
        .Arg(name)
        .Arg(what)
        .Str();
  }
  return (day ? Tr("compliance", "%1: no day prediction: %2")
              : Tr("compliance", "%1: no night prediction: %2"))
      .Arg(name)
      .Arg(what)
      .Str();
}

// What stopped or refused a search, once per scenario.
std::string FailureNote(const std::string& name, const RunFailure& failure, bool chinese) {
  const bool stopped = failure.status == RunStatus::Stopped;
  const std::string at = FormatDouble(failure.distance);
  if (chinese) {
    return name + " " + (failure.everywhere ? "" : "自 " + at + " m 起") +
           (stopped ? "计算中止：" : "无法计算：") + failure.reason;
  }
  if (failure.everywhere) {
    return (stopped ? Tr("compliance", "%1: stopped: %2") : Tr("compliance", "%1: refused: %2"))
        .Arg(name)
        .Arg(failure.reason);
  }
  return (stopped ? Tr("compliance", "%1: stopped from %2 m on: %3")
                  : Tr("compliance", "%1: refused from %2 m on: %3"))
      .Arg(name)
      .Arg(at)
      .Arg(failure.reason);
}

}  // namespace

// Builds the notes on one scenario's search. For day and then night, it says where the level rose
// with distance and why a period has no prediction, then reports the failure once.
std::vector<std::string> ComplianceNotes(const std::string& name,
                                         std::span<const ComplianceResult> results,
                                         TableWords words) {
  const bool chinese = words != TableWords::English;
  std::vector<std::string> notes;
  if (results.empty()) return notes;
  // The search is shared by every limit pair.
  const ComplianceResult& r = results.front();
  // Loops over day and night through pointers into the first result, so each period's notes are
  // built the same way.
  for (const auto& [day, c] : {std::pair{true, &r.day}, std::pair{false, &r.night}}) {
    const std::string period = day ? "昼间" : "夜间";
    if (c->risesAt) {
      const std::string at = FormatDouble(*c->risesAt);
      notes.push_back(chinese ? Concat({name, " ", period, "声级在 ", at,
                                        " m 处随距离增大而升高（不单调）；达标距离已逐点核查。"})
                              : EnglishPeriodNote(name, day, true, at));
    }
    if (c->outcome == Compliance::NoPrediction) {
      const Period which = day ? Period::Day : Period::Night;
      notes.push_back(chinese ? Concat({name, " ", period, "无预测值：",
                                        NoPredictionStatement(which, true)})
                              : EnglishPeriodNote(name, day, false,
                                                  NoPredictionStatement(which, false)));
    }
  }
  // Reads only the day period's failure, so a failure is reported once per scenario.
  if (const auto& failure = r.day.failure) notes.push_back(FailureNote(name, *failure, chinese));
  return notes;
}

// Builds one row per scenario and limit pair. The scenario notes gathered in the loop are placed
// after the shared notes at the end.
TextTable ComplianceTable(std::span<const std::string> names,
                          std::span<const std::vector<ComplianceResult>> results,
                          const TableSite& site, const std::optional<LevelPair>& background,
                          double maxDistance) {
  const RoadCrossSection& road = site.site.road;
  // The search starts beyond the barrier only when the barrier stands further out than the near
  // lane centre line.
  const bool behindBarrier = site.site.barrier && site.site.barrier->distance > road.nearLane;
  TextTable table;
  table.title = "达标距离（距道路中心线，m）";
  table.sheet = "达标距离";
  table.header = {"方案", "昼间限值（dB）", "夜间限值（dB）", "昼间达标距离（m）",
                  "夜间达标距离（m）"};
  std::vector<std::string> notes;
  // Stops at the shorter of `results` and `names`.
  for (std::size_t s = 0; s < results.size() && s < names.size(); ++s) {
    for (const ComplianceResult& r : results[s]) {
      table.rows.push_back({names[s], TableCell::Fixed(r.limits.day, FormatDouble(r.limits.day)),
                            TableCell::Fixed(r.limits.night, FormatDouble(r.limits.night)),
                            ComplianceCell(r.day, maxDistance, behindBarrier),
                            ComplianceCell(r.night, maxDistance, behindBarrier)});
    }
    // Report words make ComplianceNotes write these notes in Chinese, since only English selects
    // the English sentences.
    for (std::string& note : ComplianceNotes(names[s], results[s], TableWords::Report)) {
      notes.push_back(std::move(note));
    }
  }
  table.notes.push_back("");  // a blank line below the text form's table
  // The lanes note loses its leading 注： so that it reads as part of this sentence.
  table.notes.push_back(std::string("注：自") + (behindBarrier ? "声屏障" : "近车道中心线") +
                        "以外起，每 0.1 m 一个预测点，核查至距道路中心线 " +
                        FormatDouble(maxDistance) +
                        " m；达标距离为自该点起声级（取结果列表所示的一位小数）均不超过限值的最近距离。" +
                        LanesNote(road).substr(std::string_view("注：").size()) + "。");
  for (std::string& note : SiteNotes(site, false)) table.notes.push_back(std::move(note));
  if (background) {
    table.notes.push_back("声级含背景值（昼间 " + FormatDouble(background->day) + " dB，夜间 " +
                          FormatDouble(background->night) + " dB，按能量叠加）。");
  }
  // Scenario notes go last, after the site and background notes.
  table.notes.insert(table.notes.end(), notes.begin(), notes.end());
  return table;
}

}  // namespace talbrix::tables
