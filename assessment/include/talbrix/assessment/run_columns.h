#pragma once
// The columns of a table of runs (the input of `run`, and the scenarios of
// the assessment commands) and how one data row becomes the inputs of one
// run: the field texts and the selected indices, with the window's start-up
// values for the columns the table leaves out.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/table_rows.h"
#include "talbrix/model/inputs.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

inline constexpr std::string_view kIdColumn = "id";

// Optional columns that describe the receptor rather than the road: the
// background level and the limit by day and by night, dB.
enum ReceptorCell : std::size_t { kBackgroundDay, kBackgroundNight, kLimitDay, kLimitNight };
inline constexpr std::array<std::string_view, 4> kReceptorColumns = {
    "background_day", "background_night", "limit_day", "limit_night"};

// Which receptor columns a header has.
struct ReceptorColumns {
  bool background = false;  // background_day or background_night
  bool limits = false;      // limit_day or limit_night
};

// The inputs of one run. The views point into the row's cells and into the
// RunColumns that filled them; they stay valid until either changes.
struct RowInputs {
  std::string_view id;  // empty when the table has no id column
  FieldTexts fields{};
  SelectedIndices selected{};
  // The receptor cells, by ReceptorCell; empty when the column is missing or
  // its cell is empty.
  std::array<std::optional<double>, kReceptorColumns.size()> receptor{};
};

class RunColumns {
 public:
  // Learns the columns from the header of `table`: the id, the quantity name
  // of each field, the column name of each selector (inputs.h), and the
  // receptor columns. Fails on an unknown or a duplicate column name; names
  // are matched exactly.
  Status ReadHeader(std::span<const std::string> names, const TableRows& table);

  [[nodiscard]] ReceptorColumns Receptors() const noexcept { return receptors_; }

  // The inputs of the current row of `table`. Fails when a selector cell is
  // not a whole number from −1 to the selector's last item, or a receptor
  // cell is neither empty nor a decimal number. A field cell is taken as it
  // is (an empty cell is an empty text, which the run refuses). Missing
  // columns take the start-up texts and the first items; a missing derived
  // field (night hours, propagation distance) follows its sources by the
  // window's rule when the table gives any of them.
  Status ReadRow(const TableRows& table, RowInputs& out);

 private:
  enum class Role { Id, Field, Selector, Receptor };
  struct Column {
    Role role;
    std::size_t index;  // into FieldTexts, SelectedIndices or RowInputs::receptor
  };

  std::vector<Column> columns_;
  std::array<bool, kFieldCount> hasField_{};
  ReceptorColumns receptors_;
  std::array<std::string, kDerivedFields.size()> derivedTexts_;  // of the current row
};

// An input that a table of runs leaves to the window's start-up value.
struct StartUpInput {
  std::string_view column;  // the quantity or selector column, e.g. "cxs"
  std::string_view label;   // the window's wording
  std::string_view value;   // the start-up text, or the selector's first item
  bool selector = false;
  std::size_t index = 0;    // the Field or the Selector
};

// The inputs a table whose header is `names` leaves to their start-up
// values, in window order: each field without a column (unless a derived
// field's rule fills it from a column the table has) and each selector
// without one. Names are matched as ReadHeader matches them.
std::vector<StartUpInput> StartUpInputs(std::span<const std::string> names);

// A cell's text for a message: quoted, and cut to a few dozen bytes (on a
// character boundary) when it is long.
std::string QuoteForMessage(std::string_view text);

}  // namespace talbrix::assessment
