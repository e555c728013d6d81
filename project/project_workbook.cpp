/*
 * Builds the contents of the exported workbook from a project. It makes tables of the typed
 * inputs, tables of the results that exist, and a list of labelled form items in a fixed order.
 * Typed texts are kept as the window shows them. A text that parses as a decimal becomes a number
 * cell that still shows its typed decimals, and an empty field shows either blank or words that
 * say what its emptiness means.
 */
#include "talbrix/project/project_workbook.h"

#include <algorithm>
#include <optional>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"
#include "talbrix/project/input_words.h"
#include "talbrix/project/report_tables.h"

namespace talbrix::workbench {
namespace {

using tables::TableCell;

// A whole decimal number as a number cell that shows as many decimals as
// were typed ("0.70" stays "0.70"); anything else as its words.
TableCell CellOf(const std::string& text) {
  const std::optional<double> value = assessment::ParseDecimal(text);
  if (!value) return TableCell(text);
  // A text with an exponent keeps its typed text but gets no fixed decimal count.
  if (text.find_first_of("eE") != std::string::npos) return TableCell::Number(*value, text);
  const std::size_t point = text.find('.');
  // Decimals are counted after the point: "0.70" gives 2 and "12" gives 0.
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  return TableCell::Fixed(*value, text, decimals);
}

std::string Labelled(const FieldWording& wording) { return WithUnit(wording.label, wording.unit); }

// A form's field as typed. An empty field whose emptiness means something
// says what (`whenEmpty`); otherwise it stays blank, as in the form.
formats::InputItem Item(const FieldWording& wording, const std::string& typed,
                           std::string_view whenEmpty = {}) {
  // An empty field skips CellOf and shows whenEmpty, which is blank by default.
  if (typed.empty()) return {Labelled(wording), TableCell(std::string(whenEmpty))};
  return {Labelled(wording), CellOf(typed)};
}

template <typename FieldEnum, std::size_t N>
const FieldWording& Wording(const std::array<FieldWording, N>& table, FieldEnum field) {
  // The enum's underlying value indexes the table.
  return table[static_cast<std::size_t>(field)];
}

// A table of `rows` rows and `columns` columns under `heading(c)`, each cell
// `text(r, c)` as the window shows it.
template <typename Heading, typename Text>
tables::TextTable InputTable(std::string name, std::size_t rows, std::size_t columns,
                             Heading heading, Text text) {
  tables::TextTable table;
  // The title must copy the name before the name is moved into the sheet.
  table.title = name;
  table.sheet = std::move(name);
  for (std::size_t c = 0; c < columns; ++c) table.header.push_back(heading(c));
  for (std::size_t r = 0; r < rows; ++r) {
    std::vector<TableCell> cells;
    // Each cell goes through CellOf, so numeric texts are exported as numbers.
    for (std::size_t c = 0; c < columns; ++c) cells.push_back(CellOf(text(r, c)));
    table.rows.push_back(std::move(cells));
  }
  return table;
}

// The text a scenario cell shows: a selector as its item.
std::string ScenarioCellText(const ScenarioInputs& scenario, std::size_t column) {
  const ScenarioColumn& c = kScenarioColumns[column];
  switch (c.kind) {
    case ScenarioColumnKind::Name: return scenario.name;
    case ScenarioColumnKind::Field: return scenario.fields[c.index];
    case ScenarioColumnKind::Selector: break;
  }
  const auto& items = kSelectorFacts[c.index].items;
  const int item = scenario.selected[c.index];
  // A selection outside the selector's items, such as -1, shows as an empty cell.
  return item >= 0 && static_cast<std::size_t>(item) < items.size()
             ? std::string(items[static_cast<std::size_t>(item)])
             : std::string();
}

}  // namespace

// The version is joined by literal concatenation, so TALBRIX_VERSION must expand to a string
// literal.
std::string WorkbenchProgram() { return "talbrix-assess " TALBRIX_VERSION; }

std::vector<tables::TextTable> InputTablesOf(const Project& project) {
  std::vector<tables::TextTable> tables;
  // The scenario and limits tables are always made, even with no rows; the receptor table only
  // when receptors exist.
  tables.push_back(InputTable(
      std::string(kInputPageNames[0]), project.scenarios.size(), kScenarioColumns.size(),
      ScenarioHeading,
      [&](std::size_t r, std::size_t c) { return ScenarioCellText(project.scenarios[r], c); }));
  if (!project.receptors.empty()) {
    tables.push_back(InputTable(
        std::string(kInputPageNames[2]), project.receptors.size(), kReceptorColumnCount,
        [](std::size_t c) { return ReceptorColumnHeading(static_cast<ReceptorColumn>(c)); },
        [&](std::size_t r, std::size_t c) { return project.receptors[r].cells[c]; }));
  }
  tables.push_back(InputTable(
      std::string(kLimitsTitle), project.assessment.limits.size(), kLimitWording.size(),
      LimitHeading, [&](std::size_t r, std::size_t c) {
        const LimitInputs& pair = project.assessment.limits[r];
        // Column 0 is the day level and any other column the night level.
        return c == 0 ? pair.day : pair.night;
      }));
  return tables;
}

std::vector<tables::TextTable> ResultTablesOf(const ProjectInputs& inputs, const Results& results) {
  // Only results that were produced get a table, always in this order.
  std::vector<tables::TextTable> tables;
  if (results.profile) tables.push_back(ProfileTable(inputs, *results.profile));
  if (results.compliance) tables.push_back(ComplianceTable(inputs, *results.compliance));
  if (results.receptors) tables.push_back(ReceptorTable(inputs, *results.receptors));
  if (results.design) tables.push_back(BarrierDesignTable(inputs, *results.design));
  return tables;
}

formats::WorkbookInputs ProjectWorkbookInputs(const Project& project, std::string_view fileName,
                                              std::string program, std::string created) {
  formats::WorkbookInputs inputs;
  inputs.program = std::move(program);
  inputs.created = std::move(created);
  auto& items = inputs.items;
  // An empty file name is written as unsaved.
  items.push_back({"项目文件", TableCell(fileName.empty() ? std::string("未保存") : std::string(fileName))});
  const RoadInputs& road = project.road;
  items.push_back(Item(Wording(kRoadWording, RoadField::NearLane), road.nearLane));
  items.push_back(Item(Wording(kRoadWording, RoadField::FarLane), road.farLane));
  items.push_back(Item(Wording(kRoadWording, RoadField::RoadHeight), road.roadHeight));
  items.push_back(Item(Wording(kRoadWording, RoadField::SourceHeight), road.sourceHeight));
  // An empty road length is written as infinitely long.
  items.push_back(Item(Wording(kRoadWording, RoadField::RoadLength), road.roadLength, "无限长"));
  const BarrierDesignInputs& barrier = project.barrier;
  items.push_back(Item(Wording(kBarrierWording, BarrierField::Distance), barrier.distance,
                       "不设计声屏障"));
  items.push_back(Item(Wording(kBarrierWording, BarrierField::MaxHeight), barrier.maxHeight));
  items.push_back(Item(Wording(kBarrierWording, BarrierField::Wavelength), barrier.wavelength));
  // An empty minimum height or step shows the library default, marked as the default.
  const std::string defaultMinimum = FormatDouble(assessment::kDefaultMinBarrierHeight);
  const std::string defaultStep = FormatDouble(assessment::kDefaultBarrierHeightStep);
  items.push_back(Item(Wording(kBarrierWording, BarrierField::MinHeight), barrier.minHeight,
                       defaultMinimum + "（默认）"));
  items.push_back(Item(Wording(kBarrierWording, BarrierField::HeightStep), barrier.heightStep,
                       defaultStep + "（默认）"));
  const CriteriaInputs& a = project.assessment;
  items.push_back(Item(Wording(kSettingsWording, SettingsField::BackgroundDay), a.background.day,
                       "不计"));
  items.push_back(Item(Wording(kSettingsWording, SettingsField::BackgroundNight),
                       a.background.night, "不计"));
  items.push_back(Item(Wording(kSettingsWording, SettingsField::Distances), a.distances));
  // At the source's height, the typed height is replaced by words saying so.
  if (a.heightAtSource) {
    items.push_back({Labelled(Wording(kSettingsWording, SettingsField::Height)),
                     TableCell(std::string("与声源同高"))});
  } else {
    items.push_back(Item(Wording(kSettingsWording, SettingsField::Height), a.height));
  }
  items.push_back(Item(Wording(kSettingsWording, SettingsField::Position), a.position,
                       road.roadLength.empty() ? std::string_view() : "路段中部"));
  items.push_back(Item(Wording(kSettingsWording, SettingsField::MaxDistance), a.maxDistance));
  const MapInputs& map = project.map;
  const bool section = map.kind == MapKind::Section;
  // Index 0 names the section kind and index 1 the other kind.
  items.push_back({"等声级线图", TableCell(std::string(kMapKindNames[section ? 0 : 1]))});
  // A map scenario index outside the list adds no item.
  if (map.scenario < project.scenarios.size()) {
    items.push_back({"等声级线图的预测年份", TableCell(project.scenarios[map.scenario].name)});
  }
  items.push_back(Item(Wording(kMapWording, MapField::Extent), map.extent));
  // The section and the other kind of map each list only their own fields.
  if (section) {
    items.push_back(Item(Wording(kMapWording, MapField::Top), map.top));
    items.push_back(Item(Wording(kMapWording, MapField::SectionStep), map.sectionStep));
  } else {
    items.push_back(Item(Wording(kMapWording, MapField::Margin), map.margin));
    items.push_back(Item(Wording(kMapWording, MapField::PlanHeight), map.planHeight));
    items.push_back(Item(Wording(kMapWording, MapField::PlanStep), map.planStep));
  }
  items.push_back(Item(Wording(kMapWording, MapField::BarrierHeight), map.barrierHeight, "无"));
  // The noise-class limits note is added only when some receptor gives a noise class.
  const bool classes = std::any_of(project.receptors.begin(), project.receptors.end(),
                                   [](const ReceptorInputs& r) {
                                     return !r.Cell(ReceptorColumn::NoiseClass).empty();
                                   });
  if (classes) {
    items.push_back({"声环境功能区限值", TableCell(assessment::NoiseClassLimitsNote())});
  }
  return inputs;
}

}  // namespace talbrix::workbench
