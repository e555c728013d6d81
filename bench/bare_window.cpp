// The yardstick for the program's start: a bare Qt window holding one
// Chinese label, shown the way talbrix shows its window.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.resize(1033, 583);
  QLabel label(QStringLiteral("预测结果"), &window);
  label.move(8, 8);
  window.show();
  return QApplication::exec();
}
