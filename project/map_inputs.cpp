// The noise map's settings read as the assessment library's map inputs.

#include <algorithm>

#include "input_problems.h"
#include "talbrix/model/numeric.h"

namespace talbrix::workbench::detail {
namespace {

// The map's settings are addressed like a form: row 0, and the field's enum value as the column.
CellAddress MapCell(MapField field) { return {InputArea::Map, 0, static_cast<std::size_t>(field)}; }

std::string_view Label(MapField field) { return kMapWording[static_cast<std::size_t>(field)].label; }

// The map's field that holds a grid quantity CheckMap names; none for the
// site's quantities.
std::optional<MapField> GridFieldOf(const Error& error, assessment::MapKind kind) {
  // Only the grid's quantities are map fields. Site quantities named by CheckMap give none, so
  // their error reaches only `why`.
  const bool section = kind == assessment::MapKind::Section;
  if (error.input == "extent") return MapField::Extent;
  if (error.input == "top") return MapField::Top;
  if (error.input == "margin") return MapField::Margin;
  if (error.input == "height") return MapField::PlanHeight;
  // One error name covers both grids' steps, so the map kind chooses the field to mark.
  if (error.input == "step") return section ? MapField::SectionStep : MapField::PlanStep;
  return std::nullopt;
}

}  // namespace

std::optional<MapSetup> ReadMap(const Project& project,
                                const std::optional<assessment::RoadCrossSection>& road,
                                std::optional<double> position,
                                const std::vector<std::size_t>& scenarioRows, Problems& problems,
                                std::string& why) {
  const MapInputs& m = project.map;
  const bool section = m.kind == MapKind::Section;
  // Counting first means only this call's problems stop the map, and the first of them becomes
  // `why`.
  const std::size_t before = problems.Count();
  const auto read = [&](MapField field, const std::string& text, bool required) {
    return problems.Number(MapCell(field), Label(field), text, required);
  };
  MapSetup setup;
  setup.kind = section ? assessment::MapKind::Section : assessment::MapKind::Plan;

  const auto extent = read(MapField::Extent, m.extent, true);
  // Only the fields of the chosen kind are read, so a blank field of the other kind raises no
  // problem.
  const auto top = section ? read(MapField::Top, m.top, true) : std::nullopt;
  const auto margin = section ? std::nullopt : read(MapField::Margin, m.margin, true);
  const auto height = section ? std::nullopt : read(MapField::PlanHeight, m.planHeight, true);
  const auto step = section ? read(MapField::SectionStep, m.sectionStep, true)
                            : read(MapField::PlanStep, m.planStep, true);
  // The barrier height is optional. Left empty, the map has no barrier.
  const auto barrierHeight = read(MapField::BarrierHeight, m.barrierHeight, false);
  const auto barrierLine = assessment::ParseDecimal(project.barrier.distance);
  const auto wavelength = assessment::ParseDecimal(project.barrier.wavelength);
  // The line and the wavelength come from the barrier page and are not marked here. A missing one
  // shows as a single problem on the map's barrier height.
  if (barrierHeight && (!barrierLine || !wavelength)) {
    problems.Add(MapCell(MapField::BarrierHeight),
                 "图中的声屏障立于“声屏障”页所填的位置：请先在该页填写声屏障距道路中心线的距离和声波波长。");
  }
  if (problems.Count() != before) {
    why = "无法绘制：" + WithPage(problems, before);
    return std::nullopt;
  }
  // Reached when there are no scenarios at all, or when the index is past the last row.
  if (m.scenario >= project.scenarios.size()) {
    why = "没有方案：请在“预测年份与交通量”页添加。";
    return std::nullopt;
  }
  const auto shown = std::find(scenarioRows.begin(), scenarioRows.end(), m.scenario);
  if (shown == scenarioRows.end()) {
    why = "无法绘制：图中方案的名称与前面的方案相同，请先在“预测年份与交通量”页改名。";
    return std::nullopt;
  }
  // The map's scenario is counted among the computed rows only. For example, rows {0, 2, 3} with
  // the map on row 2 give 1.
  setup.scenario = static_cast<std::size_t>(shown - scenarioRows.begin());
  // The road is none when its own inputs were refused and marked elsewhere.
  if (!road) {
    why = "无法绘制：道路断面有误，请先更正标记的输入。";
    return std::nullopt;
  }
  setup.site.road = *road;
  // This dereference has values because the check above added a problem and returned when either
  // one was missing.
  if (barrierHeight) setup.site.barrier = assessment::Barrier{*barrierLine, *barrierHeight, *wavelength};
  if (section) setup.position = position;
  // Extent and step are required reads, so with no new problems they hold values.
  setup.grid.extent = *extent;
  if (top) setup.grid.top = *top;
  if (margin) setup.grid.margin = *margin;
  if (height) setup.grid.height = *height;
  setup.grid.step = *step;
  const Status check = assessment::CheckMap(setup.kind, setup.site, setup.position, setup.grid);
  if (!check) {
    // A grid error marks its map field. Either way the library's message becomes `why`.
    if (const auto field = GridFieldOf(check.error(), setup.kind)) {
      problems.Add(MapCell(*field), check.error().what);
    }
    why = "无法绘制：" + check.error().what;
    return std::nullopt;
  }
  return setup;
}

}  // namespace talbrix::workbench::detail
