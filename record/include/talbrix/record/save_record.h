#pragma once
// SaveRecord: what one press of the record button "生成记录" does. It appends
// one record of the last run to "yyyymmdd - Morvex结果记录.txt" in the given
// folder, in GBK with CR LF line ends, and reports what the window must show.
//
// The window's handler, in full:
//
//   const RecordResult result = SaveRecord(
//       state, {surface->currentText(), gradient->currentText()}, resultList);
//   if (const std::optional<Message> box = RecordMessage(result)) showMessage(*box);

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

#include "talbrix/model/model_state.h"
#include "talbrix/model/result.h"
#include "talbrix/model/run_prediction.h"
#include "talbrix/record/append_file.h"
#include "talbrix/record/record_text.h"
#include "talbrix/record_format/record.h"
#include "talbrix/report/result_list.h"

namespace talbrix {

// The titles of its boxes, kRecordFailureTitle and kRecordNoticeTitle, are
// the record format's (talbrix/record_format/record.h).

// A record that was appended and is on the disk.
struct RecordWritten {
  // The record file, absolute, with the system's separators.
  QString filePath;
  // The characters that GBK cannot hold and that the record therefore
  // holds as "?", each once, in order of first appearance; empty when
  // nothing was replaced.
  QStringList replaced;

  // The Chinese text that tells the user which characters were written as
  // "?": "记录已写入“<file>”。以下字符无法以 GBK 编码保存，已写为“?”：
  // “한”（U+D55C）、…。". Empty when `replaced` is empty.
  [[nodiscard]] QString ReplacementNotice() const;
};

// What a press of the record button came to: the record written, or an
// Error whose `what` is the Chinese text of the warning box, whose `input`
// is the record file (UTF-8; empty when the clock or the folder could not
// be read) and whose `systemError` is the system's code behind it (0 when
// the system refused nothing). The text names the file and the reason and
// says whether the file's earlier contents are intact (they are, unless
// cutting back a partly written record failed too).
using RecordResult = Result<RecordWritten>;

// What the system supplies, replaceable for tests.
struct RecordEnvironment {
  // Read three times per press: the file name's date, then (after the file
  // is open) the date of the time stamp, then its time. Empty: the system
  // clock in local time.
  std::function<QDateTime()> clock;
  // The regional settings whose short date and short time formats write the
  // time stamp. Empty: QLocale::system().
  std::optional<QLocale> locale;
  // The file operations. Null: the system's files.
  AppendFile* file = nullptr;
};

// Appends one record to the record file of the current date in `directory`
// and closes it again; no file stays open afterwards.
//
// The record holds the road data of `state` (the last run; zeros before any
// run), the two selector texts as given, every line of `results` behind a
// four-space indent, and a time stamp in the regional short date and time
// formats: 15 + results.size() lines, each in GBK followed by CR LF. A
// character GBK cannot hold is written as "?" and listed in
// RecordWritten::replaced.
//
// The clock is read for the file name first; the file is opened (created
// when missing) for appending; then the clock is read for the date and for
// the time of the stamp. The whole record is built in memory and appended
// in one go, then synced to the disk. If any of this fails, the file keeps
// its earlier contents byte for byte (a partly written record is cut off
// again) and the result is the Error that says why. Never throws; changes
// neither `state` nor `results`.
RecordResult SaveRecord(const ModelState& state, const SelectorTexts& selectors,
                        const ResultList& results,
                        const QString& directory = QDir::currentPath(),
                        const RecordEnvironment& environment = {});

// The one modal box a press calls for, if any: after a failure the warning
// (warning icon, title kRecordFailureTitle, prompt the error's `what`); after a
// record with replaced characters the notice (no icon, title
// kRecordNoticeTitle, prompt ReplacementNotice()); nothing otherwise.
// Title and prompt in UTF-8.
std::optional<Message> RecordMessage(const RecordResult& result);

}  // namespace talbrix
