#pragma once
// The bare run at a site, for the searches that run many receivers and only
// need their levels.

#include <string>

#include "talbrix/assessment/site.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::assessment::detail {

// DeriveSiteInputs without the check, for searches that have checked their
// receivers already. Requires CheckSite(site, receiver) to pass.
SiteInputs DeriveCheckedInputs(const Site& site, const Receiver& receiver);

// Runs `scenario` from a fresh ModelState with `inputs` in place of its own
// texts and selectors, as RunWithSiteInputs describes.
RunResult RunScenarioAt(const Scenario& scenario, const SiteInputs& inputs);

// What stopped or refused `run`, as PointResult::reason holds it; empty for
// a completed run.
std::string RunReason(const RunResult& run);

}  // namespace talbrix::assessment::detail
