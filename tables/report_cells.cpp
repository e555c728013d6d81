/*
 * Builds the cells of the report tables from model results, each holding a number and its
 * formatted text. A period without a level becomes the words for its outcome instead of a number.
 * The model's level is formatted as a single and a sum with the background as a double. The
 * difference cells stay empty when the table has no limit or background to take them from, and
 * floor cells give a receptor's storey.
 */
#include "talbrix/tables/report_cells.h"

#include "talbrix/model/numeric.h"

namespace talbrix::tables {

using namespace assessment;

// Gives the words for a period outcome in the chosen language. A Level outcome has no words and
// yields an empty string, so callers check for a level first.
std::string OutcomeWords(PeriodOutcome outcome, TableWords words) {
  const bool chinese = words == TableWords::Chinese;
  switch (outcome) {
    case PeriodOutcome::NoPrediction:
      return words == TableWords::English ? "no prediction" : "无预测值";
    case PeriodOutcome::Stopped:
      return chinese ? "计算中止" : "stopped";
    case PeriodOutcome::Refused:
      return chinese ? "无法计算" : "refused";
    case PeriodOutcome::Level:
      break;
  }
  return {};
}

// Shows the model's own level for the period, or the outcome's words when the point has none.
TableCell PointLevelCell(const PointResult& point, Period period, TableWords words) {
  const auto level = point.Level(period);
  if (!level) return OutcomeWords(point.Outcome(period), words);
  return TableCell::Fixed(*level, FormatSingle(static_cast<float>(*level)));
}

TableCell PointWithBackgroundCell(const PointResult& point, Period period, double background,
                                  TableWords words) {
  const auto level = point.Level(period);
  if (!level) return OutcomeWords(point.Outcome(period), words);
  // Combines the level and the background by energy; for example, 60 dB with a 60 dB background
  // gives 63.0.
  const double sum = WithBackground(*level, background);
  return TableCell::Fixed(sum, FormatDouble(sum));
}

TableCell LevelCell(double level, bool withBackground) {
  // The model's level is a single; a sum with the background a double.
  return TableCell::Fixed(RoundHalfEven(level, 1),
                          withBackground ? FormatDouble(level)
                                         : FormatSingle(static_cast<float>(level)));
}

TableCell ContributionCell(const PeriodPrediction& p, TableWords words) {
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome, words);
  return LevelCell(p.contribution, false);
}

TableCell PredictedCell(const PeriodPrediction& p, TableWords words) {
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome, words);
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
                     bool given, TableWords words) {
  if (!given) return {};
  if (p.outcome != PeriodOutcome::Level) return OutcomeWords(p.outcome, words);
  return TableCell::Fixed(*difference, FormatDouble(*difference));
}

}  // namespace

TableCell ExceedanceCell(const PeriodPrediction& p, TableWords words) {
  // Outside English tables, a met limit is written as words rather than as the difference.
  if (words != TableWords::English && p.Met()) return "达标";
  return Difference(p, p.exceedance, p.limit.has_value(), words);
}

TableCell IncreaseCell(const PeriodPrediction& p, TableWords words) {
  return Difference(p, p.increase, p.background.has_value(), words);
}

TableCell MetresCell(double metres) { return TableCell::Fixed(metres, FormatDouble(metres)); }

TableCell FloorCell(const ReceptorFloor& floor) {
  // Only a receptor with a floor number gets a cell, and it is stored as a whole number.
  if (!floor.floor) return {};
  return TableCell::Number(*floor.floor, std::to_string(*floor.floor));
}

std::string FloorName(const Receptor& receptor, const ReceptorFloor& floor) {
  if (!floor.floor) return receptor.name;
  return receptor.name + " " + std::to_string(*floor.floor) + " 层";
}

}  // namespace talbrix::tables
