/*
 * Turns the text-valued options that CLI11 collects for the assessment subcommands into a checked
 * AssessmentSetup. Declare binds each option to a string member, with an empty string standing for
 * an option not given. CheckAssessmentOptions then converts the lanes, site quantities,
 * background, limits, format and file options in that order and returns the first error, each
 * error naming its option with a translatable text. ReadScenarioFile and ReadInputTables open the
 * inputs and record how each one was read, for NoteEncodings.
 */
#include "assessment_options.h"

#include <CLI/CLI.hpp>

#include "option_table.h"
#include "talbrix/formats/input_file.h"
#include "talbrix/assessment/scenario_reader.h"
#include "talbrix/formats/table_reader.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {

// --height and --barrier are registered only when the set asks for them; the input file is the
// positional argument.
void AssessmentOptions::Declare(CLI::App& app, SiteOptionSet set) {
  AddOption(app, option::kNear, nearLane);
  AddOption(app, option::kFar, farLane);
  AddOption(app, option::kRoadHeight, roadHeight);
  AddOption(app, option::kSourceHeight, sourceHeight);
  if (set.optionReceivers) AddOption(app, option::kHeight, height);
  AddOption(app, option::kRoadLength, roadLength);
  AddOption(app, option::kPosition, position);
  if (set.barrier) AddOption(app, option::kBarrier, barrier);
  AddOption(app, option::kWavelength, wavelength);
  AddOption(app, option::kBackground, background);
  AddOption(app, option::kLimits, limits);
  AddOption(app, option::kFormat, format);
  files.Declare(app);
  app.add_option("file", file);
}

