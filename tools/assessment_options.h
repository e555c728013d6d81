#pragma once
// The options of the assessment subcommands that describe the road, the
// barrier and the receptor, and reading their scenario file.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "command_support.h"
#include "talbrix/assessment/compliance.h"
#include "talbrix/assessment/receptors.h"
#include "talbrix/tables/report_tables.h"
#include "talbrix/assessment/run_columns.h"
#include "talbrix/assessment/scenario.h"
#include "talbrix/assessment/site.h"
#include "talbrix/model/result.h"
#include "talbrix/tools/streams.h"

namespace CLI {
class App;
}

namespace talbrix::cli {

using assessment::kDefaultLimits;

// How a subcommand takes the cross-section options. All take --near, --far,
// --road-height, --source-height, --road-length, --position, --wavelength.
struct SiteOptionSet {
  // The receivers are the options' own (profile, compliance): --height is
  // taken, --road-height and --source-height need it, --wavelength needs
  // --barrier. Otherwise a table of receptors gives heights and barriers.
  bool optionReceivers = true;
  bool barrier = true;  // --barrier X/H (all but barrier, which designs it)
};

// The options as typed, then checked.
struct AssessmentOptions {
  std::string nearLane, farLane;   // --near A --far B
  std::string roadHeight;          // --road-height e
  std::string sourceHeight;        // --source-height hs
  std::string height;              // --height hr
  std::string roadLength;          // --road-length L
  std::string position;            // --position s
  std::string barrier;             // --barrier X/H
  std::string wavelength;          // --wavelength λ
  std::string background;          // --background D/N
  std::vector<std::string> limits; // --limits D/N, repeatable
  std::string format = "text";     // --format
  FileOptions files;               // --output, --excel-csv, --encoding
  std::string file = "-";          // the input file

  // Declares the options of `set`, --background, --limits, --format,
  // --output, --excel-csv, --encoding and the file.
  void Declare(CLI::App& app, SiteOptionSet set = {});
};

struct AssessmentSetup {
  assessment::RoadCrossSection road;
  std::optional<assessment::Barrier> barrier;  // --barrier
  double wavelength = assessment::kDefaultWavelength;
  std::optional<double> height;    // --height
  std::optional<double> position;  // --position
  std::optional<assessment::LevelPair> background;
  std::vector<assessment::LevelPair> limits;  // as given, else `defaultLimits`
  TableFormat format = TableFormat::Text;
  FileSetup files;

  // Whether --height, --road-length or --barrier moved the receivers off
  // the inputs a profile has always used.
  [[nodiscard]] bool SiteGiven() const;
  [[nodiscard]] assessment::Site Site() const { return {road, barrier}; }
  // The site the report tables' notes describe.
  [[nodiscard]] tables::TableSite TableSite() const { return {Site(), height, position}; }
  [[nodiscard]] assessment::Receiver ReceiverAt(double distance) const {
    return {distance, height, position};
  }
};

// Checks the options: --near and --far are required distances of 0 m or
// more; the road, the source and the barrier as CheckRoad and CheckBarrier
// take them (no cutting); with `set.optionReceivers`, --road-height and
// --source-height only with --height and --wavelength only with --barrier;
// levels are finite from 0 to 200 dB; the format and the files as
// CheckFileOptions takes them. The error's input is the option, its text a
// whole sentence that names it.
Result<AssessmentSetup> CheckAssessmentOptions(
    const AssessmentOptions& options, std::span<const assessment::LevelPair> defaultLimits,
    SiteOptionSet set = {});

// --limits given at most once, as the receptor and barrier tables take it.
Status CheckSingleLimits(const AssessmentOptions& options);

// The option that gives each site quantity (indexed by SiteQuantity), with
// `distanceOption` for the receiver's distance and `barrierOption` for the
// barrier's line.
std::array<std::string_view, assessment::kSiteQuantityCount> SiteOptionNames(
    std::string_view distanceOption, std::string_view barrierOption = "--barrier");

// A site's Error in the words of the options: "OPTION: WHAT".
Error OptionSiteError(const Error& error,
                      const std::array<std::string_view, assessment::kSiteQuantityCount>& names);

// How an input file was read: its name (the path, or "standard input") and
// the encoding it was in.
struct InputRead {
  std::string name;
  formats::TextEncoding encoding = formats::TextEncoding::Utf8;
  bool detectedGb18030 = false;  // found to be GB18030, not told
};

// The scenarios of a file, with how it was read and the inputs its
// columns leave to their start-up values.
struct ScenarioFile {
  std::vector<assessment::Scenario> scenarios;
  InputRead read;
  std::vector<assessment::StartUpInput> startUp;
};

// Reads the scenarios of `file` ("-": standard input) in `encoding`: the
// columns of `talbrix-cli run`, one scenario per row. The error names the
// file and, for a malformed table, the line and column.
Result<ScenarioFile> ReadScenarioFile(const std::string& file,
                                      formats::EncodingChoice encoding,
                                      const Streams& streams);

// The notes on standard error for the inputs found to be GB18030.
void NoteEncodings(const Streams& streams, std::string_view command,
                   std::span<const InputRead> files);

// What the options give the receptors whose cells are empty: the road,
// --position, --barrier (or the design's line `barrierDistance`),
// --wavelength, --background and the first --limits; messages name
// `barrierOption` for the barrier's line.
assessment::ReceptorDefaults ReceptorDefaultsOf(const AssessmentSetup& setup,
                                                const std::optional<double>& barrierDistance,
                                                std::string_view barrierOption);

// Reads the scenarios and the receptors in `encoding`; standard input ("-")
// may feed only one of the two. The error names the file, and for a
// malformed table the line and column.
// When an input file holds no rows, only its header: a note on standard
// error that the table is empty for it. Returns whether it said so: the
// command's table is then incomplete, and it exits 1.
bool NoteEmptyInput(const Streams& streams, std::string_view command, const std::string& name,
                    std::size_t rows, bool receptors);

// The scenario file and the receptor file of `receptors` and `barrier`, as
// read.
struct InputTables {
  std::vector<assessment::Scenario> scenarios;
  std::vector<assessment::Receptor> receptors;
  std::array<InputRead, 2> read;  // the scenario file, then the receptor file
  std::vector<assessment::StartUpInput> startUp;  // of the scenario file
};
Result<InputTables> ReadInputTables(const std::string& scenarioFile,
                                              const std::string& receptorFile,
                                              const assessment::ReceptorDefaults& defaults,
                                              assessment::ReceptorUse use,
                                              formats::EncodingChoice encoding,
                                              const Streams& streams);

}  // namespace talbrix::cli
