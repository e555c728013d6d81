/*
 * Runs the project's computation off the window's thread and returns the tables, the profile chart
 * and the noise map as one ComputedResults. ComputeTables fills the tables and renders the chart,
 * then ComputeMap adds the map from the inputs the result kept; ComputeAll does both on the
 * caller's thread. Recomputer debounces Schedule calls and runs one computation at a time on a
 * dedicated pool. A shared generation counter both cancels stale work and drops stale results.
 * Each run sends its tables early and then the whole result once the map is done.
 */
#include "talbrix/workbench/recompute.h"

#include <QThreadPool>

#include <QtConcurrent/QtConcurrentRun>

#include "talbrix/workbench/map_picture.h"
#include "talbrix/project/report_tables.h"

namespace talbrix::workbench {

QThreadPool& ComputePool() {
  // A pool of its own, created on first use, so these long computations do not compete with work
  // on Qt's global pool.
  static QThreadPool pool;
  return pool;
}

ComputedResults ComputeTables(ProjectInputs inputs, std::uint64_t generation,
                              const CancelCheck& cancelled, const PictureSize& chartSize) {
  ComputedResults computed;
  computed.generation = generation;
  computed.results = ComputeResults(inputs, cancelled);
  const Results& r = computed.results;
  if (r.profile) {
    computed.profileTable = ProfileTable(inputs, *r.profile);
    // On a page of the view's size, the text at its printed size.
    computed.chart = ProfileChart(inputs, *r.profile);
    computed.profileChart = ChartRenderer(*computed.chart)(chartSize);
    computed.chartProblem = computed.profileChart.problem;
  }
  if (r.compliance) computed.complianceTable = ComplianceTable(inputs, *r.compliance);
  if (r.receptors) computed.receptorTable = ReceptorTable(inputs, *r.receptors);
  if (r.design) computed.designTable = BarrierDesignTable(inputs, *r.design);
  // The inputs are moved in last, after every table has read them, because ComputeMap reads them
  // from the result.
  computed.inputs = std::move(inputs);
  return computed;
}

void ComputeMap(ComputedResults& computed, const CancelCheck& cancelled,
                const PictureSize& mapSize) {
  const ProjectInputs& inputs = computed.inputs;
  if (!inputs.map) {
    computed.mapMissing = inputs.mapProblem;
    computed.mapDone = true;
    return;
  }
  // A cancelled run returns here without setting mapDone, so Finished never emits it as a complete
  // result.
  if (cancelled()) return;
  const MapSetup& setup = *inputs.map;
  const assessment::Scenario& scenario = inputs.scenarios[setup.scenario];
  const auto levels =
      assessment::ComputeMap(setup.kind, scenario, setup.site, setup.position, setup.grid);
  // A map that cannot be computed still counts as done, with the reason standing in place of the
  // picture.
  if (!levels) {
    computed.mapMissing = "无法绘制：" + levels.error().what;
  } else if (!cancelled()) {
    computed.map = NoiseMapOf(setup, *levels, scenario.id, inputs.limits);
    computed.mapDrawing = MapRenderer(*computed.map)(mapSize);
    computed.mapMissing = computed.mapDrawing.problem;
  }
  // If the run is cancelled while drawing, the map does not count as done even though it was
  // drawn.
  computed.mapDone = !cancelled();
}

ComputedResults ComputeAll(ProjectInputs inputs, std::uint64_t generation,
                           const CancelCheck& cancelled, const PictureSizes& sizes) {
  ComputedResults computed = ComputeTables(std::move(inputs), generation, cancelled, sizes.chart);
  if (!computed.results.cancelled) ComputeMap(computed, cancelled, sizes.map);
  return computed;
}

// The generation counter is shared so each worker can compare it with the generation it started
// from. The single-shot timer turns a burst of Schedule calls into one Start.
Recomputer::Recomputer(QObject* parent)
    : QObject(parent), latest_(std::make_shared<std::atomic<std::uint64_t>>(0)) {
  debounce_.setSingleShot(true);
  debounce_.setInterval(kDebounceMs);
  connect(&debounce_, &QTimer::timeout, this, &Recomputer::Start);
  connect(&watcher_, &QFutureWatcherBase::finished, this, &Recomputer::Finished);
}

Recomputer::~Recomputer() {
  // The worker reads only its own copy of the inputs; tell it to stop and
  // wait, so that nothing outlives the window.
  latest_->fetch_add(1);
  watcher_.waitForFinished();
}

void Recomputer::Schedule(ProjectInputs inputs) {
  const bool wasBusy = busy();
  latest_->fetch_add(1);  // whatever runs now is stale
  // Only the newest inputs are kept, and earlier pending ones are replaced without being run.
  pending_ = std::move(inputs);
  // Restarting the timer pushes Start back by kDebounceMs on every call.
  debounce_.start();
  // busyChanged(true) is sent only on the change from idle to busy.
  if (!wasBusy) emit busyChanged(true);
}

void Recomputer::StartNow(ProjectInputs inputs) {
  Schedule(std::move(inputs));
  // The timer is stopped so that, if a run is still going, Finished starts these inputs at once
  // instead of waiting for the timer.
  debounce_.stop();
  Start();
}

void Recomputer::Start() {
  // One computation at a time: a running one is stale and ends at its next
  // check; Finished starts the pending one then.
  if (!pending_ || running_) return;
  running_ = true;
  // The run's generation is the counter's value at start, so any later Schedule makes its cancel
  // check return true.
  const std::uint64_t generation = latest_->load();
  auto latest = latest_;
  watcher_.setFuture(QtConcurrent::run(
      &ComputePool(),
      [this, inputs = std::move(*pending_), generation, latest, sizes = sizes_]() mutable {
        const CancelCheck cancelled = [&] { return latest->load() != generation; };
        auto computed = std::make_shared<ComputedResults>(
            ComputeTables(std::move(inputs), generation, cancelled, sizes.chart));
        // A cancelled run sends no tables, and Finished discards it.
        if (computed->results.cancelled) return std::shared_ptr<const ComputedResults>(computed);
        // The tables go to the window while the map is drawn. Queued to the
        // recomputer's thread; dropped if the recomputer is gone by then.
        std::shared_ptr<const ComputedResults> tables =
            std::make_shared<const ComputedResults>(*computed);
        QMetaObject::invokeMethod(this, [this, tables] { TablesDone(tables); },
                                  Qt::QueuedConnection);
        ComputeMap(*computed, cancelled, sizes.map);
        return std::shared_ptr<const ComputedResults>(computed);
      }));
  // The inputs were moved out, and resetting clears pending_ so the next Start needs a new
  // Schedule.
  pending_.reset();
}

void Recomputer::TablesDone(const std::shared_ptr<const ComputedResults>& tables) {
  // The tables are shown only if no newer inputs were scheduled since the run began.
  if (tables->generation == latest_->load() && !pending_) emit computed(tables);
}

void Recomputer::Finished() {
  const std::shared_ptr<const ComputedResults> done = watcher_.result();
  running_ = false;
  if (pending_) {
    // While the timer is running it will call Start itself. busyChanged(false) is not sent because
    // more work follows.
    if (!debounce_.isActive()) Start();
    return;
  }
  // The full result goes out only for the newest inputs with a finished map, and
  // busyChanged(false) follows either way.
  if (done->generation == latest_->load() && !done->results.cancelled && done->mapDone) {
    emit computed(done);
  }
  emit busyChanged(false);
}

}  // namespace talbrix::workbench
