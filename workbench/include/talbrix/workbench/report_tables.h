#pragma once
// The workbench's results as report tables and charts: Chinese headings
// with units, levels as the result list writes them, and notes below each
// table that say why a cell holds no level. The window shows these tables
// and the workbook holds the same ones. No widgets here.

#include <vector>

#include "talbrix/assessment/text_table.h"
#include "talbrix/plot/chart.h"
#include "talbrix/workbench/project_inputs.h"
#include "talbrix/workbench/results.h"

namespace talbrix::workbench {

// The words a cell of a period without a level holds: "无预测值",
// "计算中止" or "无法计算".
std::string OutcomeWords(assessment::PeriodOutcome outcome);

// 距离衰减: distances down, every scenario's day and night levels across
// (with the levels with background when there is one), and notes on the
// cross-section, the receivers' height and every cell without a level.
assessment::TextTable ProfileTable(const ProjectInputs& inputs, const ProfileResults& profile);

// 达标距离: one row per scenario and limit pair with the day and night
// compliance distances, and notes on the search, levels that rise with
// distance and runs without a level.
assessment::TextTable ComplianceTable(
    const ProjectInputs& inputs,
    const std::vector<std::vector<assessment::ComplianceResult>>& compliance);

// 敏感目标预测表: one row per receptor, floor and scenario with the road's
// contribution, the background, the predicted level, the limit, the
// exceedance and the increase by day and by night, in the command line's
// columns; notes on the cross-section, the periods without a level and the
// receptors left out.
assessment::TextTable ReceptorTable(const ProjectInputs& inputs,
                                    const std::vector<assessment::ReceptorPrediction>& rows);

// 声屏障设计: one row per receptor, floor and scenario with the levels without
// a barrier, the heights each period and both need, the levels with that
// barrier and its insertion loss; notes on the barrier, the design heights
// of every receptor and of all, heights that fail again, and the receptors
// left out.
assessment::TextTable BarrierDesignTable(const ProjectInputs& inputs,
                                         const assessment::BarrierDesign& design);

// The profile as a chart: one pair of curves per scenario, the limit lines.
plot::Chart ProfileChart(const ProjectInputs& inputs, const ProfileResults& profile);

}  // namespace talbrix::workbench
