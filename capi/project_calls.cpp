// The assessment workbench's calls: its project file read and written, its
// inputs checked, and each part of its results computed, with the rules the
// desktop workbench uses (project/). The project travels as the JSON object
// of its file.

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "project_json.h"
#include "reply.h"
#include "talbrix/capi/talbrix.h"
#include "talbrix/formats/table_writers.h"
#include "talbrix/project/input_defaults.h"
#include "talbrix/project/input_tables.h"
#include "talbrix/project/paste.h"
#include "talbrix/project/project_file.h"
#include "talbrix/project/project_inputs.h"
#include "talbrix/project/project_workbook.h"
#include "talbrix/formats/sheet_layout.h"
#include "talbrix/project/report_tables.h"
#include "talbrix/project/results.h"
#include "talbrix/tables/chart_look.h"
#include "talbrix/tables/noise_bands.h"

namespace talbrix::capi {
namespace {

using Json = nlohmann::json;
using namespace talbrix::workbench;

// ---- the inputs' cells

std::string_view AreaKey(InputArea area) {
  // Map breaks out to the return after the switch, so every area gets a name. These names are the
  // "area" texts the page receives and the ones TableNamed matches.
  switch (area) {
    case InputArea::Scenarios: return "scenarios";
    case InputArea::Road: return "road";
    case InputArea::Receptors: return "receptors";
    case InputArea::Barrier: return "barrier";
    case InputArea::Limits: return "limits";
    case InputArea::Settings: return "settings";
    case InputArea::Map: break;
  }
  return "map";
}

// One object per problem, in the order given, with row and column as stored (counted from 0).
Json CellsJson(const std::vector<CellProblem>& problems) {
  Json cells = Json::array();
  for (const CellProblem& problem : problems) {
    cells.push_back({{"area", AreaKey(problem.cell.area)},
                     {"row", problem.cell.row},
                     {"column", problem.cell.column},
                     {"reason", problem.reason}});
  }
  return cells;
}

// The table a page names: "scenarios", "receptors" or "limits".
std::optional<InputArea> TableNamed(std::string_view name) {
  // Matches through AreaKey so the names cannot drift apart; road, barrier, settings and map give
  // nullopt, so a paste into them is refused.
  for (const InputArea area : {InputArea::Scenarios, InputArea::Receptors, InputArea::Limits}) {
    if (AreaKey(area) == name) return area;
  }
  return std::nullopt;
}

// The greyed texts of the receptor table's empty cells.
Json DefaultsJson(const Project& project) {
  Json defaults = Json::array();
  // Asks every column of every receptor row. With two rows, both rows' columns are tried, and a
  // column whose placeholder text is empty adds nothing.
  for (std::size_t row = 0; row < project.receptors.size(); ++row) {
    for (std::size_t column = 0; column < kReceptorColumnCount; ++column) {
      std::string text = ReceptorPlaceholder(project, row, static_cast<ReceptorColumn>(column));
      if (text.empty()) continue;
      defaults.push_back({{"area", AreaKey(InputArea::Receptors)},
                          {"row", row},
                          {"column", column},
                          {"text", std::move(text)}});
    }
  }
  return defaults;
}

// ---- the results

Json CellJson(const tables::TableCell& cell) {
  Json json = {{"text", tables::ShownText(cell)}};
  // A NaN or infinite number is left out, so such a cell reaches the page as its shown text alone.
  if (cell.number && std::isfinite(*cell.number)) json["number"] = *cell.number;
  if (cell.decimals) json["decimals"] = *cell.decimals;
  if (cell.minDecimals) json["minDecimals"] = *cell.minDecimals;
  return json;
}

// The table as cells, and as the text talbrix-cli writes.
Json TableJson(const tables::TextTable& table) {
  Json header = Json::array();
  for (const std::string& heading : table.header) header.push_back({{"text", heading}});
  Json rows = Json::array();
  for (const auto& row : table.rows) {
    Json cells = Json::array();
    for (const tables::TableCell& cell : row) cells.push_back(CellJson(cell));
    rows.push_back(std::move(cells));
  }
  std::string text;
  // The text rendering goes into the local string through the same writer the command-line tool
  // uses.
  formats::StringSink sink(text);
  formats::OutputBuffer out(sink);
  // True only when both the writing and the final flush succeed.
  const bool written = formats::WriteText(out, table).ok() && out.Flush();
  // The header is wrapped in one more array because "header" is a list of header rows; this table
  // gives exactly one.
  Json json = {{"title", table.title}, {"sheet", table.sheet},  {"header", Json::array({header})},
               {"rows", rows},         {"notes", table.notes}};
  // On failure "text" is omitted, so the page never receives a partial text.
  if (written) json["text"] = text;
  return json;
}

Json OptionalLevels(const std::vector<std::optional<double>>& levels) {
  Json json = Json::array();
  for (const std::optional<double>& level : levels) {
    // A missing level becomes null, keeping each entry at the same index as its distance.
    json.push_back(level ? Json(*level) : Json(nullptr));
  }
  return json;
}

Json RgbJson(const tables::Rgb& colour) { return {colour.red, colour.green, colour.blue}; }

// The steps the page's axis may take at its size, finest first.
Json AxisJson(std::string_view title, double low, double high, int most) {
  Json choices = Json::array();
  // Each choice carries its own ticks and labels, formatted for that choice's step, so the page
  // can choose one without computing anything.
  for (const tables::AxisChoice& choice : tables::AxisChoices(low, high, most, true)) {
    Json ticks = Json::array();
    for (const double tick : tables::Ticks(choice.low, choice.high, choice.step)) {
      ticks.push_back({{"value", tick}, {"label", tables::TickLabel(tick, choice.step)}});
    }
    choices.push_back(
        {{"low", choice.low}, {"high", choice.high}, {"step", choice.step}, {"ticks", ticks}});
  }
  return {{"title", title}, {"low", low}, {"high", high}, {"choices", choices}};
}

Json ChartJson(const tables::Chart& chart) {
  Json curves = Json::array();
  // The look (colour, marker, night dashes) comes from the curve's position s, not its scenario.
  // Reordering scenarios therefore changes which curve gets which look.
  for (std::size_t s = 0; s < chart.curves.size(); ++s) {
    const tables::Curve& curve = chart.curves[s];
    const tables::CurveLook look = tables::CurveLookOf(s);
    curves.push_back({{"scenario", curve.scenario},
                      {"distances", curve.distances},
                      {"day", OptionalLevels(curve.day)},
                      {"night", OptionalLevels(curve.night)},
                      {"dayNote", curve.dayNote},
                      {"nightNote", curve.nightNote},
                      {"colour", RgbJson(look.colour)},
                      {"marker", look.marker},
                      {"nightDashes", tables::NightDashes(look.nightDashes)}});
  }
  Json limits = Json::array();
  for (std::size_t i = 0; i < chart.limits.size(); ++i) {
    const tables::Limit& limit = chart.limits[i];
    Json lines = Json::array();
    for (const Period period : kPeriods) {
      // Any period other than Day takes the limit's night level.
      const double level = period == Period::Day ? limit.day : limit.night;
      lines.push_back({{"period", period == Period::Day ? "day" : "night"},
                       {"level", level},
                       {"label", tables::LimitLabel(period, level)},
                       {"dashes", tables::LimitDashes(period)}});
    }
    limits.push_back({{"day", limit.day},
                      {"night", limit.night},
                      {"colour", RgbJson(tables::LimitColour(i))},
                      {"lines", lines}});
  }
  // Both axes span the chart's data. The x axis offers at most kMostDistanceIntervals intervals
  // and the y axis at most kMostLevelIntervals.
  const tables::ChartRanges ranges = tables::ChartRangesOf(chart);
  return {{"title", tables::kChartTitle},
          {"x", AxisJson(tables::kChartXTitle, ranges.xLow, ranges.xHigh,
                         tables::kMostDistanceIntervals)},
          {"y", AxisJson(tables::kChartYTitle, ranges.yLow, ranges.yHigh,
                         tables::kMostLevelIntervals)},
          {"curveWidth", tables::kCurveWidth},
          {"markerSize", tables::kMarkerSize},
          {"limitWidth", tables::kLimitLineWidth},
          {"curves", curves},
          {"limits", limits}};
}

Json MapJson(const MapSetup& setup, const assessment::LevelMap& levels,
             const std::string& scenario) {
  Json day = Json::array();
  Json night = Json::array();
  for (const assessment::MapPoint& point : levels.points) {
    const auto level = [&point](Period period) {
      // A point without a receiver gives null even if it holds a level. Day and night therefore
      // each have one entry per point, in the points' order.
      const auto value = point.receiver ? point.Level(period) : std::nullopt;
      return value ? Json(*value) : Json(nullptr);
    };
    day.push_back(level(Period::Day));
    night.push_back(level(Period::Night));
  }
  Json bands = Json::array();
  for (const tables::NoiseBand& band : tables::kNoiseBands) {
    Json json = {{"label", band.label},
                 {"colour", {band.red, band.green, band.blue}}};
    // The open ends (below the first band, above the last) have no bound.
    if (std::isfinite(band.low)) json["low"] = band.low;
    if (std::isfinite(band.high)) json["high"] = band.high;
    bands.push_back(std::move(json));
  }
  // Any kind other than Plan is written as "section".
  return {{"kind", setup.kind == MapKind::Plan ? "plan" : "section"},
          {"scenario", scenario},
          {"bands", bands},
          {"xs", levels.xs},
          {"ys", levels.ys},
          {"day", day},
          {"night", night}};
}

Json SheetJson(const formats::SheetDescription& sheet) {
  Json columns = Json::array();
  // One column entry per width, in the sheet's column order.
  for (const double width : sheet.widths) columns.push_back({{"width", width}});
  Json rows = Json::array();
  for (const formats::SheetRow& row : sheet.rows) {
    Json cells = Json::array();
    for (const formats::SheetCell& cell : row.cells) {
      Json json = {{"style", cell.style}};
      // A cell that has a number is sent as that number only; its text is not included.
      if (cell.number) {
        json["number"] = *cell.number;
      } else {
        json["text"] = cell.text;
      }
      // Format is sent only when non-empty, and mergeAcross only when positive, so an ordinary
      // cell carries just its style and its value.
      if (!cell.format.empty()) json["format"] = cell.format;
      if (cell.mergeAcross > 0) json["mergeAcross"] = cell.mergeAcross;
      cells.push_back(std::move(json));
    }
    Json json = {{"cells", std::move(cells)}};
    if (row.height) json["height"] = *row.height;
    rows.push_back(std::move(json));
  }
  return {{"name", sheet.name},
          {"columns", columns},
          {"rows", rows},
          {"frozenRows", 1},
          {"fitToPageWidth", sheet.fitToPageWidth}};
}

// One part of the results, or why it has none.
Json ComputePart(const ProjectInputs& inputs, std::string_view part) {
  // Handed to ComputeResults as a callback that always returns false.
  const auto never = [] { return false; };
  // The map is handled first and never calls ComputeResults, so asking for it does not compute the
  // other parts.
  if (part == "map") {
    if (!inputs.map) return {{"ok", true}, {"missing", inputs.mapProblem}};
    const MapSetup& setup = *inputs.map;
    const assessment::Scenario& scenario = inputs.scenarios[setup.scenario];
    const auto levels =
        assessment::ComputeMap(setup.kind, scenario, setup.site, setup.position, setup.grid);
    // The failure's own words follow the "无法绘制：" prefix. Like every "missing" answer it stays
    // "ok": true, which keeps it apart from a refused call.
    if (!levels) return {{"ok", true}, {"missing", "无法绘制：" + levels.error().what}};
    return {{"ok", true}, {"map", MapJson(setup, *levels, scenario.id)}};
  }
  // All parts are computed even though only one is asked for; each branch below reads just its
  // own.
  const Results results = ComputeResults(inputs, never);
  if (part == "profile") {
    if (!results.profile) return {{"ok", true}, {"missing", results.profileMissing}};
    return {{"ok", true},
            {"table", TableJson(ProfileTable(inputs, *results.profile))},
            {"chart", ChartJson(ProfileChart(inputs, *results.profile))}};
  }
  if (part == "compliance") {
    if (!results.compliance) return {{"ok", true}, {"missing", results.complianceMissing}};
    return {{"ok", true}, {"table", TableJson(ComplianceTable(inputs, *results.compliance))}};
  }
  if (part == "receptors") {
    if (!results.receptors) return {{"ok", true}, {"missing", results.receptorsMissing}};
    return {{"ok", true}, {"table", TableJson(ReceptorTable(inputs, *results.receptors))}};
  }
  // Only "design" reaches this point, because talbrix_project_compute refuses every other name
  // before calling here.
  if (!results.design) return {{"ok", true}, {"missing", results.designMissing}};
  return {{"ok", true}, {"table", TableJson(BarrierDesignTable(inputs, *results.design))}};
}

}  // namespace
}  // namespace talbrix::capi

