/*
 * Provides a working-folder guard and a gtest fixture that opens a real Form1 with its message and
 * end operations redirected into the fixture's own fields. SetUp opens the window and only then
 * engages the modal guard. TearDown finishes the guard, reports every message no test took as a
 * failure, and destroys the window. The remaining helpers drive the window through QTest key and
 * mouse events, so input goes through the same signals a user's would.
 */
#include "form1_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <utility>

namespace talbrix::testing {

// The earlier working folder is captured in the initialiser list, before the body changes it.
WorkingFolder::WorkingFolder() : previous_(QDir::currentPath()) {
  // current_ is true only if the temporary folder exists and the change of folder succeeded; the
  // destructor restores the earlier folder only in that case.
  current_ = dir_.isValid() && QDir::setCurrent(dir_.path());
}

WorkingFolder::~WorkingFolder() {
  if (current_) QDir::setCurrent(previous_);
}

QByteArray WorkingFolder::RecordFileBytes() const {
  const QDir folder(dir_.path());
  const QStringList files =
      folder.entryList({QStringLiteral("* - Morvex结果记录.txt")}, QDir::Files);
  // Zero or several matches both give an empty array, so a test never reads the wrong file.
  if (files.size() != 1) return {};
  QFile file(folder.filePath(files.first()));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Form1Test::OpenWindow(Boxes boxes) {
  // The earlier window is destroyed before the new one is built.
  window_.reset();
  WindowOperations operations;  // an empty showMessage opens the real boxes
  if (boxes == Boxes::Recorded) {
    operations.showMessage = [this](const Message& message) {
      messages_.push_back(message);
      // The list's row count is stored as each message arrives, so a test can tell whether the
      // list was filled before or after the box.
      listRowsWhileMessageOpen_.push_back(List1()->count());
    };
  }
  operations.endApplication = [this] { ++endCalls_; };
  window_ = std::make_unique<Form1>(operations);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->activateWindow();
  // Waiting until the window is both exposed and active makes sure the key events that follow
  // reach its focus widget. A failed ASSERT here only returns from this helper.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void Form1Test::SetUp() {
  OpenWindow();
  // A fatal failure inside OpenWindow returns only from OpenWindow, so SetUp checks for it and
  // then leaves modals_ empty; TearDown tests modals_ before using it.
  if (HasFatalFailure()) return;
  modals_.emplace();
}

void Form1Test::TearDown() {
  if (modals_) modals_->Finish(window_.get());
  for (const Message& message : messages_) {
    ADD_FAILURE() << "unexpected message: " << message.title << " / " << message.prompt;
  }
  window_.reset();
}

void Form1Test::ExpectModal(std::function<void(QWidget* modal)> inspect) {
  modals_->Expect(std::move(inspect));
}


std::vector<Message> Form1Test::TakeMessages() {
  std::vector<Message> taken;
  // Swapping leaves messages_ empty, so TearDown reports only the messages no test took.
  taken.swap(messages_);
  return taken;
}

QStringList Form1Test::ListLines() const {
  QStringList lines;
  for (int row = 0; row < List1()->count(); ++row) lines.append(List1()->item(row)->text());
  return lines;
}

QString Form1Test::FocusedControl() {
  static const QRegularExpression formName(QStringLiteral("^(Text|Combo|List|Command)\\d+$"));
  for (QObject* object = QApplication::focusWidget(); object != nullptr;
       object = object->parent()) {
    if (formName.match(object->objectName()).hasMatch()) return object->objectName();
  }
  return {};
}

void Form1Test::Type(const QString& text) {
  for (const QChar character : text) {
    // Each character is sent as an unknown key that carries that text, to whichever widget has the
    // focus at that moment.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                        QString(character), Qt::NoModifier);
  }
}

void Form1Test::Clear(QLineEdit* field) {
  field->setFocus();
  field->selectAll();
  // Deleting with a key rather than calling clear() makes the field emit its edit signals, as a
  // user's deletion would.
  QTest::keyClick(field, Qt::Key_Backspace);
}

void Form1Test::Retype(QLineEdit* field, const QString& text) {
  Clear(field);
  Type(text);
}

void Form1Test::TypeInto(OptionSelector* selector, const QString& text) {
  selector->setFocus();
  // end(false) moves the cursor to the end without selecting, so the typed text is appended
  // instead of replacing the selection.
  selector->lineEdit()->end(false);
  Type(text);
}

QAbstractItemView* Form1Test::OpenList(OptionSelector* selector) {
  // Protected in OptionSelector, public in QComboBox; the call still reaches
  // the override, as a click on the arrow does.
  static_cast<QComboBox*>(selector)->showPopup();
  QAbstractItemView* view = selector->view();
  // EXPECT rather than ASSERT lets the helper still return the view, so callers can check it
  // themselves.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window())) << "the drop-down list did not show";
  return view;
}

void Form1Test::PickWithMouse(OptionSelector* selector, int index) {
  QAbstractItemView* view = OpenList(selector);
  ASSERT_TRUE(view->isVisible());
  // visualRect is in viewport coordinates, which is why the click is sent to the viewport at the
  // item's centre.
  const QRect item = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
  // Picking ends only once the popup has closed, so the selector's text is already updated when
  // the caller checks it.
  ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
}

void Form1Test::PickWithKeys(OptionSelector* selector, int index) {
  // If the index already matched, neither loop would send a key, so nothing would be exercised.
  ASSERT_NE(selector->currentIndex(), index) << "the arrow keys would not move";
  selector->setFocus();
  while (selector->currentIndex() < index) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  while (selector->currentIndex() > index) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
}

void Form1Test::ClickRun() const { QTest::mouseClick(Command1(), Qt::LeftButton); }

}  // namespace talbrix::testing
