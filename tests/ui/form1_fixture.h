#pragma once
// A shown, active Form1 whose message and end operations are recorded
// instead of opening boxes or ending the test run. Any message a test does
// not take, and any modal widget that opens for real without being
// expected, fails the test.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "modal_guard.h"
#include "talbrix/model/inputs.h"
#include "talbrix/ui/form1.h"
#include "talbrix/ui/form1_controls.h"
#include "talbrix/ui/option_selector.h"

class QAbstractItemView;
class QLineEdit;
class QListWidget;
class QPushButton;

// Test output shows a QString as its text rather than its UTF-16 units;
// beside QString so that GoogleTest finds it.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace talbrix::testing {

// The window's texts are QStrings, the model's UTF-8.
// The keys that press a focused push button: Return, the keypad's Enter and
// Space.
struct ButtonKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
inline const std::vector<ButtonKey> kButtonKeys = {{"Return", Qt::Key_Return, Qt::NoModifier},
                                                   {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                                                   {"Space", Qt::Key_Space, Qt::NoModifier}};

inline std::string Utf8(const QString& text) { return text.toStdString(); }
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A new, empty folder as the working folder, where the record button
// writes, for as long as it lives; the earlier working folder afterwards.
class WorkingFolder {
 public:
  WorkingFolder();
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  // Whether the folder was created and made the working folder.
  [[nodiscard]] bool isValid() const { return current_; }
  [[nodiscard]] QString path() const { return dir_.path(); }
  // The bytes of the only record file in the folder; empty when there is
  // none or more than one.
  [[nodiscard]] QByteArray RecordFileBytes() const;

 private:
  QTemporaryDir dir_;
  QString previous_;
  bool current_ = false;
};

class Form1Test : public ::testing::Test {
 protected:
  // How the window shows its messages: recorded for TakeMessages, or in
  // the program's own modal boxes, each of which a test must expect.
  enum class Boxes { Recorded, Real };

  void SetUp() override;
  void TearDown() override;

  // Opens a new window, closing any earlier one, and waits until it is
  // shown and active.
  void OpenWindow(Boxes boxes = Boxes::Recorded);

  // The messages shown since the last call, oldest first.
  std::vector<Message> TakeMessages();

  // The next real modal widget to open is expected: once it is shown,
  // `inspect` gets it, and it is closed unless `inspect` closed it. An
  // expected widget that never opens fails the test.
  void ExpectModal(std::function<void(QWidget* modal)> inspect);

  [[nodiscard]] QLineEdit* Text(int n) const { return window_->controls().Text(n); }
  [[nodiscard]] OptionSelector* Combo(int n) const { return window_->controls().Combo(n); }
  [[nodiscard]] QLineEdit* Input(Field field) const { return window_->controls().Input(field); }
  [[nodiscard]] OptionSelector* Option(Selector selector) const {
    return window_->controls().Option(selector);
  }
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
  // Opens the drop-down list of `selector` as its arrow button does and
  // waits until it is shown; a list that does not show fails the test.
  static QAbstractItemView* OpenList(OptionSelector* selector);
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
  std::optional<ModalGuard> modals_;
};

}  // namespace talbrix::testing
