// How the workbench's window opens a large project: a timer that should
// fire every 5 ms runs on the window's thread from the moment the project
// is opened (文件 > 打开, as OpenPath does it) until its results are shown;
// the longest gap between two of its firings is how long the window could
// not react. Prints that, the time to the results and the peak memory.
//   build/bench/workbench_open PROJECT.tbxa

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "talbrix/workbench/workbench_window.h"

namespace {

// The process's largest resident size so far, KiB.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: workbench_open PROJECT.tbxa\n");
    return 2;
  }
  using namespace talbrix::workbench;
  const QString path = QString::fromLocal8Bit(argv[1]);
  WorkbenchWindow window;
  window.show();
  QApplication::processEvents();
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  bool opened = false;
  QObject::connect(&window.recomputer(), &Recomputer::busyChanged, [&](bool busy) {
    if (!busy && opened) QApplication::quit();
  });
  QObject::connect(&window.document(), &ProjectDocument::replaced, [&] { opened = true; });
  // A project that is refused says why in a box: close it, keep its text.
  QString refusal;
  QTimer boxes;
  boxes.setInterval(20);
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) refusal = box->text();
      modal->close();
    }
  });
  boxes.start();
  clock.start();
  tick.start();
  QMetaObject::invokeMethod(
      &window, [&] {
        if (!window.OpenPath(path)) QApplication::exit(1);
      },
      Qt::QueuedConnection);
  const int status = QApplication::exec();
  std::printf("%s: %s after %lld ms; longest the window could not react: %lld ms; peak memory "
              "%ld MiB\n",
              argv[1], status == 0 ? "results" : "refused", static_cast<long long>(clock.elapsed()),
              static_cast<long long>(longest), PeakResidentKiB() / 1024);
  std::printf("%s\n", (refusal.isEmpty() ? window.statusText() : refusal).toStdString().c_str());
  return status;
}
