#pragma once
// The workbook 导出 Excel writes (talbrix/project/project_workbook.h):
// every result table the window shows, the input tables as typed and the
// inputs sheet, through the library's workbook writer, so that the
// workbench's workbooks are laid out as the command line's.

#include <string>
#include <vector>

#include "talbrix/formats/xlsx_workbook.h"
#include "talbrix/model/result.h"
#include "talbrix/project/project_workbook.h"
#include "talbrix/tables/text_table.h"
#include "talbrix/workbench/project_document.h"
#include "talbrix/workbench/recompute.h"

namespace talbrix::workbench {

// The result tables of `results` that exist, in the order of the window's
// pages: 距离衰减, 达标距离, 敏感目标预测表, 声屏障设计.
std::vector<tables::TextTable> ResultTablesOf(const ComputedResults& results);

// Writes the workbook of the open project with `results` to `path`, all or
// nothing (formats::WriteWorkbook): the result tables, InputTablesOf and
// ProjectWorkbookInputs with the file's name and the local time now. Fails
// with the writer's reason.
Status WriteProjectWorkbook(const std::string& path, ProjectDocument& document,
                            const ComputedResults& results);

}  // namespace talbrix::workbench