extern "C" {

talbrix_reply* talbrix_project_read(const talbrix_text* file_bytes) {
  using namespace talbrix::capi;
  // The reader's error text becomes the "ok": false reply. On success the project is written back
  // through ProjectObject, so an older file returns in the current form.
  const auto project = talbrix::workbench::ReadProjectFile(View(*file_bytes));
  if (!project) return FailureReply(project.error().what);
  return NewReply(Dumped({{"ok", true}, {"project", ProjectObject(*project)}}));
}

talbrix_reply* talbrix_project_write(const talbrix_text* project_json) {
  using namespace talbrix::capi;
  // A JSON text that ProjectOf cannot read as a project gets the same "ok": false reply shape as
  // the file reader's refusal.
  const auto project = ProjectOf(*project_json);
  if (!project) return FailureReply(project.error().what);
  return NewReply(
      Dumped(Json{{"ok", true}, {"text", talbrix::workbench::ProjectFileText(*project)}}));
}

talbrix_reply* talbrix_project_check(const talbrix_text* project_json) {
  using namespace talbrix::capi;
  const auto project = ProjectOf(*project_json);
  if (!project) return FailureReply(project.error().what);
  // Problems and warnings come from reading the inputs, while the greyed defaults are taken from
  // the project itself.
  const talbrix::workbench::ProjectInputs inputs = talbrix::workbench::ReadProjectInputs(*project);
  return NewReply(Dumped({{"ok", true},
                          {"problems", CellsJson(inputs.problems)},
                          {"warnings", CellsJson(inputs.warnings)},
                          {"defaults", DefaultsJson(*project)}}));
}

talbrix_reply* talbrix_project_compute(const talbrix_text* project_json, const talbrix_text* part) {
  using namespace talbrix::capi;
  const std::string_view name = View(*part);
  // The part's name is checked before the project is parsed, so an unknown name such as "chart"
  // gets "未知的计算部分“chart”。" even when the project is also invalid.
  if (name != "profile" && name != "compliance" && name != "receptors" && name != "design" &&
      name != "map") {
    return FailureReply("未知的计算部分“" + std::string(name) + "”。");
  }
  const auto project = ProjectOf(*project_json);
  if (!project) return FailureReply(project.error().what);
  return NewReply(Dumped(ComputePart(talbrix::workbench::ReadProjectInputs(*project), name)));
}

talbrix_reply* talbrix_project_workbook(const talbrix_text* project_json,
                                       const talbrix_text* file_name,
                                       const talbrix_text* created) {
  using namespace talbrix::capi;
  using namespace talbrix::workbench;
  const auto project = ProjectOf(*project_json);
  if (!project) return FailureReply(project.error().what);
  const ProjectInputs inputs = ReadProjectInputs(*project);
  // Same always-false callback as in ComputePart, so every result that can be computed is
  // computed.
  const Results results = ComputeResults(inputs, [] { return false; });
  // Result tables come first and the input tables are appended after them, in that order, before
  // the workbook is laid out.
  std::vector<talbrix::tables::TextTable> tables = ResultTablesOf(inputs, results);
  for (talbrix::tables::TextTable& input : InputTablesOf(*project)) tables.push_back(std::move(input));
  const std::string_view fileName = View(*file_name);
  const auto sheets = talbrix::formats::DescribeWorkbook(
      tables, ProjectWorkbookInputs(*project, fileName, WorkbenchProgram(), std::string(View(*created))));
  Json sheetsJson = Json::array();
  for (const auto& sheet : sheets) sheetsJson.push_back(SheetJson(sheet));
  // The name 导出 Excel proposes: the project file's, or 未命名.
  const std::size_t dot = fileName.rfind('.');
  const std::string base(fileName.empty() ? kUnsavedWorkbookName : fileName.substr(0, dot));
  return NewReply(Dumped({{"ok", true}, {"fileName", base + ".xlsx"}, {"sheets", sheetsJson}}));
}

talbrix_reply* talbrix_project_paste(const talbrix_text* project_json, const talbrix_text* area,
                                    int32_t row, int32_t column, const talbrix_text* clipboard) {
  using namespace talbrix::capi;
  using namespace talbrix::workbench;
  auto project = ProjectOf(*project_json);
  if (!project) return FailureReply(project.error().what);
  const std::optional<InputArea> table = TableNamed(View(*area));
  // Row is only checked for being non-negative, because rows past the end are added below; column
  // must fall inside the table. The message counts from 1, so row 0 and column 5 read "第 1 行第 6
  // 列".
  if (!table || row < 0 || column < 0 || static_cast<std::size_t>(column) >= ColumnCount(*table)) {
    return FailureReply("无法粘贴到“" + std::string(View(*area)) + "”表的第 " +
                        std::to_string(row + 1) + " 行第 " + std::to_string(column + 1) + " 列。");
  }
  CellBlock block = ParseCellBlock(View(*clipboard));
  // An empty clipboard leaves the project unchanged and answers with kNothingToPaste and no marks.
  if (block.empty()) {
    return NewReply(Dumped({{"ok", true},
                            {"project", ProjectObject(*project)},
                            {"marks", Json::array()},
                            {"notice", kNothingToPaste}}));
  }
  // Counted before any heading row is dropped, so PasteNotice is given the clipboard's full row
  // count.
  const std::size_t pastedRows = block.size();
  const auto at = static_cast<std::size_t>(row);
  const auto from = static_cast<std::size_t>(column);
  // Only the first row can be taken as a heading. It is compared against the table's columns from
  // `from` on, using FoldWidths.
  if (IsHeadingRow(*table, from, block.front(), FoldWidths)) block.erase(block.begin());
  const std::size_t needed = RowsNeeded(at, block);
  // Rows are inserted from the current end up to the count RowsNeeded gives: for a table of 2 rows
  // and a need of 4, rows 2 and 3 are added. A table that is already long enough gets none.
  for (std::size_t r = RowCount(*project, *table); r < needed; ++r) InsertRow(*project, *table, r);
  // Writes the cells into the project in place and returns the cells it did not take.
  const std::vector<PasteRefusal> refusals = PasteCells(*project, *table, at, from, block, FoldWidths);
  Json marks = Json::array();
  for (const PasteRefusal& refusal : refusals) {
    // A refusal with an empty mark is not shown as a cell mark but is still passed to PasteNotice.
    if (refusal.mark.empty()) continue;
    marks.push_back({{"area", AreaKey(*table)},
                     {"row", refusal.row},
                     {"column", refusal.column},
                     {"reason", refusal.mark}});
  }
  return NewReply(Dumped({{"ok", true},
                          {"project", ProjectObject(*project)},
                          {"marks", marks},
                          {"notice", PasteNotice(pastedRows, refusals)}}));
}

}  // extern "C"
