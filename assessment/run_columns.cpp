/*
 * Maps the header of a run table to roles (id, input field, selector index, or receptor level),
 * then reads each row into RowInputs. ReadHeader must come before ReadRow: it resets and fills
 * columns_, hasField_ and receptors_, which ReadRow relies on. Each row starts from the start
 * texts and default selections, takes its cells over them, and then fills a derived field the
 * header leaves out from the sources it gives. StartUpInputs lists the inputs that a given header
 * leaves at start-up values.
 */
#include "talbrix/assessment/run_columns.h"

#include <algorithm>
#include <charconv>

#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::assessment {
namespace {

// A selector cell: optional "-" and decimal digits, nothing else.
std::optional<int> WholeNumber(std::string_view cell) {
  int value = 0;
  const char* end = cell.data() + cell.size();
  const auto [ptr, ec] = std::from_chars(cell.data(), end, value);
  // The empty check comes first, so "", "-", "+1", " 1" and "1.0" all give none.
  if (cell.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string QuoteForMessage(std::string_view text) {
  // Longer text is cut to at most 40 bytes and marked with "...".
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

std::vector<StartUpInput> StartUpInputs(std::span<const std::string> names) {
  std::array<bool, kFieldCount> hasField{};
  std::array<bool, kSelectorCount> hasSelector{};
  for (const std::string& name : names) {
    const std::string key = ColumnKey(name);
    // Position lookups return a value at or past the count when the name is no field or selector.
    if (const std::size_t f = FieldPosition(key); f < kFieldCount) hasField[f] = true;
    if (const std::size_t s = SelectorPosition(key); s < kSelectorCount) hasSelector[s] = true;
  }
  std::vector<StartUpInput> inputs;
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    if (hasField[f]) continue;
    const auto derived = std::find_if(kDerivedFields.begin(), kDerivedFields.end(),
                                      [f](const DerivedField& d) { return d.field == f; });
    // A missing derived field is left out when the header gives any of its sources, since ReadRow
    // fills it from them.
    if (derived != kDerivedFields.end() &&
        std::any_of(derived->Sources().begin(), derived->Sources().end(),
                    [&hasField](Field source) { return hasField[source]; })) {
      continue;
    }
    inputs.push_back({kFieldFacts[f].quantity, kFieldFacts[f].label, kFieldFacts[f].startText,
                      false, f});
  }
  for (std::size_t s = 0; s < kSelectorCount; ++s) {
    if (hasSelector[s]) continue;
    const SelectorFacts& facts = kSelectorFacts[s];
    // A missing selector is listed with the text of its default item, flagged true to mark it as a
    // selector.
    inputs.push_back({facts.column, facts.label,
                      facts.items[static_cast<std::size_t>(kDefaultSelections[s])], true, s});
  }
  return inputs;
}

Status RunColumns::ReadHeader(std::span<const std::string> names, const TableRows& table) {
  // All header state is reset, so reading a second header starts fresh.
  columns_.clear();
  hasField_.fill(false);
  receptors_ = {};
  const auto error = [&table](std::size_t column, std::string what) {
    Error e = table.ErrorAt(column, std::move(what));
    e.columnName.clear();  // the name is what the message is about
    return e;
  };
  for (std::size_t c = 0; c < names.size(); ++c) {
    const std::string key = ColumnKey(names[c]);
    const std::string_view name = key;
    Column column{Role::Id, 0};
    if (name == kIdColumn) {
      column.role = Role::Id;
    } else if (const std::size_t f = FieldPosition(name); f < kFieldCount) {
      column = {Role::Field, f};
    } else if (const std::size_t s = SelectorPosition(name); s < kSelectorCount) {
      column = {Role::Selector, s};
    } else if (const auto r = std::find(kReceptorColumns.begin(), kReceptorColumns.end(), name);
               r != kReceptorColumns.end()) {
      const auto index = static_cast<std::size_t>(r - kReceptorColumns.begin());
      column = {Role::Receptor, index};
      (index == kBackgroundDay || index == kBackgroundNight ? receptors_.background
                                                            : receptors_.limits) = true;
    } else {
      return error(c + 1, Tr("columns", "unknown column %1; see 'talbrix-cli run --help' for "
                                        "the column names")
                              .Arg(QuoteForMessage(names[c])));
    }
    // Compares normalised keys with every earlier cell. The report names the later column and the
    // 1-based number of the earlier one.
    for (std::size_t earlier = 0; earlier < c; ++earlier) {
      if (ColumnKey(names[earlier]) == key) {
        return error(c + 1, Tr("columns", "duplicate column %1 (also column %2)")
                                .Arg(QuoteForMessage(names[c]))
                                .Arg(earlier + 1));
      }
    }
    if (column.role == Role::Field) hasField_[column.index] = true;
    columns_.push_back(column);
  }
  return {};
}

Status RunColumns::ReadRow(const TableRows& table, RowInputs& out) {
  const std::span<const std::string_view> cells = table.Cells();
  out.id = {};
  // Every row starts from start texts, default selections and no receptor levels, so nothing
  // carries over from the previous row.
  out.fields = StartTexts();
  out.selected = kDefaultSelections;
  out.receptor.fill(std::nullopt);

  // Cells past the header are ignored, and header columns that a short row lacks keep their start
  // values.
  for (std::size_t c = 0; c < cells.size() && c < columns_.size(); ++c) {
    const Column& column = columns_[c];
    switch (column.role) {
      case Role::Id:
        out.id = cells[c];
        break;
      case Role::Field:
        out.fields[column.index] = cells[c];
        break;
      case Role::Selector: {
        const auto selector = static_cast<Selector>(column.index);
        const std::string_view name = kSelectorFacts[selector].column;
        const int itemCount = ItemCount(selector);
        const std::string last = std::to_string(itemCount - 1);
        const std::optional<int> index = WholeNumber(cells[c]);
        if (!index) {
          return table.ErrorAt(
              c + 1, Tr("columns", "%1 is not a whole number; %2 takes a selected index from -1 "
                                   "(no item selected) to %3")
                         .Arg(QuoteForMessage(cells[c]))
                         .Arg(name)
                         .Arg(last));
        }
        // -1 means no item is selected. For a selector with 4 items, -1 to 3 are accepted.
        if (*index < -1 || *index >= itemCount) {
          return table.ErrorAt(
              c + 1, Tr("columns", "%1 is not an index of %2's items; it takes -1 (no item "
                                   "selected) to %3")
                         .Arg(std::to_string(*index))
                         .Arg(name)
                         .Arg(last));
        }
        out.selected[selector] = *index;
        break;
      }
      case Role::Receptor: {
        // An empty level cell leaves that receptor value as none rather than failing.
        if (cells[c].empty()) break;  // no value for this row
        const ParsedSingle level = ParseSingle(cells[c]);
        if (!level.ok()) {
          return table.ErrorAt(c + 1, Tr("columns", "%1 is not a level in dB; leave the cell "
                                                    "empty when the row has none")
                                          .Arg(QuoteForMessage(cells[c])));
        }
        out.receptor[column.index] = level.value;
        break;
      }
    }
  }

  // A derived field the table leaves out follows the sources it gives, as
  // the window's field rules do.
  for (std::size_t r = 0; r < kDerivedFields.size(); ++r) {
    const DerivedField& derived = kDerivedFields[r];
    // The field is derived only when the header lacks it and gives at least one of its sources.
    // DeriveFieldText reads this row's fields, which by now hold both cells and start texts.
    if (hasField_[derived.field]) continue;
    const auto given = [this](Field source) { return hasField_[source]; };
    if (std::none_of(derived.Sources().begin(), derived.Sources().end(), given)) continue;
    derivedTexts_[r] = DeriveFieldText(derived, out.fields);
    out.fields[derived.field] = derivedTexts_[r];
  }
  return {};
}

}  // namespace talbrix::assessment
