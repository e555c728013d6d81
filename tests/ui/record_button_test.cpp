// The record button: one record of the last run per press, in the day's file
// of the working folder.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "form1_fixture.h"
#include "talbrix/record/record_text.h"

namespace talbrix::testing {
namespace {

class RecordButton : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    previous_ = QDir::currentPath();
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    Form1Test::TearDown();
  }

  // The bytes of the only record file in the working folder.
  [[nodiscard]] QByteArray RecordFileBytes() const {
    const QStringList files =
        QDir(folder_.path()).entryList({QStringLiteral("* - Morvex结果记录.txt")}, QDir::Files);
    if (files.size() != 1) return {};
    QFile file(QDir(folder_.path()).filePath(files.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir folder_;
  QString previous_;
};

TEST_F(RecordButton, AppendsTheLastRunsRecordAndChangesNothingInTheWindow) {
  ClickRun();
  const QStringList lines = ListLines();
  const ModelState state = window_->modelState();
  QTest::mouseClick(Command2(), Qt::LeftButton);
  QTest::mouseClick(Command2(), Qt::LeftButton);
  const QByteArray bytes = RecordFileBytes();
  EXPECT_EQ(bytes.count("\r\n"), 2 * (15 + 44)) << "two records of 15 + 44 lines";
  EXPECT_TRUE(bytes.contains("61.6 dB"));
  EXPECT_EQ(ListLines(), lines);
  EXPECT_EQ(window_->modelState(), state);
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
