/*
 * Helpers shared by the readers of a project's inputs. Problems wraps the caller's list of
 * CellProblem and appends one entry per refused cell while texts are read as numbers or levels.
 * The readers report the first new entry through WithPage. The form cell helpers address each form
 * as a one-row area whose column is the field's enum value. FormCellOf maps the library's site
 * quantities, and the errors naming them, onto those cells. FormNames builds, once, the
 * "page：label" names used when a receptor's problem concerns a value the forms supplied.
 */
#include "input_problems.h"

#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/number_text.h"

namespace talbrix::workbench::detail {

std::string Quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

// Strips one blank per pass, first from the front and then from the back, until neither end starts
// or ends with a space, a tab or U+3000. Other whitespace, such as newlines, is kept. An all-blank
// text ends up empty.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  for (;;) {
    if (text.starts_with(' ') || text.starts_with('\t')) {
      text.remove_prefix(1);
    } else if (text.starts_with(kIdeographicSpace)) {
      // The ideographic space is three bytes in UTF-8, so the whole sequence is removed, not one
      // byte of it.
      text.remove_prefix(kIdeographicSpace.size());
    } else if (text.ends_with(' ') || text.ends_with('\t')) {
      text.remove_suffix(1);
    } else if (text.ends_with(kIdeographicSpace)) {
      text.remove_suffix(kIdeographicSpace.size());
    } else {
      return text;
    }
  }
}

std::optional<double> Problems::Number(CellAddress cell, std::string_view label,
                                       std::string_view text, bool required) {
  // An empty cell is only a problem when required. Either way the caller gets no value and falls
  // back or skips.
  if (text.empty()) {
    if (required) Add(cell, "请填写" + Quoted(label) + "。");
    return std::nullopt;
  }
  const auto value = assessment::ParseDecimal(text);
  // The problem is recorded, and the empty optional from ParseDecimal is passed on.
  if (!value) Add(cell, Quoted(label) + "中的" + Quoted(text) + "不是有效的数字。");
  return value;
}

std::optional<double> Problems::Level(CellAddress cell, std::string_view label,
                                      std::string_view text, bool required) {
  // Counts the list before reading, so that any problem added by this call (empty required text,
  // bad number, out of range) yields no value.
  const std::size_t before = all_.size();
  const auto value = Number(cell, label, text, required);
  // A text such as "250" parses, fails the range, adds exactly one problem and returns none.
  if (value && !assessment::InLevelRange(*value)) {
    Add(cell, Quoted(label) + "中的" + Quoted(text) + "不是 0 至 200 dB 之间的声级。");
    return std::nullopt;
  }
  return all_.size() == before ? value : std::nullopt;
}

CellAddress RoadCell(RoadField field) {
  // Forms are one-row areas: row 0, and the field's enum value as the column.
  return {InputArea::Road, 0, static_cast<std::size_t>(field)};
}

CellAddress SettingsCell(SettingsField field) {
  return {InputArea::Settings, 0, static_cast<std::size_t>(field)};
}

CellAddress BarrierCell(BarrierField field) {
  return {InputArea::Barrier, 0, static_cast<std::size_t>(field)};
}

std::optional<CellAddress> FormCellOf(assessment::SiteQuantity quantity) {
  using assessment::SiteQuantity;
  // Every listed quantity maps to a form cell. Only a value outside the enum reaches the empty
  // result.
  switch (quantity) {
    case SiteQuantity::NearLane: return RoadCell(RoadField::NearLane);
    case SiteQuantity::FarLane: return RoadCell(RoadField::FarLane);
    case SiteQuantity::RoadHeight: return RoadCell(RoadField::RoadHeight);
    case SiteQuantity::SourceHeight: return RoadCell(RoadField::SourceHeight);
    case SiteQuantity::RoadLength: return RoadCell(RoadField::RoadLength);
    case SiteQuantity::Position: return SettingsCell(SettingsField::Position);
    case SiteQuantity::Distance: return SettingsCell(SettingsField::Distances);
    case SiteQuantity::Height: return SettingsCell(SettingsField::Height);
    case SiteQuantity::BarrierDistance: return BarrierCell(BarrierField::Distance);
    case SiteQuantity::BarrierHeight: return BarrierCell(BarrierField::MaxHeight);
    case SiteQuantity::Wavelength: return BarrierCell(BarrierField::Wavelength);
  }
  return std::nullopt;
}

std::optional<CellAddress> FormCellOf(const Error& error) {
  // error.input is a column name. A name that is not a site quantity has no form cell.
  const auto quantity = assessment::SiteQuantityOfColumn(error.input);
  if (!quantity) return std::nullopt;
  return FormCellOf(*quantity);
}

namespace {

// A form's label of `cell`.
std::string_view FormLabel(const CellAddress& cell) {
  // The table and map areas have no label in these form wordings, so they give an empty label.
  switch (cell.area) {
    case InputArea::Road: return kRoadWording[cell.column].label;
    case InputArea::Settings: return kSettingsWording[cell.column].label;
    case InputArea::Barrier: return kBarrierWording[cell.column].label;
    case InputArea::Scenarios:
    case InputArea::Receptors:
    case InputArea::Limits:
    case InputArea::Map: break;
  }
  return {};
}

}  // namespace

std::array<std::string_view, assessment::kSiteQuantityCount> FormNames() {
  using assessment::SiteQuantity;
  // The quantities a receptor's row may leave to the forms.
  constexpr std::array kFromForms = {
      SiteQuantity::NearLane,   SiteQuantity::FarLane,  SiteQuantity::RoadHeight,
      SiteQuantity::SourceHeight, SiteQuantity::RoadLength, SiteQuantity::Position,
      SiteQuantity::BarrierDistance, SiteQuantity::Wavelength};
  // Built once: the names are views of these strings.
  static const std::array<std::string, assessment::kSiteQuantityCount> kTexts = [&] {
    std::array<std::string, assessment::kSiteQuantityCount> texts;
    for (const SiteQuantity quantity : kFromForms) {
      // Each quantity in kFromForms has a case in FormCellOf, so this dereference has a value.
      const CellAddress cell = *FormCellOf(quantity);
      texts[static_cast<std::size_t>(quantity)] =
          std::string(AreaName(cell.area)) + "：" + std::string(FormLabel(cell));
    }
    return texts;
  }();
  std::array<std::string_view, assessment::kSiteQuantityCount> names{};
  // Quantities outside kFromForms keep empty strings, so their views are empty.
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kTexts[i];
  return names;
}

std::string WithPage(const Problems& problems, std::size_t index) {
  // An index past the list, such as the count taken before a read that added nothing, gives an
  // empty text.
  if (index >= problems.Count()) return {};
  const CellProblem& problem = problems.At(index);
  return std::string(AreaName(problem.cell.area)) + "：" + problem.reason;
}

}  // namespace talbrix::workbench::detail
