// The workbench's window tests need one QApplication for the whole run,
// with Qt's own texts in Chinese as the program has them, and settings
// (the recent files) kept in a folder of their own, never the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <iostream>

#include "talbrix/ui/qt_translations.h"

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("TalbrixTests"));
  QApplication::setApplicationName(QStringLiteral("talbrix-assess-test"));
  const QTemporaryDir settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  if (!talbrix::InstallQtChineseTranslations(application)) {
    std::cerr << "Qt's Chinese translations (qtbase_zh_CN.qm, package qt6-translations-l10n) "
                 "are not installed\n";
  }
  return RUN_ALL_TESTS();
}
