#pragma once
// Helpers shared by the record tests: a clock that gives set readings, the
// two model states the tests record, the text of a failed press, and file
// access that reads raw bytes.

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <vector>

#include "talbrix/model/model_state.h"
#include "talbrix/record/record_text.h"
#include "talbrix/record/save_record.h"
#include "talbrix/report/result_list.h"

namespace talbrix::testing {

// Gives its readings in order, then keeps giving the last one; counts reads.
class SetClock {
 public:
  explicit SetClock(std::vector<QDateTime> readings) : readings_(std::move(readings)) {}
  QDateTime operator()() {
    const std::size_t i = std::min(reads, readings_.size() - 1);
    ++reads;
    return readings_[i];
  }
  std::size_t reads = 0;

 private:
  std::vector<QDateTime> readings_;
};

QDateTime At(int year, int month, int day, int hour, int minute, int second, int ms = 0);

// Simplified Chinese (China): short date "yyyy/M/d", short time "HH:mm".
QLocale ChineseChina();

// The selectors at their first items, as after start-up.
SelectorTexts StartUpSelectors();

// The window's state and list after one run with the start-up inputs.
struct LastRun {
  ModelState state;
  ResultList list;
};
LastRun RunStartUpInputs();

// The text of the warning box of a failed press; empty when the record was
// written.
QString FailureText(const RecordResult& result);

// The whole file, or a null array when it cannot be read.
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// How many file descriptors the process holds open.
int OpenDescriptorCount();

}  // namespace talbrix::testing
