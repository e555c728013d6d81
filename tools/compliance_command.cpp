// talbrix-cli compliance: for every scenario and pair of limits, the
// distance from the road centre line from which the day and the night level
// stay within the limit.

#include <CLI/CLI.hpp>

#include <iterator>
#include <span>

#include "assessment_options.h"
#include "command_support.h"
#include "help_text.h"
#include "subcommand.h"
#include "table_command.h"
#include "workbook_conditions.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/formats/row_writers.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {
namespace {

using assessment::Compliance;
using assessment::ComplianceResult;
using assessment::PeriodCompliance;

// The option list and the examples are function-local statics, so they are built on the first call
// and reused. --limits and --format carry this command's own descriptions; every other entry falls
// back to its option row's text.
std::string Help() {
  static const std::vector<OptionHelp> kOptions = {
      {{&option::kLimits},
       TALBRIX_TR_NOOP("help", "day / night limits in dB, each from 0 to 200; may be\n"
                               "repeated. Default: both 70/55 (class 4a) and 60/50\n"
                               "(class 2)")},
      {{&option::kMax}},
      {{&option::kFormat},
       TALBRIX_TR_NOOP("help", "text (default), markdown, csv with the columns\n"
                               "id,limit_day,limit_night,day_distance,night_distance,\n"
                               "or xlsx: an Excel workbook (needs --output) with the\n"
                               "table on one sheet and the inputs on another")},
      {{&option::kOutput}},
      {{&option::kExcelCsv}},
      {{&option::kEncoding}},
      {{&option::kHelp}},
  };
  static constexpr std::string_view kExamples[] = {
      "talbrix-cli compliance --near 5.25 --far 5.25 examples/years.csv",
  };
  return ComposeHelp(Tr("help", R"(Usage: talbrix-cli compliance --near A --far B [--limits DAY/NIGHT]...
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
)"),
                     kOptions, Tr("help", R"(
The text, Markdown and xlsx tables show limits and distances with exactly
one decimal (70.0, 100.2); csv writes them as plain decimals (70, 100.2).

A distance cell holds the distance in metres, or in words: met everywhere
beyond the road (with --barrier: everywhere beyond the barrier; the text
formats say which), not met within M m, no prediction (a period that carries
exactly 300 veh/h, for which the model gives no level), or the status of a
run that failed (stopped or refused). What stopped or refused the runs is
said once per scenario: below the table, or with csv on standard error,
where the notes on a rising level go too.
)"),
                     {.allWell = TALBRIX_TR_NOOP(
                          "help", "every distance was found or met everywhere or not met")},
                     kExamples);
}

// Gives the csv text of one period's outcome. MetFrom writes the bare distance, and NotMet names
// the search bound, so --max 300 gives "not met within 300 m". RunFailed leaves the switch and
// reads `failure`, which is dereferenced, so that outcome must carry one. Any status other than
// Stopped is written as "refused".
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

// Writes one row per scenario and limit pair, in scenario order and then in the order
// FindCompliance returned the pairs. `all` is indexed in step with `scenarios`, so it must not
// hold more lists than there are scenarios.
void WriteCsv(formats::OutputBuffer& out, std::span<const assessment::Scenario> scenarios,
              const std::vector<std::vector<ComplianceResult>>& all, double maxDistance) {
  out.Append("id,limit_day,limit_night,day_distance,night_distance\n");
  for (std::size_t s = 0; s < all.size(); ++s) {
    for (const ComplianceResult& r : all[s]) {
      formats::AppendCsvCell(out, scenarios[s].id);
      // Each of the four cells after the id gets a leading comma, so every row matches the five
      // header columns.
      for (const std::string& cell : {FormatDouble(r.limits.day), FormatDouble(r.limits.night),
                                      CsvCell(r.day, maxDistance), CsvCell(r.night, maxDistance)}) {
        out.Append(',');
        formats::AppendCsvCell(out, cell);
      }
      out.Append('\n');
    }
  }
}

// MetEverywhere and NotMet are answers, so only a failed run or a period without a prediction
// makes the result incomplete.
bool Complete(const PeriodCompliance& c) {
  return c.outcome != Compliance::RunFailed && c.outcome != Compliance::NoPrediction;
}

class ComplianceCommand final : public TableCommand {
 public:
  ComplianceCommand() : TableCommand("compliance") {}

  // --max is kept as raw text in max_ and is parsed and checked only in CheckOptions.
  void Declare(CLI::App& app) override {
    options_.Declare(app);
    AddOption(app, option::kMax, max_);
  }

 private:
  // Checks the shared options, with kDefaultLimits when no pair is given, then checks --max
  // against the resulting site. setup_ and maxDistance_ are assigned only after both checks pass,
  // so a failed check leaves neither half set.
  Status CheckOptions() override {
    auto setup = CheckAssessmentOptions(options_, kDefaultLimits);
    if (!setup) return setup.error();
    const auto maxDistance = CheckMax(*setup);
    if (!maxDistance) return maxDistance.error();
    setup_ = std::move(*setup);
    maxDistance_ = *maxDistance;
    return {};
  }

