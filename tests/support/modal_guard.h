#pragma once
// Fails a window test when a real modal widget opens that the test did not
// expect. A timer looks for the active modal widget every 10 ms, also
// inside the nested event loop the widget runs; an expected one is handed
// to the test's inspection and then closed, an unexpected one fails the
// test and is closed.

#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

namespace talbrix::testing {

class ModalGuard {
 public:
  // Starts looking. Needs a QApplication.
  ModalGuard();
  ModalGuard(const ModalGuard&) = delete;
  ModalGuard& operator=(const ModalGuard&) = delete;

  // The next modal widget to open is expected: once it is shown, `inspect`
  // gets it, and it is closed unless `inspect` closed it.
  void Expect(std::function<void(QWidget* modal)> inspect);

  // Stops looking, handles a modal widget still open and fails the test for
  // every expected widget that never opened, or any dialog still shown
  // beside `window`.
  void Finish(const QWidget* window);

 private:
  void Handle();

  QTimer timer_;
  std::deque<std::function<void(QWidget*)>> expected_;
  bool inspecting_ = false;  // the inspection may wait for events itself
};

}  // namespace talbrix::testing
