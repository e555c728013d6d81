// talbrix-cli barrier: the lowest noise barrier that brings every receptor,
// floor and scenario within its limits, with the levels it gives.

#include <CLI/CLI.hpp>

#include "assessment_options.h"
#include "command_support.h"
#include "level_cells.h"
#include "receptor_notes.h"
#include "subcommand.h"
#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/row_writers.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {
namespace {

using assessment::BarrierDesign;
using assessment::BarrierDesignRow;
using assessment::BarrierNeed;
using assessment::PeriodNeed;
using assessment::Receptor;
using assessment::TableCell;

std::string Help() {
  return Tr("help", R"(Usage: talbrix-cli barrier --scenarios YEARS.csv --barrier-distance X
         --near A --far B [--max-height M] [--road-height E]
         [--source-height HS] [--road-length L --position S] [--wavelength W]
         [--background DAY/NIGHT] [--limits DAY/NIGHT]
         [--format text|csv|markdown|xlsx] [--output FILE] [--excel-csv]
         [--encoding utf-8|gbk] [RECEPTORS.csv|-]

The barrier each receptor needs: for every receptor, each of its floors and
every scenario the lowest noise barrier, X metres from the road centre line,
that brings the predicted level within the limit, by day, by night and both.

The scenario file, the receptor table and the cross-section options are
those of 'talbrix-cli receptors' (see its --help), except that the barrier
is what this command designs: a receptor's barrier_distance cell moves its
barrier's line, a barrier_height cell is an error, and every receptor needs
a day and a night limit (limit_day, limit_night or --limits).

For each receptor height and scenario the model runs without the barrier
(the scenario's own barrier inputs) and with a barrier H metres above the
road surface for H = 0.1, 0.2, ... up to M, each run with the path
difference and zone of that barrier as 'receptors' works them out. The
period's limit is met at a height when its predicted level (with the
background when given, rounded half to even to 0.1 dB) minus the limit is
0 or less. Every height is run and judged: the level is not assumed to fall
as the barrier rises, and where a higher barrier fails after a lower one
met, the output says so.

Options
  --scenarios FILE      the scenario file (required)
  --barrier-distance X  the barrier's line, metres from the road centre line,
                        between the near lane and every receptor (required)
  --max-height M        the highest barrier tried, metres, 0.1 to 50
                        (default 8)
  --near, --far, --road-height, --source-height, --road-length, --position,
  --wavelength, --background, --limits
                        as for 'talbrix-cli receptors'
  --format F            text (default): a table with Chinese headings, levels
                        to one decimal and the design heights below it;
                        markdown: the same as Markdown; csv: the columns
                        receptor,floor,height,distance,scenario,day_without,
                        night_without,day_height,night_height,height_needed,
                        day_with,night_with,day_insertion_loss,
                        night_insertion_loss
                        xlsx: an Excel workbook (needs --output) with the
                        table on one sheet and the inputs on another
  --output FILE         write to FILE instead of standard output; it ends
                        up complete or as it was (a pipe or device is
                        written through)
  --excel-csv           start the csv with a UTF-8 byte order mark for Excel
  --encoding E          read both files as utf-8 or gbk
  --help                show this text

The CSV columns: receptor, floor, height, distance and scenario as in
'receptors'; day_without and night_without, the predicted levels without
the barrier; day_height and night_height, the lowest barrier height that
meets each period's limit alone; height_needed, the lowest that meets both
at once; day_with and night_with, the predicted levels with that barrier
(empty when no barrier is needed or none is high enough);
day_insertion_loss and night_insertion_loss, the contribution without the
barrier minus the contribution with it, to 0.1 dB. A height cell says "met
without a barrier" or "not reached up to M m" in words; a period without a
prediction (exactly 300 veh/h) "no prediction", a run that was stopped or
refused "stopped" or "refused", never a number. Below the table the text
formats give the design height of each receptor (the highest its floors and
scenarios need) and of the whole file; csv writes these, and the notes on a
higher barrier that fails, to standard error.

Nothing is written until every receptor has been read and designed.

Exit status: 0 every period has its prediction; 1 some period had no
prediction, or some run was stopped or refused; 2 a usage error (as for
'receptors', a missing limit, a barrier height cell, a barrier line not
between the near lane and a receptor), a malformed input, or output that
could not be written.

Example
  $ talbrix-cli barrier --scenarios examples/expressway_years.csv --near 5.25 --far 5.25 --road-height 3 --barrier-distance 13 examples/receptors.csv
)")
      .Str();
}

constexpr std::string_view kCsvHeader =
    "receptor,floor,height,distance,scenario,day_without,night_without,day_height,night_height,"
    "height_needed,day_with,night_with,day_insertion_loss,night_insertion_loss";

// A design height as a table cell.
TableCell NeedCell(const PeriodNeed& need, double maxHeight, TableFormat format) {
  const bool csv = format == TableFormat::Csv;
  switch (need.need) {
    case BarrierNeed::MetWithout:
      return csv ? "met without a barrier" : "无需声屏障";
    case BarrierNeed::Height:  // whole tenths: one decimal in the report's table
      return TableCell::Fixed(need.height, FormatDouble(need.height));
    case BarrierNeed::NotReached:
      return csv ? "not reached up to " + FormatDouble(maxHeight) + " m"
                 : FormatDouble(maxHeight) + " m 内未能达标";
    case BarrierNeed::NoLevel:
      break;
  }
  return OutcomeWords(need.outcome, format);
}

TableCell WithCell(const BarrierDesignRow& row, Period period, TableFormat format) {
  if (const auto& with = row.With(period)) return PredictedCell(*with, format);
  return {};
}

TableCell LossCell(const BarrierDesignRow& row, Period period) {
  const auto& loss = row.InsertionLoss(period);
  if (!loss) return {};
  return TableCell::Fixed(*loss, FormatDouble(*loss));
}

struct Design {
  const std::vector<assessment::Scenario>& scenarios;
  const std::vector<Receptor>& receptors;
  const BarrierDesign& design;
};

// The cells of a row after its receptor, floor and scenario.
std::vector<TableCell> DesignCells(const BarrierDesignRow& row, double maxHeight, TableFormat f) {
  return {PredictedCell(row.dayWithout, f), PredictedCell(row.nightWithout, f),
          NeedCell(row.day, maxHeight, f),  NeedCell(row.night, maxHeight, f),
          NeedCell(row.both, maxHeight, f), WithCell(row, Period::Day, f),
          WithCell(row, Period::Night, f),  LossCell(row, Period::Day),
          LossCell(row, Period::Night)};
}

std::vector<TableCell> RowCells(const Design& d, const BarrierDesignRow& row, TableFormat f) {
  const Receptor& receptor = d.receptors[row.receptor];
  const assessment::ReceptorFloor& floor = receptor.floors[row.floor];
  std::vector<TableCell> cells = {receptor.name, FloorCell(floor), MetresCell(floor.height),
                                  MetresCell(receptor.distance),
                                  ScenarioName(d.scenarios[row.scenario], row.scenario)};
  for (TableCell& cell : DesignCells(row, d.design.maxHeight, f)) cells.push_back(std::move(cell));
  return cells;
}

void WriteCsv(assessment::OutputBuffer& out, const Design& d) {
  out.Append(kCsvHeader);
  out.Append('\n');
  for (const BarrierDesignRow& row : d.design.rows) {
    const std::vector<TableCell> cells = RowCells(d, row, TableFormat::Csv);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) out.Append(',');
      assessment::AppendCsvCell(out, cells[c].text);
    }
    out.Append('\n');
  }
}

