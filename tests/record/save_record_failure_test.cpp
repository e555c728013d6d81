// Presses that cannot write the record: the warning text names the file and
// the reason, the earlier contents stay byte for byte, no file stays open.
// The tests run as root, where folder permissions stop nothing, so the
// failures come from paths that fail for every user, from /dev/full, from a
// file-size limit, and from injected file operations.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "expected_records.h"
#include "fake_append_file.h"
#include "param_name.h"
#include "record_test_support.h"
#include "talbrix/record/save_record.h"

namespace talbrix::testing {
namespace {

// The name SaveRecord gives a record made on 2024-03-05, the only valid date any clock in this
// file reads; every expected path joins a folder with it.
const QString kFileName = QStringLiteral("20240305 - Morvex结果记录.txt");

// Expected text when the file cannot be opened: the path and reason fill the quoted template and
// nothing was written.
QString Opening(const QString& path, const QString& reason) {
  return QStringLiteral("无法打开记录文件“") + path + QStringLiteral("”：") + reason +
         QStringLiteral("。本次记录未写入。");
}

// Expected text when the open worked but a write failed and the file was cut back, so the earlier
// contents are unchanged.
QString WritingRestored(const QString& path, const QString& reason) {
  return QStringLiteral("无法写入记录文件“") + path + QStringLiteral("”：") + reason +
         QStringLiteral("。本次记录未写入，文件原有内容保持不变。");
}

// std::ref keeps the test's own SetClock, so its read count is visible afterwards; with nullptr
// the press goes through real files.
RecordEnvironment At0907(SetClock& clock, AppendFile* file = nullptr) {
  return {std::ref(clock), ChineseChina(), file};
}

// Paths that no user can append to.
struct OpenFailureCase {
  const char* name;
  // Prepares `base` and gives the folder to pass to SaveRecord.
  std::function<QString(const QString& base)> prepare;
  QString reason;
  int code;  // the system's code behind the reason
};

// Test output names the row instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const OpenFailureCase& row, std::ostream* out) { *out << row.name; }

// Each row prepares its own path inside a fresh temporary folder.
class OpenFailureTest : public ::testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailureTest, WarnsAndLeavesEverythingAsItWas) {
  const OpenFailureCase& c = GetParam();
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const QString folder = c.prepare(base.path());
  // Snapshots taken before the press let the checks below show the failed open created and changed
  // nothing.
  const QStringList entriesBefore = QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // In rows that make no "plain" file both reads are empty, so the check still holds.
  const QByteArray plainBefore = ReadBytes(QDir(base.path()).filePath(QStringLiteral("plain")));
  const int descriptorsBefore = OpenDescriptorCount();
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});

  const RecordResult result =
      SaveRecord(ModelState{}, StartUpSelectors(), {}, folder, At0907(clock));

  // The folder is joined as passed, so for FolderIsARegularFile the expected path runs through the
  // regular file, as <base>/plain/<name>.
  const QString path = QDir(folder).absoluteFilePath(kFileName);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().input, path.toStdString());
  EXPECT_EQ(FailureText(result), Opening(path, c.reason));
  EXPECT_EQ(result.error().systemError, c.code);
  EXPECT_EQ(clock.reads, 1u);  // the stamp is read only once the file is open
  EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
  EXPECT_EQ(ReadBytes(QDir(base.path()).filePath(QStringLiteral("plain"))), plainBefore);
  EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OpenFailureTest,
    ::testing::Values(
        OpenFailureCase{"FolderIsARegularFile",
                        [](const QString& base) {
                          // A regular file with earlier bytes stands where the folder should be,
                          // so the open fails with ENOTDIR and those bytes can be checked
                          // afterwards.
                          QString plain = QDir(base).filePath(QStringLiteral("plain"));
                          WriteBytes(plain, "earlier\r\n");
                          return plain;
                        },
                        QStringLiteral("路径中有一部分不是文件夹（系统错误 20）"), ENOTDIR},
        OpenFailureCase{"NameTakenByAFolder",
                        [](const QString& base) {
                          // A folder already holding the record file's name makes the open fail
                          // with EISDIR, which root cannot get round either.
                          QDir(base).mkdir(kFileName);
                          return base;
                        },
                        QStringLiteral("同名的文件夹已存在（系统错误 21）"), EISDIR},
        OpenFailureCase{"FolderMissing",
                        [](const QString& base) {
                          // Never created, so the open fails with ENOENT; the unchanged entry list
                          // shows SaveRecord does not create the folder.
                          return QDir(base).filePath(QStringLiteral("missing"));
                        },
                        QStringLiteral("文件夹不存在（系统错误 2）"), ENOENT}),
    testing::ParamName());

