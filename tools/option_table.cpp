#include "option_table.h"

#include <CLI/CLI.hpp>

namespace talbrix::cli {

CLI::Option* AddOption(CLI::App& app, const OptionSpec& spec, std::string& value) {
  return app.add_option(std::string(spec.name), value);
}

CLI::Option* AddOption(CLI::App& app, const OptionSpec& spec, std::vector<std::string>& values) {
  // Each occurrence takes one value: "--limits 70/55 file.csv" leaves the file.
  return app.add_option(std::string(spec.name), values)->allow_extra_args(false);
}

CLI::Option* AddFlag(CLI::App& app, const OptionSpec& spec, bool& value) {
  return app.add_flag(std::string(spec.name), value);
}

}  // namespace talbrix::cli
