#pragma once
// The report tables of an assessment, one builder each, which the command
// line writes (text, Markdown, xlsx) and the workbench shows and exports:
// the levels against distance, the compliance distances, the receptors'
// predictions and the barrier design. Headings and notes are Chinese in
// every face and are not translated; each table carries its title and its
// worksheet's name. What differs between the faces is the words of the
// cells without a number (TableWords).

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "talbrix/assessment/barrier_design.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/tables/report_cells.h"
#include "talbrix/assessment/run_columns.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/site.h"
#include "talbrix/tables/text_table.h"

namespace talbrix::tables {

// The cross-section a whole table was computed at, as its notes describe it.
struct TableSite {
  assessment::Site site;  // the road, and the barrier every receiver has
  std::optional<double> height = std::nullopt;    // the receivers'; none: at the source's height
  std::optional<double> position = std::nullopt;  // along a road of finite length
  bool positionAssumed = false;  // none was given: the position is the road's middle
};

// Chinese notes on what the site sets beyond the lanes: the heights of the
// road, the source and the receivers (for receivers without a height, that
// they stand at the source's), a finite road, the barrier, and for a
// receptor table that its rows' own values come first.
std::vector<std::string> SiteNotes(const TableSite& site, bool receptorTable);

// The most points (scenarios × distances) a profile may have: its table
// has the scenarios across and the distances down, so it is held whole.
inline constexpr std::size_t kMaxProfilePoints = 100000;

// The levels of every scenario at the same distances from the road centre
// line.
struct ProfileLevels {
  std::vector<double> distances;                 // ascending
  std::vector<std::vector<assessment::PointResult>> points;  // [scenario][distance]
};

// 公路交通噪声预测值随距离的变化: distances down; every scenario's day and
// night levels across (named by `names`, indexed like profile.points), with
// the levels with background when there is one; notes on the site, the
// background and every cell without a level.
TextTable ProfileTable(std::span<const std::string> names, const ProfileLevels& profile,
                       const TableSite& site, const std::optional<assessment::LevelPair>& background,
                       TableWords words);

// One sentence for each reason the scenario `name` has cells without a
// level, with the distances concerned when not all of them are: Chinese,
// or with English words the command line's messages (translated by Tr).
std::vector<std::string> ProfileNotes(const std::string& name, std::span<const assessment::PointResult> points,
                                      TableWords words);

// 达标距离: one row per scenario and limit pair (results[s] as FindCompliance
// gives it for scenario s, named names[s]) with the day and night
// compliance distances of a search up to `maxDistance`; notes on the search,
// the site, the background, levels that rise with distance and runs
// without a level.
TextTable ComplianceTable(std::span<const std::string> names,
                          std::span<const std::vector<assessment::ComplianceResult>> results,
                          const TableSite& site, const std::optional<assessment::LevelPair>& background,
                          double maxDistance);

// The sentences about one scenario's search that its cells cannot hold:
// where a period's level rises with distance, and once what kept a level
// from it. Chinese, or with English words the command line's messages.
std::vector<std::string> ComplianceNotes(const std::string& name,
                                         std::span<const assessment::ComplianceResult> results,
                                         TableWords words);

// What the rows of a prediction table or a barrier design refer to by
// index: the scenarios' names and the receptors.
struct ScenariosAndReceptors {
  std::span<const std::string> scenarioNames;
  std::span<const assessment::Receptor> receptors;
};

// What the notes below a table of receptor rows (a prediction table or a
// barrier design) say of the rows themselves — the periods without a
// level, the heights that fail again — gathered a row at a time, so that
// a long table need not be kept. A note names the rows concerned (up to
// kMaxNamedRows of them, then how many in all) when not all are.
class RowNotes {
 public:
  static constexpr std::size_t kMaxNamedRows = 100;

  explicit RowNotes(const ScenariosAndReceptors& subjects) : subjects_(subjects) {}
  void Add(const assessment::ReceptorPrediction& row);
  void Add(const assessment::BarrierDesignRow& row);

  // One sentence per scenario and reason the rows' periods have no level.
  // Chinese, or English with English words.
  [[nodiscard]] std::vector<std::string> MissingNotes(TableWords words) const;
  // One sentence per period whose limit, met with a lower barrier or none,
  // fails again with a higher one, and per row whose barrier to build does
  // not meet both limits (each up to kMaxNamedRows, then their count).
  [[nodiscard]] std::vector<std::string> FailsAgainNotes(TableWords words) const;

