#pragma once
// A shown, active Form1 whose message and end operations are recorded
// instead of opening boxes or ending the test run. Any message a test does
// not take, and any modal widget that opens for real, fails the test.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "talbrix/ui/form1.h"
#include "talbrix/ui/option_selector.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace talbrix::testing {

class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a new window with the recording operations, closing any earlier
  // one, and waits until it is shown and active.
  void OpenWindow();

  // The messages shown since the last call, oldest first.
  std::vector<Message> TakeMessages();

  [[nodiscard]] QLineEdit* Text(int n) const { return window_->controls().Text(n); }
  [[nodiscard]] OptionSelector* Combo(int n) const { return window_->controls().Combo(n); }
  [[nodiscard]] QListWidget* List1() const { return window_->controls().list1; }
  [[nodiscard]] QPushButton* Command1() const { return window_->controls().command1; }
  [[nodiscard]] QPushButton* Command2() const { return window_->controls().command2; }
  [[nodiscard]] QStringList ListLines() const;

  // The form name of the control that has the keyboard focus ("" if none).
  [[nodiscard]] static QString FocusedControl();

  // Sends `text` to the focused widget one key press at a time, as typing
  // does; any script, since each key carries its text.
  static void Type(const QString& text);
  // Focuses `field`, selects its text and deletes it with Backspace.
  static void Clear(QLineEdit* field);
  // Focuses `field` and types `text` over its whole content.
  static void Retype(QLineEdit* field, const QString& text);
  // Focuses `selector` and types `text` at the end of its text box.
  static void TypeInto(OptionSelector* selector, const QString& text);
  // Picks item `index` from the open drop-down list with the mouse.
  static void PickWithMouse(OptionSelector* selector, int index);
  // Picks item `index` with the arrow keys of the closed selector; the item
  // must not be the one currentIndex() names.
  static void PickWithKeys(OptionSelector* selector, int index);
  void ClickRun() const;

  std::unique_ptr<Form1> window_;
  std::vector<Message> messages_;
  std::vector<int> listRowsWhileMessageOpen_;  // List1's rows as each box opened
  int endCalls_ = 0;

 private:
  void CloseUnexpectedModal();

  QTimer modalGuard_;
};

}  // namespace talbrix::testing
