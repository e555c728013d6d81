#pragma once
// The cells of the report tables: levels, backgrounds, limits,
// exceedances, distances, heights and floors, and the words that stand
// where a period has no level. Each cell's text is what the command line's
// CSV writes; a level, a distance or a height also carries its number with
// one decimal (TableCell::Fixed), which the report tables show.

#include <optional>
#include <string>

#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/tables/text_table.h"

namespace talbrix::tables {

// The words that stand where a table has no number, by where it goes.
enum class TableWords {
  // The command line's CSV and its notes on standard error: "no
  // prediction", "stopped", "refused", "met without a barrier", …
  English,
  // The command line's report tables (text, Markdown, xlsx): Chinese, but
  // "stopped" and "refused" for a failed run, as its help promises.
  Report,
  // Every word Chinese, a failed run's too ("计算中止", "无法计算"): the
  // workbench's window and workbook.
  Chinese,
};

// The words of a period without a level (empty for Level).
std::string OutcomeWords(assessment::PeriodOutcome outcome, TableWords words);

// A period's level at a point, as the result list writes it, or the words
// for a period without one.
TableCell PointLevelCell(const assessment::PointResult& point, Period period, TableWords words);

// The period's level at a point with `background` added by energy
// (WithBackground), or the words for a period without a level.
TableCell PointWithBackgroundCell(const assessment::PointResult& point, Period period, double background,
                                  TableWords words);

// A receptor's level in dB. Its text: the contribution as the result list
// writes it, a sum with the background with up to 15 digits; its number the
// level to 0.1 dB.
TableCell LevelCell(double level, bool withBackground);

// The period's contribution, or the words for a period without a level.
TableCell ContributionCell(const assessment::PeriodPrediction& p, TableWords words);

// The period's predicted level (with the background when there is one), or
// the words for a period without a level.
TableCell PredictedCell(const assessment::PeriodPrediction& p, TableWords words);

// A background or a limit: the value given, or empty.
TableCell GivenCell(const std::optional<double>& value);

// predicted − limit: the signed difference ("达标" when it is 0 or less,
// but for English words); empty without a limit; words without a level.
TableCell ExceedanceCell(const assessment::PeriodPrediction& p, TableWords words);

// predicted − background; empty without a background; words without a level.
TableCell IncreaseCell(const assessment::PeriodPrediction& p, TableWords words);

// A length in metres: its text as FormatDouble writes it.
TableCell MetresCell(double metres);

// A receptor's floor number, or empty for a receptor given by its height.
TableCell FloorCell(const assessment::ReceptorFloor& floor);

// The receptor's name with its floor, when it has floors: "A 楼 3 层".
std::string FloorName(const assessment::Receptor& receptor, const assessment::ReceptorFloor& floor);

}  // namespace talbrix::tables