// The design heights, the notes on a higher barrier that fails and on the
// periods without a level: Chinese below the table, English beside a CSV.
std::vector<std::string> DesignNotes(const Design& d, bool chinese) {
  const TableFormat f = chinese ? TableFormat::Text : TableFormat::Csv;
  const double maxHeight = d.design.maxHeight;
  std::vector<std::string> notes;
  std::string heights = chinese ? "设计屏障高度（各楼层、各预测年取最高）：" : "";
  for (std::size_t r = 0; r < d.receptors.size(); ++r) {
    const std::string need = NeedCell(d.design.receptorNeeds[r], maxHeight, f).text;
    const std::string unit = d.design.receptorNeeds[r].need == BarrierNeed::Height ? " m" : "";
    if (chinese) {
      heights.append(r > 0 ? "；" : "").append(d.receptors[r].name).append(" ");
      heights.append(need).append(unit);
    } else {
      std::string note = "design height of ";
      note.append(d.receptors[r].name).append(": ").append(need).append(unit);
      notes.push_back(std::move(note));
    }
  }
  const std::string overall = NeedCell(d.design.overall, maxHeight, f).text +
                              (d.design.overall.need == BarrierNeed::Height ? " m" : "");
  if (chinese) {
    notes.push_back(heights + "。");
    notes.push_back("全部预测点的设计屏障高度：" + overall + "。");
  } else {
    notes.push_back("design height of every receptor: " + overall);
  }

  std::vector<MissingLevel> missing;
  for (const BarrierDesignRow& row : d.design.rows) {
    const Receptor& receptor = d.receptors[row.receptor];
    const std::string where = FloorName(receptor, receptor.floors[row.floor]);
    const std::string scenario = ScenarioName(d.scenarios[row.scenario], row.scenario);
    for (const Period period : {Period::Day, Period::Night}) {
      const PeriodNeed& need = row.Need(period);
      const bool day = period == Period::Day;
      if (need.need == BarrierNeed::NoLevel) {
        missing.push_back({row.scenario, where, period, need.outcome,
                           MissingReason(need.outcome, period, need.reason)});
      }
      if (!need.failsAt) continue;
      const std::string met = need.need == BarrierNeed::MetWithout
                                  ? (chinese ? "不设屏障时" : "without a barrier")
                                  : (chinese ? "屏障高 " : "with a barrier of ") +
                                        FormatDouble(need.height) + " m" + (chinese ? " 时" : "");
      const std::string fails = FormatDouble(*need.failsAt) + " m";
      std::string note = where;
      if (chinese) {
        note.append(" ").append(scenario).append(day ? " 昼间" : " 夜间").append(met);
        note.append("已达标，屏障升至 ").append(fails);
        note.append(" 时又超标（声级未随屏障升高而单调下降）；各档均已逐一核查。");
      } else {
        note.append(", ").append(scenario).append(": the ").append(day ? "day" : "night");
        note.append(" limit is met ").append(met).append(" but not with a barrier of ");
        note.append(fails).append("; every height was checked");
      }
      notes.push_back(std::move(note));
    }
  }
  const std::size_t perScenario =
      d.scenarios.empty() ? 0 : d.design.rows.size() / d.scenarios.size();
  for (std::string& note : MissingLevelNotes(missing, d.scenarios, perScenario, chinese)) {
    notes.push_back(std::move(note));
  }
  return notes;
}

