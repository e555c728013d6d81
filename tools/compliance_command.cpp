// talbrix-cli compliance: for every scenario and pair of limits, the
// distance from the road centre line from which the day and the night level
// stay within the limit.

#include <CLI/CLI.hpp>

#include <iterator>

#include "assessment_options.h"
#include "command_support.h"
#include "subcommand.h"
#include "talbrix/assessment/row_writers.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {
namespace {

using assessment::Compliance;
using assessment::ComplianceResult;
using assessment::PeriodCompliance;

std::string Help() {
  return Tr("help", R"(Usage: talbrix-cli compliance --near A --far B [--limits DAY/NIGHT]...
         [--height HR [--road-height E] [--source-height HS]]
         [--road-length L --position S] [--barrier X/H [--wavelength W]]
         [--background DAY/NIGHT] [--max M] [--format text|csv|markdown|xlsx]
         [--output FILE] [--excel-csv] [--encoding utf-8|gbk] [FILE|-]

The distances from the road centre line at which every scenario meets pairs
of day and night limits: the compliance distances of an assessment report.

The scenarios, --near, --far, --background and the cross-section options
--height, --road-height, --source-height, --road-length, --position,
--barrier and --wavelength are as for 'talbrix-cli profile' (see its
--help). The model runs at every 0.1 m from the first such point beyond the
near lane (and beyond the barrier, with --barrier) up to M. For each limit pair the compliance
distance is the smallest of these distances from which on the level, as the
result list shows it (with the background added when given), stays at or
below the limit up to M. Every point is checked: the level is not assumed
to fall with distance, and where it rises the output says so.

Options
  --limits D/N      day / night limits in dB, each from 0 to 200; may be
                    repeated. Default: both 70/55 (class 4a) and 60/50
                    (class 2)
  --max M           search up to M metres (default 1000)
  --format F        text (default), markdown, csv with the columns
                    id,limit_day,limit_night,day_distance,night_distance,
                    or xlsx: an Excel workbook (needs --output) with the
                    table on one sheet and the inputs on another
  --output FILE     write to FILE instead of standard output; it ends up
                    complete or as it was (a pipe or device is written
                    through)
  --excel-csv       start the csv with a UTF-8 byte order mark for Excel
  --encoding E      read the scenario file as utf-8 or gbk
  --help            show this text

The text, Markdown and xlsx tables show limits and distances with exactly
one decimal (70.0, 100.2); csv writes them as plain decimals (70, 100.2).

A distance cell holds the distance in metres, or in words: met everywhere
beyond the road (with --barrier: everywhere beyond the barrier; the text
formats say which), not met within M m, no prediction (a period that carries
exactly 300 veh/h, for which the model gives no level), or the status of a
run that failed (stopped or refused). What stopped or refused the runs is
said once per scenario: below the table, or with csv on standard error,
where the notes on a rising level go too.

Exit status: 0 every distance was found or met everywhere or not met; 1 some
period had no prediction, or some run was stopped or refused; 2 a usage
error, a malformed input, or output that could not be written.

Example
  $ talbrix-cli compliance --near 5.25 --far 5.25 examples/years.csv
)")
      .Str();
}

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
    case Compliance::NoPrediction:
      return "no prediction";
    case Compliance::RunFailed:
      break;
  }
  return c.failure->status == RunStatus::Stopped ? "stopped" : "refused";
}

// `behindBarrier`: the search began beyond a barrier rather than the road.
assessment::TableCell TextCell(const PeriodCompliance& c, double maxDistance,
                               bool behindBarrier) {
  switch (c.outcome) {
    case Compliance::MetFrom:
      return assessment::TableCell::Fixed(c.distance, FormatDouble(c.distance));
    case Compliance::MetEverywhere:
      return behindBarrier ? "声屏障外各处均达标" : "道路外各处均达标";
    case Compliance::NotMet:
      return FormatDouble(maxDistance) + " m 内未达标";
    case Compliance::NoPrediction:
      return "无预测值";
    case Compliance::RunFailed:
      break;
  }
  return c.failure->status == RunStatus::Stopped ? "计算中止" : "无法计算";
}

