#pragma once
// Internal to the reading of a project's inputs: collecting the problems of
// cells while their texts are read as numbers and levels, and the readers of
// the receptor table and the barrier design, which ReadProjectInputs calls.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/assessment/number_text.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/assessment/site.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench::detail {

// “text”, as the model's messages quote.
std::string Quoted(std::string_view text);

// `text` without the blanks around it (ASCII and the ideographic space).
std::string_view Trimmed(std::string_view text);

// Collects the problems of cells into a ProjectInputs' list.
class Problems {
 public:
  explicit Problems(std::vector<CellProblem>& all) : all_(all) {}

  void Add(CellAddress cell, std::string reason) { all_.push_back({cell, std::move(reason)}); }

  // `text` as a number (assessment::ParseDecimal); empty text gives none,
  // and a problem when `required`. A text that is not a number gives a
  // problem.
  std::optional<double> Number(CellAddress cell, std::string_view label, std::string_view text,
                               bool required);

  // `text` as a level from 0 to 200 dB, as the command line takes levels.
  std::optional<double> Level(CellAddress cell, std::string_view label, std::string_view text,
                              bool required);

  [[nodiscard]] std::size_t Count() const { return all_.size(); }
  [[nodiscard]] const CellProblem& At(std::size_t index) const { return all_[index]; }

 private:
  std::vector<CellProblem>& all_;
};

CellAddress RoadCell(RoadField field);
CellAddress SettingsCell(SettingsField field);
CellAddress BarrierCell(BarrierField field);

// Where a site quantity is typed on the forms (the road, the receivers'
// settings, the barrier); none for a quantity no form holds.
std::optional<CellAddress> FormCellOf(assessment::SiteQuantity quantity);

// FormCellOf the quantity a site Error names.
std::optional<CellAddress> FormCellOf(const Error& error);

// How a receptor's problem names a value the forms gave it rather than its
// row ("道路断面：近车道中心线距离"), indexed by SiteQuantity: the road's,
// the position along it, the barrier's line and wavelength; empty for the
// others, which only a row gives.
std::array<std::string_view, assessment::kSiteQuantityCount> FormNames();

// "PAGE：REASON" for the problem at `index`, or empty when there is none.
std::string WithPage(const Problems& problems, std::size_t index);

// Every row of the receptor table read as the command line reads a
// receptor table, one row at a time, for the prediction table, with what
// the forms give every receptor (`defaults`, named by FormNames): a row
// with a problem is marked in its cell (the name for a problem of the whole
// row) and left out.
ReceptorSet ReadReceptorSet(const Project& project, const assessment::ReceptorDefaults& defaults,
                            Problems& problems);

// The noise map's inputs: the map's own fields (marked when refused), the
// road, the settings' position and the barrier page's line, checked as the
// library checks a map; its scenario is the index among `scenarioRows` (the
// scenario table's rows that are computed) of the row the map shows. None,
// with `why` set, when it cannot be drawn.
std::optional<MapSetup> ReadMap(const Project& project,
                                const std::optional<assessment::RoadCrossSection>& road,
                                std::optional<double> position,
                                const std::vector<std::size_t>& scenarioRows, Problems& problems,
                                std::string& why);

// The barrier design's inputs: the barrier page's line, highest barrier and
// wavelength (marked when refused), and every receptor of `predicted` read
// again for a design; a receptor the design cannot take (in front of the
// barrier's line, without a limit) is left out with the library's reason.
// None, with `why` set, when there is nothing to design.
std::optional<DesignInputs> ReadDesign(const Project& project,
                                       const assessment::ReceptorDefaults& defaults,
                                       const ReceptorSet& predicted, Problems& problems,
                                       std::string& why);

}  // namespace talbrix::workbench::detail
