// A click on "运行程序" in the real window, offscreen: from the click to the
// 44 lines drawn in the list, in the window thread's CPU time so that other
// processes on a busy machine do not count.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <ctime>

#include <benchmark/benchmark.h>

#include "talbrix/ui/form1.h"

namespace {

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_WindowRunToDrawnList(benchmark::State& bench) {
  talbrix::WindowOperations quiet;
  quiet.showMessage = [](const talbrix::Message&) {};
  quiet.endApplication = [] {};
  talbrix::Form1 window(quiet);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) bench.SkipWithError("the window was not shown");
  QListWidget* list = window.controls().list1;
  for ([[maybe_unused]] auto _ : bench) {
    const double start = ThreadSeconds();
    QTest::mouseClick(window.controls().command1, Qt::LeftButton);
    list->repaint();  // the lines drawn, not only stored
    bench.SetIterationTime(ThreadSeconds() - start);
  }
  if (list->count() != 44) bench.SkipWithError("the list does not hold the 44 lines");
}
BENCHMARK(BM_WindowRunToDrawnList)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