namespace {

Result<double> LaneDistance(std::string_view option, const std::string& text,
                            std::string_view lane) {
  // Empty text means the option was not given. Each lane keeps its own whole sentence for
  // translation rather than splicing a word into one.
  if (text.empty()) {
    return Error{std::string(option), 0, 0, {},
                 lane == "near"
                     ? Tr("options", "%1 is required: the distance in metres from the road centre "
                                     "line to the centre line of the near lane")
                           .Arg(option)
                           .Str()
                     : Tr("options", "%1 is required: the distance in metres from the road centre "
                                     "line to the centre line of the far lane")
                           .Arg(option)
                           .Str()};
  }
  const auto value = DecimalOption(text);
  // 0 is accepted; a negative distance is refused.
  if (!value || *value < 0) {
    return Error{std::string(option), 0, 0, {},
                 Tr("options", "%1 needs a distance in metres, 0 or more; got '%2'")
                     .Arg(option)
                     .Arg(text)};
  }
  return *value;
}

// An optional option's value in metres: none when it was not given. `what`
// says what it needs, with %1 for the option and %2 for the text given.
Result<std::optional<double>> MetresOption(std::string_view option, const std::string& text,
                                           const TrText& what) {
  // Unlike the lanes, negative values pass here; ranges are left to CheckRoad and the checks
  // below.
  if (text.empty()) return std::optional<double>();
  const auto value = DecimalOption(text);
  if (!value) {
    return Error{std::string(option), 0, 0, {}, TrText(what).Arg(option).Arg(text)};
  }
  return std::optional<double>(*value);
}

// --barrier X/H.
Result<std::optional<assessment::Barrier>> BarrierOption(const std::string& text,
                                                         double wavelength) {
  if (text.empty()) return std::optional<assessment::Barrier>();
  const std::size_t slash = text.find('/');
  if (slash != std::string::npos) {
    const auto x = DecimalOption(std::string_view(text).substr(0, slash));
    const auto h = DecimalOption(std::string_view(text).substr(slash + 1));
    // Both halves must be decimals, and a missing slash or a bad half falls through to the same
    // message. '12/3.5' gives a barrier 12 m out and 3.5 m high that carries the wavelength
    // already settled.
    if (x && h) return std::optional(assessment::Barrier{*x, *h, wavelength});
  }
  return Error{"--barrier", 0, 0, {},
               Tr("options", "--barrier needs X/H: the barrier's distance from the road centre "
                             "line and its height above the road surface in metres, such as "
                             "12/3.5; got '%1'")
                   .Arg(text)};
}

// The cross-section options; their values as the site check takes them.
Status CheckSiteOptions(const AssessmentOptions& options, SiteOptionSet set,
                        AssessmentSetup& setup) {
  // The members are references, so assigning n.value below writes into the local optionals or the
  // setup fields even though the loop variable is const.
  struct Number {
    std::string_view option;
    const std::string& text;
    TrText what;
    std::optional<double>& value;
  };
  const TrText height = Tr("options", "%1 needs a height in metres; got '%2'");
  std::optional<double> roadHeight, sourceHeight, roadLength, wavelength;
  // The values are parsed in this order, and the first unreadable one ends the check.
  for (const Number& n :
       {Number{"--road-height", options.roadHeight, height, roadHeight},
        Number{"--source-height", options.sourceHeight, height, sourceHeight},
        Number{"--height", options.height, height, setup.height},
        Number{"--road-length", options.roadLength,
               Tr("options", "%1 needs a length in metres; got '%2'"), roadLength},
        Number{"--position", options.position,
               Tr("options", "%1 needs a position in metres; got '%2'"), setup.position},
        Number{"--wavelength", options.wavelength,
               Tr("options", "%1 needs a wavelength in metres; got '%2'"), wavelength}}) {
    auto value = MetresOption(n.option, n.text, n.what);
    if (!value) return value.error();
    n.value = *value;
  }
  // When receivers come from options, a road or source height given without --height is refused.
  // For example, '--road-height 2' alone fails and names --road-height.
  if (set.optionReceivers && !setup.height) {
    for (const auto& [given, option] : {std::pair{roadHeight.has_value(), "--road-height"},
                                        std::pair{sourceHeight.has_value(), "--source-height"}}) {
      if (given) {
        return Error{option, 0, 0, {},
                     Tr("options", "%1 needs --height: without it the receiver stands at the "
                                   "source's height and keeps the scenarios' own path height")
                         .Arg(option)};
      }
    }
  }
  // Unset values take their defaults only after every text has parsed: road height 0, the default
  // source height and the default wavelength. The road length stays optional.
  setup.road.roadHeight = roadHeight.value_or(0);
  setup.road.sourceHeight = sourceHeight.value_or(assessment::kDefaultSourceHeight);
  setup.road.length = roadLength;
  setup.wavelength = wavelength.value_or(assessment::kDefaultWavelength);
  // This must follow the wavelength default, since the barrier stores the wavelength it will use.
  auto barrier = BarrierOption(options.barrier, setup.wavelength);
  if (!barrier) return barrier.error();
  setup.barrier = *barrier;
  // With option receivers, a wavelength is refused unless a barrier is given. Without option
  // receivers, a lone wavelength is checked further down to be above 0.
  if (set.optionReceivers && wavelength && !setup.barrier) {
    return Error{"--wavelength", 0, 0, {}, Tr("options", "--wavelength needs --barrier")};
  }

  // No distance option name is given, so errors about the Distance quantity keep their column name
  // in OptionSiteError.
  const auto names = SiteOptionNames("");
  // CheckRoad reports under column names, and OptionSiteError renames them to the options that set
  // them.
  if (Status s = assessment::CheckRoad(setup.road); !s) return OptionSiteError(s.error(), names);
  if (setup.barrier) {
    if (Status s = assessment::CheckBarrier(setup.road, *setup.barrier); !s) {
      return OptionSiteError(s.error(), names);
    }
  } else if (wavelength && !(*wavelength > 0)) {
    return Error{"--wavelength", 0, 0, {},
                 Tr("options", "--wavelength needs a wavelength of more than 0 m; got '%1'")
                     .Arg(options.wavelength)};
  }
  if (setup.height && (*setup.height < 0 || *setup.height > assessment::kMaxSiteLength)) {
    return Error{"--height", 0, 0, {},
                 Tr("options", "--height needs a height from 0 to %1 m; got '%2'")
                     .Arg(FormatDouble(assessment::kMaxSiteLength))
                     .Arg(options.height)};
  }
  return {};
}

}  // namespace

