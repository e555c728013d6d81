#pragma once
// Tables of the computing libraries' tests, without a file: a scenario at
// the window's start-up, and rows of cells read through TableRows as a
// table file's rows are.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/table_rows.h"

namespace talbrix::testing {

// A scenario "defaults" with every field at its start-up text and every
// selector at its first item.
assessment::Scenario DefaultScenario();

// The lines of `text`, its first the header, each split at every comma:
// for tests' tables, whose cells hold neither commas nor quotes. Lines
// count from 1, as in a file; errors name the input, line, column and the
// column's header name as the file reader's do.
class CellRows final : public assessment::TableRows {
 public:
  CellRows(std::string_view text, std::string inputName);

  Result<std::span<const std::string>> ReadHeader() override;
  Result<bool> NextRow() override;
  [[nodiscard]] std::span<const std::string_view> Cells() const override { return cells_; }
  [[nodiscard]] std::size_t Line() const noexcept override { return line_; }
  [[nodiscard]] const std::string& InputName() const noexcept override { return inputName_; }
  [[nodiscard]] Error ErrorAt(std::size_t column, std::string what) const override;

 private:
  std::vector<std::string> lines_;
  std::string inputName_;
  std::vector<std::string> header_;
  std::vector<std::string_view> cells_;
  std::size_t line_ = 0;
};

}  // namespace talbrix::testing
