// The option selectors: picking an item runs its rule, typing into the text
// box leaves no item selected and runs nothing.

#include <QLineEdit>
#include <QTest>

#include "form1_fixture.h"

namespace talbrix::testing {
namespace {

using OptionSelectors = Form1Test;

constexpr int kOff = 0;
constexpr int kOn = 1;

TEST_F(OptionSelectors, GroundAttenuationSwitchesThePathHeightWhoseTextARunStillReads) {
  PickWithKeys(Combo(6), kOn);
  EXPECT_TRUE(Text(17)->isEnabled());
  Retype(Text(17), QStringLiteral("2"));
  PickWithKeys(Combo(6), kOff);
  EXPECT_FALSE(Text(17)->isEnabled());
  EXPECT_EQ(Text(17)->text(), QStringLiteral("2"));
  ClickRun();
  EXPECT_EQ(window_->modelState().hm, 2.0F);
}

TEST_F(OptionSelectors, BarrierOnEnablesTheHouseCoverWhateverTheRowsThenTheRowsDecide) {
  PickWithMouse(Combo(7), kOn);
  for (QWidget* control : {static_cast<QWidget*>(Text(18)), static_cast<QWidget*>(Combo(3)),
                           static_cast<QWidget*>(Combo(4)), static_cast<QWidget*>(Combo(5))}) {
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_EQ(Combo(3)->selectedIndex(), 0) << "Combo3 still shows 0 排";
  PickWithMouse(Combo(3), 1);
  EXPECT_TRUE(Combo(4)->isEnabled());
  PickWithMouse(Combo(3), 0);
  EXPECT_FALSE(Combo(4)->isEnabled());
  PickWithMouse(Combo(7), kOff);
  for (QWidget* control : {static_cast<QWidget*>(Text(18)), static_cast<QWidget*>(Combo(3)),
                           static_cast<QWidget*>(Combo(5)), static_cast<QWidget*>(Text(19)),
                           static_cast<QWidget*>(Text(20))}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
}

TEST_F(OptionSelectors, TheZoneDecidesTheShadowFieldsWhenTheBarrierComesOn) {
  struct Row {
    const char* name = "";
    int zone = 0;
    bool shadowFieldsOn = false;
  };
  for (const Row& row : {Row{"shadow zone", 1, true}, Row{"illuminated zone", 0, false}}) {
    SCOPED_TRACE(row.name);
    Combo(7)->selectItem(kOn);
    Combo(5)->selectItem(row.zone);
    Combo(7)->selectItem(kOff);
    EXPECT_FALSE(Text(19)->isEnabled());
    EXPECT_FALSE(Text(20)->isEnabled());
    Combo(7)->selectItem(kOn);
    EXPECT_EQ(Text(19)->isEnabled(), row.shadowFieldsOn);
    EXPECT_EQ(Text(20)->isEnabled(), row.shadowFieldsOn);
  }
}

TEST_F(OptionSelectors, TypingIntoASelectorSelectsNoItemAndRunsNoRule) {
  PickWithKeys(Combo(6), kOn);
  ASSERT_TRUE(Text(17)->isEnabled());
  TypeInto(Combo(6), QStringLiteral("地面"));
  EXPECT_EQ(Combo(6)->selectedIndex(), -1);
  EXPECT_EQ(Combo(6)->currentText(), QStringLiteral("考虑地面衰减地面"));
  EXPECT_TRUE(Text(17)->isEnabled()) << "typing must not run the ground rule";
  EXPECT_EQ(window_->selectedIndices()[kGround], -1);
}

TEST_F(OptionSelectors, TypingAnItemsExactTextAndLeavingSelectsNothing) {
  Combo(6)->setFocus();
  Combo(6)->lineEdit()->selectAll();
  Type(QStringLiteral("考虑地面衰减"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(FocusedControl(), QStringLiteral("Combo6"));
  EXPECT_EQ(Combo(6)->selectedIndex(), -1);
  EXPECT_FALSE(Text(17)->isEnabled());
}

TEST_F(OptionSelectors, PickingTheSameItemAgainAfterTypingSelectsItAndRunsTheRule) {
  PickWithKeys(Combo(6), kOn);
  TypeInto(Combo(6), QStringLiteral("x"));
  Text(17)->setEnabled(false);  // so that only the rule can switch it on again
  PickWithMouse(Combo(6), kOn);
  EXPECT_EQ(Combo(6)->selectedIndex(), kOn);
  EXPECT_EQ(Combo(6)->currentText(), QStringLiteral("考虑地面衰减"));
  EXPECT_TRUE(Text(17)->isEnabled());
}

TEST_F(OptionSelectors, AnArrowKeyAfterTypingPicksAnItemEvenAtTheEndOfTheList) {
  PickWithKeys(Combo(6), kOn);
  TypeInto(Combo(6), QStringLiteral("x"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(Combo(6)->selectedIndex(), kOn);
  EXPECT_EQ(Combo(6)->currentText(), QStringLiteral("考虑地面衰减"));
}

TEST_F(OptionSelectors, ATypedZoneLeavesTheShadowFieldsOffWhenTheBarrierComesBackOn) {
  Combo(7)->selectItem(kOn);
  PickWithMouse(Combo(5), 1);  // "声影区"
  ASSERT_TRUE(Text(19)->isEnabled());
  TypeInto(Combo(5), QStringLiteral("区"));
  ASSERT_EQ(Combo(5)->selectedIndex(), -1);
  EXPECT_TRUE(Text(19)->isEnabled()) << "typing runs no rule";
  PickWithMouse(Combo(7), kOff);
  PickWithMouse(Combo(7), kOn);
  EXPECT_FALSE(Text(19)->isEnabled());
  EXPECT_FALSE(Text(20)->isEnabled());
  EXPECT_TRUE(Combo(5)->isEnabled());
}

TEST_F(OptionSelectors, EnterInASelectorInsertsNoItem) {
  TypeInto(Combo(1), QStringLiteral("自定义"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Combo(1)->count(), 4);
  EXPECT_EQ(Combo(1)->selectedIndex(), -1);
  EXPECT_EQ(Combo(1)->currentText(), QStringLiteral("沥青混凝土路面自定义"));
}

}  // namespace
}  // namespace talbrix::testing
