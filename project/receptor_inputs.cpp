// The receptor table and the barrier design read as the command line reads
// a receptor table (assessment::ReadReceptors), one row at a time, so that
// a row's problem is found in that row's cell with the library's reason.

#include <algorithm>
#include <map>

#include "input_problems.h"
#include "talbrix/assessment/barrier_design.h"
#include "talbrix/formats/byte_io.h"
#include "talbrix/formats/row_writers.h"
#include "talbrix/formats/table_reader.h"
#include "talbrix/model/numeric.h"

namespace talbrix::workbench::detail {
namespace {

using assessment::ReceptorColumn;

// The one-row receptor table of `cells`, in every column.
std::string OneRowTable(const std::array<std::string, assessment::kReceptorColumnCount>& cells) {
  std::string text;
  formats::StringSink sink(text);
  formats::OutputBuffer out(sink);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out.Append(',');
    out.Append(assessment::kReceptorColumnNames[c]);
  }
  out.Append('\n');
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out.Append(',');
    formats::AppendCsvCell(out, cells[c]);
  }
  out.Append('\n');
  out.Flush();
  return text;
}

// The receptor of one row, or the Error that refuses it.
Result<assessment::Receptor> ReadRow(
    const std::array<std::string, assessment::kReceptorColumnCount>& cells,
    const assessment::ReceptorDefaults& defaults, assessment::ReceptorUse use) {
  const std::string text = OneRowTable(cells);
  formats::StringSource source(text);
  formats::TableReader table(source, "敏感目标");
  auto receptors = assessment::ReadReceptors(table, defaults, use);
  if (!receptors) return receptors.error();
  return std::move(receptors->front());
}

// The cell of row `row` that `error` names; for a value the forms gave
// (the error names the form's field), the row's cell that would give its
// own; else the row's name.
CellAddress CellOf(const Error& error, std::size_t row) {
  const auto& names = assessment::kReceptorColumnNames;
  const auto it = std::find(names.begin(), names.end(), error.columnName);
  if (it != names.end()) {
    return {InputArea::Receptors, row, static_cast<std::size_t>(it - names.begin())};
  }
  const auto formNames = FormNames();
  for (std::size_t q = 0; q < formNames.size(); ++q) {
    if (formNames[q].empty() || error.what.find(formNames[q]) == std::string::npos) continue;
    const std::string_view column = assessment::kSiteQuantityFacts[q].column;
    const auto own = std::find(names.begin(), names.end(), column);
    if (own != names.end()) {
      return {InputArea::Receptors, row, static_cast<std::size_t>(own - names.begin())};
    }
  }
  return {InputArea::Receptors, row, 0};
}

bool IsNamePart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// `what`, a reason of the receptor reader, in the window's words: each
// column name as the table's heading, the command line's options as the
// page that gives their values.
std::string InWorkbenchWords(std::string what) {
  std::vector<std::pair<std::string_view, std::string>> names;
  for (std::size_t c = 0; c < assessment::kReceptorColumnCount; ++c) {
    names.emplace_back(assessment::kReceptorColumnNames[c],
                       Quoted(kReceptorWording[c].label));
  }
  names.emplace_back("--limits", "“评价标准”页的限值");
  names.emplace_back("--background", "“评价标准”页的背景值");
  // Longer names first: "height" is part of "first_height".
  std::sort(names.begin(), names.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  for (const auto& [name, words] : names) {
    for (std::size_t at = what.find(name); at != std::string::npos; at = what.find(name, at)) {
      const std::size_t end = at + name.size();
      const bool whole = (at == 0 || !IsNamePart(what[at - 1])) &&
                         (end == what.size() || !IsNamePart(what[end]));
      if (!whole) {
        at = end;
        continue;
      }
      what.replace(at, name.size(), words);
      at += words.size();
    }
  }
  return what;
}

std::string& Cell(std::array<std::string, assessment::kReceptorColumnCount>& cells,
                  ReceptorColumn column) {
  return cells[static_cast<std::size_t>(column)];
}

}  // namespace

