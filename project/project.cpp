/*
 * Sets up fresh inputs. It decides whether a field or selector belongs to a scenario by its
 * presence in kScenarioFields or kScenarioSelectors, and it starts a scenario with each field's
 * start text. NewProject builds a project with one scenario and the library's default values
 * stored as text, which is the form every input keeps in a Project, as formatted by FormatDouble.
 */
#include "talbrix/project/project.h"

#include <algorithm>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/numeric.h"

namespace talbrix::workbench {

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
  // Every field gets its start text, not only the scenario fields, so fields outside
  // kScenarioFields still hold a defined value.
  for (std::size_t i = 0; i < kFieldCount; ++i) scenario.fields[i] = kFieldFacts[i].startText;
  return scenario;
}

Project NewProject() {
  Project project;
  project.scenarios.push_back(StartScenario("方案 1"));
  // The lanes have no default: a road's cross-section is the user's to give.
  project.road.roadHeight = "0";
  project.road.sourceHeight = FormatDouble(assessment::kDefaultSourceHeight);
  project.barrier.maxHeight = FormatDouble(assessment::kDefaultMaxBarrierHeight);
  project.barrier.wavelength = FormatDouble(assessment::kDefaultWavelength);
  project.barrier.minHeight = FormatDouble(assessment::kDefaultMinBarrierHeight);
  project.barrier.heightStep = FormatDouble(assessment::kDefaultBarrierHeightStep);
  // One text pair per default limit, in the library's order.
  for (const assessment::LevelPair& limits : assessment::kDefaultLimits) {
    project.assessment.limits.push_back({FormatDouble(limits.day), FormatDouble(limits.night)});
  }
  // The default distances become one comma-separated text, with no comma before the first.
  for (const double distance : assessment::kDefaultProfileDistances) {
    if (!project.assessment.distances.empty()) project.assessment.distances += ',';
    project.assessment.distances += FormatDouble(distance);
  }
  project.assessment.height = FormatDouble(assessment::kDefaultReceptorHeight);
  project.assessment.maxDistance = FormatDouble(assessment::kDefaultSearchDistance);
  // The map's scenario is left at its default, which is the first, and only, scenario here.
  project.map.extent = FormatDouble(assessment::kDefaultMapExtent);
  project.map.top = FormatDouble(assessment::kDefaultSectionTop);
  project.map.sectionStep = FormatDouble(assessment::kDefaultSectionStep);
  project.map.margin = FormatDouble(assessment::kDefaultPlanMargin);
  project.map.planHeight = FormatDouble(assessment::kDefaultPlanHeight);
  project.map.planStep = FormatDouble(assessment::kDefaultPlanStep);
  return project;
}

}  // namespace talbrix::workbench
