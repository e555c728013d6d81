// The option selectors: picking an item runs its rule, typing into the text
// box leaves no item selected and runs nothing.

#include <QLineEdit>
#include <QTest>

#include "form1_fixture.h"

namespace talbrix::testing {
namespace {

using OptionSelectors = Form1Test;

// These are the item indices of the on/off selectors: the first item is off and the second is on.
constexpr int kOff = 0;
constexpr int kOn = 1;

// Switching ground attenuation off only disables the path height field; its typed text stays and
// the run still reads it into hm.
TEST_F(OptionSelectors, GroundAttenuationSwitchesThePathHeightWhoseTextARunStillReads) {
  PickWithKeys(Option(kGround), kOn);
  EXPECT_TRUE(Input(kPathHeight)->isEnabled());
  Retype(Input(kPathHeight), QStringLiteral("2"));
  PickWithKeys(Option(kGround), kOff);
  EXPECT_FALSE(Input(kPathHeight)->isEnabled());
  EXPECT_EQ(Input(kPathHeight)->text(), QStringLiteral("2"));
  ClickRun();
  EXPECT_EQ(window_->modelState().hm, 2.0F);
}

TEST_F(OptionSelectors, BarrierOnEnablesTheHouseCoverWhateverTheRowsThenTheRowsDecide) {
  // Switching the barrier on enables the house cover even though the house rows still show item 0.
  // Only a later pick of the rows decides the cover.
  PickWithMouse(Option(kBarrier), kOn);
  for (QWidget* control :
       {static_cast<QWidget*>(Input(kTreeBeltWidth)), static_cast<QWidget*>(Option(kHouseRows)),
        static_cast<QWidget*>(Option(kHouseCover)), static_cast<QWidget*>(Option(kZone))}) {
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_EQ(Option(kHouseRows)->selectedIndex(), 0) << "the house rows still show 0 排";
  // Any house-rows item other than 0 enables the cover, and 0 disables it again.
  PickWithMouse(Option(kHouseRows), 1);
  EXPECT_TRUE(Option(kHouseCover)->isEnabled());
  PickWithMouse(Option(kHouseRows), 0);
  EXPECT_FALSE(Option(kHouseCover)->isEnabled());
  // Switching the barrier off also disables the two shadow-zone fields, whatever the zone shows.
  PickWithMouse(Option(kBarrier), kOff);
  for (QWidget* control :
       {static_cast<QWidget*>(Input(kTreeBeltWidth)), static_cast<QWidget*>(Option(kHouseRows)),
        static_cast<QWidget*>(Option(kZone)), static_cast<QWidget*>(Input(kWavelength)),
        static_cast<QWidget*>(Input(kPathDifference))}) {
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
    // selectItem from code runs the same rules as a pick by the user. The zone can be set only
    // while the barrier enables it, so the barrier goes on, then off, then on again.
    Option(kBarrier)->selectItem(kOn);
    Option(kZone)->selectItem(row.zone);
    Option(kBarrier)->selectItem(kOff);
    EXPECT_FALSE(Input(kWavelength)->isEnabled());
    EXPECT_FALSE(Input(kPathDifference)->isEnabled());
    // Switching the barrier back on applies the zone rule again: zone 1 enables the shadow fields
    // and zone 0 leaves them off.
    Option(kBarrier)->selectItem(kOn);
    EXPECT_EQ(Input(kWavelength)->isEnabled(), row.shadowFieldsOn);
    EXPECT_EQ(Input(kPathDifference)->isEnabled(), row.shadowFieldsOn);
  }
}

TEST_F(OptionSelectors, TypingIntoASelectorSelectsNoItemAndRunsNoRule) {
  PickWithKeys(Option(kGround), kOn);
  ASSERT_TRUE(Input(kPathHeight)->isEnabled());
  // Typed text is added after the item's text. The selector then selects nothing, and the window's
  // own record of the indices agrees.
  TypeInto(Option(kGround), QStringLiteral("地面"));
  EXPECT_EQ(Option(kGround)->selectedIndex(), -1);
  EXPECT_EQ(Option(kGround)->currentText(), QStringLiteral("考虑地面衰减地面"));
  EXPECT_TRUE(Input(kPathHeight)->isEnabled()) << "typing must not run the ground rule";
  EXPECT_EQ(window_->selectedIndices()[kGround], -1);
}

// Even an item's exact text, confirmed with Return and left with Tab, is still typed text and
// selects no item. The path height therefore stays disabled as at start-up.
TEST_F(OptionSelectors, TypingAnItemsExactTextAndLeavingSelectsNothing) {
  Option(kGround)->setFocus();
  Option(kGround)->lineEdit()->selectAll();
  Type(QStringLiteral("考虑地面衰减"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(FocusedControl(), QStringLiteral("Combo6"));
  EXPECT_EQ(Option(kGround)->selectedIndex(), -1);
  EXPECT_FALSE(Input(kPathHeight)->isEnabled());
}

TEST_F(OptionSelectors, PickingTheSameItemAgainAfterTypingSelectsItAndRunsTheRule) {
  PickWithKeys(Option(kGround), kOn);
  TypeInto(Option(kGround), QStringLiteral("x"));
  // After typing, the current index is still kOn. The pick of that same index must count as a new
  // selection and run the rule that enables this field.
  Input(kPathHeight)->setEnabled(false);  // so that only the rule can switch it on again
  PickWithMouse(Option(kGround), kOn);
  EXPECT_EQ(Option(kGround)->selectedIndex(), kOn);
  EXPECT_EQ(Option(kGround)->currentText(), QStringLiteral("考虑地面衰减"));
  EXPECT_TRUE(Input(kPathHeight)->isEnabled());
}

// kOn is the last ground item, so Down has no next item. Because the user typed, it selects the
// last shown item again.
TEST_F(OptionSelectors, AnArrowKeyAfterTypingPicksAnItemEvenAtTheEndOfTheList) {
  PickWithKeys(Option(kGround), kOn);
  TypeInto(Option(kGround), QStringLiteral("x"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(Option(kGround)->selectedIndex(), kOn);
  EXPECT_EQ(Option(kGround)->currentText(), QStringLiteral("考虑地面衰减"));
}

TEST_F(OptionSelectors, ATypedZoneLeavesTheShadowFieldsOffWhenTheBarrierComesBackOn) {
  Option(kBarrier)->selectItem(kOn);
  PickWithMouse(Option(kZone), 1);  // "声影区"
  ASSERT_TRUE(Input(kWavelength)->isEnabled());
  // The typed zone selects -1. Switching the barrier off and on then finds neither zone 0 nor zone
  // 1, so the shadow fields stay as the off switch left them.
  TypeInto(Option(kZone), QStringLiteral("区"));
  ASSERT_EQ(Option(kZone)->selectedIndex(), -1);
  EXPECT_TRUE(Input(kWavelength)->isEnabled()) << "typing runs no rule";
  PickWithMouse(Option(kBarrier), kOff);
  PickWithMouse(Option(kBarrier), kOn);
  EXPECT_FALSE(Input(kWavelength)->isEnabled());
  EXPECT_FALSE(Input(kPathDifference)->isEnabled());
  EXPECT_TRUE(Option(kZone)->isEnabled());
}

TEST_F(OptionSelectors, EnterInASelectorInsertsNoItem) {
  // Return in an editable selector must not add the typed text as a fifth item; the text stays
  // typed and unselected.
  TypeInto(Option(kSurface), QStringLiteral("自定义"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Option(kSurface)->count(), 4);
  EXPECT_EQ(Option(kSurface)->selectedIndex(), -1);
  EXPECT_EQ(Option(kSurface)->currentText(), QStringLiteral("沥青混凝土路面自定义"));
}

}  // namespace
}  // namespace talbrix::testing
