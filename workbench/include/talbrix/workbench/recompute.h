#pragma once
// Keeps the results in step with the inputs: after an edit and a short
// pause, the results are computed on a worker thread while the inputs stay
// editable. Every request has a generation number; a newer request cancels
// the computation of an older one, and only the newest generation's results
// are ever handed on, so a stale result is never shown.

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "talbrix/tables/text_table.h"
#include "talbrix/plot/noise_map.h"
#include "talbrix/workbench/drawing.h"
#include "talbrix/project/project_inputs.h"
#include "talbrix/project/results.h"

class QThreadPool;

namespace talbrix::workbench {

// The thread the results are computed from: a pool of the workbench's own
// (its batches share their work out through the library's one pool),
// not Qt's global one, which the window's painting uses for large images
// and must always find free (with the global pool busy computing, the
// window could not repaint until the computation ended).
QThreadPool& ComputePool();

// What the window shows of one generation's results: the report tables and
// the chart, then the noise map, made on the worker thread too.
struct ComputedResults {
  std::uint64_t generation = 0;
  ProjectInputs inputs;
  Results results;
  std::optional<tables::TextTable> profileTable;
  std::optional<tables::TextTable> complianceTable;
  std::optional<tables::TextTable> receptorTable;
  std::optional<tables::TextTable> designTable;
  std::optional<plot::Chart> chart;  // the profile's chart; none without a profile
  Drawing profileChart;              // empty without a profile
  std::string chartProblem;          // why the chart could not be drawn
  // The noise map: none until it is drawn (mapDone), or when it cannot be
  // (mapMissing says why).
  bool mapDone = false;
  std::optional<plot::NoiseMap> map;
  Drawing mapDrawing;
  std::string mapMissing;
};

// The sizes the window's views would have their pictures drawn at.
struct PictureSizes {
  PictureSize chart, map;
};

// Computes the results of `inputs` and their tables and chart (drawn at
// `chartSize`); stops early when `cancelled` says so. Needs a
// QGuiApplication for the chart's fonts.
ComputedResults ComputeTables(ProjectInputs inputs, std::uint64_t generation,
                              const CancelCheck& cancelled, const PictureSize& chartSize = {});

// Computes and draws (at `mapSize`) the noise map of `computed`'s inputs
// (ComputeSection or ComputePlan); sets mapDone unless `cancelled` says so
// first.
void ComputeMap(ComputedResults& computed, const CancelCheck& cancelled,
                const PictureSize& mapSize = {});

// ComputeTables, then ComputeMap.
ComputedResults ComputeAll(ProjectInputs inputs, std::uint64_t generation,
                           const CancelCheck& cancelled, const PictureSizes& sizes = {});

class Recomputer final : public QObject {
  Q_OBJECT

 public:
  // The pause after an edit before the computation starts, milliseconds.
  static constexpr int kDebounceMs = 150;

  explicit Recomputer(QObject* parent = nullptr);
  ~Recomputer() override;

  // Computes `inputs` after the pause; a later call within the pause
  // replaces them.
  void Schedule(ProjectInputs inputs);
  // Computes `inputs` now (a new or opened project).
  void StartNow(ProjectInputs inputs);
  // The sizes the next computations draw their pictures at.
  void SetPictureSizes(const PictureSizes& sizes) { sizes_ = sizes; }

  // Whether a computation runs or waits, until its results are handed on.
  [[nodiscard]] bool busy() const { return running_ || pending_.has_value(); }
  // The generation of the newest request.
  [[nodiscard]] std::uint64_t generation() const { return latest_->load(); }

 signals:
  // A computation started or the last one ended.
  void busyChanged(bool busy);
  // The results of the newest request: first the tables and the chart,
  // then the same again with the noise map.
  void computed(std::shared_ptr<const ComputedResults> results);

 private:
  void Start();
  void Finished();
  // The tables of a computation whose map is still being drawn.
  void TablesDone(const std::shared_ptr<const ComputedResults>& tables);

  QTimer debounce_;
  QFutureWatcher<std::shared_ptr<const ComputedResults>> watcher_;
  std::shared_ptr<std::atomic<std::uint64_t>> latest_;
  std::optional<ProjectInputs> pending_;  // waiting for the pause or the running computation
  PictureSizes sizes_;
  // From Start until Finished has handed the results on (the future itself
  // ends a little earlier, before its watcher says so).
  bool running_ = false;
};

}  // namespace talbrix::workbench
