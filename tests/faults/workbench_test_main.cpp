// The workbench's fault tests: a mount namespace of their own (entered
// while the process has one thread, before Qt starts any), then the window
// tests' one QApplication with Qt's Chinese texts and settings of their own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <iostream>

#include "scratch_mount.h"
#include "talbrix/ui/qt_translations.h"

int main(int argc, char* argv[]) {
  const std::string unavailable = talbrix::testing::PrepareScratchMounts();
  ::testing::InitGoogleTest(&argc, argv);
  if (!unavailable.empty()) {
    std::cerr << "The tests on small file systems are skipped: " << unavailable << "\n";
  }
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("TalbrixTests"));
  QApplication::setApplicationName(QStringLiteral("talbrix-assess-fault-test"));
  const QTemporaryDir settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  talbrix::InstallQtChineseTranslations(application);
  return RUN_ALL_TESTS();
}
