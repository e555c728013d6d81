// talbrix-cli: the command-line companion of the noise calculator.

#include <clocale>
#include <string_view>
#include <vector>

#include "talbrix/tools/cli.h"

int main(int argc, char** argv) {
  // The system's reasons for a failed file operation (strerror) in the
  // user's language; numbers are never read or written through the locale.
  std::setlocale(LC_MESSAGES, "");
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return talbrix::cli::Main(args, talbrix::cli::Streams{});
}
