// The window tests need one QApplication for the whole run, with Qt's own
// texts in Chinese as the program has them.

#include <gtest/gtest.h>

#include <QApplication>
#include <iostream>

#include "talbrix/ui/qt_translations.h"

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  if (!talbrix::InstallQtChineseTranslations(application)) {
    // The tests of Qt's texts fail then; the message says why.
    std::cerr << "Qt's Chinese translations (qtbase_zh_CN.qm, package qt6-translations-l10n) "
                 "are not installed\n";
  }
  return RUN_ALL_TESTS();
}
