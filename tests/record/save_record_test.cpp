// Records written to real files: every byte of a record, the file name, the
// order of the clock readings, and presses that add to one file.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <ostream>
#include <string>

#include "expected_records.h"
#include "param_name.h"
#include "record_test_support.h"
#include "talbrix/record/save_record.h"

namespace talbrix::testing {
namespace {

// The single file every test here expects for 2024-03-05; the Regions rows show it stays the same
// under every locale.
const QString kMarch5File = QStringLiteral("20240305 - Morvex结果记录.txt");

// The frame of the start-up run with lines 11 and 12 replaced.
std::vector<std::string_view> WithSelectorLines(std::string_view surfaceLine,
                                                std::string_view gradientLine) {
  // As the line comments show, frame[i] holds line i + 2 of the record.
  std::vector<std::string_view> frame = kFrameDefaultRun;
  frame[9] = surfaceLine;    // line 11
  frame[10] = gradientLine;  // line 12
  return frame;
}

// The frame of a state with other numbers in lines 4 to 10.
std::vector<std::string_view> WithNumberLines(std::vector<std::string_view> numberLines) {
  std::vector<std::string_view> frame = kFrameDefaultRun;
  for (std::size_t i = 0; i < numberLines.size(); ++i) frame[2 + i] = numberLines[i];
  return frame;
}

// The three inputs of one press; rows build it through a function, so each row's run happens
// inside its own test.
struct Press {
  ModelState state;
  SelectorTexts selectors;
  ResultList list;
};

struct RecordCase {
  const char* name;
  std::function<Press()> press;
  QByteArray expected;
  // Characters SaveRecord reports as written as "?".
  QStringList replaced;
};

// Test output names the row instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const RecordCase& row, std::ostream* out) { *out << row.name; }

class RecordBytesTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordBytesTest, FileHoldsExactlyTheRecord) {
  const RecordCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Built here, not at instantiation, so the model run belongs to this test.
  const Press press = c.press();
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});

  const RecordResult result = SaveRecord(press.state, press.selectors, press.list, dir.path(),
                                         {std::ref(clock), ChineseChina(), nullptr});

  ASSERT_TRUE(result.ok()) << FailureText(result).toStdString();
  EXPECT_EQ(result->filePath, QDir(dir.path()).absoluteFilePath(kMarch5File));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kMarch5File});
  EXPECT_EQ(ReadBytes(result->filePath), c.expected);
  EXPECT_EQ(result->replaced, c.replaced);
  // Three reads per successful press: the file name's date, then the stamp's date and time.
  EXPECT_EQ(clock.reads, 3u);
}

Press BeforeAnyRun() { return {ModelState{}, StartUpSelectors(), {}}; }

Press AfterStartUpRun() {
  LastRun run = RunStartUpInputs();
  return {run.state, StartUpSelectors(), run.list};
}

// The user typed into both selectors after the run; the surface text holds a
// Hangul syllable and the gradient text an emoji, which GBK lacks, next to a
// typed "?" and characters that GBK holds ("～", "€").
Press TypedSelectorTexts() {
  LastRun run = RunStartUpInputs();
  return {run.state,
          {QStringLiteral("透水沥青路面 한?"), QStringLiteral("纵坡为 4～5%😀€")},
          run.list};
}

// A state other than the start-up one: shares that need rounding to two
// decimals, numbers with more digits and a negative value.
Press OtherNumbers() {
  LastRun run = RunStartUpInputs();
  // All digits stay: "12345.6 pcu/d".
  run.state.pcu = 12345.6f;
  run.state.cxs = 0.655f;  // stored as 0.65499997…: "0.65"
  // 0.2449 rounds to "0.24" and 0.1 pads to "0.10": vehicle shares always show two decimals.
  run.state.cxm = 0.2449f;
  run.state.cxl = 0.1f;
  run.state.zss = 1.25f;
  run.state.zsm = 1.5f;
  // PCU factors, hours and the lane count drop trailing zeros: 2.0 gives "2", 1.50 gives "1.5",
  // 4.0 gives "4".
  run.state.zsl = 2.0f;
  run.state.zjs = 15.5f;
  run.state.yjs = 8.5f;
  run.state.zjl = 0.85f;
  run.state.yjl = 0.15f;
  run.state.zcd = 4.0f;
  // The sign is kept: "-60 km/h".
  run.state.sjs = -60.0f;
  return {run.state, StartUpSelectors(), run.list};
}

