#include "cli.h"

#include <array>
#include <string>

#include "assess_commands.h"
#include "run_command.h"

namespace talbrix::cli {
namespace {

struct Subcommand {
  std::string_view name;
  std::string_view summary;
  SubcommandFunction function;
};

// Add a subcommand here; its function must answer --help itself.
constexpr std::array<Subcommand, 3> kSubcommands = {{
    {"run", "run the prediction for every row of a CSV file", RunCommand},
    {"profile", "levels of every scenario at distances from the road", ProfileCommand},
    {"compliance", "distances from which every scenario meets the limits", ComplianceCommand},
}};

const Subcommand* Find(std::string_view name) {
  for (const Subcommand& s : kSubcommands) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

std::string BuildGeneralHelp() {
  std::string text =
      "Usage: talbrix-cli SUBCOMMAND [ARGUMENTS]\n"
      "       talbrix-cli help [SUBCOMMAND]\n"
      "\n"
      "Road traffic noise prediction without the window.\n"
      "\n"
      "Subcommands:\n";
  for (const Subcommand& s : kSubcommands) {
    text += "  " + std::string(s.name);
    text.append(s.name.size() < 12 ? 12 - s.name.size() : 1, ' ');
    text += std::string(s.summary) + "\n";
  }
  text += "\n'talbrix-cli SUBCOMMAND --help' describes a subcommand.\n";
  return text;
}

int Print(std::FILE* file, std::string_view text, int status) {
  std::fwrite(text.data(), 1, text.size(), file);
  return std::fflush(file) == 0 ? status : 2;
}

int Usage(const Streams& streams, const std::string& problem) {
  std::fprintf(streams.err, "talbrix-cli: %s\nSee 'talbrix-cli --help'.\n", problem.c_str());
  return 2;
}

}  // namespace

std::string_view GeneralHelp() {
  static const std::string text = BuildGeneralHelp();
  return text;
}

int Main(std::span<const std::string_view> args, const Streams& streams) {
  if (args.empty()) return Usage(streams, "no subcommand given");
  const std::string_view first = args.front();
  if (first == "--help" || first == "-h") return Print(streams.out, GeneralHelp(), 0);
  if (first == "help") {
    if (args.size() == 1) return Print(streams.out, GeneralHelp(), 0);
    const Subcommand* s = Find(args[1]);
    if (s == nullptr) return Usage(streams, "no help for unknown subcommand '" + std::string(args[1]) + "'");
    constexpr std::array<std::string_view, 1> kHelp = {"--help"};
    return s->function(kHelp, streams);
  }
  const Subcommand* s = Find(first);
  if (s == nullptr) return Usage(streams, "unknown subcommand '" + std::string(first) + "'");
  return s->function(args.subspan(1), streams);
}

}  // namespace talbrix::cli
