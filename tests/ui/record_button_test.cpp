// The record button: one record of the last run per press, in the day's file
// of the working folder.

#include <QDate>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "form1_fixture.h"
#include "talbrix/record/record_text.h"

namespace talbrix::testing {
namespace {

// The working folder is a member so that each test starts with its own folder; the day's record
// file is created inside it on the first press.
class RecordButton : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    // Checked after the base set-up, so a folder that could not be made stops the test before any
    // button is pressed.
    ASSERT_TRUE(folder_.isValid());
  }

  WorkingFolder folder_;
};

TEST_F(RecordButton, AppendsTheLastRunsRecordAndChangesNothingInTheWindow) {
  ClickRun();
  const QStringList lines = ListLines();
  const ModelState state = window_->modelState();
  QTest::mouseClick(Command2(), Qt::LeftButton);
  QTest::mouseClick(Command2(), Qt::LeftButton);
  const QByteArray bytes = folder_.RecordFileBytes();
  // A record is 15 lines plus one per list line. After the run the list holds 44, so each press
  // adds 59 CRLF endings and two presses add 118; the count is absolute because the folder starts
  // without records.
  EXPECT_EQ(bytes.count("\r\n"), 2 * (15 + 44)) << "two records of 15 + 44 lines";
  EXPECT_TRUE(bytes.contains("61.6 dB"));
  // Recording only reads the last run: the list and the model state compared here were taken
  // before either press.
  EXPECT_EQ(ListLines(), lines);
  EXPECT_EQ(window_->modelState(), state);
}

TEST_F(RecordButton, EnterReturnOrSpaceOnTheFocusedButtonAppendsARecord) {
  Command2()->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(FocusedControl(), QStringLiteral("Command2"));
  for (const ButtonKey& row : kButtonKeys) {
    SCOPED_TRACE(row.name);
    // The count is taken before each key because the records pile up in the same file over the
    // loop. No run has filled the list, so each record adds only its 15 fixed lines.
    const qsizetype linesBefore = folder_.RecordFileBytes().count("\r\n");
    QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
    EXPECT_EQ(folder_.RecordFileBytes().count("\r\n"), linesBefore + 15)
        << "one more record, of 15 lines before any run";
  }
}

TEST_F(RecordButton, ShowsTheWarningWhenTheFileCannotBeWritten) {
  // A folder where the day's file should be cannot be opened for appending.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(RecordFileName(QDate::currentDate())));
  QTest::mouseClick(Command2(), Qt::LeftButton);
  const std::vector<Message> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(messages[0].title, "生成记录失败");
}

}  // namespace
}  // namespace talbrix::testing