 private:
  struct Missing {
    std::size_t count = 0;  // rows (receptor heights) concerned
    std::vector<std::pair<std::size_t, std::size_t>> named;  // receptor, floor: the first of them
    std::pair<std::size_t, std::size_t> last{SIZE_MAX, SIZE_MAX};
  };
  struct FailsAgain {
    std::size_t receptor = 0, floor = 0, scenario = 0;
    Period period = Period::Day;
    assessment::PeriodNeed need;
  };
  struct BuiltFails {
    std::size_t receptor = 0, floor = 0, scenario = 0;
    double height = 0;
  };
  // By scenario, outcome, period (for no prediction only) and reason.
  using MissingKey = std::tuple<std::size_t, assessment::PeriodOutcome, Period, std::string>;

  void AddMissing(std::size_t receptor, std::size_t floor, std::size_t scenario, Period period,
                  assessment::PeriodOutcome outcome, const std::string& runReason);

  ScenariosAndReceptors subjects_;
  std::size_t rows_ = 0;
  std::map<MissingKey, Missing> missing_;
  std::vector<FailsAgain> failsAgain_;
  std::size_t failsAgainCount_ = 0;
  std::vector<BuiltFails> builtFails_;
  std::size_t builtFailsCount_ = 0;
};

// The optional columns of a prediction table: those of backgrounds, classes
// and limits only when some receptor has one.
struct ReceptorTableColumns {
  bool background = false;
  bool limits = false;
  bool classes = false;
};
ReceptorTableColumns ReceptorColumnsOf(std::span<const assessment::Receptor> receptors);

// The prediction table's title, sheet and header, without rows or notes;
// one of its rows; its notes, with what `rows` gathered from its rows.
TextTable ReceptorTableHeading(ReceptorTableColumns columns);
std::vector<TableCell> ReceptorRowCells(const ScenariosAndReceptors& subjects,
                                        ReceptorTableColumns columns,
                                        const assessment::ReceptorPrediction& row, TableWords words);
std::vector<std::string> ReceptorTableNotes(const ScenariosAndReceptors& subjects,
                                            ReceptorTableColumns columns, const TableSite& site,
                                            const RowNotes& rows, TableWords words);

// 敏感点噪声预测结果: one row per receptor, floor and scenario with the
// road's contribution, the background, the predicted level, the limit, the
// exceedance and the increase by day and by night (the columns of
// backgrounds and limits only when some receptor has one); notes on the
// site and every period without a level.
TextTable ReceptorTable(const ScenariosAndReceptors& subjects,
                        std::span<const assessment::ReceptorPrediction> rows, const TableSite& site,
                        TableWords words);

// One sentence per scenario and reason a prediction table's periods have
// no level, naming the receptors concerned when not all of them are.
// Chinese, or English with English words.
std::vector<std::string> PredictionNotes(const ScenariosAndReceptors& subjects,
                                         std::span<const assessment::ReceptorPrediction> rows,
                                         TableWords words);

// The line a barrier design stands on, for its notes.
struct DesignedBarrier {
  double distance = 0;  // from the road centre line, m
  double wavelength = assessment::kDefaultWavelength;
  // How the receptor table names the column that moves a receptor's line.
  std::string_view lineColumn;
};

// 声屏障设计: one row per receptor, floor and scenario with the levels
// without a barrier, the heights each period and both need, the levels
// with that barrier and its insertion loss; notes on the barrier, the site,
// the design heights of every receptor and of all, heights that fail
// again, and periods without a level.
TextTable BarrierDesignTable(const ScenariosAndReceptors& subjects, const assessment::BarrierDesign& design,
                             const TableSite& site, const DesignedBarrier& barrier,
                             TableWords words);

// The cells of one row of the design table, as BarrierDesignTable gives them.
std::vector<TableCell> BarrierDesignCells(const ScenariosAndReceptors& subjects,
                                          const assessment::BarrierDesign& design,
                                          const assessment::BarrierDesignRow& row, TableWords words);

// The design heights of every receptor and of all of them, the heights
// that fail again, and the periods without a level: the Chinese notes below
// the table, or with English words the command line's messages (one per
// receptor's height).
std::vector<std::string> DesignNotes(const ScenariosAndReceptors& subjects,
                                     const assessment::BarrierDesign& design, TableWords words);
// The same for a design whose rows went by a part at a time: `design`
// without rows (CountDesignRow counted them), `rows` what they said.
std::vector<std::string> DesignNotes(const ScenariosAndReceptors& subjects,
                                     const assessment::BarrierDesign& design, const RowNotes& rows,
                                     TableWords words);

// The design table's title, sheet and header; its notes, above the design
// notes, for a design counted as DesignNotes takes it.
TextTable BarrierDesignHeading();
std::vector<std::string> BarrierDesignTableNotes(const ScenariosAndReceptors& subjects,
                                                 const assessment::BarrierDesign& design, const RowNotes& rows,
                                                 const TableSite& site,
                                                 const DesignedBarrier& barrier, TableWords words);

}  // namespace talbrix::tables
