#include "assessment_options.h"

#include <CLI/CLI.hpp>


#include "talbrix/assessment/input_file.h"
#include "talbrix/assessment/scenario_reader.h"
#include "talbrix/assessment/table_reader.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"

namespace talbrix::cli {

void AssessmentOptions::Declare(CLI::App& app) {
  app.add_option("--near", nearLane);
  app.add_option("--far", farLane);
  app.add_option("--background", background);
  app.add_option("--limits", limits)->allow_extra_args(false);
  app.add_option("--format", format);
  files.Declare(app);
  app.add_option("file", file);
}

namespace {

Result<double> LaneDistance(std::string_view option, const std::string& text,
                            std::string_view lane) {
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
  if (!value || *value < 0) {
    return Error{std::string(option), 0, 0, {},
                 Tr("options", "%1 needs a distance in metres, 0 or more; got '%2'")
                     .Arg(option)
                     .Arg(text)};
  }
  return *value;
}

}  // namespace

Result<AssessmentSetup> CheckAssessmentOptions(
    const AssessmentOptions& options, std::span<const assessment::LevelPair> defaultLimits) {
  AssessmentSetup setup;
  const auto nearLane = LaneDistance("--near", options.nearLane, "near");
  if (!nearLane) return nearLane.error();
  const auto farLane = LaneDistance("--far", options.farLane, "far");
  if (!farLane) return farLane.error();
  setup.road = {*nearLane, *farLane};
  if (!options.background.empty()) {
    const auto background = LevelPairOption("--background", options.background);
    if (!background) return background.error();
    setup.background = *background;
  }
  for (const std::string& text : options.limits) {
    const auto limit = LevelPairOption("--limits", text);
    if (!limit) return limit.error();
    setup.limits.push_back(*limit);
  }
  if (options.limits.empty()) setup.limits.assign(defaultLimits.begin(), defaultLimits.end());
  const auto format = TableFormatOption(options.format);
  if (!format) return format.error();
  setup.format = *format;
  auto files = CheckFileOptions(options.files, options.format);
  if (!files) return files.error();
  setup.files = *files;
  return setup;
}

Result<ScenarioFile> ReadScenarioFile(const std::string& file,
                                      assessment::EncodingChoice encoding,
                                      const Streams& streams) {
  auto input = assessment::InputFile::Open(file, streams.in, encoding);
  if (!input) return input.error();
  assessment::TableReader table(input->Source(), input->Name());
  auto scenarios = assessment::ReadScenarios(table);
  if (!scenarios) return scenarios.error();
  return ScenarioFile{std::move(*scenarios), input->Name(), input->Encoding(),
                      input->DetectedGb18030()};
}

assessment::WorkbookInputs AssessmentInputs(const ScenarioFile& file,
                                            const AssessmentOptions& options,
                                            const AssessmentSetup& setup) {
  using assessment::TableCell;
  assessment::WorkbookInputs inputs = BasicInputs();
  AddInputFileItems(inputs, "方案文件", file.name, file.encoding);
  // The distances as typed, so that the sheet shows what was given.
  inputs.items.push_back({"近车道中心线距道路中心线（m）",
                          TableCell::Number(setup.road.nearLane, options.nearLane)});
  inputs.items.push_back({"远车道中心线距道路中心线（m）",
                          TableCell::Number(setup.road.farLane, options.farLane)});
  const auto pair = [](const assessment::LevelPair& p) {
    return "昼间 " + FormatDouble(p.day) + " dB，夜间 " + FormatDouble(p.night) + " dB";
  };
  inputs.items.push_back(
      {"背景值", TableCell(setup.background ? pair(*setup.background) : std::string("无"))});
  std::string limits;
  for (const assessment::LevelPair& limit : setup.limits) {
    limits += (limits.empty() ? "" : "；") + pair(limit);
  }
  inputs.items.push_back({"限值", TableCell(limits.empty() ? std::string("无") : limits)});
  return inputs;
}

std::string ScenarioName(const assessment::Scenario& scenario, std::size_t index) {
  return scenario.id.empty() ? "方案 " + std::to_string(index + 1) : scenario.id;
}

std::string OutcomeWords(assessment::PeriodOutcome outcome, TableFormat format) {
  const bool csv = format == TableFormat::Csv;
  switch (outcome) {
    case assessment::PeriodOutcome::NoPrediction:
      return csv ? "no prediction" : "无预测值";
    case assessment::PeriodOutcome::Stopped:
      return "stopped";
    case assessment::PeriodOutcome::Refused:
      return "refused";
    case assessment::PeriodOutcome::Level:
      break;
  }
  return {};
}

}  // namespace talbrix::cli
