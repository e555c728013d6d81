#pragma once
// The bare run at a site, for the searches that only need the levels.

#include "talbrix/assessment/site.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::assessment::detail {

// Runs `scenario` from a fresh ModelState with `inputs` in place of its own
// texts and selectors, as RunWithSiteInputs describes.
RunResult RunScenarioAt(const Scenario& scenario, const SiteInputs& inputs);

}  // namespace talbrix::assessment::detail
