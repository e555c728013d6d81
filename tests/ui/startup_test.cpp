// What the window shows when it first appears.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <utility>
#include <vector>

#include "form1_fixture.h"
#include "talbrix/model/inputs.h"

namespace talbrix::testing {
namespace {

using Form1StartUp = Form1Test;

// Each of Text1 to Text21 is checked twice: once against the literal table below and once against
// the model's StartTexts(). A change to a default must therefore be made in both the window and
// the model. The placeholder must also be empty, so no grey hint shows behind a default.
TEST_F(Form1StartUp, EveryFieldHoldsItsDefaultText) {
  const FieldTexts start = StartTexts();
  // Entry n-1 belongs to Text n. For example, Text7 must read "10000" and Text21 must read "180".
  // The array size and the loop bound must both stay 21.
  const std::array<const char*, 21> expected = {
      "0.70", "0.20", "0.10", "1", "1.5", "3", "10000", "16", "8", "9", "1",
      "6",    "80",   "7.5",  "15", "10.6", "1", "0", "100", "10", "180"};
  for (int n = 1; n <= 21; ++n) {
    SCOPED_TRACE(QStringLiteral("Text%1").arg(n).toStdString());
    EXPECT_EQ(Text(n)->text(), QString::fromLatin1(expected.at(static_cast<std::size_t>(n - 1))));
    // The model's notion of the start-up texts is the window's.
    EXPECT_EQ(Text(n)->text(), FromUtf8(start.at(static_cast<std::size_t>(n - 1))));
    EXPECT_TRUE(Text(n)->placeholderText().isEmpty());
  }
}

// Each selector must hold exactly the listed items in that order, start on index 0, and show the
// first item's text.
TEST_F(Form1StartUp, EachSelectorShowsItsFirstItemOfItsItemsInOrder) {
  struct Row {
    int combo = 0;
    QStringList items;
  };
  const std::array<Row, 7> rows = {{
      {1, {"沥青混凝土路面", "水泥混凝土路面（取值 +1.0 dB）", "水泥混凝土路面（取值 +1.5 dB）",
           "水泥混凝土路面（取值 +2.0 dB）"}},
      {2, {"纵坡小于等于 3%", "纵坡为 4～5%", "纵坡为 6～7%", "纵坡大于 7%"}},
      {3, {"0 排", "1 排", "2 排", "3 排", "4 排", "5 排", "≥6 排"}},
      {4, {"40% ～ 60%", "70% ～ 90%"}},
      {5, {"声照区", "声影区"}},
      {6, {"不考虑地面衰减", "考虑地面衰减"}},
      {7, {"不考虑障碍衰减", "考虑障碍衰减"}},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(QStringLiteral("Combo%1").arg(row.combo).toStdString());
    OptionSelector* selector = Combo(row.combo);
    QStringList items;
    // The items are read back one by one into a list, so a missing, extra or reordered item makes
    // the whole comparison fail.
    for (int i = 0; i < selector->count(); ++i) items.append(selector->itemText(i));
    EXPECT_EQ(items, row.items);
    EXPECT_EQ(selector->selectedIndex(), 0);
    EXPECT_EQ(selector->currentText(), row.items.first());
  }
}

// Builds a run of ASCII spaces; for example, Spaces(9) gives nine. Captions below depend on these
// exact counts to push units and colons over beside their fields.
QString Spaces(int count) { return QString(count, QLatin1Char(' ')); }

TEST_F(Form1StartUp, LabelCaptionsSpaceTheirUnitsAndColonsBesideTheFields) {
  struct Row {
    int label = 0;
    QString caption;
  };
  // This is the full-width colon, not the ASCII ':'.
  const QString colon = QStringLiteral("：");
  // Only the listed label numbers are checked; 9, 11 to 13, 21 and 22 are not. Label n is found at
  // labels index n-1, so Label 10 is labels.at(9), and at() throws if the vector is shorter.
  const std::vector<Row> rows = {
      {1, "不同车型占比" + Spaces(9) + colon + Spaces(7) + colon},
      {2, "小型" + Spaces(5) + "中型" + Spaces(5) + "大型"},
      {3, "PCU取值" + Spaces(26) + "pcu/d"},
      {4, "昼间小时数" + Spaces(23) + "h"},
      {5, "车流量比" + Spaces(13) + colon},
      {6, "PCU折算系数" + Spaces(10) + colon + Spaces(7) + colon},
      {7, "夜间小时数" + Spaces(23) + "h"},
      {8, " 昼间" + Spaces(6) + "夜间"},
      {10, "设计车速" + Spaces(13) + "km/h"},
      {14, "预测点距近行车道中线" + Spaces(10) + "m"},
      {15, "预测点距远行车道中线" + Spaces(10) + "m"},
      {16, "声源至预测点传播距离" + Spaces(9) + "m"},
      {17, "传播路径平均离地高度" + Spaces(9) + "m"},
      {18, "*本项适用于疏松地面及为以疏松地面为主的混合地面，且仅计算A声级的情形。"
           "其他地面类型需参照 GB/T17247.2 进行计算。"},
      {19, "*本项“声源至预测点传播距离”取值预测点至等效行车中心线的距离。"},
      {20, "噪声通过林带的宽度" + Spaces(11) + "m"},
      {23, "声波波长" + Spaces(11) + "m"},
      {24, "声程差" + Spaces(13) + "m"},
      {25, "预测点向公路两端视线间的夹角" + Spaces(8) + "°"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(window_->controls().labels.at(static_cast<std::size_t>(row.label - 1))->text(),
              row.caption)
        << "Label" << row.label;
  }
}

TEST_F(Form1StartUp, FramesAndButtonsCarryTheirCaptions) {
  // Frames are found by object name. The ASSERT ends this test when a name is missing, so title()
  // is never read through a null pointer.
  const std::vector<std::pair<const char*, QString>> rows = {
      {"Frame1", "道路设计参数"},         {"Frame2", "距离衰减参数"},
      {"Frame3", "地面衰减参数（疏松地面）"}, {"Frame4", "障碍衰减参数"},
      {"Frame5", "房屋参数（仅限农村区域）"}, {"Frame6", "声影区衰减参数"},
      {"Frame7", "弯曲或有限长路段的交通噪声修正"}, {"Frame8", "说明"},
      {"Frame15", "预测结果"},
  };
  for (const auto& [name, caption] : rows) {
    const auto* frame = window_->findChild<QGroupBox*>(QString::fromLatin1(name));
    ASSERT_NE(frame, nullptr) << name;
    EXPECT_EQ(frame->title(), caption) << name;
  }
  EXPECT_EQ(Command1()->text(), QStringLiteral("运行程序"));
  EXPECT_EQ(Command2()->text(), QStringLiteral("生成记录"));
}

TEST_F(Form1StartUp, OnlyTheDerivedAndOptionalControlsAreDisabled) {
  for (int n = 1; n <= 21; ++n) {
    // Disabled at start-up: Text9 and Text16 to Text20; every other text field is enabled.
    const bool disabled = n == 9 || n == 16 || n == 17 || n == 18 || n == 19 || n == 20;
    EXPECT_EQ(Text(n)->isEnabled(), !disabled) << "Text" << n;
  }
  for (int n = 1; n <= 7; ++n) {
    // Only Combo3, Combo4 and Combo5 start disabled.
    const bool disabled = n == 3 || n == 4 || n == 5;
    EXPECT_EQ(Combo(n)->isEnabled(), !disabled) << "Combo" << n;
  }
  EXPECT_TRUE(List1()->isEnabled());
  EXPECT_TRUE(Command1()->isEnabled());
  EXPECT_TRUE(Command2()->isEnabled());
  EXPECT_TRUE(window_->controls().text22->isEnabled());
}

TEST_F(Form1StartUp, TheListIsEmptyTheModelAtZeroAndTheFocusOnTheRunButton) {
  EXPECT_EQ(List1()->count(), 0);
  EXPECT_TRUE(window_->resultList().empty());
  // The model must equal a default-constructed ModelState.
  EXPECT_EQ(window_->modelState(), ModelState{});
  EXPECT_EQ(FocusedControl(), QStringLiteral("Command1"));
}

TEST_F(Form1StartUp, TheHelpTextHoldsFourIndentedNotesOneEmptyLineApart) {
  const QString text = window_->controls().text22->toPlainText();
  const QStringList lines = text.split(QLatin1Char('\n'));
  // The size is asserted before indexing, so lines[6] is never read from a shorter list. The seven
  // lines are four notes at 0, 2, 4 and 6, with empty lines between them.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], QStringLiteral("    1、PCU取值过大或过小都可能会导致本预测模型崩溃。"));
  EXPECT_EQ(lines[2], QStringLiteral("    2、建议参考《建设项目竣工环境保护验收技术规范  公路》（HJ 552-2010）"
                                     "提供的相关分类标准，开展不同车型占比的统计工作。"));
  EXPECT_EQ(lines[4], QStringLiteral("    3、小时车流量等于300辆的交通噪声距离衰减量无法通过本预测模型计算。"));
  EXPECT_EQ(lines[6],
            QStringLiteral("    4、本预测模型适用于双向六车道及以下的高速公路、一级公路和二级公路；"
                           "车辆平均行驶速度在 48～140 km/h 之间。其他类型道路可参考采用，"
                           "适当修正（譬如利用同级别道路实测资料进行预测模型的符合性检验）。"));
  EXPECT_TRUE(lines[1].isEmpty());
  EXPECT_TRUE(lines[3].isEmpty());
  EXPECT_TRUE(lines[5].isEmpty());
}

TEST_F(Form1StartUp, TabFromTheRunButtonVisitsTheEnabledControlsAndComesBack) {
  // These are 23 stops, ending back on Command1, so the cycle closes. The controls left out are
  // exactly the disabled ones listed in the test above, and Text9 and Combo3 to Combo5 never take
  // focus.
  const QStringList expected = {
      "Command2", "Text14", "Text15", "Combo6", "Combo2", "Combo1", "Text13", "Text12",
      "Text11",   "Text10", "Text8",  "Text7",  "Text6",  "Text5",  "Text4",  "Text3",
      "Text2",    "Text1",  "Text21", "List1",  "Combo7", "Text22", "Command1"};
  ASSERT_EQ(FocusedControl(), QStringLiteral("Command1"));
  QStringList visited;
  for (qsizetype i = 0; i < expected.size(); ++i) {
    // The key goes to whichever widget holds focus now, so each press moves on from the previous
    // stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.append(FocusedControl());
  }
  EXPECT_EQ(visited, expected);
}

}  // namespace
}  // namespace talbrix::testing
