#pragma once
// The sensitive receptors of an assessment — houses, schools, the floors of
// a high-rise building — read from a table, and their prediction table: one
// row per receptor, floor and scenario with the contribution of the road,
// the background, the predicted level, the limit, the exceedance and the
// increase, as values that every face formats in its own way.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/work_pool.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/site.h"
#include "talbrix/assessment/table_rows.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

// A receptor's height above its ground when the table gives none, metres.
inline constexpr double kDefaultReceptorHeight = 1.2;
// The first floor's height and the storey height of a receptor given by
// floors, when the table gives none, metres.
inline constexpr double kDefaultFirstFloorHeight = 1.2;
inline constexpr double kDefaultStoreyHeight = 3.0;
// The most floors a receptor may have.
inline constexpr int kMaxFloors = 200;
// The most heights (floors) the receptors of a file may have together: the
// receptors are held whole (their tables are not).
inline constexpr std::size_t kMaxReceptorHeights = 1000000;

// The columns of a receptor table, in the order the help lists them.
enum class ReceptorColumn : std::size_t {
  Name,
  Distance,
  Height,
  Floors,
  FirstHeight,
  StoreyHeight,
  NearLane,
  FarLane,
  RoadHeight,
  SourceHeight,
  RoadLength,
  Position,
  BarrierDistance,
  BarrierHeight,
  BackgroundDay,
  BackgroundNight,
  NoiseClass,
  LimitDay,
  LimitNight,
};
inline constexpr std::size_t kReceptorColumnCount = 19;

// Indexed by ReceptorColumn. The site's columns are those of
// kSiteQuantityFacts; the levels' those of a table of runs.
inline constexpr std::array<std::string_view, kReceptorColumnCount> kReceptorColumnNames = {
    "name",          "distance",      "height",         "floors",
    "first_height",  "storey_height", "near_lane",      "far_lane",
    "road_height",   "source_height", "road_length",    "position",
    "barrier_distance", "barrier_height", "background_day", "background_night",
    "class",         "limit_day",     "limit_night"};
static_assert(static_cast<std::size_t>(ReceptorColumn::LimitNight) + 1 == kReceptorColumnCount &&
                  !kReceptorColumnNames.back().empty(),
              "one name per receptor column");

// The acoustic environment functional zones of GB 3096-2008 and the limits
// each sets, day / night, dB.
struct NoiseClassFacts {
  std::string_view name;  // as a table names it: "0", "1", "2", "3", "4a", "4b"
  LevelPair limits;
};
inline constexpr std::array<NoiseClassFacts, 6> kNoiseClasses = {{
    {"0", {50, 40}},
    {"1", {55, 45}},
    {"2", {60, 50}},
    {"3", {65, 55}},
    {"4a", {70, 55}},
    {"4b", {70, 60}},
}};

// The index in kNoiseClasses of the class `text` names: its name in any
// case, with blanks around it, in full-width forms, or followed by "类"
// ("4A", " 2类 ", "４ａ"); none for any other text.
std::optional<std::size_t> NoiseClassNamed(std::string_view text);

// How a report names a class: "2 类", "4a 类".
std::string NoiseClassWords(std::size_t noiseClass);

// The limits of every class in one Chinese sentence, for the inputs sheet
// of a workbook whose receptors name their classes.
std::string NoiseClassLimitsNote();

// One height at which a receptor is predicted.
struct ReceptorFloor {
  std::optional<int> floor;  // 1, 2, …; none for a receptor given by its height
  double height = 0;         // above the receptor's ground, metres
};

// A day and a night value of which either may be missing.
struct OptionalLevels {
  std::optional<double> day, night;
  [[nodiscard]] const std::optional<double>& Of(Period period) const {
    return period == Period::Day ? day : night;
  }
};

struct Receptor {
  std::string name;
  std::size_t line = 0;  // the input line it was read from
  RoadCrossSection road;  // the options with the receptor's own cells over them
  double distance = 0;
  std::optional<double> position = std::nullopt;
  // Prediction: the barrier in front of it, if any. Barrier design: the
  // barrier's line and wavelength, with the height left to the search.
  std::optional<Barrier> barrier = std::nullopt;
  std::vector<ReceptorFloor> floors;  // bottom up; one for a receptor given by its height
  OptionalLevels background;          // dB
  OptionalLevels limits;              // dB
  std::optional<std::size_t> noiseClass = std::nullopt;  // index into kNoiseClasses
  // The receptor sits at the middle of a road of finite length because
  // neither its row nor the defaults gave its position.
  bool positionAssumed = false;
};

// What a table of receptors is read for.
enum class ReceptorUse {
  Prediction,     // barrier_distance and barrier_height place a barrier
  BarrierDesign,  // every receptor needs a barrier line and both limits;
                  // barrier_height is the search's to find
};

