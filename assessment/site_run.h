#pragma once
// The bare run at a site, for the searches that run many receivers and only
// need their levels.

#include <span>
#include <string>
#include <vector>

#include "talbrix/assessment/site.h"
#include "talbrix/model/prepared_run.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::assessment::detail {

// DeriveSiteInputs without the check, for searches that have checked their
// receivers already. Requires CheckSite(site, receiver) to pass.
SiteInputs DeriveCheckedInputs(const Site& site, const Receiver& receiver);

// One scenario made ready for many receivers: its texts are converted once,
// and the part of a run that reads only them is reused while receivers
// change. Each run is exactly the run RunWithSiteInputs describes, from a
// fresh ModelState. The scenario must outlive the runner; one thread at a
// time.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(const Scenario& scenario);

  // The run with `inputs` in place of the scenario's own texts and
  // selectors.
  RunResult Run(const SiteInputs& inputs);
  // Run, with the texts and selectors it used and its outcome, as
  // RunWithSiteInputs gives them; `distance` is recorded.
  PointResult PointAt(const SiteInputs& inputs, double distance);

 private:
  const Scenario& scenario_;
  PreparedRun prepared_;
};

// Runs `scenario` from a fresh ModelState with `inputs` in place of its own
// texts and selectors, as RunWithSiteInputs describes.
RunResult RunScenarioAt(const Scenario& scenario, const SiteInputs& inputs);

// A runner for each of `scenarios`, in order.
std::vector<ScenarioRunner> RunnersFor(std::span<const Scenario> scenarios);

// What stopped or refused `run`, as PointResult::reason holds it; empty for
// a completed run.
std::string RunReason(const RunResult& run);

}  // namespace talbrix::assessment::detail
