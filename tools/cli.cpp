// The entry of talbrix-cli: the parser of the command line, with one
// subcommand per file, and the general help.

#include "talbrix/messages/catalogue.h"
#include "talbrix/tools/cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "command_support.h"
#include "option_table.h"
#include "subcommand.h"
#include "talbrix/assessment/translation.h"

namespace talbrix::cli {
namespace {

// Add a subcommand here and in subcommand.h.
const std::array<SubcommandInfo, 6>& Subcommands() {
  static const std::array<SubcommandInfo, 6> all = {RunSubcommand(), ProfileSubcommand(),
                                                    ComplianceSubcommand(), ReceptorsSubcommand(),
                                                    BarrierSubcommand(), MapSubcommand()};
  return all;
}

const SubcommandInfo* Find(std::string_view name) {
  for (const SubcommandInfo& s : Subcommands()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool LooksLikeOption(const std::string& word) {
  return word.size() > 1 && word.front() == '-' && word != "--";
}

// Whether `option` takes one value, where a second is a mistake (not a
// flag, not a repeatable option such as --limits).
bool TakesOneValue(const CLI::Option& option) {
  return option.nonpositional() && option.get_items_expected_max() == 1 &&
         option.get_type_size_max() > 0;
}

// Every option that takes one value keeps its last with CLI11's TakeLast
// policy, so that parsing goes on past a repeat; RepeatedOption names it
// afterwards in the tool's own words.
void AcceptRepeats(CLI::App& app) {
  for (CLI::Option* option : app.get_options()) {
    if (TakesOneValue(*option)) option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
}

// The first option of `app` that takes one value and was given more than
// once; null when there is none.
const CLI::Option* RepeatedOption(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (TakesOneValue(*option) && option->count() > 1) return option;
  }
  return nullptr;
}

// The option of `app` that CLI11 met without its value: one named in
// `args` (in order) that is the last argument, or is followed by another
// option. Empty when none is.
std::string OptionWithoutValue(const CLI::App& app, std::span<const std::string_view> args) {
  const auto valueTaking = [&app](std::string_view arg) {
    const CLI::Option* option = app.get_option_no_throw(std::string(arg));
    return option != nullptr && option->nonpositional() && option->get_items_expected_min() > 0;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!valueTaking(args[i])) continue;
    const bool last = i + 1 == args.size();
    if (last || LooksLikeOption(std::string(args[i + 1]))) return std::string(args[i]);
  }
  return {};
}

// CLI11's complaint in the tool's own words, which name the option or the
// argument concerned. The parser is told every option, so what it leaves
// over is an unknown option or one argument too many; with repeats
// accepted, an option without its value is the only mismatch it can meet.
std::string Problem(const CLI::ParseError& e, const CLI::App& top, const CLI::App* failed,
                    std::span<const std::string_view> args) {
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
    const std::vector<std::string> extras = (failed != nullptr ? *failed : top).remaining();
    const auto option = std::find_if(extras.begin(), extras.end(), LooksLikeOption);
    if (option != extras.end()) return Tr("cli", "unknown option '%1'").Arg(*option);
    const std::string extra = extras.empty() ? std::string() : extras.front();
    if (failed == nullptr) return Tr("cli", "unknown subcommand '%1'").Arg(extra);
    return Tr("cli", "unexpected argument '%1': only one input file may be given").Arg(extra);
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr && failed != nullptr) {
    const std::string option = OptionWithoutValue(*failed, args);
    if (!option.empty()) return Tr("cli", "%1 needs a value").Arg(option);
  }
  return e.what();
}

// A value given as an empty text ("--output ''") would otherwise read as a
// value not given at all: the complaint about the first, or nothing.
std::string EmptyValue(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_items_expected() == 0 || option->count() == 0) continue;
    for (const std::string& value : option->results()) {
      if (!value.empty()) continue;
      if (option->get_positional()) {
        return Tr("cli", "the input file's name is empty; give a file, or - for standard input");
      }
      return Tr("cli", "%1 needs a value; got an empty one").Arg(option->get_name());
    }
  }
  return {};
}

std::string BuildGeneralHelp() {
  std::string text = Tr("help", R"(Usage: talbrix-cli SUBCOMMAND [ARGUMENTS]
       talbrix-cli help [SUBCOMMAND]

Road traffic noise prediction without the window.

Subcommands:
)");
  for (const SubcommandInfo& s : Subcommands()) {
    text += "  " + std::string(s.name);
    text.append(s.name.size() < 12 ? 12 - s.name.size() : 1, ' ');
    text += TrStored("cli", s.summary).Str() + "\n";
  }
  text += Tr("help", R"(
'talbrix-cli SUBCOMMAND --help' describes a subcommand. Messages are in
simplified Chinese when LC_ALL, LC_MESSAGES or LANG (the first one set)
starts with "zh", in English otherwise.
)").Str();
  return text;
}

