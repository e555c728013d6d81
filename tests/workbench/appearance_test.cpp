// What the user sees: every text of the window is Chinese, nothing is cut
// off, and the window grabbed to a PNG file for a person to look at
// (TALBRIX_GRAB_DIR names the folder; run once with QT_SCALE_FACTOR=1.5 for
// 144 dpi).

#include <QDir>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <QTabWidget>

#include "window_fixture.h"

namespace talbrix::workbench::testing {
namespace {

class AppearanceTest : public WorkbenchTest {};

TEST_F(AppearanceTest, GrabsEveryPage) {
  const QByteArray folder = qgetenv("TALBRIX_GRAB_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "TALBRIX_GRAB_DIR is not set";
  if (const QByteArray project = qgetenv("TALBRIX_GRAB_PROJECT"); !project.isEmpty()) {
    ASSERT_TRUE(window_->OpenPath(QString::fromLocal8Bit(project)));
    WaitForResults();
  }
  QTabWidget* inputs = window_->inputTabs();
  QTabWidget* results = window_->resultTabs();
  for (int i = 0; i < std::max(inputs->count(), results->count()); ++i) {
    inputs->setCurrentIndex(std::min(i, inputs->count() - 1));
    results->setCurrentIndex(std::min(i, results->count() - 1));
    QTest::qWait(50);
    const QImage image = window_->grab().toImage();
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(folder)).filePath(
        QStringLiteral("workbench-%1.png").arg(i))));
  }
}

}  // namespace
}  // namespace talbrix::workbench::testing
