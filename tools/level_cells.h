#pragma once
// The cells of the receptor and barrier tables: levels, limits and
// exceedances. Each cell's text is what CSV writes; a level, a distance or a
// height also carries its number with one decimal for the report tables
// (TableCell::Fixed), which the text, Markdown and xlsx writers show.

#include <string>
#include <vector>

#include "command_support.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/text_table.h"

namespace talbrix::cli {

// A level in dB. CSV: the contribution as the result list writes it, a sum
// with the background with up to 15 digits; the report tables: one decimal
// ("69.0"). The cell keeps the value to 0.1 dB as its number.
assessment::TableCell LevelCell(double level, bool withBackground);

// The period's contribution, or the words for a period without a level.
assessment::TableCell ContributionCell(const assessment::PeriodPrediction& p, TableFormat format);

// The period's predicted level (with the background when there is one), or
// the words for a period without a level.
assessment::TableCell PredictedCell(const assessment::PeriodPrediction& p, TableFormat format);

// A background or a limit: the value given, or empty.
assessment::TableCell GivenCell(const std::optional<double>& value);

// predicted − limit: the signed difference (in text and Markdown "达标" when
// it is 0 or less); empty without a limit; words without a level.
assessment::TableCell ExceedanceCell(const assessment::PeriodPrediction& p, TableFormat format);

// predicted − background; empty without a background; words without a level.
assessment::TableCell IncreaseCell(const assessment::PeriodPrediction& p, TableFormat format);

// A length in metres: as FormatDouble writes it in CSV, with one decimal in
// the report tables.
assessment::TableCell MetresCell(double metres);

// A receptor's floor number, or empty for a receptor given by its height.
assessment::TableCell FloorCell(const assessment::ReceptorFloor& floor);

// The receptor's name, with its floor in the text formats when the table
// has no floor column: "A 楼 3 层".
std::string FloorName(const assessment::Receptor& receptor, const assessment::ReceptorFloor& floor);

}  // namespace talbrix::cli