// Sentences about a scenario's search that its cells cannot hold: where a
// period's level rises, and once per scenario what kept a level from it.
// Chinese below a table, English on standard error beside a CSV.
std::vector<std::string> Notes(const ScenarioCompliance& s, bool chinese) {
  std::vector<std::string> notes;
  if (s.results.empty()) return notes;
  // The search is shared by every limit pair.
  const ComplianceResult& r = s.results.front();
  for (const auto& [day, c] : {std::pair{true, &r.day}, std::pair{false, &r.night}}) {
    const std::string period = day ? "昼间" : "夜间";
    if (c->risesAt) {
      const std::string at = FormatDouble(*c->risesAt);
      notes.push_back(chinese ? Concat({s.name, " ", period, "声级在 ", at,
                                        " m 处随距离增大而升高（不单调）；达标距离已逐点核查。"})
                      : day ? Tr("compliance", "%1: the day level rises with distance at %2 m; "
                                               "every point was checked")
                                  .Arg(s.name)
                                  .Arg(at)
                                  .Str()
                            : Tr("compliance", "%1: the night level rises with distance at %2 "
                                               "m; every point was checked")
                                  .Arg(s.name)
                                  .Arg(at)
                                  .Str());
    }
    if (c->outcome == Compliance::NoPrediction) {
      notes.push_back(chinese ? Concat({s.name, " ", period, "无预测值：", c->notice})
                      : day   ? Tr("compliance", "%1: no day prediction: %2")
                                  .Arg(s.name)
                                  .Arg(c->notice)
                                  .Str()
                              : Tr("compliance", "%1: no night prediction: %2")
                                  .Arg(s.name)
                                  .Arg(c->notice)
                                  .Str());
    }
  }
  if (const auto& failure = r.day.failure) {
    const bool stopped = failure->status == RunStatus::Stopped;
    const std::string at = FormatDouble(failure->distance);
    if (chinese) {
      notes.push_back(s.name + " " + (failure->everywhere ? "" : "自 " + at + " m 起") +
                      (stopped ? "计算中止：" : "无法计算：") + failure->reason);
    } else if (failure->everywhere) {
      notes.push_back((stopped ? Tr("compliance", "%1: stopped: %2")
                               : Tr("compliance", "%1: refused: %2"))
                          .Arg(s.name)
                          .Arg(failure->reason));
    } else {
      notes.push_back((stopped ? Tr("compliance", "%1: stopped from %2 m on: %3")
                               : Tr("compliance", "%1: refused from %2 m on: %3"))
                          .Arg(s.name)
                          .Arg(at)
                          .Arg(failure->reason));
    }
  }
  return notes;
}

assessment::TextTable BuildTable(const std::vector<ScenarioCompliance>& all,
                                 const AssessmentSetup& o, double maxDistance) {
  const bool behindBarrier = o.barrier && o.barrier->distance > o.road.nearLane;
  assessment::TextTable table;
  table.title = "达标距离（距道路中心线，m）";
  table.sheet = "达标距离";
  table.header = {"方案", "昼间限值（dB）", "夜间限值（dB）", "昼间达标距离（m）",
                  "夜间达标距离（m）"};
  std::vector<std::string> notes;
  for (const ScenarioCompliance& s : all) {
    for (const ComplianceResult& r : s.results) {
      table.rows.push_back({s.name,
                            assessment::TableCell::Fixed(r.limits.day, FormatDouble(r.limits.day)),
                            assessment::TableCell::Fixed(r.limits.night,
                                                         FormatDouble(r.limits.night)),
                            TextCell(r.day, maxDistance, behindBarrier),
                            TextCell(r.night, maxDistance, behindBarrier)});
    }
    for (std::string& note : Notes(s, true)) notes.push_back(std::move(note));
  }
  table.notes.push_back("");
  table.notes.push_back(std::string("注：自") + (behindBarrier ? "声屏障" : "近车道中心线") +
                        "以外起，每 0.1 m 一个预测点，核查至距道路中心线 " +
                        FormatDouble(maxDistance) +
                        " m；达标距离为自该点起声级（取结果列表所示的一位小数）均不超过限值的最近距离。"
                        "近、远车道中心线距道路中心线分别为 " + FormatDouble(o.road.nearLane) +
                        " m、" + FormatDouble(o.road.farLane) + " m。");
  for (std::string& note : SiteNotes(o, false)) table.notes.push_back(std::move(note));
  if (o.background) {
    table.notes.push_back("声级含背景值（昼间 " + FormatDouble(o.background->day) + " dB，夜间 " +
                          FormatDouble(o.background->night) + " dB，按能量叠加）。");
  }
  table.notes.insert(table.notes.end(), notes.begin(), notes.end());
  return table;
}

void WriteCsv(assessment::OutputBuffer& out, const std::vector<ScenarioCompliance>& all,
              double maxDistance) {
  out.Append("id,limit_day,limit_night,day_distance,night_distance\n");
  for (const ScenarioCompliance& s : all) {
    for (const ComplianceResult& r : s.results) {
      assessment::AppendCsvCell(out, s.id);
      for (const std::string& cell : {FormatDouble(r.limits.day), FormatDouble(r.limits.night),
                                      CsvCell(r.day, maxDistance), CsvCell(r.night, maxDistance)}) {
        out.Append(',');
        assessment::AppendCsvCell(out, cell);
      }
      out.Append('\n');
    }
  }
}

