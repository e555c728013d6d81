// The profile and the compliance distances as the library's report tables
// and chart.

#include "talbrix/project/report_tables.h"

#include "talbrix/tables/report_tables.h"
#include "talbrix/tables/profile_chart.h"

namespace talbrix::workbench {
namespace {

// Where the profile's and the searches' receivers stand.
tables::TableSite ProfileSite(const ProjectInputs& inputs) {
  // With no profile, the default site is given, so the tables show no road or receiver.
  if (!inputs.profile) return {};
  const ProfileInputs& p = *inputs.profile;
  // The assumed flag travels with the position, so the library decides how an assumed position
  // appears.
  return {p.site, p.height, p.position, p.positionAssumed};
}

}  // namespace

tables::TextTable ProfileTable(const ProjectInputs& inputs, const ProfileResults& profile) {
  tables::TextTable table = tables::AsShown(tables::ProfileTable(
      assessment::ScenarioNames(inputs.scenarios), profile, ProfileSite(inputs),
      inputs.background, tables::TableWords::Chinese));
  // Notes naming the scenarios left out of the inputs are appended under the table.
  AddLeftOutScenarioNotes(table, inputs);
  return table;
}

tables::TextTable ComplianceTable(
    const ProjectInputs& inputs,
    const std::vector<std::vector<assessment::ComplianceResult>>& compliance) {
  // Without a profile the distance is 0, rather than reading through an empty optional.
  const double maxDistance = inputs.profile ? inputs.profile->maxDistance : 0;
  tables::TextTable table = tables::AsShown(
      tables::ComplianceTable(assessment::ScenarioNames(inputs.scenarios), compliance,
                                  ProfileSite(inputs), inputs.background, maxDistance));
  AddLeftOutScenarioNotes(table, inputs);
  return table;
}

// The chart gets the limits but no site or background, unlike the tables, and no left-out notes.
tables::Chart ProfileChart(const ProjectInputs& inputs, const ProfileResults& profile) {
  return tables::ProfileChart(assessment::ScenarioNames(inputs.scenarios), profile, inputs.limits);
}

}  // namespace talbrix::workbench