// Folder permissions stop only non-root users, so this case stands outside the table and skips
// itself under root.
TEST(SaveRecordFailureTest, ReadOnlyFolderRefusesForAnOrdinaryUser) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Read and execute for the owner only: names can be looked up but no file can be created.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});

  const RecordResult result =
      SaveRecord(ModelState{}, StartUpSelectors(), {}, dir.path(), At0907(clock));
  // Write permission is given back before any check, so QTemporaryDir can still remove the folder
  // whatever the checks find.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  const QString path = QDir(dir.path()).absoluteFilePath(kFileName);
  EXPECT_EQ(FailureText(result), Opening(path, QStringLiteral("没有写入权限（系统错误 13）")));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// /dev/full opens normally but fails every write with ENOSPC; a link under the record file's name
// sends the append there.
TEST(SaveRecordFailureTest, FullDiskWritesNothing) {
  if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = QDir(dir.path()).absoluteFilePath(kFileName);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
  const LastRun run = RunStartUpInputs();
  const int descriptorsBefore = OpenDescriptorCount();
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});

  const RecordResult result =
      SaveRecord(run.state, StartUpSelectors(), run.list, dir.path(), At0907(clock));

  // The open succeeded and a write failed, so the writing text is expected rather than the opening
  // one.
  EXPECT_EQ(FailureText(result), WritingRestored(path, QStringLiteral("磁盘空间已满（系统错误 28）")));
  EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

// A file-size limit lets the kernel take only part of the record and then
// refuse the rest: a real write that fails partway.
class FileSizeLimit {
 public:
  // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with it ignored,
  // the write fails with EFBIG instead.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // limit back.
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    // Lets the test stop on a failed assertion instead of running with no limit when setrlimit
    // refuses.
    active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // The limit is lifted before the old handler returns, so no write in between can raise the
  // signal with its default action.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  [[nodiscard]] bool active() const { return active_; }

 private:
  // The limit and handler in force at construction, put back by the destructor.
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
  bool active_ = false;
};

TEST(SaveRecordFailureTest, WriteCutShortBySizeLimitIsCutBackToTheEarlierBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const LastRun run = RunStartUpInputs();
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});
  // A first press succeeds and leaves one record.
  const RecordResult first =
      SaveRecord(ModelState{}, StartUpSelectors(), {}, dir.path(), At0907(clock));
  // The first press needs no injected file; its bytes give the length the second press must return
  // to.
  ASSERT_TRUE(first.ok()) << FailureText(first).toStdString();
  const QString path = first->filePath;
  const QByteArray earlier = ReadBytes(path);
  ASSERT_EQ(earlier, RecordBytes("2024/3/5 - 09:07", kFrameBeforeAnyRun, {}));

  // Wraps the system's file operations and logs each call, so the test sees real kernel behaviour
  // and the order of calls.
  std::unique_ptr<AppendFile> system = MakeSystemAppendFile();
  LoggingAppendFile logged(*system);
  std::optional<RecordResult> second;
  {
    // The limit sits 100 bytes past the earlier contents: with earlier at N bytes and a limit of N
    // + 100, the kernel takes exactly 100 bytes and refuses the next write.
    const FileSizeLimit limit(static_cast<rlim_t>(earlier.size() + 100));
    ASSERT_TRUE(limit.active());
    second = SaveRecord(run.state, StartUpSelectors(), run.list, dir.path(),
                        At0907(clock, &logged));
  }

  EXPECT_EQ(FailureText(*second),
            WritingRestored(path, QStringLiteral("文件已超出允许的大小（系统错误 27）")));
  // Matching the first record byte for byte shows the cut back removed every partial byte.
  EXPECT_EQ(ReadBytes(path), earlier);
  // The kernel took 100 bytes, refused the rest, and the file was cut back.
  const std::vector<std::string> expectedLog = {
      "open 0",
      "length " + std::to_string(earlier.size()),
      "write 100",
      "write -1 27",
      "truncate " + std::to_string(earlier.size()) + " 0",
      "sync 0",
      "close"};
  // The length read right after opening is the one later truncated to; the sync follows the
  // truncate and the close comes last, with no retry of the refused write.
  EXPECT_EQ(logged.log, expectedLog);
}

