#include "talbrix/workbench/project_workbook.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"
#include "talbrix/workbench/input_models.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench {

namespace {

using tables::TableCell;

// A whole decimal number as a number cell that shows as many decimals as
// were typed ("0.70" stays "0.70"); anything else as its words.
TableCell CellOf(const QString& shown) {
  const std::string text = shown.toStdString();
  const std::optional<double> value = assessment::ParseDecimal(text);
  if (!value) return TableCell(text);
  if (text.find_first_of("eE") != std::string::npos) return TableCell::Number(*value, text);
  const std::size_t point = text.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  return TableCell::Fixed(*value, text, decimals);
}

std::string Labelled(const FieldWording& wording) {
  std::string label(wording.label);
  if (!wording.unit.empty()) label += "（" + std::string(wording.unit) + "）";
  return label;
}

// A form's field as typed. An empty field whose emptiness means something
// says what (`whenEmpty`); otherwise it stays blank, as in the form.
formats::InputItem Item(const FieldWording& wording, const std::string& typed,
                           std::string_view whenEmpty = {}) {
  if (typed.empty()) return {Labelled(wording), TableCell(std::string(whenEmpty))};
  return {Labelled(wording), CellOf(QString::fromStdString(typed))};
}

template <typename FieldEnum, std::size_t N>
const FieldWording& Wording(const std::array<FieldWording, N>& table, FieldEnum field) {
  return table[static_cast<std::size_t>(field)];
}

}  // namespace

tables::TextTable TableOfModel(const QAbstractItemModel& model, std::string title,
                                   std::string sheet) {
  tables::TextTable table;
  table.title = std::move(title);
  table.sheet = std::move(sheet);
  for (int column = 0; column < model.columnCount(); ++column) {
    // The window breaks long headings before their unit; a sheet's column
    // is as wide as its heading on one line.
    QString heading = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    table.header.push_back(heading.remove(QLatin1Char('\n')).toStdString());
  }
  for (int row = 0; row < model.rowCount(); ++row) {
    std::vector<TableCell> cells;
    for (int column = 0; column < model.columnCount(); ++column) {
      cells.push_back(CellOf(model.data(model.index(row, column), Qt::DisplayRole).toString()));
    }
    table.rows.push_back(std::move(cells));
  }
  return table;
}

formats::WorkbookInputs ProjectWorkbookInputs(const Project& project,
                                                 const QString& projectPath) {
  formats::WorkbookInputs inputs;
  inputs.program = "talbrix-assess " TALBRIX_VERSION;
  inputs.created = formats::LocalTimestamp();
  auto& items = inputs.items;
  items.push_back({"项目文件", TableCell(projectPath.isEmpty()
                                             ? std::string("未保存")
                                             : QFileInfo(projectPath).fileName().toStdString())});
  const RoadInputs& road = project.road;
  items.push_back(Item(Wording(kRoadWording, RoadField::NearLane), road.nearLane));
  items.push_back(Item(Wording(kRoadWording, RoadField::FarLane), road.farLane));
  items.push_back(Item(Wording(kRoadWording, RoadField::RoadHeight), road.roadHeight));
  items.push_back(Item(Wording(kRoadWording, RoadField::SourceHeight), road.sourceHeight));
  items.push_back(Item(Wording(kRoadWording, RoadField::RoadLength), road.roadLength, "无限长"));
  const BarrierDesignInputs& barrier = project.barrier;
  items.push_back(Item(Wording(kBarrierWording, BarrierField::Distance), barrier.distance,
                       "不设计声屏障"));
  items.push_back(Item(Wording(kBarrierWording, BarrierField::MaxHeight), barrier.maxHeight));
  items.push_back(Item(Wording(kBarrierWording, BarrierField::Wavelength), barrier.wavelength));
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
  items.push_back({"等声级线图", TableCell(section ? "垂直断面图" : "平面图")});
  if (map.scenario < project.scenarios.size()) {
    items.push_back({"等声级线图的预测年份", TableCell(project.scenarios[map.scenario].name)});
  }
  items.push_back(Item(Wording(kMapWording, MapField::Extent), map.extent));
  if (section) {
    items.push_back(Item(Wording(kMapWording, MapField::Top), map.top));
    items.push_back(Item(Wording(kMapWording, MapField::SectionStep), map.sectionStep));
  } else {
    items.push_back(Item(Wording(kMapWording, MapField::Margin), map.margin));
    items.push_back(Item(Wording(kMapWording, MapField::PlanHeight), map.planHeight));
    items.push_back(Item(Wording(kMapWording, MapField::PlanStep), map.planStep));
  }
  items.push_back(Item(Wording(kMapWording, MapField::BarrierHeight), map.barrierHeight, "无"));
  const bool classes = std::any_of(project.receptors.begin(), project.receptors.end(),
                                   [](const ReceptorInputs& r) {
                                     return !r.Cell(ReceptorColumn::NoiseClass).empty();
                                   });
  if (classes) {
    items.push_back({"声环境功能区限值", TableCell(assessment::NoiseClassLimitsNote())});
  }
  return inputs;
}

std::vector<tables::TextTable> ResultTablesOf(const ComputedResults& results) {
  std::vector<tables::TextTable> tables;
  for (const auto* table : {&results.profileTable, &results.complianceTable,
                            &results.receptorTable, &results.designTable}) {
    if (*table) tables.push_back(**table);
  }
  return tables;
}

Status WriteProjectWorkbook(const std::string& path, ProjectDocument& document,
                            const ComputedResults& results) {
  std::vector<tables::TextTable> tables = ResultTablesOf(results);
  const ScenarioTableModel scenarios(document);
  const ReceptorTableModel receptors(document);
  const LimitTableModel limits(document);
  tables.push_back(TableOfModel(scenarios, "预测年份与交通量", "预测年份与交通量"));
  if (receptors.rowCount() > 0) tables.push_back(TableOfModel(receptors, "敏感目标", "敏感目标"));
  tables.push_back(TableOfModel(limits, "限值", "限值"));
  return formats::WriteWorkbook(path, tables,
                                   ProjectWorkbookInputs(document.project(), document.path()));
}

}  // namespace talbrix::workbench
