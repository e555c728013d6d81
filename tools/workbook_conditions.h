#pragma once
// The inputs sheet (计算条件) of every command's workbook: every option and
// every default that entered the results, the input files, and the
// start-up values of the columns a scenario or run file leaves out. Where
// the receptors' rows carry their own values the sheet says "按各敏感目标".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assessment_options.h"
#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/run_columns.h"
#include "talbrix/formats/xlsx_workbook.h"

namespace talbrix::cli {

// The words the sheet uses where the receptors' rows carry their own values.
inline constexpr std::string_view kPerReceptor = "按各敏感目标";

// Which of a scenario's own inputs a site puts aside: the lane and
// propagation distances (always, where there is a site), the path height
// with a receiver height, the sight angle with a finite road, the
// barrier's inputs with a barrier. `run` has no site: {.distances = false}.
struct SiteDecides {
  bool distances = true;
  bool pathHeight = false;
  bool sightAngle = false;
  bool barrier = false;
};

// Rows for the inputs that `file` (its label such as "方案文件") leaves to
// their start-up values, after a row that says so; those the site decides
// are left out. Nothing when the file gives every input.
void AddStartUpItems(formats::WorkbookInputs& inputs, std::string_view file,
                     std::span<const assessment::StartUpInput> startUp, SiteDecides decides);

// The sheet of profile and compliance, whose receivers the options place:
// the scenario file, the lanes, the receivers' height (or the scenarios'
// own path height), the road's height and source height with it, a finite
// road and the position on it, the barrier, the background, the limits,
// the command's own `settings` and the start-up values the scenarios took.
formats::WorkbookInputs OptionSiteConditions(const ScenarioFile& file,
                                                const AssessmentOptions& options,
                                                const AssessmentSetup& setup,
                                                std::vector<formats::InputItem> settings);

// The barrier design's own settings, for the receptor table's sheet.
struct DesignSettings {
  double line = 0;       // --barrier-distance
  std::string lineText;  // as typed
  double maxHeight = 0;  // --max-height
  assessment::BuildRule build;  // --min-height, --height-step
};

// The sheet of receptors and barrier: both files, then every quantity a
// receptor's row may give itself (the lanes, the road's height, the source
// height, a finite road, the barrier, the background, the limits) with the
// option's value, "按各敏感目标", or both; the heights a row left to their
// defaults; the class limits when a receptor names its class; and the
// start-up values the scenarios took. With `design`, the barrier's line,
// the search's highest barrier and the rule of the height to build instead
// of a barrier.
formats::WorkbookInputs ReceptorConditions(const InputTables& inputs,
                                              const AssessmentOptions& options,
                                              const AssessmentSetup& setup,
                                              const std::optional<DesignSettings>& design);

}  // namespace talbrix::cli
