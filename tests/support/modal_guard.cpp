/*
 * Watches for modal widgets from a 10 ms timer. Each tick calls Handle, which hands the active
 * modal widget to the oldest inspection Expect queued, or fails the test when none is queued, and
 * then closes the widget if it is still visible. Finish stops the timer and runs Handle once more.
 * It then reports expectations left over and dialogs still shown.
 */
#include "modal_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace talbrix::testing {

ModalGuard::ModalGuard() {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Handle(); });
  timer_.start(10);
}

void ModalGuard::Expect(std::function<void(QWidget* modal)> inspect) {
  expected_.push_back(std::move(inspect));
}

void ModalGuard::Finish(const QWidget* window) {
  timer_.stop();
  Handle();
  if (!expected_.empty()) {
    ADD_FAILURE() << expected_.size() << " expected modal widget(s) never opened";
    expected_.clear();
  }
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget != window && qobject_cast<QDialog*>(widget)) {
      ADD_FAILURE() << "a dialog is still open: " << widget->metaObject()->className();
    }
  }
}

void ModalGuard::Handle() {
  // The wait for exposure and the inspection can both process events, which fire the timer again.
  // Without this flag, the same widget would consume the next expectation.
  if (inspecting_) return;
  // The QPointer turns null if the inspection deletes the widget, so the later visibility check
  // never touches a deleted object.
  const QPointer<QWidget> modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
  if (expected_.empty()) {
    QString what = modal->metaObject()->className();
    if (auto* box = qobject_cast<QMessageBox*>(modal.data())) what += QStringLiteral(": ") + box->text();
    ADD_FAILURE() << "a real modal widget opened: " << what.toStdString();
  } else {
    const std::function<void(QWidget*)> inspect = std::move(expected_.front());
    expected_.pop_front();
    inspecting_ = true;
    if (QTest::qWaitForWindowExposed(modal)) {
      inspect(modal);
    } else {
      ADD_FAILURE() << "the expected modal widget did not show";
    }
    inspecting_ = false;
  }
  if (modal == nullptr || !modal->isVisible()) return;
  // A dialog is rejected rather than closed, so its exec returns Rejected. Other modal widgets are
  // simply closed.
  if (auto* dialog = qobject_cast<QDialog*>(modal.data())) {
    dialog->reject();
  } else {
    modal->close();
  }
}

}  // namespace talbrix::testing