// Injected failures of the file operations.
struct InjectedCase {
  const char* name;
  // Sets failure fields on the fake before the press.
  std::function<void(FakeAppendFile&)> arrange;
  QByteArray contentsAfter;  // what the fake file holds afterwards
  QString failure;           // with %1 for the file path
  int code;                  // the system's code the failure carries
};

// Test output names the row instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const InjectedCase& row, std::ostream* out) { *out << row.name; }

// The explicit length of 22 takes the literal's bytes as they stand; every row but one expects
// them unchanged.
const QByteArray kEarlier("\xBC\xC7\xC2\xBC earlier record\r\n\r\n", 22);

class InjectedFailureTest : public ::testing::TestWithParam<InjectedCase> {};

TEST_P(InjectedFailureTest, WarnsWithTheReasonAndClosesTheFile) {
  const InjectedCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const LastRun run = RunStartUpInputs();
  FakeAppendFile file;
  file.contents = kEarlier;
  // arrange runs after the contents are set, so rows only change failure fields.
  c.arrange(file);
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});

  const RecordResult result =
      SaveRecord(run.state, StartUpSelectors(), run.list, dir.path(), At0907(clock, &file));

  const QString path = QDir(dir.path()).absoluteFilePath(kFileName);
  ASSERT_FALSE(result.ok());
  // The fake records the path it was asked to open, showing SaveRecord builds the same absolute
  // name as for a real file.
  EXPECT_EQ(file.openedPath, path);
  EXPECT_EQ(FailureText(result), c.failure.arg(path));
  EXPECT_EQ(result.error().input, path.toStdString());
  EXPECT_EQ(result.error().systemError, c.code);
  EXPECT_EQ(file.contents, c.contentsAfter);
  // Checked in every row, including OpenRefused, so no failure path leaves the fake open.
  EXPECT_FALSE(file.isOpen);
}

// Text for a failed write whose cut back also failed: it names both errors and tells the user the
// file ends with a partial record.
const QString kPartial = QStringLiteral(
    "无法写入记录文件“%1”：磁盘空间已满（系统错误 28）。文件末尾留下了不完整的记录，"
    "且无法去除：磁盘读写出错（系统错误 5）。请检查该文件。");

INSTANTIATE_TEST_SUITE_P(
    Operations, InjectedFailureTest,
    ::testing::Values(
        InjectedCase{"OpenRefused", [](FakeAppendFile& f) { f.openError = EACCES; }, kEarlier,
                     QStringLiteral("无法打开记录文件“%1”：没有写入权限（系统错误 13）。"
                                    "本次记录未写入。"),
                     EACCES},
        InjectedCase{"LengthUnreadable", [](FakeAppendFile& f) { f.lengthError = EIO; }, kEarlier,
                     QStringLiteral("无法读取记录文件“%1”的长度：磁盘读写出错（系统错误 5）。"
                                    "本次记录未写入，文件原有内容保持不变。"),
                     EIO},
        InjectedCase{"DiskFullPartway",
                     [](FakeAppendFile& f) {
                       // After 40 bytes the fake fails with ENOSPC; the cut back succeeds, so the
                       // contents return to kEarlier.
                       f.failAfterBytes = 40;
                       f.writeError = ENOSPC;
                     },
                     kEarlier,
                     QStringLiteral("无法写入记录文件“%1”：磁盘空间已满（系统错误 28）。"
                                    "本次记录未写入，文件原有内容保持不变。"),
                     ENOSPC},
        InjectedCase{"DiskFullPartwayAndCutFails",
                     [](FakeAppendFile& f) {
                       // Same partial write, but the truncate fails with EIO, so kEarlier plus the
                       // record's first 40 bytes remain and the result carries ENOSPC, the write's
                       // code, not EIO.
                       f.failAfterBytes = 40;
                       f.writeError = ENOSPC;
                       f.truncateError = EIO;
                     },
                     kEarlier + RecordBytes("2024/3/5 - 09:07", kFrameDefaultRun,
                                            kDefaultResultLines)
                                    .first(40),
                     kPartial, ENOSPC},
        InjectedCase{"SyncFails", [](FakeAppendFile& f) { f.syncError = EIO; }, kEarlier,
                     QStringLiteral("无法写入记录文件“%1”：磁盘读写出错（系统错误 5）。"
                                    "本次记录未写入，文件原有内容保持不变。"),
                     EIO},
        InjectedCase{"WriteMakesNoProgress",
                     [](FakeAppendFile& f) {
                       // With writeError 0 the fake stops taking bytes without an error code; the
                       // row expects SaveRecord to report EIO and restore kEarlier.
                       f.failAfterBytes = 300;
                       f.writeError = 0;
                     },
                     kEarlier,
                     QStringLiteral("无法写入记录文件“%1”：磁盘读写出错（系统错误 5）。"
                                    "本次记录未写入，文件原有内容保持不变。"),
                     EIO}),
    testing::ParamName());

