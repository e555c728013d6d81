#pragma once
// What every subcommand of talbrix-cli provides: its name, its help, the
// options it declares to the parser, and the work it does with them.

#include <memory>
#include <string>
#include <string_view>

#include "exit_code.h"
#include "talbrix/tools/streams.h"

namespace CLI {
class App;
}

namespace talbrix::cli {

class Subcommand {
 public:
  virtual ~Subcommand() = default;
  // Declares the subcommand's options and its input file on `app`, bound to
  // members that the parse fills with the texts given.
  virtual void Declare(CLI::App& app) = 0;
  // Checks those texts and does the work; returns the exit status. Called
  // only after a parse without errors and without --help.
  virtual ExitCode Run(const Streams& streams) = 0;
};

struct SubcommandInfo {
  std::string_view name;
  std::string_view summary;
  std::string (*help)();  // the text of --help
  std::unique_ptr<Subcommand> (*make)();
};

// One per subcommand file.
SubcommandInfo RunSubcommand();
SubcommandInfo ProfileSubcommand();
SubcommandInfo ComplianceSubcommand();
SubcommandInfo ReceptorsSubcommand();
SubcommandInfo BarrierSubcommand();
SubcommandInfo MapSubcommand();

}  // namespace talbrix::cli