// The expected bytes split literals where a hex escape ends ("\xBA" "0"):
// adjacent literals there are one element on purpose, not a missing comma.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
INSTANTIATE_TEST_SUITE_P(
    Records, RecordBytesTest,
    ::testing::Values(
        RecordCase{"BeforeAnyRun", BeforeAnyRun,
                   RecordBytes("2024/3/5 - 09:07", kFrameBeforeAnyRun, {}), {}},
        RecordCase{"AfterStartUpRun", AfterStartUpRun,
                   RecordBytes("2024/3/5 - 09:07", kFrameDefaultRun, kDefaultResultLines), {}},
        RecordCase{
            "TypedSelectorTexts", TypedSelectorTexts,
            RecordBytes(
                "2024/3/5 - 09:07",
                WithSelectorLines(
                    // "    路面类型：透水沥青路面 ??；" (한 written as "?", then the typed "?")
                    "    \xC2\xB7\xC3\xE6\xC0\xE0\xD0\xCD\xA3\xBA"
                    "\xCD\xB8\xCB\xAE\xC1\xA4\xC7\xE0\xC2\xB7\xC3\xE6 ??\xA3\xBB",
                    // "    道路纵坡：纵坡为 4～5%?€。" (😀 written as "?")
                    "    \xB5\xC0\xC2\xB7\xD7\xDD\xC6\xC2\xA3\xBA"
                    "\xD7\xDD\xC6\xC2\xCE\xAA 4\xA1\xAB"
                    "5%?\x80\xA1\xA3"),
                kDefaultResultLines),
            {QStringLiteral("한"), QStringLiteral("😀")}},
        RecordCase{
            "OtherNumbers", OtherNumbers,
            RecordBytes(
                "2024/3/5 - 09:07",
                WithNumberLines({
                    // "    PCU取值：12345.6 pcu/d；"
                    "    PCU\xC8\xA1\xD6\xB5\xA3\xBA"
                    "12345.6 pcu/d\xA3\xBB",
                    // "    小/中/大型车车型比：0.65 : 0.24 : 0.10；"
                    "    \xD0\xA1/\xD6\xD0/\xB4\xF3\xD0\xCD\xB3\xB5\xB3\xB5\xD0\xCD\xB1\xC8\xA3\xBA"
                    "0.65 : 0.24 : 0.10\xA3\xBB",
                    // "    小/中/大型车PCU折算系数：1.25 : 1.5 : 2；"
                    "    \xD0\xA1/\xD6\xD0/\xB4\xF3\xD0\xCD\xB3\xB5PCU\xD5\xDB\xCB\xE3\xCF\xB5\xCA\xFD"
                    "\xA3\xBA"
                    "1.25 : 1.5 : 2\xA3\xBB",
                    // "    昼/夜间小时数：15.5 : 8.5；"
                    "    \xD6\xE7/\xD2\xB9\xBC\xE4\xD0\xA1\xCA\xB1\xCA\xFD\xA3\xBA"
                    "15.5 : 8.5\xA3\xBB",
                    // "    昼/夜间车流量比：0.85 : 0.15；"
                    "    \xD6\xE7/\xD2\xB9\xBC\xE4\xB3\xB5\xC1\xF7\xC1\xBF\xB1\xC8\xA3\xBA"
                    "0.85 : 0.15\xA3\xBB",
                    // "    总车道数：4；"
                    "    \xD7\xDC\xB3\xB5\xB5\xC0\xCA\xFD\xA3\xBA"
                    "4\xA3\xBB",
                    // "    设计车速：-60 km/h；"
                    "    \xC9\xE8\xBC\xC6\xB3\xB5\xCB\xD9\xA3\xBA"
                    "-60 km/h\xA3\xBB",
                }),
                kDefaultResultLines),
            {}}),
    testing::ParamName());
