// talbrix: shows the main window and runs until it is closed or the
// validity stop ends the program.

#include <QApplication>

#include "talbrix/ui/form1.h"
#include "talbrix/ui/qt_translations.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  talbrix::InstallQtChineseTranslations(application);
  talbrix::Form1 window;
  window.show();
  return QApplication::exec();
}
