// The derived texts: night hours from day hours, propagation distance from
// the two lane distances, after every change of the text.

#include <QLineEdit>
#include <vector>

#include "form1_fixture.h"

namespace talbrix::testing {
namespace {

using DerivedFields = Form1Test;

// Each row types the keys one at a time into the emptied day-hours field and checks the night
// hours after every key. Typing "16.5" gives 23 after "1", 8 after "16", still 8 after "16." and
// 7.5 at the end. Text with no leading number counts as 0, giving 24. Only the leading number of
// "12h" counts. Nothing stops a negative result such as -6.
TEST_F(DerivedFields, NightHoursFollowEveryKeyTypedIntoTheDayHours) {
  struct Row {
    const char* name = "";
    QString keys;
    std::vector<QString> nightAfterEachKey;
  };
  const std::vector<Row> rows = {
      {"sixteen", "16", {"23", "8"}},
      {"half an hour", "16.5", {"23", "8", "8", "7.5"}},
      {"a decimal that is not a binary fraction", "16.3", {"23", "8", "8", "7.7"}},
      {"more than a day", "30", {"21", "-6"}},
      {"letters only", "abc", {"24", "24", "24"}},
      {"a unit after the number", "12h", {"23", "12", "12"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Clear(Input(kDayHours));
    // Clearing is itself an edit, so the derived field must already read 24 before any key is
    // typed.
    EXPECT_EQ(Input(kNightHours)->text(), QStringLiteral("24")) << "after clearing";
    for (qsizetype i = 0; i < row.keys.size(); ++i) {
      // Type sends each character to the focused widget, which Clear left on the day-hours field.
      Type(row.keys.mid(i, 1));
      EXPECT_EQ(Input(kNightHours)->text(), row.nightAfterEachKey.at(static_cast<std::size_t>(i)))
          << "after key " << i + 1;
    }
    EXPECT_EQ(Input(kDayHours)->text(), row.keys);
  }
}

TEST_F(DerivedFields, NightHoursFollowAWriteFromCodeAsWell) {
  Input(kDayHours)->setText(QStringLiteral("10"));
  EXPECT_EQ(Input(kNightHours)->text(), QStringLiteral("14"));
  EXPECT_FALSE(Input(kNightHours)->isEnabled());
}

// The distance is the square root of the product of the lane distances, rounded to one decimal
// with ties going to the even tenth. For example, 20 times 30 gives about 24.49, shown as 24.5;
// 0.0625 gives 0.25, shown as 0.2; 0.5625 gives 0.75, shown as 0.8.
TEST_F(DerivedFields, PropagationDistanceIsTheRoundedGeometricMeanOfTheLaneDistances) {
  struct Row {
    const char* name = "";
    QString nearLane;
    QString farLane;
    QString distance;
  };
  const std::vector<Row> rows = {
      {"whole root", "3", "12", "6"},
      {"rounded to one decimal", "20", "30", "24.5"},
      {"exact half goes down to the even tenth", "0.25", "0.25", "0.2"},
      {"exact half goes up to the even tenth", "0.75", "0.75", "0.8"},
      {"the defaults", "7.5", "15", "10.6"},
      {"no number in the near distance", "", "15", "0"},
      {"a negative product has no distance", "-4", "9", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Retype(Input(kNearLaneDistance), row.nearLane);
    Retype(Input(kFarLaneDistance), row.farLane);
    // An empty near distance counts as 0, giving 0. A negative product leaves the field empty.
    EXPECT_EQ(Input(kPropagationDistance)->text(), row.distance);
  }
}

TEST_F(DerivedFields, EitherLaneDistanceAloneUpdatesTheDistance) {
  Retype(Input(kNearLaneDistance), QStringLiteral("15"));
  // The far distance still holds 15 here, so the square root of 15 times 15 is 15. Setting it to
  // 60 then gives the square root of 900, which is 30.
  EXPECT_EQ(Input(kPropagationDistance)->text(), QStringLiteral("15"));
  Input(kFarLaneDistance)->setText(QStringLiteral("60"));
  EXPECT_EQ(Input(kPropagationDistance)->text(), QStringLiteral("30"));
  EXPECT_FALSE(Input(kPropagationDistance)->isEnabled());
}

}  // namespace
}  // namespace talbrix::testing