// NOLINTEND(bugprone-suspicious-missing-comma)

TEST(SaveRecordTest, RecordCountsFifteenPlusResultLines) {
  // The line count of the two reference records, read from the bytes.
  EXPECT_EQ(RecordBytes("x", kFrameBeforeAnyRun, {}).count("\r\n"), 15);
  // 59 - 15 leaves 44 result lines for the start-up run.
  EXPECT_EQ(RecordBytes("x", kFrameDefaultRun, kDefaultResultLines).count("\r\n"), 59);
  // The four empty result lines are four spaces each, and nothing else is.
  int fourSpaceLines = 0;
  // A bool adds as 0 or 1.
  for (std::string_view line : kDefaultResultLines) fourSpaceLines += line == "    ";
  EXPECT_EQ(fourSpaceLines, 4);
  const LastRun run = RunStartUpInputs();
  // Ties the reference lines to what the model run actually produces.
  EXPECT_EQ(run.list.size(), kResultLineCount);
}

// Two clocks on the same day: one file holds both records, each with its own stamp.
TEST(SaveRecordTest, SecondPressAppendsRightAfterTheFirstRecord) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SetClock early({At(2024, 3, 5, 9, 7, 3)});
  SetClock later({At(2024, 3, 5, 14, 30, 0)});
  const LastRun run = RunStartUpInputs();

  ASSERT_TRUE(SaveRecord(ModelState{}, StartUpSelectors(), {}, dir.path(),
                         {std::ref(early), ChineseChina(), nullptr})
                  .ok());
  const RecordResult second = SaveRecord(run.state, StartUpSelectors(), run.list, dir.path(),
                                         {std::ref(later), ChineseChina(), nullptr});

  ASSERT_TRUE(second.ok()) << FailureText(second).toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kMarch5File});
  // The second record follows the first directly, with no separator between them.
  EXPECT_EQ(ReadBytes(second->filePath),
            RecordBytes("2024/3/5 - 09:07", kFrameBeforeAnyRun, {}) +
                RecordBytes("2024/3/5 - 14:30", kFrameDefaultRun, kDefaultResultLines));
}

TEST(SaveRecordTest, EarlierContentsStayAndTheRecordFollowsThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Bytes of another program, without a closing line end.
  const QByteArray earlier("notes\r\n\xBC\xC7\xC2\xBC", 11);
  WriteBytes(QDir(dir.path()).filePath(kMarch5File), earlier);
  SetClock clock({At(2024, 3, 5, 9, 7, 3)});

  const RecordResult result = SaveRecord(ModelState{}, StartUpSelectors(), {}, dir.path(),
                                         {std::ref(clock), ChineseChina(), nullptr});

  ASSERT_TRUE(result.ok()) << FailureText(result).toStdString();
  EXPECT_EQ(ReadBytes(result->filePath),
            earlier + RecordBytes("2024/3/5 - 09:07", kFrameBeforeAnyRun, {}));
}

// The clock is read three times: the file name's date first, then the date
// and the time of line 1.
struct MidnightCase {
  const char* name;
  // SetClock repeats its last reading, so one reading can serve all three reads.
  std::vector<QDateTime> readings;
  QString fileName;
  const char* stamp;
};

// Test output names the row instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const MidnightCase& row, std::ostream* out) { *out << row.name; }

class MidnightTest : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(MidnightTest, FileNameFromFirstReadingStampFromTheLaterTwo) {
  const MidnightCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Each row's readings, in the order SaveRecord takes them.
  SetClock clock(c.readings);

  const RecordResult result = SaveRecord(ModelState{}, StartUpSelectors(), {}, dir.path(),
                                         {std::ref(clock), ChineseChina(), nullptr});

  ASSERT_TRUE(result.ok()) << FailureText(result).toStdString();
  EXPECT_EQ(clock.reads, 3u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.fileName});
  EXPECT_EQ(ReadBytes(QDir(dir.path()).filePath(c.fileName)),
            RecordBytes(c.stamp, kFrameBeforeAnyRun, {}));
}