assessment::TextTable BuildTable(const Design& d, const AssessmentSetup& o, double barrierLine,
                                 TableFormat f) {
  assessment::TextTable table;
  table.title = "声屏障设计";
  table.sheet = "声屏障设计";
  table.header = {"预测点", "楼层", "预测点高度（m）", "距道路中心线（m）", "预测年",
                  "昼间无屏障预测值（dB）", "夜间无屏障预测值（dB）", "昼间达标所需屏障高度（m）",
                  "夜间达标所需屏障高度（m）", "所需屏障高度（m）", "昼间设屏障后预测值（dB）",
                  "夜间设屏障后预测值（dB）", "昼间插入损失（dB）", "夜间插入损失（dB）"};
  for (const BarrierDesignRow& row : d.design.rows) table.rows.push_back(RowCells(d, row, f));
  table.notes.push_back("");
  table.notes.push_back(
      "注：声屏障设于距道路中心线 " + FormatDouble(barrierLine) +
      " m 处（预测点表给出 barrier_distance 的按其值），声波波长 " + FormatDouble(o.wavelength) +
      " m；屏障顶端高度自路面起算，自 0.1 m 起每 0.1 m 一档逐档核查至 " +
      FormatDouble(d.design.maxHeight) +
      " m。所需屏障高度为昼间、夜间预测值均不超过标准值的最低一档；插入损失为无屏障与设屏障后"
      "贡献值之差。近、远车道中心线距道路中心线分别为 " + FormatDouble(o.road.nearLane) + " m、" +
      FormatDouble(o.road.farLane) + " m。");
  for (std::string& note : SiteNotes(o, true)) table.notes.push_back(std::move(note));
  for (std::string& note : DesignNotes(d, true)) table.notes.push_back(std::move(note));
  return table;
}

class BarrierCommand final : public Subcommand {
 public:
  void Declare(CLI::App& app) override {
    options_.Declare(app, SiteOptionSet{false, false});
    app.add_option("--scenarios", scenarios_);
    app.add_option("--barrier-distance", barrierDistance_);
    app.add_option("--max-height", maxHeight_);
  }

