/*
 * Collects the computed result tables in the order profile, compliance, receptors and design, then
 * appends the project's input tables, and writes them all as one workbook. The workbook also gets
 * what ProjectWorkbookInputs builds from the project, the document's file name, WorkbenchProgram()
 * and the local timestamp.
 */
#include "talbrix/workbench/project_workbook.h"

#include <QFileInfo>

namespace talbrix::workbench {

std::vector<tables::TextTable> ResultTablesOf(const ComputedResults& results) {
  std::vector<tables::TextTable> tables;
  for (const auto* table : {&results.profileTable, &results.complianceTable,
                            &results.receptorTable, &results.designTable}) {
    // Each result table is optional, and an absent one is skipped, so the workbook holds only the
    // tables that were computed.
    if (*table) tables.push_back(**table);
  }
  return tables;
}

Status WriteProjectWorkbook(const std::string& path, ProjectDocument& document,
                            const ComputedResults& results) {
  std::vector<tables::TextTable> tables = ResultTablesOf(results);
  for (tables::TextTable& input : InputTablesOf(document.project())) {
    tables.push_back(std::move(input));
  }
  // An unsaved document has an empty path and gets an empty file name.
  const std::string fileName =
      document.path().isEmpty() ? std::string() : QFileInfo(document.path()).fileName().toStdString();
  return formats::WriteWorkbook(
      path, tables,
      ProjectWorkbookInputs(document.project(), fileName, WorkbenchProgram(),
                            formats::LocalTimestamp()));
}

}  // namespace talbrix::workbench
