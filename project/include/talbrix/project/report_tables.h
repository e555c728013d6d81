#pragma once
// The workbench's results as report tables and charts: the assessment
// library's own tables (the ones talbrix-cli writes), on the project's
// inputs, with Chinese words in every cell and each cell's text as the
// report shows it. The window shows these tables and the workbook holds the
// same ones. No widgets here.

#include <vector>

#include "talbrix/tables/text_table.h"
#include "talbrix/tables/profile_chart.h"
#include "talbrix/project/project_inputs.h"
#include "talbrix/project/results.h"

namespace talbrix::workbench {

// 距离衰减: tables::ProfileTable at the profile's receivers.
tables::TextTable ProfileTable(const ProjectInputs& inputs, const ProfileResults& profile);

// 达标距离: tables::ComplianceTable of the searches up to the profile's
// farthest point.
tables::TextTable ComplianceTable(
    const ProjectInputs& inputs,
    const std::vector<std::vector<assessment::ComplianceResult>>& compliance);

// 敏感目标预测表: tables::ReceptorTable of the receptors read, with a
// note on every row of the receptor table it leaves out.
tables::TextTable ReceptorTable(const ProjectInputs& inputs,
                                    const std::vector<assessment::ReceptorPrediction>& rows);

// 声屏障设计: tables::BarrierDesignTable of the barrier page's line, with
// a note on every receptor the design leaves out.
tables::TextTable BarrierDesignTable(const ProjectInputs& inputs,
                                         const assessment::BarrierDesign& design);

// A note on `table` for every scenario the inputs leave out.
void AddLeftOutScenarioNotes(tables::TextTable& table, const ProjectInputs& inputs);

// The profile as a chart: one pair of curves per scenario, the limit lines.
tables::Chart ProfileChart(const ProjectInputs& inputs, const ProfileResults& profile);

}  // namespace talbrix::workbench
