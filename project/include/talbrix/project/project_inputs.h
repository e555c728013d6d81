#pragma once
// The project's texts read as the inputs of the assessment library: the
// scenarios as the model runs them, the road's cross-section, the receivers
// of the profile and the compliance search, the limits and the background,
// the receptors of the prediction table and the barrier design.
// Every text the computation cannot take becomes a CellProblem that names
// the cell and says why, in the words the model or the library uses; the
// parts of the results that depend on such a cell are left out, the others
// are computed. No widgets here.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/noise_map.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/site.h"
#include "talbrix/project/project.h"

namespace talbrix::workbench {

// The tables and forms of inputs a cell can belong to.
enum class InputArea { Scenarios, Road, Receptors, Barrier, Limits, Settings, Map };

// The fields of the forms, in the order they show them.
enum class RoadField : std::size_t { NearLane, FarLane, RoadHeight, SourceHeight, RoadLength };
enum class BarrierField : std::size_t { Distance, MaxHeight, Wavelength, MinHeight, HeightStep };
enum class SettingsField : std::size_t {
  BackgroundDay,
  BackgroundNight,
  Distances,
  Height,
  Position,
  MaxDistance,
};
enum class MapField : std::size_t {
  Extent,
  Top,
  SectionStep,
  Margin,
  PlanHeight,
  PlanStep,
  BarrierHeight,
};
enum class LimitColumn : std::size_t { Day, Night };

// A cell of a table (row, column) or a field of a form (row 0, the field as
// its column).
struct CellAddress {
  InputArea area = InputArea::Scenarios;
  std::size_t row = 0;
  std::size_t column = 0;
  friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

// A cell whose text the computation cannot take, and why.
struct CellProblem {
  CellAddress cell;
  std::string reason;  // a Chinese sentence
};

// How a form names a field, and its unit ("" for none).
struct FieldWording {
  std::string_view label;
  std::string_view unit;
};

inline constexpr std::array<FieldWording, 5> kRoadWording = {{
    {"近车道中心线距离", "m"},
    {"远车道中心线距离", "m"},
    {"路面高出地面", "m"},
    {"声源高出路面", "m"},
    {"路段长度", "m"},
}};
inline constexpr std::array<FieldWording, 5> kBarrierWording = {{
    {"声屏障距道路中心线", "m"},
    {"声屏障最大高度", "m"},
    {"声波波长", "m"},
    {"设计屏障最低高度", "m"},
    {"设计屏障高度取整", "m"},
}};
inline constexpr std::array<FieldWording, 6> kSettingsWording = {{
    {"昼间背景值", "dB"},
    {"夜间背景值", "dB"},
    {"预测距离", "m"},
    {"预测点高度", "m"},
    {"沿路位置", "m"},
    {"达标距离核查至", "m"},
}};
inline constexpr std::array<FieldWording, 7> kMapWording = {{
    {"绘图范围", "m"},
    {"断面顶高", "m"},
    {"断面网格间距", "m"},
    {"路段前后延伸", "m"},
    {"平面图预测点高度", "m"},
    {"平面网格间距", "m"},
    {"图中声屏障高度", "m"},
}};

// How the receptor table names each column, indexed by ReceptorColumn.
inline constexpr std::array<FieldWording, kReceptorColumnCount> kReceptorWording = {{
    {"名称", ""},
    {"距道路中心线", "m"},
    {"高度", "m"},
    {"层数", ""},
    {"首层高度", "m"},
    {"层高", "m"},
    {"近车道中心线距离", "m"},
    {"远车道中心线距离", "m"},
    {"路面高出地面", "m"},
    {"声源高出路面", "m"},
    {"路段长度", "m"},
    {"沿路位置", "m"},
    {"声屏障距道路中心线", "m"},
    {"声屏障高度", "m"},
    {"昼间背景值", "dB"},
    {"夜间背景值", "dB"},
    {"声环境功能区", ""},
    {"昼间限值", "dB"},
    {"夜间限值", "dB"},
}};
static_assert(!kReceptorWording.back().label.empty(), "one wording per receptor column");

inline constexpr std::array<FieldWording, 2> kLimitWording = {{
    {"昼间限值", "dB"},
    {"夜间限值", "dB"},
}};

// The profile's and the compliance search's receivers: one site, every
// receiver at the same height and position along the road.
struct ProfileInputs {
  assessment::Site site;  // the road, without a barrier
  std::optional<double> height;    // none: at the source's height
  std::optional<double> position;  // along a road of finite length
  bool positionAssumed = false;    // none was typed: the middle of the road
  std::vector<double> distances;   // from the road centre line, as typed
  double maxDistance = 0;          // the compliance search's farthest point
};

// A row of the receptor or scenario table that a table leaves out.
struct LeftOutRow {
  std::size_t row = 0;
  std::string name;    // as typed
  std::string reason;  // the library's, or why the workbench refused it
};
using LeftOutReceptor = LeftOutRow;

// Receptors read from the receptor table.
struct ReceptorSet {
  std::vector<assessment::Receptor> receptors;
  std::vector<std::size_t> rows;  // the table's row of each receptor
  std::vector<LeftOutReceptor> leftOut;
};

// What the barrier design takes: the receptors, each with the barrier's
// line (its own or the barrier page's), and the highest barrier to try.
struct DesignInputs {
  ReceptorSet receptors;
  double distance = 0;  // the barrier page's line, m
  double maxHeight = 0;
  double wavelength = 0;
  assessment::BuildRule build;  // the barrier to build
};

// The noise map to draw: its kind, its scenario, the site and the grid as
// the assessment library's ComputeSection and ComputePlan take them.
struct MapSetup {
  assessment::MapKind kind = assessment::MapKind::Section;
  std::size_t scenario = 0;  // index into the scenarios
  assessment::Site site;     // the road, and the barrier when the map shows one
  std::optional<double> position;  // a section on a road of finite length
  assessment::MapGrid grid;
};

struct ProjectInputs {
  // Every scenario, in order, as the model runs it: its name as id (or
  // "方案 N" for none), the start-up texts where the site decides, the night
  // hours derived from the day hours. A scenario with a refused cell is
  // kept: its results say why. A scenario named as an earlier one is left
  // out (leftOutScenarios), so that no table has two columns alike.
  std::vector<assessment::Scenario> scenarios;
  std::vector<std::size_t> scenarioRows;  // the scenario table's row of each
  std::vector<LeftOutRow> leftOutScenarios;
  // None when a cell it needs has a problem.
  std::optional<ProfileInputs> profile;
  std::vector<assessment::LevelPair> limits;  // only when every pair is a level pair
  std::optional<assessment::LevelPair> background;
  bool limitsOk = false;      // every limit cell is a level
  bool backgroundOk = false;  // both background cells are levels, or both empty
  // Without a profile: the first problem that keeps it from being computed,
  // with the page it is on, as "道路断面：请填写“近车道中心线距离”。".
  std::string profileProblem;
  // The prediction table's receptors; none when a value every receptor
  // takes has a problem (receptorProblem says which).
  std::optional<ReceptorSet> receptors;
  std::string receptorProblem;
  // None when no barrier is to be designed or its inputs have a problem
  // (designProblem says which).
  std::optional<DesignInputs> design;
  std::string designProblem;
  // None when the map cannot be drawn (mapProblem says why).
  std::optional<MapSetup> map;
  std::string mapProblem;
  std::vector<CellProblem> problems;  // in the order of the areas, then rows and columns
  // Cells that are taken but look wrong, such as vehicle shares that do not
  // add up to 1: the computation goes ahead, as the calculator's does.
  std::vector<CellProblem> warnings;
};

// The name of the page that holds the cells of `area`.
std::string_view AreaName(InputArea area);

// Why a name is refused: it is that of row `firstRow` (from 0) of its table.
std::string DuplicateNameReason(std::size_t firstRow);

// The name a scenario's results go by: its name, or "方案 N" (N = index + 1)
// when it has none.
std::string ScenarioName(const ScenarioInputs& scenario, std::size_t index);

// The scenario as the model runs it (see ProjectInputs::scenarios).
assessment::Scenario ToScenario(const ScenarioInputs& scenario, std::size_t index);

// The cells of scenario row `row` that the model would refuse: its run at
// the start-up receiver is refused (every field the refusal names, else the
// name) or stopped (the daily traffic, which the stop's message names).
std::vector<CellProblem> ScenarioProblems(const ScenarioInputs& scenario, std::size_t row);

// Reads every text of `project` that the profile and the compliance search
// take (see ProjectInputs).
ProjectInputs ReadProjectInputs(const Project& project);

}  // namespace talbrix::workbench