struct Parsed {
  CLI::App app{"talbrix-cli", "talbrix-cli"};
  bool help = false;                      // talbrix-cli --help
  std::vector<std::string> helpTopic;     // talbrix-cli help [SUBCOMMAND]
  CLI::App* helpCommand = nullptr;
  std::vector<std::pair<const SubcommandInfo*, CLI::App*>> apps;
  std::vector<std::unique_ptr<Subcommand>> commands;
  std::vector<char> subcommandHelp;       // --help of each subcommand
};

// The parser: the general options, "help", and every subcommand with its own
// --help and options. CLI11's own help is replaced by the hand-written texts.
void Configure(Parsed& p) {
  p.app.set_help_flag();
  p.app.require_subcommand(0, 1);
  p.app.add_flag(std::string(option::kHelp.name) + ",-h", p.help);
  p.helpCommand = p.app.add_subcommand("help", "describe a subcommand");
  p.helpCommand->set_help_flag();
  p.helpCommand->add_option("subcommand", p.helpTopic);
  p.subcommandHelp.assign(Subcommands().size(), 0);
  for (std::size_t i = 0; i < Subcommands().size(); ++i) {
    const SubcommandInfo& info = Subcommands()[i];
    CLI::App* app = p.app.add_subcommand(std::string(info.name), std::string(info.summary));
    app->set_help_flag();
    app->add_flag_callback(std::string(option::kHelp.name) + ",-h",
                           [&p, i] { p.subcommandHelp[i] = 1; });
    p.commands.push_back(info.make());
    p.commands.back()->Declare(*app);
    AcceptRepeats(*app);
    p.apps.emplace_back(&info, app);
  }
}

}  // namespace

std::string GeneralHelp() { return BuildGeneralHelp(); }

std::vector<std::string_view> SubcommandNames() {
  std::vector<std::string_view> names;
  for (const SubcommandInfo& s : Subcommands()) names.push_back(s.name);
  return names;
}

std::string SubcommandHelp(std::string_view name) {
  const SubcommandInfo* info = Find(name);
  return info == nullptr ? std::string() : info->help();
}

namespace {

// Main, with the exit status by its name.
ExitCode ParseAndRun(std::span<const std::string_view> args, const Streams& streams) {
  SetMessageLanguage(LanguageFromEnvironment());
  SetCommandLine(args);
  if (args.empty()) return UsageError(streams, {}, Tr("cli", "no subcommand given"));
  Parsed p;
  Configure(p);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    p.app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    const CLI::App* failed = nullptr;
    for (const auto& [info, app] : p.apps) {
      if (app->parsed()) failed = app;
    }
    const std::string command = failed != nullptr ? failed->get_name() : std::string();
    return UsageError(streams, command, Problem(e, p.app, failed, args));
  }

  if (p.help) return PrintHelp(streams, {}, GeneralHelp());
  if (p.helpCommand->parsed()) {
    if (p.helpTopic.empty()) return PrintHelp(streams, {}, GeneralHelp());
    const SubcommandInfo* info = Find(p.helpTopic.front());
    if (info == nullptr) {
      return UsageError(streams, {},
                        Tr("cli", "no help for unknown subcommand '%1'").Arg(p.helpTopic.front()));
    }
    return PrintHelp(streams, info->name, info->help());
  }
  for (std::size_t i = 0; i < p.apps.size(); ++i) {
    const auto& [info, app] = p.apps[i];
    if (!app->parsed()) continue;
    if (p.subcommandHelp[i] != 0) return PrintHelp(streams, info->name, info->help());
    if (const CLI::Option* repeated = RepeatedOption(*app)) {
      return UsageError(streams, info->name,
                        Tr("cli", "%1 is given more than once; give it once")
                            .Arg(repeated->get_name()));
    }
    if (const std::string empty = EmptyValue(*app); !empty.empty()) {
      return UsageError(streams, info->name, empty);
    }
    try {
      return p.commands[i]->Run(streams);
    } catch (const std::bad_alloc&) {
      // A request larger than the memory the system grants: said, never an
      // abort; the outputs in progress have gone with their owners.
      ReportProblem(streams, info->name,
                    Tr("cli", "there is not enough memory for this request; the system refused "
                              "more"));
      return ExitCode::Failure;
    }
  }
  return UsageError(streams, {}, Tr("cli", "no subcommand given"));
}

}  // namespace

int Main(std::span<const std::string_view> args, const Streams& streams) {
  return static_cast<int>(ParseAndRun(args, streams));
}

}  // namespace talbrix::cli