// NameBeforeMidnightStampAfter takes the name from 23:59:59.900 on the 5th and the stamp from the
// 6th; DateBeforeMidnightTimeAfter takes the stamp's date from the 5th and its time from the 6th,
// giving a "2024/3/5 - 00:00" that never happened; NewYear crosses into 2025; year 987 is padded
// to four digits in both name and stamp.
INSTANTIATE_TEST_SUITE_P(
    Clock, MidnightTest,
    ::testing::Values(
        MidnightCase{"NameBeforeMidnightStampAfter",
                     {At(2024, 3, 5, 23, 59, 59, 900), At(2024, 3, 6, 0, 0, 0, 100),
                      At(2024, 3, 6, 0, 0, 0, 200)},
                     QStringLiteral("20240305 - Morvex结果记录.txt"),
                     "2024/3/6 - 00:00"},
        MidnightCase{"DateBeforeMidnightTimeAfter",
                     {At(2024, 3, 5, 23, 59, 59, 500), At(2024, 3, 5, 23, 59, 59, 900),
                      At(2024, 3, 6, 0, 0, 0, 50)},
                     QStringLiteral("20240305 - Morvex结果记录.txt"),
                     "2024/3/5 - 00:00"},
        MidnightCase{"NewYear",
                     {At(2024, 12, 31, 23, 59, 59, 999), At(2025, 1, 1, 0, 0, 0, 1),
                      At(2025, 1, 1, 0, 0, 0, 2)},
                     QStringLiteral("20241231 - Morvex结果记录.txt"),
                     "2025/1/1 - 00:00"},
        MidnightCase{"EarlyYearKeepsLeadingZeros",
                     {At(987, 1, 2, 3, 4, 5)},
                     QStringLiteral("09870102 - Morvex结果记录.txt"),
                     "0987/1/2 - 03:04"}),
    testing::ParamName());

// Line 1 follows the regional short formats; the file name never does.
struct LocaleCase {
  const char* name;
  QLocale locale;
  const char* stamp;
};

// Test output names the row instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const LocaleCase& row, std::ostream* out) { *out << row.name; }

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, StampInRegionalShortFormatsNameInAsciiDigits) {
  const LocaleCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The same 21:07 in every row: the US row shows it as "9:07 PM" and the German row writes a
  // two-digit year, while the name stays 20240305.
  SetClock clock({At(2024, 3, 5, 21, 7, 3)});

  const RecordResult result = SaveRecord(ModelState{}, StartUpSelectors(), {}, dir.path(),
                                         {std::ref(clock), c.locale, nullptr});

  ASSERT_TRUE(result.ok()) << FailureText(result).toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kMarch5File});
  EXPECT_EQ(ReadBytes(result->filePath), RecordBytes(c.stamp, kFrameBeforeAnyRun, {}));
}

INSTANTIATE_TEST_SUITE_P(
    Regions, LocaleTest,
    ::testing::Values(
        LocaleCase{"ChineseChina", QLocale(QLocale::Chinese, QLocale::China),
                   "2024/3/5 - 21:07"},
        LocaleCase{"EnglishUnitedStates", QLocale(QLocale::English, QLocale::UnitedStates),
                   "3/5/24 - 9:07 PM"},
        LocaleCase{"GermanGermany", QLocale(QLocale::German, QLocale::Germany),
                   "05.03.24 - 21:07"}),
    testing::ParamName());

TEST(SaveRecordTest, NameKeepsAsciiDigitsUnderAnArabicDefaultLocale) {
  const QLocale previous;
  // setDefault changes process-wide state, so the previous default goes back right after the call
  // and before the check, leaving later tests unaffected.
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  const QString name = RecordFileName(QDate(2024, 3, 5));
  QLocale::setDefault(previous);
  // Comparing UTF-8 bytes makes any non-ASCII digit show up as a mismatch.
  EXPECT_EQ(name.toUtf8(), QByteArray("20240305 - Morvex\xE7\xBB\x93\xE6\x9E\x9C"
                                      "\xE8\xAE\xB0\xE5\xBD\x95.txt"));
}

