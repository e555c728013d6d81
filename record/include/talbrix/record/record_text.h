#pragma once
// The record file's name for a date, and the selector texts a record shows.
// The lines and their bytes are the record format's (record_format/).

#include <QDate>
#include <QString>

namespace talbrix {

// The record file of `date`: "yyyymmdd - Morvex结果记录.txt", the date in
// ASCII digits with leading zeros whatever the regional settings. `date`
// must be valid and lie in the years 0 to 9999.
QString RecordFileName(QDate date);

// The selector texts of the window at the moment of the press.
struct SelectorTexts {
  QString surface;   // what the road-surface selector shows
  QString gradient;  // what the gradient selector shows
};

}  // namespace talbrix
