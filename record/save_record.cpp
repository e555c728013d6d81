#include "talbrix/record/save_record.h"

#include "gbk_text.h"
#include "system_error_text.h"

namespace talbrix {
namespace {

// “<text>”: how the messages quote a file or a character.
QString Quoted(const QString& text) {
  return QStringLiteral("“") + text + QStringLiteral("”");
}

// “한”（U+D55C）: a replaced character with its code, so that invisible
// characters (a no-break space, say) can be found too.
QString DescribeCharacter(const QString& character) {
  const bool pair = character.size() == 2;
  const char32_t code = pair ? QChar::surrogateToUcs4(character[0], character[1])
                             : character[0].unicode();
  // A lone surrogate cannot be shown; the replacement character stands in.
  const QString shown =
      (!pair && character[0].isSurrogate()) ? QString(QChar::ReplacementCharacter) : character;
  return Quoted(shown) + QStringLiteral("（U+") +
         QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0') +
         QStringLiteral("）");
}

RecordResult Failed(const QString& filePath, const QString& failure) {
  RecordResult result;
  result.filePath = filePath;
  result.failure = failure;
  return result;
}

QString AppendFailureText(const QString& shownPath, const AppendOutcome& outcome) {
  const QString reason = SystemErrorText(outcome.error);
  if (outcome.stage == AppendOutcome::Stage::Length) {
    return QStringLiteral("无法读取记录文件") + shownPath + QStringLiteral("的长度：") + reason +
           QStringLiteral("。本次记录未写入，文件原有内容保持不变。");
  }
  if (outcome.restored) {
    return QStringLiteral("无法写入记录文件") + shownPath + QStringLiteral("：") + reason +
           QStringLiteral("。本次记录未写入，文件原有内容保持不变。");
  }
  return QStringLiteral("无法写入记录文件") + shownPath + QStringLiteral("：") + reason +
         QStringLiteral("。文件末尾留下了不完整的记录，且无法去除：") +
         SystemErrorText(outcome.restoreError) + QStringLiteral("。请检查该文件。");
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

QString RecordResult::ReplacementNotice() const {
  if (replaced.isEmpty()) return {};
  QStringList described;
  for (const QString& character : replaced) described << DescribeCharacter(character);
  return QStringLiteral("记录已写入") + Quoted(filePath) +
         QStringLiteral("。以下字符无法以 GBK 编码保存，已写为“?”：") +
         described.join(QStringLiteral("、")) + QStringLiteral("。");
}

std::optional<Message> RecordMessage(const RecordResult& result) {
  if (!result.written) {
    return Message{MessageIcon::Warning, kRecordFailureTitle.toString().toStdString(),
                   result.failure.toStdString()};
  }
  if (!result.replaced.isEmpty()) {
    return Message{MessageIcon::None, kRecordNoticeTitle.toString().toStdString(),
                   result.ReplacementNotice().toStdString()};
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
  const QString shownPath = Quoted(filePath);

  GbkEncoder encoder;
  if (!encoder.isValid()) {
    return Failed(filePath, QStringLiteral("本系统没有 GBK 编码转换，无法写入记录文件") +
                                shownPath + QStringLiteral("。本次记录未写入。"));
  }

  // 2. Open for appending; the file is closed on every way out.
  std::unique_ptr<AppendFile> systemFile;
  AppendFile* file = environment.file;
  if (file == nullptr) {
    systemFile = MakeSystemAppendFile();
    file = systemFile.get();
  }
  if (const int error = file->Open(filePath); error != 0) {
    return Failed(filePath, QStringLiteral("无法打开记录文件") + shownPath +
                                QStringLiteral("：") + SystemErrorText(error) +
                                QStringLiteral("。本次记录未写入。"));
  }
  const CloseOnExit closeOnExit(*file);

  // 3. The time stamp: the date, then the time, read after the file is open.
  const QLocale locale = environment.locale ? *environment.locale : QLocale::system();
  const QString dateText = locale.toString(readClock().date(), QLocale::ShortFormat);
  const QString timeText = locale.toString(readClock().time(), QLocale::ShortFormat);

  // 4. The whole record in memory, then one append.
  const EncodedLines record =
      EncodeLinesGbk(encoder, RecordLines(state, selectors, results, dateText, timeText));
  const AppendOutcome outcome = AppendBytes(*file, record.bytes);
  if (!outcome.ok()) return Failed(filePath, AppendFailureText(shownPath, outcome));

  RecordResult result;
  result.written = true;
  result.filePath = filePath;
  result.replaced = record.replaced;
  return result;
}

}  // namespace talbrix
