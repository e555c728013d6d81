#include "talbrix/record/save_record.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "talbrix/record/system_error_text.h"
#include "talbrix/record_format/record.h"

namespace talbrix {
namespace {

// “<text>”: how the messages quote a file or a character.
QString Quoted(const QString& text) {
  return QStringLiteral("“") + text + QStringLiteral("”");
}

// The UTF-8 of `text`, a lone surrogate (which UTF-8 cannot hold) as U+FFFD
// so that the record names it rather than writing it unreported.
std::string Utf8(const QString& text) {
  QString copy = text;
  for (qsizetype i = 0; i < copy.size(); ++i) {
    if (copy[i].isHighSurrogate() && i + 1 < copy.size() && copy[i + 1].isLowSurrogate()) {
      ++i;
    } else if (copy[i].isSurrogate()) {
      copy[i] = QChar::ReplacementCharacter;
    }
  }
  return copy.toStdString();
}

// The failure of a press: `text` is what the warning box says.
Error Failed(const QString& filePath, const QString& text, int systemError = 0) {
  Error error;
  error.input = filePath.toStdString();
  error.what = text.toStdString();
  error.systemError = systemError;
  return error;
}

// The system's reason for a failed file operation, with its code.
QString Reason(const Error& error) {
  return error.systemError > 0 ? SystemErrorText(error.systemError)
                               : QString::fromStdString(error.what);
}

// How a failure ends when the file holds exactly its earlier bytes.
QString NothingWritten() { return QStringLiteral("。本次记录未写入，文件原有内容保持不变。"); }

// Writes `bytes` to the end of the open `file` until every byte is written
// (a short write is followed by a write of the rest; a write that fails or
// writes nothing ends it), then syncs. When a write or the sync fails after
// bytes reached the file, the file is cut back to its earlier length. Does
// not close the file.
Status AppendRecord(AppendFile& file, QByteArrayView bytes, const QString& filePath) {
  const QString shownPath = Quoted(filePath);
  const Result<qint64> earlierLength = file.Length();
  if (!earlierLength) {
    const Error& error = earlierLength.error();
    return Failed(filePath, QStringLiteral("无法读取记录文件") + shownPath +
                                QStringLiteral("的长度：") + Reason(error) + NothingWritten(),
                  error.systemError);
  }

  Status status;
  qint64 done = 0;
  bool reachedFile = false;  // some write put bytes into the file
  while (status.ok() && done < bytes.size()) {
    const Result<qint64> written = file.Write(bytes.sliced(done));
    if (!written) {
      status = written.error();
    } else if (*written <= 0 || *written > bytes.size() - done) {
      // No progress without a reason, or a count that cannot be: a device error.
      reachedFile = reachedFile || *written > 0;
      status = Failed(filePath, SystemErrorText(EIO), EIO);
    } else {
      reachedFile = true;
      done += *written;
    }
  }
  if (status.ok()) status = file.Sync();
  if (status.ok()) return {};

  const Error& error = status.error();
  const QString writing = QStringLiteral("无法写入记录文件") + shownPath + QStringLiteral("：") +
                          Reason(error);
  if (reachedFile) {
    if (const Status cut = file.Truncate(*earlierLength); !cut) {
      return Failed(filePath,
                    writing + QStringLiteral("。文件末尾留下了不完整的记录，且无法去除：") +
                        Reason(cut.error()) + QStringLiteral("。请检查该文件。"),
                    error.systemError);
    }
    // Best effort: the cut is already visible to every reader.
    static_cast<void>(file.Sync());
  }
  return Failed(filePath, writing + NothingWritten(), error.systemError);
}

// Closes the file however SaveRecord leaves.
class CloseOnExit {
 public:
  explicit CloseOnExit(AppendFile& file) : file_(file) {}
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;
  ~CloseOnExit() { file_.Close(); }

 private:
  AppendFile& file_;
};

}  // namespace

QString RecordWritten::ReplacementNotice() const {
  std::vector<char32_t> codes;
  for (const QString& character : replaced) {
    const bool pair = character.size() == 2;
    codes.push_back(pair ? QChar::surrogateToUcs4(character[0], character[1])
                         : character[0].unicode());
  }
  return QString::fromStdString(talbrix::ReplacementNotice(filePath.toStdString(), codes));
}

std::optional<Message> RecordMessage(const RecordResult& result) {
  if (!result) {
    return Message{MessageIcon::Warning, std::string(kRecordFailureTitle),
                   result.error().what};
  }
  if (!result->replaced.isEmpty()) {
    return Message{MessageIcon::None, std::string(kRecordNoticeTitle),
                   result->ReplacementNotice().toStdString()};
  }
  return std::nullopt;
}

RecordResult SaveRecord(const ModelState& state, const SelectorTexts& selectors,
                        const ResultList& results, const QString& directory,
                        const RecordEnvironment& environment) {
  const auto readClock = [&environment] {
    return environment.clock ? environment.clock() : QDateTime::currentDateTime();
  };

  // 1. The file name takes the date of the first clock reading.
  const QDateTime named = readClock();
  if (!named.isValid() || named.date().year() < 0 || named.date().year() > 9999) {
    return Failed({}, QStringLiteral("无法读取系统的日期和时间，本次记录未写入。"));
  }
  // An empty folder is what the system gives for a working folder that has
  // been deleted; resolving it would put the file at the root instead.
  if (directory.isEmpty()) {
    return Failed({}, QStringLiteral("无法确定当前工作文件夹（它可能已被删除或移走），本次记录未写入。"));
  }
  const QString filePath =
      QDir::toNativeSeparators(QDir(directory).absoluteFilePath(RecordFileName(named.date())));

  // 2. Open for appending; the file is closed on every way out.
  std::unique_ptr<AppendFile> systemFile;
  AppendFile* file = environment.file;
  if (file == nullptr) {
    systemFile = MakeSystemAppendFile();
    file = systemFile.get();
  }
  if (const Status opened = file->Open(filePath); !opened) {
    return Failed(filePath, QStringLiteral("无法打开记录文件") + Quoted(filePath) +
                                QStringLiteral("：") + Reason(opened.error()) +
                                QStringLiteral("。本次记录未写入。"),
                  opened.error().systemError);
  }
  const CloseOnExit closeOnExit(*file);

  // 3. The time stamp: the date, then the time, read after the file is open.
  const QLocale locale = environment.locale ? *environment.locale : QLocale::system();
  const QString dateText = locale.toString(readClock().date(), QLocale::ShortFormat);
  const QString timeText = locale.toString(readClock().time(), QLocale::ShortFormat);

  // 4. The whole record in memory, then one append.
  const std::string surface = Utf8(selectors.surface);
  const std::string gradient = Utf8(selectors.gradient);
  const EncodedRecord record = EncodeRecordLines(RecordLines(
      state, {surface, gradient}, results, Utf8(dateText), Utf8(timeText)));
  if (Status appended = AppendRecord(*file, QByteArrayView(record.bytes), filePath); !appended) {
    return std::move(appended.error());
  }
  QStringList replaced;
  for (const char32_t code : record.replaced) replaced << QString::fromUcs4(&code, 1);
  return RecordWritten{filePath, replaced};
}

}  // namespace talbrix