bool Complete(const PeriodCompliance& c) {
  return c.outcome != Compliance::RunFailed && c.outcome != Compliance::NoPrediction;
}

class ComplianceCommand final : public Subcommand {
 public:
  void Declare(CLI::App& app) override {
    options_.Declare(app);
    app.add_option("--max", max_);
  }

  int Run(const Streams& streams) override {
    auto setup = CheckAssessmentOptions(options_, kDefaultLimits);
    if (!setup) return UsageError(streams, "compliance", setup.error().what);
    const auto maxDistance = CheckMax(*setup);
    if (!maxDistance) return UsageError(streams, "compliance", maxDistance.error().what);
    const auto file = ReadScenarioFile(options_.file, setup->files.encoding, streams);
    if (!file) {
      ReportProblem(streams, "compliance", DescribeProblem(file.error()));
      return 2;
    }
    NoteEncoding(streams, "compliance", file->read.name, file->read.detectedGb18030);

    std::vector<ScenarioCompliance> all;
    bool complete = true;
    for (std::size_t i = 0; i < file->scenarios.size(); ++i) {
      const assessment::Scenario& scenario = file->scenarios[i];
      ScenarioCompliance s{scenario.id, ScenarioName(scenario, i),
                           assessment::FindCompliance(scenario, setup->Site(),
                                                      setup->ReceiverAt(0), setup->limits,
                                                      setup->background, *maxDistance)};
      for (const ComplianceResult& r : s.results) {
        complete = complete && Complete(r.day) && Complete(r.night);
      }
      all.push_back(std::move(s));
    }

    const auto describeInputs = [&] {
      assessment::WorkbookInputs inputs =
          AssessmentWorkbookInputs(std::span(&file->read, 1), options_, *setup);
      inputs.items.push_back({"搜索上限（m）", assessment::TableCell::Number(
                                                    *maxDistance, FormatDouble(*maxDistance))});
      return inputs;
    };
    if (!WriteTableOutput(
            streams, "compliance", setup->format, setup->files,
            [&](assessment::OutputBuffer& out) { WriteCsv(out, all, *maxDistance); },
            [&] { return BuildTable(all, *setup, *maxDistance); }, describeInputs)) {
      return 2;
    }
    if (setup->format == TableFormat::Csv) {
      for (const ScenarioCompliance& s : all) {
        for (const std::string& note : Notes(s, false)) ReportProblem(streams, "compliance", note);
      }
    }
    if (!complete) {
      ReportProblem(streams, "compliance",
                    Tr("compliance", "some periods have no prediction, or some runs were stopped "
                                     "or refused; their cells say which"));
      return 1;
    }
    return 0;
  }

 private:
  // --max, which must leave a point to search; the receivers of the search
  // checked at the first of them.
  Result<double> CheckMax(const AssessmentSetup& setup) const {
    double maxDistance = 1000;
    if (!max_.empty()) {
      const auto value = DecimalOption(max_);
      if (!value || *value < 0) {
        return Error{"--max", 0, 0, {},
                     Tr("compliance", "--max needs a distance in metres, 0 or more; got '%1'")
                         .Arg(max_)};
      }
      maxDistance = *value;
    }
    const double first = assessment::FirstSearchedDistance(setup.Site());
    if (maxDistance < first) {
      const bool barrier = setup.barrier && setup.barrier->distance >= setup.road.nearLane;
      return Error{"--max", 0, 0, {},
                   (barrier ? Tr("compliance", "--max %1 m leaves nothing to search beyond the "
                                               "barrier (%2 m)")
                                  .Arg(FormatDouble(maxDistance))
                                  .Arg(FormatDouble(setup.barrier->distance))
                            : Tr("compliance", "--max %1 m leaves nothing to search beyond the "
                                               "near lane (%2 m)")
                                  .Arg(FormatDouble(maxDistance))
                                  .Arg(FormatDouble(setup.road.nearLane)))
                       .Str()};
    }
    if (maxDistance > assessment::kMaxSiteLength) {
      return Error{"--max", 0, 0, {},
                   Tr("compliance", "--max is limited to %1 m")
                       .Arg(FormatDouble(assessment::kMaxSiteLength))};
    }
    const Status placed = assessment::CheckSite(setup.Site(), setup.ReceiverAt(first));
    if (!placed) return OptionSiteError(placed.error(), SiteOptionNames("--max"));
    return maxDistance;
  }

  AssessmentOptions options_;
  std::string max_;
};

}  // namespace

SubcommandInfo ComplianceSubcommand() {
  return {"compliance", TALBRIX_TR_NOOP("cli", "distances from which every scenario meets the limits"),
          Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<ComplianceCommand>(); }};
}

}  // namespace talbrix::cli
