/*
 * Builds the worked example from a new project: its scenarios are replaced by three terms, each
 * started by name and given its daily traffic and small, medium and large shares as texts, then
 * both lane distances become 5.25 and receivers sit at source height.
 */
#include "example_project.h"

namespace talbrix::workbench::testing {

Project WorkedExample() {
  Project project = NewProject();
  project.scenarios.clear();
  const struct {
    const char* name;
    const char* pcu;
    const char* shares[3];
  } terms[] = {{"近期 2027", "12000", {"0.72", "0.18", "0.10"}},
               {"中期 2033", "18000", {"0.74", "0.17", "0.09"}},
               {"远期 2041", "26000", {"0.76", "0.16", "0.08"}}};
  for (const auto& term : terms) {
    ScenarioInputs scenario = StartScenario(term.name);
    scenario.fields[kDailyTraffic] = term.pcu;
    scenario.fields[kSmallShare] = term.shares[0];
    scenario.fields[kMediumShare] = term.shares[1];
    scenario.fields[kLargeShare] = term.shares[2];
    project.scenarios.push_back(scenario);
  }
  project.road.nearLane = "5.25";
  project.road.farLane = "5.25";
  project.assessment.heightAtSource = true;
  return project;
}

}  // namespace talbrix::workbench::testing