  int Run(const Streams& streams) override {
    auto setup = CheckAssessmentOptions(options_, {}, SiteOptionSet{false, false});
    if (!setup) return UsageError(streams, "barrier", setup.error().what);
    if (Status s = CheckSingleLimits(options_); !s) {
      return UsageError(streams, "barrier", s.error().what);
    }
    const auto line = CheckBarrierLine(*setup);
    if (!line) return UsageError(streams, "barrier", line.error().what);
    const auto maxHeight = CheckMaxHeight();
    if (!maxHeight) return UsageError(streams, "barrier", maxHeight.error().what);
    if (scenarios_.empty()) {
      return UsageError(streams, "barrier",
                        Tr("options", "--scenarios is required: the file of scenarios "
                                      "(prediction years)"));
    }
    const auto inputs =
        ReadAssessmentInputs(scenarios_, options_.file,
                             ReceptorDefaultsOf(*setup, *line, "--barrier-distance"),
                             assessment::ReceptorUse::BarrierDesign, setup->files.encoding,
                             streams);
    if (!inputs) {
      ReportProblem(streams, "barrier", DescribeProblem(inputs.error()));
      return 2;
    }
    NoteEncodings(streams, "barrier", inputs->read);
    const BarrierDesign design =
        assessment::DesignBarriers(inputs->scenarios, inputs->receptors, *maxHeight);

    const Design d{inputs->scenarios, inputs->receptors, design};
    const auto describeInputs = [&] {
      assessment::WorkbookInputs described =
          AssessmentWorkbookInputs(inputs->read, options_, *setup);
      described.items.push_back(
          {"声屏障距道路中心线（m）", assessment::TableCell::Number(*line, barrierDistance_)});
      described.items.push_back({"最高屏障（m）", assessment::TableCell::Number(
                                                     *maxHeight, FormatDouble(*maxHeight))});
      return described;
    };
    if (!WriteTableOutput(
            streams, "barrier", setup->format, setup->files,
            [&](assessment::OutputBuffer& out) { WriteCsv(out, d); },
            [&] { return BuildTable(d, *setup, *line, setup->format); }, describeInputs)) {
      return 2;
    }
    if (setup->format == TableFormat::Csv) {
      for (const std::string& note : DesignNotes(d, ChineseMessages())) {
        ReportProblem(streams, "barrier", note);
      }
    }
    for (const BarrierDesignRow& row : design.rows) {
      if (row.day.need == BarrierNeed::NoLevel || row.night.need == BarrierNeed::NoLevel) {
        ReportProblem(streams, "barrier",
                      Tr("receptors", "some periods have no prediction, or some runs were "
                                      "stopped or refused; their cells say which"));
        return 1;
      }
    }
    return 0;
  }

 private:
  Result<double> CheckBarrierLine(const AssessmentSetup& setup) const {
    if (barrierDistance_.empty()) {
      return Error{"--barrier-distance", 0, 0, {},
                   Tr("options", "--barrier-distance is required: the barrier's distance in "
                                 "metres from the road centre line")};
    }
    const auto x = DecimalOption(barrierDistance_);
    if (!x) {
      return Error{"--barrier-distance", 0, 0, {},
                   Tr("options", "--barrier-distance needs a distance in metres; got '%1'")
                       .Arg(barrierDistance_)};
    }
    // Any height will do: the line is what is checked here.
    const Status s =
        assessment::CheckBarrier(setup.road, assessment::Barrier{*x, 1, setup.wavelength});
    if (!s) return OptionSiteError(s.error(), SiteOptionNames("", "--barrier-distance"));
    return *x;
  }

  Result<double> CheckMaxHeight() const {
    if (maxHeight_.empty()) return assessment::kDefaultMaxBarrierHeight;
    const auto value = DecimalOption(maxHeight_);
    if (!value || *value < 0.1 || *value > assessment::kMaxBarrierHeight) {
      return Error{"--max-height", 0, 0, {},
                   Tr("options", "--max-height needs a height from 0.1 to %1 m; got '%2'")
                       .Arg(FormatDouble(assessment::kMaxBarrierHeight))
                       .Arg(maxHeight_)};
    }
    return *value;
  }

  AssessmentOptions options_;
  std::string scenarios_;
  std::string barrierDistance_;
  std::string maxHeight_;
};

}  // namespace

SubcommandInfo BarrierSubcommand() {
  return {"barrier",
          TALBRIX_TR_NOOP("cli", "the lowest barrier that brings every receptor within its limits"),
          Help,
          []() -> std::unique_ptr<Subcommand> { return std::make_unique<BarrierCommand>(); }};
}

}  // namespace talbrix::cli
