// talbrix-cli compliance: for every scenario and pair of limits, the
// distance from the road centre line from which the day and the night level
// stay within the limit.

#include "assess_commands.h"
#include "assess_io.h"
#include "byte_io.h"
#include "numeric.h"
#include "row_writers.h"
#include "text_table.h"

namespace talbrix::cli {
namespace {

using assessment::Compliance;
using assessment::ComplianceResult;
using assessment::PeriodCompliance;

struct ScenarioCompliance {
  std::string id;
  std::string name;
  std::vector<ComplianceResult> results;
};

std::string CsvCell(const PeriodCompliance& c, double maxDistance) {
  switch (c.outcome) {
    case Compliance::MetFrom:
      return FormatDouble(c.distance);
    case Compliance::MetEverywhere:
      return "met everywhere beyond the road";
    case Compliance::NotMet:
      return "not met within " + FormatDouble(maxDistance) + " m";
    case Compliance::RunFailed:
      break;
  }
  return std::string(StatusName(c.failure->status)) + " at " + FormatDouble(c.failure->distance) +
         " m";
}

std::string TextCell(const PeriodCompliance& c, double maxDistance) {
  switch (c.outcome) {
    case Compliance::MetFrom:
      return FormatDouble(c.distance);
    case Compliance::MetEverywhere:
      return "道路外各处均达标";
    case Compliance::NotMet:
      return FormatDouble(maxDistance) + " m 内未达标";
    case Compliance::RunFailed:
      break;
  }
  return "无法计算";
}

// Sentences about a period's search that the table cannot hold.
void AddNotes(std::vector<std::string>& notes, const std::string& name, const char* period,
              const PeriodCompliance& c) {
  if (c.risesAt) {
    notes.push_back(name + " " + period + "声级在 " + FormatDouble(*c.risesAt) +
                    " m 处随距离增大而升高（不单调）；达标距离已逐点核查。");
  }
  if (c.failure) {
    notes.push_back(name + " 在 " + FormatDouble(c.failure->distance) + " m 处" +
                    (c.failure->status == RunStatus::Stopped ? "计算中止" : "无法计算") + "：" +
                    c.failure->message);
  }
}

TextTable BuildTable(const std::vector<ScenarioCompliance>& all, const AssessOptions& o) {
  TextTable table;
  table.title = "达标距离（距道路中心线，m）";
  table.header = {"方案", "昼间限值（dB）", "夜间限值（dB）", "昼间达标距离（m）",
                  "夜间达标距离（m）"};
  std::vector<std::string> notes;
  for (const ScenarioCompliance& s : all) {
    for (const ComplianceResult& r : s.results) {
      table.rows.push_back({s.name, FormatDouble(r.limits.day), FormatDouble(r.limits.night),
                            TextCell(r.day, o.maxDistance), TextCell(r.night, o.maxDistance)});
    }
    if (!s.results.empty()) {  // the search is shared by every limit pair
      AddNotes(notes, s.name, "昼间", s.results.front().day);
      AddNotes(notes, s.name, "夜间", s.results.front().night);
    }
  }
  table.notes.push_back("");
  table.notes.push_back("注：自近车道中心线以外起，每 0.1 m 一个预测点，核查至距道路中心线 " + FormatDouble(o.maxDistance) +
                        " m；达标距离为自该点起声级（取结果列表所示的一位小数）均不超过限值的最近距离。"
                        "近、远车道中心线距道路中心线分别为 " + FormatDouble(o.road.nearLane) +
                        " m、" + FormatDouble(o.road.farLane) + " m。");
  if (o.background) {
    table.notes.push_back("声级含背景值（昼间 " + FormatDouble(o.background->day) + " dB，夜间 " +
                          FormatDouble(o.background->night) + " dB，按能量叠加）。");
  }
  table.notes.insert(table.notes.end(), notes.begin(), notes.end());
  return table;
}

void WriteCsv(OutputBuffer& out, const std::vector<ScenarioCompliance>& all,
              const AssessOptions& o) {
  out.Append("id,limit_day,limit_night,day_distance,night_distance\n");
  for (const ScenarioCompliance& s : all) {
    for (const ComplianceResult& r : s.results) {
      AppendCsvCell(out, s.id);
      for (const std::string& cell : {FormatDouble(r.limits.day), FormatDouble(r.limits.night),
                                      CsvCell(r.day, o.maxDistance),
                                      CsvCell(r.night, o.maxDistance)}) {
        out.Append(',');
        AppendCsvCell(out, cell);
      }
      out.Append('\n');
    }
  }
}

}  // namespace

int ComplianceCommand(std::span<const std::string_view> args, const Streams& streams) {
  AssessOptions options;
  std::vector<assessment::Scenario> scenarios;
  if (const auto done = PrepareAssessment("compliance", AssessCommand::Compliance,
                                          kComplianceHelp, args, streams, options, scenarios)) {
    return *done;
  }

  std::vector<ScenarioCompliance> all;
  bool allCompleted = true;
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    ScenarioCompliance s{scenarios[i].id, ScenarioName(scenarios[i], i),
                         assessment::FindCompliance(scenarios[i], options.road, options.limits,
                                                    options.background, options.maxDistance)};
    for (const ComplianceResult& r : s.results) {
      allCompleted = allCompleted && r.day.outcome != Compliance::RunFailed;
      if (options.format == TableFormat::Csv) {
        for (const auto& [period, c] : {std::pair{"day", &r.day}, std::pair{"night", &r.night}}) {
          if (c->risesAt && &r == &s.results.front()) {
            ReportProblem(streams, "compliance",
                          s.name + ": the " + period + " level rises with distance at " +
                              FormatDouble(*c->risesAt) + " m; every point was checked");
          }
        }
      }
    }
    all.push_back(std::move(s));
  }

  if (!WriteAssessmentOutput(
          streams, "compliance", options.format,
          [&](OutputBuffer& out) { WriteCsv(out, all, options); },
          [&] { return BuildTable(all, options); })) {
    return 2;
  }
  if (!allCompleted) {
    ReportProblem(streams, "compliance", "a run of some search was stopped or refused");
    return 1;
  }
  return 0;
}

}  // namespace talbrix::cli
