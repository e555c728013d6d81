// The prediction table and the barrier design as the library's report
// tables, with notes on the receptors each leaves out.

#include <string>

#include "talbrix/tables/report_tables.h"
#include "talbrix/project/report_tables.h"

namespace talbrix::workbench {
namespace {

// The cross-section every receptor starts from: the road and the position
// of the profile, else those of the first receptor.
tables::TableSite ReceptorSite(const ProjectInputs& inputs,
                                   const std::vector<assessment::Receptor>& receptors) {
  if (inputs.profile) {
    // A position the profile assumed is no receptor's: the table's notes
    // name the receptors that stand at the middle.
    const ProfileInputs& p = *inputs.profile;
    return {{p.site.road}, std::nullopt, p.positionAssumed ? std::nullopt : p.position};
  }
  if (receptors.empty()) return {};
  return {{receptors.front().road}, std::nullopt, receptors.front().position};
}

// The receptors a table leaves out, one sentence each.
void AddLeftOutNotes(tables::TextTable& table, const ReceptorSet& set,
                     std::string_view tableName) {
  for (const LeftOutReceptor& left : set.leftOut) {
    std::string note = "第 " + std::to_string(left.row + 1) + " 行敏感目标“" + left.name + "”未列入";
    note.append(tableName).append("：").append(left.reason);
    table.notes.push_back(std::move(note));
  }
}

}  // namespace

void AddLeftOutScenarioNotes(tables::TextTable& table, const ProjectInputs& inputs) {
  for (const LeftOutRow& left : inputs.leftOutScenarios) {
    table.notes.push_back("第 " + std::to_string(left.row + 1) + " 行方案“" + left.name +
                          "”未列入本表：" + left.reason);
  }
}

namespace {

}  // namespace

tables::TextTable ReceptorTable(const ProjectInputs& inputs,
                                    const std::vector<assessment::ReceptorPrediction>& rows) {
  const ReceptorSet& set = *inputs.receptors;
  const std::vector<std::string> names = assessment::ScenarioNames(inputs.scenarios);
  tables::TextTable table =
      tables::AsShown(tables::ReceptorTable({names, set.receptors}, rows,
                                                    ReceptorSite(inputs, set.receptors),
                                                    tables::TableWords::Chinese));
  AddLeftOutNotes(table, set, "预测表");
  AddLeftOutScenarioNotes(table, inputs);
  return table;
}

tables::TextTable BarrierDesignTable(const ProjectInputs& inputs,
                                         const assessment::BarrierDesign& design) {
  const DesignInputs& d = *inputs.design;
  const std::vector<std::string> names = assessment::ScenarioNames(inputs.scenarios);
  // A receptor's own line is typed in the column of the barrier page's name.
  const std::string lineColumn =
      "“" + std::string(kBarrierWording[static_cast<std::size_t>(BarrierField::Distance)].label) +
      "”";
  tables::TextTable table = tables::AsShown(tables::BarrierDesignTable(
      {names, d.receptors.receptors}, design, ReceptorSite(inputs, d.receptors.receptors),
      {d.distance, d.wavelength, lineColumn}, tables::TableWords::Chinese));
  AddLeftOutNotes(table, d.receptors, "声屏障设计");
  AddLeftOutScenarioNotes(table, inputs);
  return table;
}

}  // namespace talbrix::workbench
