// The program's own end operation: the validity stop leaves the event loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "talbrix/ui/form1.h"

namespace talbrix::testing {
namespace {

TEST(TheProgram, EndsItsEventLoopRightAfterTheValidityStopsWarning) {
  std::vector<Message> shown;
  WindowOperations operations;  // the real end operation
  operations.showMessage = [&shown](const Message& message) { shown.push_back(message); };
  Form1 window(operations);
  window.show();
  window.controls().Text(3)->setText(QStringLiteral("0"));
  // Clicked once the event loop runs.
  QMetaObject::invokeMethod(window.controls().command1, "click", Qt::QueuedConnection);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(10000);

  EXPECT_EQ(QApplication::exec(), 0) << "99 means the program kept running";
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].title, "前方高能！");
}

}  // namespace
}  // namespace talbrix::testing
