#pragma once
// The texts of one record: the dated file name and the 15 + n lines of a
// record, before any encoding.

#include <QDate>
#include <QString>
#include <QStringList>

#include "talbrix/model/model_state.h"
#include "talbrix/report/result_list.h"

namespace talbrix {

// Number of lines a record adds around the result lines: 14 before them and
// the closing empty line after them.
inline constexpr qsizetype kRecordFrameLineCount = 15;

// The record file of `date`: "yyyymmdd - Morvex结果记录.txt", the date in
// ASCII digits with leading zeros whatever the regional settings. `date`
// must be valid and lie in the years 0 to 9999.
QString RecordFileName(QDate date);

// The selector texts of the window at the moment of the press.
struct SelectorTexts {
  QString surface;   // what the road-surface selector shows
  QString gradient;  // what the gradient selector shows
};

// The 15 + results.size() lines of one record, without line ends, in order:
// the time stamp "记录时间：<dateText> - <timeText>", an empty line, the road
// data of the last run (numbers from `state`: the three shares in the fixed
// two-decimal form, every other number in the single-precision text form),
// the two selector texts unchanged, an empty line, "预测结果：", each result
// line behind a four-space indent, and the closing empty line.
// Reads only; cannot fail.
QStringList RecordLines(const ModelState& state, const SelectorTexts& selectors,
                        const ResultList& results, const QString& dateText,
                        const QString& timeText);

}  // namespace talbrix
