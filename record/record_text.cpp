/*
 * Turns a QDate into the record file's dated name through the integer-based overload.
 */
#include "talbrix/record/record_text.h"

#include "talbrix/record_format/record.h"

namespace talbrix {

QString RecordFileName(QDate date) {
  return QString::fromStdString(RecordFileName(date.year(), date.month(), date.day()));
}

}  // namespace talbrix
