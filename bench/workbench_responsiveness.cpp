// Whether the workbench's window stays responsive while a large noise map
// computes: a timer that should fire every 5 ms runs on the window's thread
// while the results of the example project with a fine section (every
// 0.25 m, 800 × 121 receivers) are computed; the longest gap between two of
// its firings is how long the window could not react. On a loaded machine
// that gap is mostly the scheduler's, so the window thread's own CPU time
// within the longest of its busy spells is given too: the work the window
// itself did while it could not react. An edit made during the computation
// is read at once and supersedes it.
//   build/bench/workbench_responsiveness [PROJECT.tbxa]

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "talbrix/workbench/project_io.h"
#include "talbrix/workbench/workbench_window.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  using namespace talbrix::workbench;
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                : QStringLiteral(TALBRIX_EXAMPLES_DIR "/expressway.tbxa");
  auto project = LoadProject(path);
  if (!project) {
    std::fprintf(stderr, "%s\n", project.error().what.c_str());
    return 1;
  }
  // A section 200 m wide and 30 m high every 0.25 m: 800 × 121 receivers.
  project->map.kind = MapKind::Section;
  project->map.sectionStep = "0.25";

  WorkbenchWindow window;
  window.show();
  QApplication::processEvents();
  QElapsedTimer clock;
  qint64 last = 0, longest = 0, editAt = -1, editRead = -1;
  // The window thread's CPU time, microseconds.
  const auto threadMicroseconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
  };
  qint64 lastCpu = threadMicroseconds(), longestCpu = 0;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    const qint64 cpu = threadMicroseconds();
    longest = std::max(longest, now - last);
    longestCpu = std::max(longestCpu, cpu - lastCpu);
    last = now;
    lastCpu = cpu;
    // Half way, the user types into a cell: the inputs are read at once.
    if (editAt < 0 && now > 150) {
      editAt = now;
      window.document().Edit([](Project& p) { p.scenarios[0].fields[talbrix::kDailyTraffic] = "17000"; });
      editRead = clock.elapsed();
    }
  });
  QObject::connect(&window.recomputer(), &Recomputer::busyChanged, [&](bool busy) {
    if (busy) return;
    window.document().MarkSaved(path);  // the edit is the measurement's, not to be kept
    QApplication::quit();
  });
  clock.start();
  tick.start();
  window.document().Replace(*project, path);
  QApplication::exec();
  std::printf("results after %lld ms; longest the window could not react: %lld ms "
              "(the window thread's own work in its longest busy spell: %.1f ms); "
              "an edit during the computation was read in %lld ms\n",
              static_cast<long long>(clock.elapsed()), static_cast<long long>(longest),
              static_cast<double>(longestCpu) / 1000, static_cast<long long>(editRead - editAt));
  return 0;
}
