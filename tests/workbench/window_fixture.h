#pragma once
// A shown, active workbench window whose file dialogs are replaced by
// answers the test queues. Any real modal widget that opens without being
// expected fails the test, and so does a file dialog the test did not
// answer; results are awaited through the window's own recomputation.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "modal_guard.h"
#include "talbrix/workbench/input_table_view.h"
#include "talbrix/workbench/workbench_window.h"

class QMessageBox;

// Test output shows a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace talbrix::workbench::testing {

class WorkbenchTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a new window, closing any earlier one without asking, and waits
  // until it is shown, active and has its first results.
  void OpenWindow();

  // The next file dialog answers `path` (empty: the user cancelled).
  void AnswerFileDialog(const QString& path) { answers_.push_back(path); }

  // The next real modal widget to open is expected: once it is shown,
  // `inspect` gets it, and it is closed unless `inspect` closed it. An
  // expected widget that never opens fails the test.
  void ExpectModal(std::function<void(QWidget* modal)> inspect);
  // Expects a message box and clicks its button with the text `button` (its
  // only button when empty); `text` receives the box's text.
  void ExpectMessageBox(const QString& button, QString* text = nullptr);

  // Waits until the results shown are those of the newest inputs.
  void WaitForResults();

  // Makes `cell` of `view` current, types `text` into it as a user does
  // and presses Enter.
  static void TypeIntoCell(QTableView* view, const QModelIndex& cell, const QString& text);
  // Replaces the text of a form field as a user does.
  static void Retype(QLineEdit* field, const QString& text);

  // A folder for the test's files, removed afterwards.
  [[nodiscard]] QString FilePath(const QString& name) const { return files_.filePath(name); }

  std::unique_ptr<WorkbenchWindow> window_;
  // While true, a save writes half the file and then fails, as a full disk
  // would make it.
  bool failWrites_ = false;

 private:
  QTemporaryDir files_;
  std::optional<talbrix::testing::ModalGuard> modals_;
  std::deque<QString> answers_;
};

}  // namespace talbrix::workbench::testing