TEST(SaveRecordTest, NoticeNamesTheFileAndEachReplacedCharacter) {
  RecordWritten result;
  result.filePath = QStringLiteral("/data/20240305 - Morvex结果记录.txt");
  // No replaced characters means no notice at all.
  EXPECT_TRUE(result.ReplacementNotice().isEmpty());

  // A no-break space and a lone surrogate are included; the lone surrogate is shown in quotes as
  // U+FFFD but listed under its own code, U+D800.
  result.replaced = {QStringLiteral("한"), QStringLiteral("😀"), QString(QChar(0x00A0)),
                     QString(QChar(0xD800))};
  EXPECT_EQ(result.ReplacementNotice(),
            QStringLiteral("记录已写入“/data/20240305 - Morvex结果记录.txt”。"
                           "以下字符无法以 GBK 编码保存，已写为“?”："
                           "“한”（U+D55C）、“😀”（U+1F600）、“\u00A0”（U+00A0）、"
                           "“\uFFFD”（U+D800）。"));
}

TEST(SaveRecordTest, WindowShowsOneBoxOnlyWhenThereIsSomethingToSay) {
  const QString path = QStringLiteral("/data/20240305 - Morvex结果记录.txt");
  // A write with nothing replaced shows no message box.
  EXPECT_FALSE(RecordMessage(RecordWritten{path, {}}).has_value());

  const RecordWritten replaced{path, {QStringLiteral("한")}};
  const std::optional<Message> notice = RecordMessage(replaced);
  ASSERT_TRUE(notice.has_value());
  // The notice has no icon, while the failure below gets Warning; each prompt is its text
  // unchanged.
  EXPECT_EQ(notice->icon, MessageIcon::None);
  EXPECT_EQ(notice->title, "\xE7\x94\x9F\xE6\x88\x90\xE8\xAE\xB0\xE5\xBD\x95");  // 生成记录
  EXPECT_EQ(notice->prompt, replaced.ReplacementNotice().toStdString());

  Error failed;
  failed.input = path.toStdString();
  failed.what = "无法打开记录文件“/data/20240305 - Morvex结果记录.txt”：没有写入权限"
                "（系统错误 13）。本次记录未写入。";
  failed.systemError = EACCES;
  const std::optional<Message> warning = RecordMessage(failed);
  ASSERT_TRUE(warning.has_value());
  EXPECT_EQ(warning->icon, MessageIcon::Warning);
  // 生成记录失败
  EXPECT_EQ(warning->title,
            "\xE7\x94\x9F\xE6\x88\x90\xE8\xAE\xB0\xE5\xBD\x95\xE5\xA4\xB1\xE8\xB4\xA5");
  EXPECT_EQ(warning->prompt, failed.what);
}

TEST(SaveRecordTest, NoFileStaysOpen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const LastRun run = RunStartUpInputs();
  // Presses with the default environment; each must close what it opened.
  const int before = OpenDescriptorCount();

  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(SaveRecord(run.state, StartUpSelectors(), run.list, dir.path()).ok());
  }

  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(SaveRecordTest, DefaultsWriteIntoTheGivenFolderWithTheSystemClock) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Dates read before and after the press bracket the system clock, so a press across midnight
  // still matches one of the two names.
  const QDate before = QDate::currentDate();

  const RecordResult result = SaveRecord(ModelState{}, StartUpSelectors(), {}, dir.path());

  ASSERT_TRUE(result.ok()) << FailureText(result).toStdString();
  const QDate after = QDate::currentDate();
  const QStringList files = QDir(dir.path()).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(files[0] == RecordFileName(before) || files[0] == RecordFileName(after))
      << files[0].toStdString();
  // Line 1 begins with the label; the rest is in the system's formats.
  EXPECT_TRUE(ReadBytes(result->filePath).startsWith(QByteArray(kStampLabel.data(),
                                                               kStampLabel.size())));
}

}  // namespace
}  // namespace talbrix::testing