Status CheckSingleLimits(const AssessmentOptions& options) {
  // None or one --limits passes; two or more are refused.
  if (options.limits.size() <= 1) return {};
  return Error{"--limits", 0, 0, {},
               Tr("options", "--limits is given more than once; here it takes one DAY/NIGHT "
                             "pair, and a receptor's own limits go in its limit_day and "
                             "limit_night cells")};
}

// Position and the heights alone do not count as a site; only a receiver height, a road length or
// a barrier does.
bool AssessmentSetup::SiteGiven() const { return height || road.length || barrier; }

std::array<std::string_view, assessment::kSiteQuantityCount> SiteOptionNames(
    std::string_view distanceOption, std::string_view barrierOption) {
  using assessment::SiteQuantity;
  // The array is indexed by SiteQuantity. The barrier's distance and height may carry different
  // option names, and the one-argument calls take the default for the second name.
  std::array<std::string_view, assessment::kSiteQuantityCount> names{};
  const auto set = [&names](SiteQuantity q, std::string_view option) {
    names[static_cast<std::size_t>(q)] = option;
  };
  set(SiteQuantity::NearLane, "--near");
  set(SiteQuantity::FarLane, "--far");
  set(SiteQuantity::RoadHeight, "--road-height");
  set(SiteQuantity::SourceHeight, "--source-height");
  set(SiteQuantity::RoadLength, "--road-length");
  set(SiteQuantity::Position, "--position");
  set(SiteQuantity::BarrierDistance, barrierOption);
  set(SiteQuantity::BarrierHeight, "--barrier");
  set(SiteQuantity::Wavelength, "--wavelength");
  set(SiteQuantity::Distance, distanceOption);
  set(SiteQuantity::Height, "--height");
  return names;
}

Error OptionSiteError(const Error& error,
                      const std::array<std::string_view, assessment::kSiteQuantityCount>& names) {
  const auto quantity = assessment::SiteQuantityOfColumn(error.input);
  const std::string option =
      quantity ? std::string(names[static_cast<std::size_t>(*quantity)]) : std::string();
  // A column with no quantity, or a quantity with no option name here, keeps its original input
  // and text.
  if (option.empty()) return Error{error.input, 0, 0, {}, error.what};
  // For example, a --near problem reads '--near: ' followed by the site check's text.
  return Error{option, 0, 0, {}, Tr("options", "%1: %2").Arg(option).Arg(error.what)};
}

Result<AssessmentSetup> CheckAssessmentOptions(const AssessmentOptions& options,
                                               std::span<const assessment::LevelPair> defaultLimits,
                                               SiteOptionSet set) {
  AssessmentSetup setup;
  // The lanes are checked first, so a missing --near is reported before anything else.
  const auto nearLane = LaneDistance("--near", options.nearLane, "near");
  if (!nearLane) return nearLane.error();
  const auto farLane = LaneDistance("--far", options.farLane, "far");
  if (!farLane) return farLane.error();
  setup.road.nearLane = *nearLane;
  setup.road.farLane = *farLane;
  if (Status s = CheckSiteOptions(options, set, setup); !s) return s.error();
  if (!options.background.empty()) {
    const auto background = LevelPairOption("--background", options.background);
    if (!background) return background.error();
    setup.background = *background;
  }
  // Every --limits value is parsed; with none given, the command's defaults apply.
  for (const std::string& text : options.limits) {
    const auto limit = LevelPairOption("--limits", text);
    if (!limit) return limit.error();
    setup.limits.push_back(*limit);
  }
  if (options.limits.empty()) setup.limits.assign(defaultLimits.begin(), defaultLimits.end());
  const auto format = TableFormatOption(options.format);
  if (!format) return format.error();
  setup.format = *format;
  // This receives the raw format text, not the parsed TableFormat.
  auto files = CheckFileOptions(options.files, options.format);
  if (!files) return files.error();
  setup.files = *files;
  return setup;
}

