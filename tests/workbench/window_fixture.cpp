/*
 * Gives each test its own workbench window whose file dialogs take their paths from a queue of
 * prepared answers and whose project writes can be made to fail partway. SetUp checks files_,
 * emplaces modals_ and opens the window; TearDown hands the window to modals_->Finish, reports
 * answers never asked for, then destroys the window. OpenWindow can be called again mid-test to
 * reopen the window with the same operations. The other helpers wait for results to match the
 * inputs and type through key events, as a user would.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace talbrix::workbench::testing {

void WorkbenchTest::OpenWindow() {
  // The old window's document is marked saved under its own path before the window is destroyed.
  if (window_) window_->document().MarkSaved(window_->document().path());
  window_.reset();
  WorkbenchOperations operations;
  const auto answer = [this]() -> QString {
    // An unanswered dialog fails the test but returns an empty path, so the test runs on.
    if (answers_.empty()) {
      ADD_FAILURE() << "a file dialog opened that the test did not answer";
      return {};
    }
    QString path = answers_.front();
    answers_.pop_front();
    return path;
  };
  operations.chooseOpenPath = answer;
  // Both arguments are ignored; save dialogs draw from the same queue as open dialogs, in call
  // order.
  operations.chooseSavePath = [answer](const QString&, const QString&) { return answer(); };
  operations.writeProject = [this](formats::ByteSink& file, std::string_view bytes) {
    // With failWrites_ set, only the first half of the bytes is written and false is returned: of
    // 10 bytes, 5 are written.
    if (!failWrites_) return file.Write(bytes);
    file.Write(bytes.substr(0, bytes.size() / 2));
    return false;
  };
  window_ = std::make_unique<WorkbenchWindow>(operations);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  WaitForResults();
}

void WorkbenchTest::SetUp() {
  ASSERT_TRUE(files_.isValid());
  modals_.emplace();
  OpenWindow();
}

void WorkbenchTest::TearDown() {
  modals_->Finish(window_.get());
  // Each answer queued but not consumed points to a dialog that never opened.
  if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " file dialog answer(s) not asked for";
  if (window_) window_->document().MarkSaved(window_->document().path());
  window_.reset();
}

void WorkbenchTest::ExpectModal(std::function<void(QWidget* modal)> inspect) {
  modals_->Expect(std::move(inspect));
}

void WorkbenchTest::ExpectMessageBox(const QString& button, QString* text) {
  ExpectModal([button, text](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr) << "expected a message box, got " << modal->metaObject()->className();
    if (text != nullptr) *text = box->text();
    if (button.isEmpty()) {
      ASSERT_FALSE(box->buttons().isEmpty());
      QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
      return;
    }
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == button) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    }
    ADD_FAILURE() << "the box has no button " << button.toStdString();
  });
}


void WorkbenchTest::WaitForResults() {
  // Results count as current only when the recomputer is idle and the shown results carry its
  // present generation, which catches a result from an older run; the wait gives up after 20
  // seconds.
  ASSERT_TRUE(QTest::qWaitFor(
      [this] {
        const auto& shown = window_->shownResults();
        return !window_->recomputer().busy() && shown != nullptr &&
               shown->generation == window_->recomputer().generation();
      },
      20000))
      << "the results did not follow the inputs";
}

void WorkbenchTest::TypeIntoCell(QTableView* view, const QModelIndex& cell, const QString& text) {
  view->setFocus();
  view->scrollTo(cell);
  view->setCurrentIndex(cell);
  // Typing into a selected cell starts its editor with what is typed.
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Focus is read again for each character, because the first key hands focus to the new editor.
    QWidget* target = QApplication::focusWidget();
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(text[i]), Qt::NoModifier);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The delegate commits the editor's text on the next turn of the event
  // loop.
  QCoreApplication::processEvents();
}

void WorkbenchTest::Retype(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  // Backspace over the whole selection empties the field before the new text is typed.
  QTest::keyClick(field, Qt::Key_Backspace);
  for (const QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

}  // namespace talbrix::workbench::testing
