// talbrix-assess: the assessment workbench. A project file named on the
// command line (as the desktop entry passes it) opens at start.

#include <QApplication>

#include "talbrix/ui/qt_translations.h"
#include "talbrix/workbench/workbench_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Talbrix"));
  QApplication::setApplicationName(QStringLiteral("talbrix-assess"));
  QApplication::setApplicationDisplayName(QStringLiteral("Talbrix 评价工作台"));
  talbrix::InstallQtChineseTranslations(application);
  talbrix::workbench::WorkbenchWindow window;
  window.show();
  // Once the window shows, so that a file that cannot be opened is
  // explained over it.
  talbrix::workbench::OpenFromArguments(window, QApplication::arguments());
  return QApplication::exec();
}
