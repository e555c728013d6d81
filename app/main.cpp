// talbrix: shows the main window and runs until it is closed or the
// validity stop ends the program.

#include <QApplication>

#include "form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  talbrix::Form1 window;
  window.show();
  return QApplication::exec();
}