ReceptorSet ReadReceptorSet(const Project& project, const assessment::ReceptorDefaults& defaults,
                            Problems& problems) {
  ReceptorSet set;
  std::map<std::string, std::size_t> firstRowOf;  // by name, trimmed
  for (std::size_t row = 0; row < project.receptors.size(); ++row) {
    auto cells = project.receptors[row].cells;
    // A barrier's line alone is the design's; with a height it also stands
    // in the prediction, on the barrier page's line unless the row gives one.
    if (Cell(cells, ReceptorColumn::BarrierHeight).empty()) {
      Cell(cells, ReceptorColumn::BarrierDistance).clear();
    } else if (Cell(cells, ReceptorColumn::BarrierDistance).empty()) {
      Cell(cells, ReceptorColumn::BarrierDistance) = project.barrier.distance;
    }
    auto receptor = ReadRow(cells, defaults, assessment::ReceptorUse::Prediction);
    if (!receptor) {
      const std::string why = InWorkbenchWords(receptor.error().what);
      problems.Add(CellOf(receptor.error(), row), why);
      set.leftOut.push_back({row, project.receptors[row].Cell(ReceptorColumn::Name), why});
      continue;
    }
    const auto [first, isNew] = firstRowOf.emplace(std::string(Trimmed(receptor->name)), row);
    if (!isNew) {
      const std::string why = DuplicateNameReason(first->second);
      problems.Add({InputArea::Receptors, row, 0}, why);
      set.leftOut.push_back({row, receptor->name, why});
      continue;
    }
    set.receptors.push_back(std::move(*receptor));
    set.rows.push_back(row);
  }
  return set;
}

std::optional<DesignInputs> ReadDesign(const Project& project,
                                       const assessment::ReceptorDefaults& receptorDefaults,
                                       const ReceptorSet& predicted, Problems& problems,
                                       std::string& why) {
  const BarrierDesignInputs& b = project.barrier;
  if (b.distance.empty()) {
    why = "未设计声屏障：在“声屏障”页填写声屏障距道路中心线的距离后即可设计。";
    return std::nullopt;
  }
  const std::size_t before = problems.Count();
  const auto label = [](BarrierField field) {
    return kBarrierWording[static_cast<std::size_t>(field)].label;
  };
  const auto distance = problems.Number(BarrierCell(BarrierField::Distance),
                                        label(BarrierField::Distance), b.distance, true);
  const auto maxHeight = problems.Number(BarrierCell(BarrierField::MaxHeight),
                                         label(BarrierField::MaxHeight), b.maxHeight, true);
  const auto wavelength = problems.Number(BarrierCell(BarrierField::Wavelength),
                                          label(BarrierField::Wavelength), b.wavelength, true);
  if (maxHeight && !(*maxHeight >= 0.1 && *maxHeight <= assessment::kMaxBarrierHeight)) {
    problems.Add(BarrierCell(BarrierField::MaxHeight),
                 Quoted(label(BarrierField::MaxHeight)) + "须在 0.1 m 至 " +
                     FormatDouble(assessment::kMaxBarrierHeight) + " m 之间。");
  }
  // The barrier to build: the library's rule where a field is empty.
  const auto minHeight = b.minHeight.empty()
                             ? std::optional(assessment::kDefaultMinBarrierHeight)
                             : problems.Number(BarrierCell(BarrierField::MinHeight),
                                               label(BarrierField::MinHeight), b.minHeight, false);
  const auto heightStep =
      b.heightStep.empty() ? std::optional(assessment::kDefaultBarrierHeightStep)
                           : problems.Number(BarrierCell(BarrierField::HeightStep),
                                             label(BarrierField::HeightStep), b.heightStep, false);
  if (minHeight && heightStep) {
    const Status rule = assessment::CheckBuildRule({*minHeight, *heightStep});
    if (!rule) {
      problems.Add(BarrierCell(rule.error().input == "minimum" ? BarrierField::MinHeight
                                                               : BarrierField::HeightStep),
                   rule.error().what);
    }
  }
  if (problems.Count() == before) {
    // Its line before any receptor, with some height: the design finds it.
    const Status check =
        assessment::CheckBarrier(receptorDefaults.road,
                                 assessment::Barrier{*distance, 1, *wavelength});
    if (!check) {
      problems.Add(FormCellOf(check.error()).value_or(BarrierCell(BarrierField::Distance)),
                   check.error().what);
    }
  }
  if (problems.Count() != before) {
    why = "无法设计：" + WithPage(problems, before);
    return std::nullopt;
  }

  DesignInputs design;
  design.distance = *distance;
  design.maxHeight = *maxHeight;
  design.wavelength = *wavelength;
  design.build = {*minHeight, *heightStep};
  assessment::ReceptorDefaults defaults = receptorDefaults;
  defaults.barrier = assessment::Barrier{*distance, 0, *wavelength};
  defaults.wavelength = *wavelength;
  for (const std::size_t row : predicted.rows) {
    auto cells = project.receptors[row].cells;
    // The design finds the height; a barrier the row gives is replaced.
    Cell(cells, ReceptorColumn::BarrierHeight).clear();
    auto receptor = ReadRow(cells, defaults, assessment::ReceptorUse::BarrierDesign);
    if (!receptor) {
      design.receptors.leftOut.push_back({row, project.receptors[row].Cell(ReceptorColumn::Name),
                                          InWorkbenchWords(receptor.error().what)});
      continue;
    }
    design.receptors.receptors.push_back(std::move(*receptor));
    design.receptors.rows.push_back(row);
  }
  return design;
}

}  // namespace talbrix::workbench::detail
