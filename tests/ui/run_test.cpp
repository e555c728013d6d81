// A press of the run button: the list, the messages and the model state.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "form1_fixture.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALBRIX_CLANG_ASAN 1
#endif
#endif

namespace talbrix::testing {
namespace {

using ARun = Form1Test;

TEST_F(ARun, WithTheDefaultsFillsTheListWithTheFortyFourResultLines) {
  ClickRun();
  // The defaults lead to a completed run. Its first line heads the conversion part and its last
  // two give the day and night predictions at the prediction point.
  const QStringList lines = ListLines();
  ASSERT_EQ(lines.size(), 44);
  EXPECT_EQ(lines[0], QStringLiteral("一、车流量转换结果："));
  EXPECT_EQ(lines[42], QStringLiteral("2、预测点昼间预测值：69 dB；"));
  EXPECT_EQ(lines[43], QStringLiteral("3、预测点夜间预测值：61.6 dB。"));
  EXPECT_EQ(window_->modelState().zjtl, 433.0F);
  EXPECT_EQ(window_->modelState().d, 10.6F);
}

TEST_F(ARun, ASecondRunReplacesTheLinesInsteadOfAddingToThem) {
  // A second run with unchanged inputs must give the same 44 lines and state. Any lines left from
  // the first run would show up as a longer list.
  ClickRun();
  const QStringList first = ListLines();
  const ModelState state = window_->modelState();
  ClickRun();
  EXPECT_EQ(ListLines(), first);
  EXPECT_EQ(window_->modelState(), state);
}

TEST_F(ARun, TheValidityStopWarnsWithAnEmptyListAndEndsTheProgram) {
  // The first run fills the list, so its emptying by the stop can be seen below.
  ClickRun();
  ASSERT_EQ(List1()->count(), 44);
  // A large-vehicle share of 0 is the input that sets off the validity stop.
  Retype(Input(kLargeShare), QStringLiteral("0"));
  ClickRun();
  const std::vector<Message> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(messages[0].title, "前方高能！");
  EXPECT_EQ(messages[0].prompt,
            "PCU取值过大或者过小，导致本程序无法继续进行。本程序即将退出，请核实后再次尝试。");
  // One box was open and the list already held no rows then: the stop empties the list before it
  // warns.
  EXPECT_EQ(listRowsWhileMessageOpen_, std::vector<int>{0});
  // The fixture counts calls to the end operation instead of leaving the event loop, so the test
  // keeps running after the stop.
  EXPECT_EQ(endCalls_, 1);
  EXPECT_EQ(List1()->count(), 0);
}

TEST_F(ARun, AnHourlyTrafficOfThreeHundredShowsTheDayBoxAndTheRunCompletes) {
  ClickRun();
  // These four texts lead to a day-time hourly traffic of 300, as zjtl confirms below. The model
  // gives no prediction for that value, yet the run still completes.
  Retype(Input(kDailyTraffic), QStringLiteral("780"));
  Retype(Input(kDayHours), QStringLiteral("1"));
  Retype(Input(kDayRatio), QStringLiteral("1"));
  Retype(Input(kNightRatio), QStringLiteral("1"));
  ClickRun();
  const std::vector<Message> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1U);
  // The box has no icon, unlike the warnings of a refused run or a stop.
  EXPECT_EQ(messages[0].icon, MessageIcon::None);
  EXPECT_EQ(messages[0].title, "恭喜你中奖了！！！");
  EXPECT_EQ(messages[0].prompt,
            "告诉你一个好消息：由于昼间小时交通量等于 300 辆/h，本模型没法提供预测。");
  EXPECT_EQ(listRowsWhileMessageOpen_, std::vector<int>{0}) << "the list is emptied before the box";
  EXPECT_EQ(endCalls_, 0);
  EXPECT_EQ(List1()->count(), 44);
  EXPECT_EQ(window_->modelState().zjtl, 300.0F);
}

// A refused run must change nothing that the earlier run set.
TEST_F(ARun, ARefusedRunWarnsAndLeavesTheListAndTheModelAsTheyWere) {
  ClickRun();
  const QStringList lines = ListLines();
  const ModelState state = window_->modelState();
  Retype(Input(kDailyTraffic), QStringLiteral("abc"));
  ClickRun();
  const std::vector<Message> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(messages[0].title, "无法运行");
  // The box opened over the 44 lines of the earlier run: a refusal leaves the list as it was.
  EXPECT_EQ(listRowsWhileMessageOpen_, std::vector<int>{44});
  EXPECT_EQ(ListLines(), lines);
  EXPECT_EQ(window_->modelState(), state);
  EXPECT_EQ(endCalls_, 0);
}

TEST_F(ARun, EnterInAFieldOrSelectorPressesNoButton) {
  QSignalSpy runs(Command1(), &QPushButton::clicked);
  QSignalSpy records(Command2(), &QPushButton::clicked);
  // Two fields and a selector are covered, so the check does not hang on one kind of control.
  for (QWidget* control : {static_cast<QWidget*>(Input(kDailyTraffic)),
                           static_cast<QWidget*>(Input(kNearLaneDistance)),
                           static_cast<QWidget*>(Input(kSightAngle)),
                           static_cast<QWidget*>(Option(kGradient))}) {
    SCOPED_TRACE(control->objectName().toStdString());
    control->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  }
  EXPECT_EQ(runs.count(), 0);
  EXPECT_EQ(records.count(), 0);
  EXPECT_EQ(List1()->count(), 0);
  // With neither flag set, a Return in a child control has no default button to press.
  EXPECT_FALSE(Command1()->isDefault() || Command1()->autoDefault());
  EXPECT_FALSE(Command2()->isDefault() || Command2()->autoDefault());
}

TEST_F(ARun, EnterReturnOrSpaceOnTheFocusedRunButtonRuns) {
  for (const ButtonKey& row : kButtonKeys) {
    SCOPED_TRACE(row.name);
    // The window is opened again for each key, so the list starts empty and the focus starts on
    // Command1.
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_EQ(FocusedControl(), QStringLiteral("Command1")) << "the start-up focus";
    QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
    EXPECT_EQ(List1()->count(), 44);
    // d takes the value of a default run, which shows the run really happened and not only a
    // click.
    EXPECT_EQ(window_->modelState().d, 10.6F);
  }
}

}  // namespace
}  // namespace talbrix::testing
