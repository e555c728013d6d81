/*
 * Maps a run input's header to column roles and parses each data row into RowInputs. ReadHeader
 * sorts each name into the id, a model field, a receptor level or a selector, and refuses unknown
 * or repeated names. It also records which fields are present and whether background or limit
 * columns appear. ReadRow depends on that state: it resets the row to default texts and
 * selections, fills it from the cells and checks selectors and levels. Night hours and propagation
 * distance are derived when their sources are present but the fields themselves are not.
 */
#include "run_columns.h"

#include "numeric.h"

#include <algorithm>
#include <charconv>

namespace talbrix::cli {
namespace {

// Positions of the fields the window derives, and of those they follow.
struct DerivedFields {
  // Looked up once by name. Each position is compared with hasField_ in ReadRow.
  std::size_t dayHours = FieldPosition("zjs");
  std::size_t nightHours = FieldPosition("yjs");
  std::size_t nearLane = FieldPosition("rj");
  std::size_t farLane = FieldPosition("ry");
  std::size_t distance = FieldPosition("d");
};

const DerivedFields& Derived() {
  // Built on first use and shared by every later call.
  static const DerivedFields fields;
  return fields;
}

// A selector cell: optional "-" and decimal digits, nothing else.
std::optional<int> WholeNumber(std::string_view cell) {
  int value = 0;
  const char* end = cell.data() + cell.size();
  const auto [ptr, ec] = std::from_chars(cell.data(), end, value);
  // from_chars takes a leading '-' but no '+', space or fraction. "-1" gives -1, while "3.0", "
  // 3", "" and a value out of int's range give nullopt.
  if (cell.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string QuoteForMessage(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  if (text.size() <= kShown) {
    quoted.append(text);
  } else {
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    quoted.append(text.substr(0, end)).append("...");
  }
  return quoted + "\"";
}

InputError RunColumns::ErrorAt(std::size_t line, std::size_t column, std::string what) const {
  return InputError{line, column, std::string(ColumnName(column)), std::move(what)};
}

std::optional<InputError> RunColumns::ReadHeader(std::span<const std::string_view> names,
                                                 std::size_t line) {
  columns_.clear();
  hasField_.fill(false);
  receptors_ = {};
  for (std::size_t c = 0; c < names.size(); ++c) {
    const std::string_view name = names[c];
    // The role starts as Id and is replaced by every branch except the id one.
    Column column{Role::Id, 0, std::string(name)};
    if (name == kIdColumn) {
      column.role = Role::Id;
    } else if (const std::size_t f = FieldPosition(name); f < kFieldCount) {
      column = {Role::Field, f, std::string(name)};
    } else if (const auto r = std::find(kReceptorColumns.begin(), kReceptorColumns.end(), name);
               r != kReceptorColumns.end()) {
      const auto index = static_cast<std::size_t>(r - kReceptorColumns.begin());
      column = {Role::Receptor, index, std::string(name)};
      (index == kBackgroundDay || index == kBackgroundNight ? receptors_.background
                                                            : receptors_.limits) = true;
    } else {
      std::size_t s = 0;
      while (s < kSelectorCount && kSelectorColumns[s] != name) ++s;
      if (s == kSelectorCount) {
        return InputError{line, c + 1, {},
                          "unknown column " + QuoteForMessage(name) +
                              "; see 'talbrix-cli run --help' for the column names"};
      }
      column = {Role::Selector, s, std::string(name)};
    }
    for (std::size_t earlier = 0; earlier < c; ++earlier) {
      if (names[earlier] == name) {
        return InputError{line, c + 1, {},
                          "duplicate column " + QuoteForMessage(name) + " (also column " +
                              std::to_string(earlier + 1) + ")"};
      }
    }
    if (column.role == Role::Field) hasField_[column.index] = true;
    columns_.push_back(std::move(column));
  }
  return std::nullopt;
}

std::optional<InputError> RunColumns::ReadRow(std::span<const std::string_view> cells,
                                              std::size_t line, RowInputs& out) {
  if (cells.size() != columns_.size()) {
    // Points at the first surplus or missing cell. For example, a 4-column header gives column 5
    // for a 6-cell row and column 3 for a 2-cell row.
    const std::size_t column = std::min(cells.size(), columns_.size()) + 1;
    return ErrorAt(line, column,
                   "wrong number of cells: the row has " + std::to_string(cells.size()) +
                       ", the header has " + std::to_string(columns_.size()));
  }
  out.id = {};
  // Every row starts from the defaults, so a value from an earlier row never carries over.
  std::copy(kDefaultFieldTexts.begin(), kDefaultFieldTexts.end(), out.fields.begin());
  out.selected = kDefaultSelections;
  out.receptor.fill(std::nullopt);

  for (std::size_t c = 0; c < cells.size(); ++c) {
    const Column& column = columns_[c];
    switch (column.role) {
      case Role::Id:
        out.id = cells[c];
        break;
      case Role::Field:
        out.fields[column.index] = cells[c];
        break;
      case Role::Selector: {
        const std::string_view name = kSelectorColumns[column.index];
        const int itemCount = kSelectorItemCounts[column.index];
        const auto range = [&] {
          return "-1 (no item selected) to " + std::to_string(itemCount - 1);
        };
        const std::optional<int> index = WholeNumber(cells[c]);
        if (!index) {
          return ErrorAt(line, c + 1,
                         QuoteForMessage(cells[c]) + " is not a whole number; " +
                             std::string(name) + " takes a selected index from " +
                             range());
        }
        // -1 means no item. For example, with 3 items the accepted range is -1 to 2.
        if (*index < -1 || *index >= itemCount) {
          return ErrorAt(line, c + 1,
                         std::to_string(*index) + " is not an index of " +
                             std::string(name) + "'s items; it takes " + range());
        }
        out.selected[column.index] = *index;
        break;
      }
      case Role::Receptor: {
        // An empty cell leaves the level as nullopt, meaning the row gives none for that column.
        if (cells[c].empty()) break;  // no value for this row
        const ParsedSingle level = ParseSingle(cells[c]);
        if (!level.ok()) {
          return ErrorAt(line, c + 1,
                         QuoteForMessage(cells[c]) + " is not a level in dB; leave the cell " +
                             "empty when the row has none");
        }
        out.receptor[column.index] = level.value;
        break;
      }
    }
  }

  const DerivedFields& derived = Derived();
  // A header's own night hours column always wins. Night hours are derived from day hours only
  // when the night column is absent.
  if (!hasField_[derived.nightHours] && hasField_[derived.dayHours]) {
    nightHours_ = DerivedNightHours(out.fields[derived.dayHours]);
    out.fields[derived.nightHours] = nightHours_;
  }
  // Derived from both lane texts whenever either lane column is present, with the default text
  // standing in for the other lane.
  if (!hasField_[derived.distance] &&
      (hasField_[derived.nearLane] || hasField_[derived.farLane])) {
    propagationDistance_ =
        DerivedPropagationDistance(out.fields[derived.nearLane], out.fields[derived.farLane]);
    out.fields[derived.distance] = propagationDistance_;
  }
  return std::nullopt;
}

}  // namespace talbrix::cli