// What the options give the receptors whose cells are empty.
struct ReceptorDefaults {
  RoadCrossSection road;
  std::optional<double> position = std::nullopt;
  // Prediction: a barrier for every receptor. Barrier design: the barrier's
  // line (its height is not read).
  std::optional<Barrier> barrier = std::nullopt;
  double wavelength = kDefaultWavelength;
  std::optional<LevelPair> background = std::nullopt;
  std::optional<LevelPair> limits = std::nullopt;
  // The option that gave each site quantity, indexed by SiteQuantity (such
  // as "--near"), for the messages about a value a row did not give.
  std::array<std::string_view, kSiteQuantityCount> optionNames{};
};

// Reads every receptor of `table` (header row, then one receptor per row).
// Columns are matched by name (kReceptorColumnNames); `name` and `distance`
// are required, the others optional, an empty cell takes the default.
// Levels come in pairs that are taken whole: a row that gives either
// background cell has its own background pair, the empty period none; a
// row that gives its class or either limit cell has its own limits — the
// class's pair with each typed limit in place of the class's — and a
// period with neither none. Only a row that gives none of them takes the
// defaults' pair. On a road of finite length a receptor without a position
// (its own or the defaults') sits at the middle, L / 2, and says so
// (positionAssumed).
// A receptor has either a `height` (default kDefaultReceptorHeight) or
// `floors` N from 1 to kMaxFloors with heights first_height + (k − 1) ·
// storey_height for k = 1 … N. Each of its heights must pass CheckSite.
// Levels are from 0 to 200 dB; a name has at most kMaxNameCharacters
// characters, all the receptors at most kMaxReceptorHeights heights. Fails
// at the first fault with the input, the line and the column of the cell
// at fault, or, for a value the options gave, the line and the option's
// name.
Result<std::vector<Receptor>> ReadReceptors(TableRows& table, const ReceptorDefaults& defaults,
                                            ReceptorUse use);

// The site of a receptor: its road and its barrier.
Site SiteOf(const Receptor& receptor);

// Whether any of `receptors` names its class.
bool AnyNoiseClass(std::span<const Receptor> receptors);

// What stands in one period of a row of the prediction table.
struct PeriodPrediction {
  PeriodOutcome outcome = PeriodOutcome::Refused;
  double contribution = 0;  // the model's level; only when outcome is Level
  std::optional<double> background;
  double predicted = 0;  // Level: the energy sum with the background, else the contribution
  std::optional<double> limit;
  std::optional<double> exceedance;  // Level with a limit: predicted − limit, to 0.1 dB
  std::optional<double> increase;    // Level with a background: predicted − background, to 0.1 dB

  // Whether the predicted level meets the limit: an exceedance of 0 or less.
  [[nodiscard]] bool Met() const { return exceedance && *exceedance <= 0; }
};

// One period of `point`, with the background and the limit when given.
PeriodPrediction PredictPeriod(const PointResult& point, Period period,
                               const std::optional<double>& background,
                               const std::optional<double>& limit);

// One row of the prediction table.
struct ReceptorPrediction {
  std::size_t receptor = 0;  // index into the receptors
  std::size_t floor = 0;     // index into that receptor's floors
  std::size_t scenario = 0;  // index into the scenarios
  PointResult point;         // the run, with the texts it read
  PeriodPrediction day, night;
  [[nodiscard]] const PeriodPrediction& Of(Period period) const {
    return period == Period::Day ? day : night;
  }
};

// The prediction table: for every receptor, each of its floors and every
// scenario (in that nesting order) one run at the receptor's site, the
// receiver at the floor's height. The runs are shared among the processor's
// cores; the rows do not depend on how. Requires receptors as ReadReceptors
// gives them for ReceptorUse::Prediction. Never throws.
std::vector<ReceptorPrediction> PredictReceptors(std::span<const Scenario> scenarios,
                                                 std::span<const Receptor> receptors,
                                                 const StopToken& stopper = {});

// The rows of the receptors [first, end) of the prediction table (their
// indices those of `receptors`), as PredictReceptors gives them: a long
// table is computed and written a part at a time, in constant memory.
// Once `stopper` asks, the rows not yet begun stay empty and the result is
// to be thrown away.
std::vector<ReceptorPrediction> PredictReceptors(std::span<const Scenario> scenarios,
                                                 std::span<const Receptor> receptors,
                                                 std::size_t first, std::size_t end,
                                                 const StopToken& stopper = {});

// The receptors from `first` on whose heights (floors) together make at
// least `heights` units of work, or all that are left: the end of the next
// part of a table computed a part at a time.
std::size_t NextReceptorPart(std::span<const Receptor> receptors, std::size_t first,
                             std::size_t heights);

// The heights (floors) of all the receptors: the rows of a table per
// scenario.
std::size_t ReceptorHeights(std::span<const Receptor> receptors);

}  // namespace talbrix::assessment
