/*
 * Turns levels, differences, distances and receptor floors into table cells, each holding a value
 * and the text shown for it. A period without a level gives its outcome's words for the table
 * format instead of a number. A cell with nothing to show is left empty.
 */
#include "level_cells.h"

#include "assessment_options.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {

using assessment::PeriodOutcome;
using assessment::PeriodPrediction;
using assessment::TableCell;

// The value is rounded to one decimal by RoundHalfEven, while the text keeps every digit of the
// level.
TableCell LevelCell(double level, bool withBackground) {
  // The model's level is a single; a sum with the background a double.
  return TableCell::Fixed(RoundHalfEven(level, 1),
                          withBackground ? FormatDouble(level)
                                         : FormatSingle(static_cast<float>(level)));
}

TableCell ContributionCell(const PeriodPrediction& p, TableFormat format) {
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome, format);
  // A contribution never includes the background, so its text always uses the single-precision
  // form.
  return LevelCell(p.contribution, false);
}

TableCell PredictedCell(const PeriodPrediction& p, TableFormat format) {
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome, format);
  return LevelCell(p.predicted, p.background.has_value());
}

TableCell GivenCell(const std::optional<double>& value) {
  if (!value) return {};
  return TableCell::Fixed(*value, FormatDouble(*value));
}

namespace {

// A difference to 0.1 dB, or the words for a period without a level; empty
// when the table has no value to take it from.
TableCell Difference(const PeriodPrediction& p, const std::optional<double>& difference,
                     bool given, TableFormat format) {
  // Gives an empty cell when the table has no limit or background, even for a period without a
  // level.
  if (!given) return {};
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome, format);
  return TableCell::Fixed(*difference, FormatDouble(*difference));
}

}  // namespace

TableCell ExceedanceCell(const PeriodPrediction& p, TableFormat format) {
  // Outside csv a met limit shows the words "达标" instead of a difference; csv keeps the number.
  if (format != TableFormat::Csv && p.Met()) return "达标";
  return Difference(p, p.exceedance, p.limit.has_value(), format);
}

TableCell IncreaseCell(const PeriodPrediction& p, TableFormat format) {
  return Difference(p, p.increase, p.background.has_value(), format);
}

TableCell MetresCell(double metres) { return TableCell::Fixed(metres, FormatDouble(metres)); }

// Without a floor the cell stays empty.
TableCell FloorCell(const assessment::ReceptorFloor& floor) {
  if (!floor.floor) return {};
  return TableCell::Number(*floor.floor, std::to_string(*floor.floor));
}

// Gives the bare receptor name without a floor, otherwise the name followed by the floor number
// and "层".
std::string FloorName(const assessment::Receptor& receptor,
                      const assessment::ReceptorFloor& floor) {
  if (!floor.floor) return receptor.name;
  return receptor.name + " " + std::to_string(*floor.floor) + " 层";
}

}  // namespace talbrix::cli
