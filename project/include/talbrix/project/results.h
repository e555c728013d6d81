#pragma once
// The results of a project: every number comes from the assessment
// library's own calls on the inputs ProjectInputs holds. The computation is
// a pure function of its inputs, so the window can run it on a worker
// thread and drop it when a newer edit makes it stale. No widgets here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench {

// The levels of every scenario at the profile's distances, as the
// library's report tables and chart take them.
using ProfileResults = tables::ProfileLevels;

struct Results {
  // Each part is none when its inputs have a problem (the matching
  // `…Missing` sentence says which) or the computation was cancelled.
  std::optional<ProfileResults> profile;
  std::optional<std::vector<std::vector<assessment::ComplianceResult>>> compliance;  // [scenario]
  // The prediction table's rows (receptor × floor × scenario), of the
  // receptors ProjectInputs::receptors holds.
  std::optional<std::vector<assessment::ReceptorPrediction>> receptors;
  // The design of the receptors ProjectInputs::design holds.
  std::optional<assessment::BarrierDesign> design;
  std::string profileMissing;
  std::string complianceMissing;
  std::string receptorsMissing;
  std::string designMissing;
  bool cancelled = false;
};

// What a part's missing sentence asks of the user when a marked input keeps
// it from being computed.
inline constexpr std::string_view kFixInputs = "请先更正标记的输入。";

// The most rows the window shows in its prediction table and in its barrier
// design (receptor heights × scenarios): each is held whole to be shown,
// sorted and exported. A project whose table would be longer is told so
// in place of the table and pointed to talbrix-cli, which writes tables of
// any length a part at a time.
inline constexpr std::size_t kMaxShownRows = 100000;

// Asked between the parts of a computation: true stops it.
using CancelCheck = std::function<bool()>;

// Computes every part of the results whose inputs are sound: the profile
// runs every scenario at every distance with RunAtReceiver; the compliance
// search is FindCompliance at the same receivers for every limit pair, with
// the background when there is one; the prediction table is
// PredictReceptors and the design DesignBarriers. Stops, with `cancelled`
// set, soon after `cancelled` returns true: the library's batches ask it
// between their receivers, so a newer edit stops an older computation in
// the middle of a part. Never throws.
Results ComputeResults(const ProjectInputs& inputs, const CancelCheck& cancelled);

}  // namespace talbrix::workbench
