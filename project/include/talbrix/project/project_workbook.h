#pragma once
// What the workbook of 导出 Excel holds: every result table the window
// shows, the input tables as typed (scenarios, receptors, limits) and the
// items of the inputs sheet (the cross-section, the barrier, the
// background and receivers, the map). The desktop writes them with the
// library's workbook writer, the browser page with its own on the same
// layout (formats/sheet_layout.h).

#include <string>
#include <string_view>
#include <vector>

#include "talbrix/formats/sheet_layout.h"
#include "talbrix/project/project.h"
#include "talbrix/project/project_inputs.h"
#include "talbrix/project/results.h"
#include "talbrix/tables/text_table.h"

namespace talbrix::workbench {

// The name 导出 Excel proposes for the workbook of a project not saved yet
// (a saved one's is its file's).
inline constexpr std::string_view kUnsavedWorkbookName = "未命名";

// The program the inputs sheet names: "talbrix-assess" and its version.
std::string WorkbenchProgram();

// The input tables as the window shows them: 预测年份与交通量 (a selector as
// its item), 敏感目标 (only when there are receptors) and 限值, their
// headings on one line each. A text that is a whole decimal number is kept
// as that number with the decimals typed ("0.70"), so that Excel computes
// with it; an empty cell stays empty.
std::vector<tables::TextTable> InputTablesOf(const Project& project);

// The result tables of `results` that exist, in the order of the window's
// pages: 距离衰减, 达标距离, 敏感目标预测表, 声屏障设计.
std::vector<tables::TextTable> ResultTablesOf(const ProjectInputs& inputs, const Results& results);

// The items of the inputs sheet: `program` and `created` (the local date
// and time), the project file's name (`fileName`, or "未保存"), then every
// field of the cross-section, barrier, background and receivers and map
// forms as typed, under its label and unit.
formats::WorkbookInputs ProjectWorkbookInputs(const Project& project, std::string_view fileName,
                                              std::string program, std::string created);

}  // namespace talbrix::workbench
