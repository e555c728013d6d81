#pragma once
// The workbook 导出 Excel writes: every result table the window shows, the
// input tables as typed (scenarios, receptors, limits) and a sheet of the
// remaining inputs (the cross-section, the barrier, the background and
// receivers, the map), through the library's workbook writer, so that the
// workbench's workbooks are laid out as the command line's.

#include <QString>
#include <span>
#include <string>

#include "talbrix/tables/text_table.h"
#include "talbrix/formats/xlsx_workbook.h"
#include "talbrix/model/result.h"
#include "talbrix/workbench/project_document.h"
#include "talbrix/workbench/recompute.h"

class QAbstractItemModel;

namespace talbrix::workbench {

// The table `model` shows: its headings on one line each, the text of every
// cell as displayed (a selector's item, a text as typed). A text that is a
// whole decimal number is kept as that number, so that Excel computes with
// it; an empty cell stays empty.
tables::TextTable TableOfModel(const QAbstractItemModel& model, std::string title,
                                   std::string sheet);

// The items of the inputs sheet: the program and the date, the project
// file (`projectPath`, or "未保存"), then every field of the cross-section,
// barrier, background and receivers and map forms as typed, under its
// label and unit.
formats::WorkbookInputs ProjectWorkbookInputs(const Project& project,
                                                 const QString& projectPath);

// The result tables of `results` that exist, in the order of the window's
// pages: 距离衰减, 达标距离, 敏感目标预测表, 声屏障设计.
std::vector<tables::TextTable> ResultTablesOf(const ComputedResults& results);

// Writes the workbook of the open project with `results` to `path`, all or
// nothing (formats::WriteWorkbook). Fails with the writer's reason.
Status WriteProjectWorkbook(const std::string& path, ProjectDocument& document,
                            const ComputedResults& results);

}  // namespace talbrix::workbench