  // The scenario file is read in the encoding the checked options chose, so CheckOptions must have
  // run first.
  Status ReadInputs(const Streams& streams) override {
    auto file = ReadScenarioFile(options_.file, setup_.files.encoding, streams);
    if (!file) return file.error();
    file_ = std::move(*file);
    return {};
  }

  // Reports the single input, the scenario file, with the number of scenarios read from it.
  [[nodiscard]] std::vector<InputRows> Inputs() const override {
    return {{file_.read, file_.scenarios.size(), false}};
  }

  // Runs the search for every scenario in file order, one result list per scenario, before
  // anything is written. Both the csv writer and the table builder then read from `all`.
  std::variant<TableWritten, CommandStop> WriteTable(const Streams& streams) override {
    const std::vector<assessment::Scenario>& scenarios = file_.scenarios;
    const std::vector<std::string> names = assessment::ScenarioNames(scenarios);
    std::vector<std::vector<ComplianceResult>> all;
    bool complete = true;
    {
      // The progress display lives only in this block, so it ends before any output is written.
      Progress progress(streams, Name(), scenarios.size(), Progress::Unit::Scenarios);
      for (const assessment::Scenario& scenario : scenarios) {
        all.push_back(assessment::FindCompliance(scenario, setup_.Site(), setup_.ReceiverAt(0),
                                                 setup_.limits, setup_.background, maxDistance_));
        for (const ComplianceResult& r : all.back()) {
          // Once `complete` is false the && skips the remaining checks, but every scenario is
          // still computed above.
          complete = complete && Complete(r.day) && Complete(r.night);
        }
        progress.Show(all.size());
      }
    }

    // The input-conditions sheet gets the search bound as one more row, with its value as a number
    // and FormatDouble's text.
    const auto describeInputs = [&] {
      return OptionSiteConditions(
          file_, options_, setup_,
          {{"搜索上限（m）", tables::TableCell::Number(maxDistance_, FormatDouble(maxDistance_))}});
    };
    // WriteTableOutput is given both the csv writer and the table builder for the chosen format.
    // Its error stops the command with that message.
    if (const Status written = WriteTableOutput(
            streams, setup_.format, setup_.files,
            [&](formats::OutputBuffer& out) { WriteCsv(out, scenarios, all, maxDistance_); },
            [&] {
              return tables::ComplianceTable(names, all, setup_.TableSite(), setup_.background,
                                             maxDistance_);
            },
            describeInputs);
        !written) {
      return FailureStop(written.error().what);
    }
    TableWritten table{complete, {}};
    // Only with csv are the per-scenario notes returned (stopped or refused runs, rising levels),
    // in English words. The other formats put them below the table themselves.
    if (setup_.format == TableFormat::Csv) {
      for (std::size_t s = 0; s < all.size(); ++s) {
        for (const std::string& note :
             tables::ComplianceNotes(names[s], all[s], tables::TableWords::English)) {
          table.notes.push_back(note);
        }
      }
    }
    return table;
  }

 private:
  // --max, which must leave a point to search; the receivers of the search
  // checked at the first of them.
  Result<double> CheckMax(const AssessmentSetup& setup) const {
    // Without --max the search runs up to kDefaultSearchDistance.
    double maxDistance = assessment::kDefaultSearchDistance;
    if (!max_.empty()) {
      const auto value = DecimalOption(max_);
      // Refuses text that is not a decimal and negative values. 0 passes here and is then held
      // against the first searched point.
      if (!value || *value < 0) {
        return Error{"--max", 0, 0, {},
                     Tr("compliance", "--max needs a distance in metres, 0 or more; got '%1'")
                         .Arg(max_)};
      }
      maxDistance = *value;
    }
    // A --max below the first searched point would leave nothing to search. With a near lane at
    // 5.25 m the search starts at 5.3 m, so --max 5.2 is refused.
    const double first = assessment::FirstSearchedDistance(setup.Site());
    if (maxDistance < first) {
      // The message names the barrier only when one stands at or beyond the near lane. Only then
      // does the barrier, not the lane, set where the search starts.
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
    // The bound may not exceed kMaxSiteLength.
    if (maxDistance > assessment::kMaxSiteLength) {
      return Error{"--max", 0, 0, {},
                   Tr("compliance", "--max is limited to %1 m")
                       .Arg(FormatDouble(assessment::kMaxSiteLength))};
    }
    // The site is checked once with a receiver at the first searched distance, and its error is
    // reported as an option error naming --max.
    const Status placed = assessment::CheckSite(setup.Site(), setup.ReceiverAt(first));
    if (!placed) return OptionSiteError(placed.error(), SiteOptionNames("--max"));
    return maxDistance;
  }

  // The shared scenario, site, limit and output options as parsed, not yet checked.
  AssessmentOptions options_;
  // --max as typed; empty when the option was not given.
  std::string max_;
  AssessmentSetup setup_;     // the options checked
  double maxDistance_ = 0;    // --max checked
  ScenarioFile file_;         // the scenarios read
};

}  // namespace

// Registers the subcommand's name, its one-line summary, its help function and a factory that
// makes a fresh command on each call.
SubcommandInfo ComplianceSubcommand() {
  return {"compliance", TALBRIX_TR_NOOP("cli", "distances from which every scenario meets the limits"),
          Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<ComplianceCommand>(); }};
}

}  // namespace talbrix::cli