namespace {

InputRead ReadOf(const formats::InputFile& input) {
  // Kept after reading so that NoteEncodings can report a detected GB18030 encoding later.
  return {input.Name(), input.Encoding(), input.DetectedGb18030()};
}

}  // namespace

Result<ScenarioFile> ReadScenarioFile(const std::string& file,
                                      formats::EncodingChoice encoding,
                                      const Streams& streams) {
  auto input = formats::InputFile::Open(file, streams.in, encoding);
  if (!input) return input.error();
  formats::TableReader table(input->Source(), input->Name());
  auto scenarios = assessment::ReadScenarios(table);
  if (!scenarios) return scenarios.error();
  // The start-up inputs come from the header, which the TableReader has read by this point.
  return ScenarioFile{std::move(*scenarios), ReadOf(*input),
                      assessment::StartUpInputs(table.Header())};
}

void NoteEncodings(const Streams& streams, std::string_view command,
                   std::span<const InputRead> files) {
  for (const InputRead& file : files) {
    // One note is written per file, in the order given.
    NoteEncoding(streams, command, file.name, file.detectedGb18030);
  }
}

assessment::ReceptorDefaults ReceptorDefaultsOf(const AssessmentSetup& setup,
                                                const std::optional<double>& barrierDistance,
                                                std::string_view barrierOption) {
  assessment::ReceptorDefaults defaults;
  defaults.road = setup.road;
  defaults.position = setup.position;
  defaults.barrier = setup.barrier;
  // A barrier distance replaces any --barrier with a barrier of height 0 at that distance, using
  // the setup's wavelength.
  if (barrierDistance) defaults.barrier = assessment::Barrier{*barrierDistance, 0, setup.wavelength};
  defaults.wavelength = setup.wavelength;
  defaults.background = setup.background;
  // Only the first limit pair becomes the receptor default.
  if (!setup.limits.empty()) defaults.limits = setup.limits.front();
  defaults.optionNames = SiteOptionNames("", barrierOption);
  return defaults;
}

bool NoteEmptyInput(const Streams& streams, std::string_view command, const std::string& name,
                    std::size_t rows, bool receptors) {
  // A table with rows returns false quietly. With no rows, the note goes to the error stream and
  // the return of true lets the caller decide what to do.
  if (rows > 0) return false;
  ReportProblem(streams, command,
                (receptors ? Tr("cli", "note: %1 holds no receptors, only its header; the table "
                                       "has no rows")
                           : Tr("cli", "note: %1 holds no scenarios, only its header; the table "
                                       "has no rows"))
                    .Arg(name));
  return true;
}

Result<InputTables> ReadInputTables(const std::string& scenarioFile,
                                              const std::string& receptorFile,
                                              const assessment::ReceptorDefaults& defaults,
                                              assessment::ReceptorUse use,
                                              formats::EncodingChoice encoding,
                                              const Streams& streams) {
  // Both inputs read from '-' would share one stream, so this is refused; the error is charged to
  // --scenarios.
  if (scenarioFile == "-" && receptorFile == "-") {
    return Error{"--scenarios", 0, 0, {},
                 Tr("options", "the scenarios and the receptors cannot both be read from "
                               "standard input")};
  }
  InputTables inputs;
  // The scenario table is read to the end before the receptor input opens; read[0] describes the
  // scenarios and read[1] the receptors.
  auto scenarios = ReadScenarioFile(scenarioFile, encoding, streams);
  if (!scenarios) return scenarios.error();
  inputs.scenarios = std::move(scenarios->scenarios);
  inputs.read[0] = scenarios->read;
  inputs.startUp = std::move(scenarios->startUp);
  auto input = formats::InputFile::Open(receptorFile, streams.in, encoding);
  if (!input) return input.error();
  formats::TableReader table(input->Source(), input->Name());
  auto receptors = assessment::ReadReceptors(table, defaults, use);
  if (!receptors) return receptors.error();
  inputs.receptors = std::move(*receptors);
  inputs.read[1] = ReadOf(*input);
  return inputs;
}

}  // namespace talbrix::cli
