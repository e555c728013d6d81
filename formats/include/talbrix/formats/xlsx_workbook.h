#pragma once
// Excel workbooks of report tables: one worksheet per table with a bold,
// frozen header row and columns as wide as their texts; numbers stored as
// numbers (levels, distances and heights with the number format "0.0"),
// words as text; and a worksheet of its own that records what the tables
// were made from. The file ends up complete or as it was, as OutputFile
// writes it: a regular file is written under a temporary name beside it and
// renamed over it; a pipe or a device is written through.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/formats/output_file.h"
#include "talbrix/formats/sheet_layout.h"
#include "talbrix/tables/text_table.h"
#include "talbrix/model/result.h"

namespace talbrix::formats {

// The local date and time now, "2025-03-07 14:05:09".
std::string LocalTimestamp();

class XlsxWorkbook {
 public:
  // Starts the workbook that Commit writes to `path`. Fails, naming the
  // path and the system's reason, when the file or its temporary twin
  // cannot be created.
  static Result<std::unique_ptr<XlsxWorkbook>> Create(const std::string& path);

  XlsxWorkbook(const XlsxWorkbook&) = delete;
  XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;
  // Without a successful Commit nothing is left behind and the file at the
  // path stays as it was.
  ~XlsxWorkbook();

  // Adds a worksheet with `header` as its bold, frozen first row and returns
  // its number. The name is made one Excel takes: characters it forbids
  // ([ ] : * ? / \) become "_", it is cut to 31 characters and numbered
  // when an earlier sheet has it already; an empty name becomes "表 N".
  std::size_t AddSheet(std::string_view name, std::span<const std::string> header);

  // Appends a row to sheet `sheet`. A cell with a number is stored as that
  // number: with fixed decimals, as the value the report tables show
  // (61.6, not the single-precision 61.59999847) with the format "0.0" (or
  // as many zeros as decimals); else as its value with the general format.
  // A cell of words is stored as text; an empty one is left blank. Rows
  // stream to disk: memory does not grow with their number.
  void AppendRow(std::size_t sheet, std::span<const tables::TableCell> cells);

  // Appends notes after one blank row, each one cell across the table's
  // columns, wrapped, its row as tall as its lines; empty notes are
  // skipped. No rows may be appended to the sheet after them.
  void AppendNotes(std::size_t sheet, std::span<const std::string> notes);

  // A whole table as a sheet: AddSheet (named after table.sheet, else the
  // title), its rows, then its notes.
  void AddTable(const tables::TextTable& table);

  // The inputs worksheet, kInputsSheetName: the program, the date and time
  // and every item, one per row, under the header "项目", "内容".
  void AddInputs(const WorkbookInputs& inputs);

  // Writes the workbook to its path. Fails, and leaves nothing behind, when
  // a cell could not be stored (a text longer than the 32,767 characters of
  // an Excel cell, more rows or columns than a worksheet holds; the error
  // names the sheet, the row and the column) or the file could not be
  // written (naming the path and the system's reason).
  Status Commit();
  // Commit without its last step: the workbook complete in its temporary
  // file, which Output().Commit() (or CommitTogether with the command's
  // other outputs) puts in place.
  Status Prepare();
  OutputFile& Output();

 private:
  struct Sheet;
  struct Book;
  explicit XlsxWorkbook(std::unique_ptr<Book> book);

  std::unique_ptr<Book> book_;
};

// The tables a TableWriter writes, each as a sheet of `workbook` (as
// AddTable lays it out), a row at a time.
class WorkbookTableWriter final : public tables::TableWriter {
 public:
  explicit WorkbookTableWriter(XlsxWorkbook& workbook) : workbook_(workbook) {}
  void Start(const tables::TextTable& heading) override;
  void Row(std::span<const tables::TableCell> cells) override;
  Status Finish(std::span<const std::string> notes) override;

 private:
  XlsxWorkbook& workbook_;
  std::size_t sheet_ = 0;
};

// A workbook with a sheet per table, in order, and the inputs sheet last,
// written to `path` all or nothing.
Status WriteWorkbook(const std::string& path, std::span<const tables::TextTable> tables,
                     const WorkbookInputs& inputs);

}  // namespace talbrix::formats