// Writes that take fewer bytes than asked are not failures; SaveRecord keeps writing the rest.
TEST(SaveRecordFailureTest, ShortWritesWithoutErrorStillAppendTheWholeRecord) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const LastRun run = RunStartUpInputs();
  FakeAppendFile file;
  file.contents = kEarlier;
  file.bytesPerWrite = 7;
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});

  const RecordResult result =
      SaveRecord(run.state, StartUpSelectors(), run.list, dir.path(), At0907(clock, &file));

  const QByteArray record = RecordBytes("2024/3/5 - 09:07", kFrameDefaultRun, kDefaultResultLines);
  ASSERT_TRUE(result.ok()) << FailureText(result).toStdString();
  EXPECT_EQ(file.contents, kEarlier + record);
  // Seven bytes per call gives the ceiling of size over 7: a 100-byte record takes (100 + 6) / 7 =
  // 15 calls, so no call is wasted or repeated.
  EXPECT_EQ(file.writeCalls, (record.size() + 6) / 7);
  // Nothing failed, so nothing was cut back.
  EXPECT_TRUE(file.truncatedTo.empty());
  EXPECT_FALSE(file.isOpen);
}

TEST(SaveRecordFailureTest, UnreadableClockWritesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  FakeAppendFile file;
  // An invalid QDateTime is the unreadable reading.
  SetClock clock({QDateTime()});

  const RecordResult result =
      SaveRecord(ModelState{}, StartUpSelectors(), {}, dir.path(), At0907(clock, &file));

  ASSERT_FALSE(result.ok());
  EXPECT_TRUE(result.error().input.empty());
  EXPECT_EQ(FailureText(result), QStringLiteral("无法读取系统的日期和时间，本次记录未写入。"));
  EXPECT_EQ(result.error().systemError, 0);
  // The file name's date is read before any open, so an unreadable clock stops the press before
  // the file is touched; the open-failure rows count that single read.
  EXPECT_EQ(file.openCalls, 0);
}

// The system gives an empty working folder once the folder is deleted;
// that must not turn into a file at the root of the file system.
TEST(SaveRecordFailureTest, AnEmptyWorkingFolderWritesNothing) {
  FakeAppendFile file;
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});

  // A null folder is refused rather than joined into a path.
  const RecordResult result =
      SaveRecord(ModelState{}, StartUpSelectors(), {}, QString(), At0907(clock, &file));

  ASSERT_FALSE(result.ok());
  // No path could be formed, so the error names no input.
  EXPECT_TRUE(result.error().input.empty());
  EXPECT_EQ(FailureText(result),
            QStringLiteral("无法确定当前工作文件夹（它可能已被删除或移走），本次记录未写入。"));
  EXPECT_EQ(file.openCalls, 0);
}

}  // namespace
}  // namespace talbrix::testing
