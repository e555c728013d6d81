/*
 * Gives the workbench its starting values: tests for which fields and selectors belong to each
 * scenario, a fresh scenario filled from each field's start text, and a new project with one
 * scenario and default road, barrier, assessment and map texts. Every value is kept as text, the
 * way the user would type it, and numeric defaults are formatted from the library's constants.
 */
#include "talbrix/workbench/project.h"

#include <algorithm>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/numeric.h"

namespace talbrix::workbench {

// A linear search over the scenario field list; the selector test works the same way.
bool IsScenarioField(Field field) {
  return std::find(kScenarioFields.begin(), kScenarioFields.end(), field) != kScenarioFields.end();
}

bool IsScenarioSelector(Selector selector) {
  return std::find(kScenarioSelectors.begin(), kScenarioSelectors.end(), selector) !=
         kScenarioSelectors.end();
}

ScenarioInputs StartScenario(std::string name) {
  ScenarioInputs scenario;
  scenario.name = std::move(name);
  // Every one of the kFieldCount fields gets its start text, whether or not it is a scenario
  // field.
  for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = kFieldFacts[i].startText;
  return scenario;
}

Project NewProject() {
  Project project;
  project.scenarios.push_back(StartScenario("方案 1"));
  // The lanes have no default: a road's cross-section is the user's to give.
  project.road.roadHeight = "0";
  // Library defaults are turned into text, so the project holds nothing but strings.
  project.road.sourceHeight = FormatDouble(assessment::kDefaultSourceHeight);
  project.barrier.maxHeight = FormatDouble(assessment::kDefaultMaxBarrierHeight);
  project.barrier.wavelength = FormatDouble(assessment::kDefaultWavelength);
  project.barrier.minHeight = FormatDouble(assessment::kDefaultMinBarrierHeight);
  project.barrier.heightStep = FormatDouble(assessment::kDefaultBarrierHeightStep);
  // Class 4a and class 2 of the acoustic environment quality standard.
  project.assessment.limits = {{"70", "55"}, {"60", "50"}};
  project.assessment.distances = "20,40,60,80,100,120,140,160,180,200";
  project.assessment.height = FormatDouble(assessment::kDefaultReceptorHeight);
  project.assessment.maxDistance = "1000";
  project.map.extent = "200";
  project.map.top = "30";
  project.map.sectionStep = "0.5";
  project.map.margin = "100";
  project.map.planHeight = "1.2";
  project.map.planStep = "5";
  return project;
}

}  // namespace talbrix::workbench
