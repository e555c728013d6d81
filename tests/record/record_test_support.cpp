/*
 * Provides the record tests' shared fixtures: fixed timestamps and locale, one model run from the
 * start-up inputs, the warning text of a failed save, raw file reads and writes, and a count of
 * open descriptors.
 */
#include "record_test_support.h"

#include <QDir>
#include <QFile>

#include "talbrix/model/inputs.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::testing {

QDateTime At(int year, int month, int day, int hour, int minute, int second, int ms) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

QLocale ChineseChina() { return QLocale(QLocale::Chinese, QLocale::China); }

SelectorTexts StartUpSelectors() {
  return {QStringLiteral("沥青混凝土路面"), QStringLiteral("纵坡小于等于 3%")};
}

LastRun RunStartUpInputs() {
  // Starts from an empty ModelState with the start-up texts and default selections, the same
  // inputs the window uses.
  const RunResult run = RunPrediction(ModelState{}, StartTexts(), kDefaultSelections);
  // As the window: the list fills only when the run completes.
  return {run.state,
          run.status == RunStatus::Completed ? BuildResultList(run.state) : ResultList{}};
}

QString FailureText(const RecordResult& result) {
  // A successful result gives a null QString, which compares equal to an empty expected text.
  return result.ok() ? QString() : QString::fromStdString(result.error().what);
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // An unopenable file reads as empty, the same as an existing empty file.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

int OpenDescriptorCount() {
  // Tests compare two counts, so any fixed overhead of listing /proc/self/fd cancels out.
  return static_cast<int>(
      QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

}  // namespace talbrix::testing
