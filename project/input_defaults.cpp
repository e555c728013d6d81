/*
 * Works out the grey placeholder shown in an empty cell of the receptor table: the value that row
 * would take from the project's forms or from the library's defaults. A filled cell gets none.
 * Height cells depend on whether the row gives a floor count. Background and limit cells follow
 * the pair rules, so one filled cell of a pair turns its empty partner into "无" rather than the
 * project's value. Position falls back to the settings page's position, or else to the middle of
 * the road length that applies to the row.
 */
#include "talbrix/project/input_defaults.h"

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/number_text.h"
#include "talbrix/model/numeric.h"

namespace talbrix::workbench {

std::string ReceptorPlaceholder(const Project& project, std::size_t row, ReceptorColumn column) {
  const ReceptorInputs& receptor = project.receptors[row];
  // Text the user typed is shown as is, so a placeholder would only hide it.
  if (!receptor.Cell(column).empty()) return {};
  // A floor count switches the row from one height to a height per floor. For example, Floors "6"
  // leaves Height without a placeholder and shows the defaults for first height and storey height
  // instead.
  const bool byFloors = !receptor.Cell(ReceptorColumn::Floors).empty();
  // A pair of levels is the row's when it gives any of it (an empty period
  // then has none), else the project's; the limits' pair may come from the
  // row's class.
  constexpr std::string_view none = "无";
  const auto background = [&](bool day) -> std::string {
    // Filling either background cell makes the pair the row's own. The empty period then has no
    // background and shows "无", not the assessment page's value.
    const bool own = !receptor.Cell(ReceptorColumn::BackgroundDay).empty() ||
                     !receptor.Cell(ReceptorColumn::BackgroundNight).empty();
    if (own) return std::string(none);
    const LimitInputs& b = project.assessment.background;
    return day ? b.day : b.night;
  };
  const auto limit = [&](bool day) -> std::string {
    // A recognised noise class fills both limit cells with that class's day and night values,
    // whatever else the row gives.
    const auto noiseClass = assessment::NoiseClassNamed(receptor.Cell(ReceptorColumn::NoiseClass));
    if (noiseClass) {
      const assessment::LevelPair& limits = assessment::kNoiseClasses[*noiseClass].limits;
      return FormatDouble(day ? limits.day : limits.night);
    }
    // A class text that names no class still counts as the row's own. Its empty limits then show
    // "无".
    const bool own = !receptor.Cell(ReceptorColumn::LimitDay).empty() ||
                     !receptor.Cell(ReceptorColumn::LimitNight).empty() ||
                     !receptor.Cell(ReceptorColumn::NoiseClass).empty();
    if (own) return std::string(none);
    // With no limit pairs on the assessment page, there is nothing to inherit.
    if (project.assessment.limits.empty()) return std::string(none);
    const LimitInputs& first = project.assessment.limits.front();
    return day ? first.day : first.night;
  };
  switch (column) {
    case ReceptorColumn::Height:
      return byFloors ? std::string() : FormatDouble(assessment::kDefaultReceptorHeight);
    case ReceptorColumn::FirstHeight:
      return byFloors ? FormatDouble(assessment::kDefaultFirstFloorHeight) : std::string();
    case ReceptorColumn::StoreyHeight:
      return byFloors ? FormatDouble(assessment::kDefaultStoreyHeight) : std::string();
    case ReceptorColumn::NearLane: return project.road.nearLane;
    case ReceptorColumn::FarLane: return project.road.farLane;
    case ReceptorColumn::RoadHeight: return project.road.roadHeight;
    case ReceptorColumn::SourceHeight: return project.road.sourceHeight;
    case ReceptorColumn::RoadLength: return project.road.roadLength;
    case ReceptorColumn::Position: {
      // A finite road's receptor without a position sits at its middle.
      const std::string& length = receptor.Cell(ReceptorColumn::RoadLength).empty()
                                      ? project.road.roadLength
                                      : receptor.Cell(ReceptorColumn::RoadLength);
      const auto metres = assessment::ParseDecimal(length);
      // The settings page's position takes precedence. If that is empty and the applicable length
      // does not parse, the empty position is returned. For example, a length of "400" with no
      // position gives "200".
      if (!project.assessment.position.empty() || !metres) return project.assessment.position;
      return FormatDouble(*metres / 2);
    }
    case ReceptorColumn::BarrierDistance: return project.barrier.distance;
    case ReceptorColumn::BackgroundDay: return background(true);
    case ReceptorColumn::BackgroundNight: return background(false);
    case ReceptorColumn::LimitDay: return limit(true);
    case ReceptorColumn::LimitNight: return limit(false);
    // Name, distance, floors and the other columns without a fallback show nothing.
    default: return {};
  }
}

}  // namespace talbrix::workbench
