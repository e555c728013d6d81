#pragma once
// The columns of a `run` input file and how one data row becomes the inputs
// of one run: the field texts and the selected indices, with the window's
// start-up values for the columns the file leaves out.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input_error.h"
#include "inputs.h"

namespace talbrix::cli {

// The selector columns' names, in SelectedIndices order (Combo1 … Combo7).
inline constexpr std::array<std::string_view, kSelectorCount> kSelectorColumns = {
    "surface", "gradient", "house_rows", "house_cover", "zone", "ground", "barrier"};

inline constexpr std::string_view kIdColumn = "id";

// Optional columns that describe the receptor rather than the road: the
// background level and the limit by day and by night, dB.
enum Receptor : std::size_t { kBackgroundDay, kBackgroundNight, kLimitDay, kLimitNight };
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
  std::string_view id;  // empty when the file has no id column
  FieldTexts fields{};
  SelectedIndices selected{};
  // The receptor cells, by Receptor; empty when the column is missing or
  // its cell is empty.
  std::array<std::optional<double>, kReceptorColumns.size()> receptor{};
};

class RunColumns {
 public:
  // Learns the columns from the header row on `line`. Fails on an unknown or
  // a duplicate column name; names are matched exactly.
  std::optional<InputError> ReadHeader(std::span<const std::string_view> names,
                                       std::size_t line);

  [[nodiscard]] std::size_t Count() const noexcept { return columns_.size(); }
  [[nodiscard]] ReceptorColumns Receptors() const noexcept { return receptors_; }

  // The header's name of `column` (1-based); empty beyond the header.
  [[nodiscard]] std::string_view ColumnName(std::size_t column) const noexcept {
    return column >= 1 && column <= columns_.size() ? std::string_view(columns_[column - 1].name)
                                                    : std::string_view();
  }

  // The inputs of the data row on `line`. Fails when the row does not have
  // one cell per column, or a selector cell is not a whole number from −1 to
  // the selector's last item, or a receptor cell is neither empty nor a
  // decimal number. A field cell is taken as it is (an empty cell
  // is an empty text, which the run refuses). Missing columns take the
  // start-up texts and the first items; a missing night-hours column follows
  // the day hours and a missing propagation-distance column follows the two
  // lane distances, as the window's field rules do.
  std::optional<InputError> ReadRow(std::span<const std::string_view> cells,
                                    std::size_t line, RowInputs& out);

 private:
  enum class Role { Id, Field, Selector, Receptor };
  struct Column {
    Role role;
    std::size_t index;  // into FieldTexts or SelectedIndices
    std::string name;
  };

  InputError ErrorAt(std::size_t line, std::size_t column, std::string what) const;

  std::vector<Column> columns_;
  std::array<bool, kFieldCount> hasField_{};
  ReceptorColumns receptors_;
  std::string nightHours_;           // derived texts of the current row
  std::string propagationDistance_;
};

// A cell's text for a message: quoted, and cut to a few dozen bytes (on a
// character boundary) when it is long.
std::string QuoteForMessage(std::string_view text);

}  // namespace talbrix::cli
