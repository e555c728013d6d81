// talbrix-cli: the command-line companion of the noise calculator.

#include <string_view>
#include <vector>

#include "talbrix/tools/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return talbrix::cli::Main(args, talbrix::cli::Streams{});
}
