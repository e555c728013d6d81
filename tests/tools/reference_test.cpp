// docs/cli.md, the command-line reference, holds the help of talbrix-cli and
// of every subcommand as the program gives it (in English): this test fails
// when the file says otherwise, and with TALBRIX_UPDATE_DOCS=1 writes the
// help into it (`cmake --build build --target talbrix_update_docs`).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "talbrix/tools/cli.h"
#include "tool_support.h"

namespace talbrix::cli {
namespace {

constexpr std::string_view kStart =
    "<!-- help: written from talbrix-cli's own help by tests/tools/reference_test.cpp -->";
constexpr std::string_view kEnd = "<!-- end of help -->";

std::string Fenced(const std::string& heading, const std::vector<std::string>& args) {
  const auto run = testing::RunTool(args);
  EXPECT_EQ(run.exitStatus, 0) << heading;
  return "### " + heading + "\n\n```text\n" + run.out + "```\n\n";
}

// What stands between the markers: the general help, then each
// subcommand's, as the program prints them.
std::string HelpSection() {
  std::string section = std::string(kStart) + "\n\n" + Fenced("talbrix-cli", {"--help"});
  for (const std::string_view name : SubcommandNames()) {
    section += Fenced("talbrix-cli " + std::string(name), {std::string(name), "--help"});
  }
  return section + std::string(kEnd);
}

TEST(ReferenceTest, TheReferenceHoldsEveryHelpTextAsTheProgramGivesIt) {
  const std::string path = TALBRIX_CLI_REFERENCE_PATH;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path;
  std::string text{std::istreambuf_iterator<char>(in), {}};
  const std::size_t start = text.find(kStart);
  const std::size_t end = text.find(kEnd);
  ASSERT_NE(start, std::string::npos) << path;
  ASSERT_NE(end, std::string::npos) << path;
  const std::string written = text.substr(start, end + kEnd.size() - start);
  const std::string section = HelpSection();
  if (const char* update = std::getenv("TALBRIX_UPDATE_DOCS"); update != nullptr && *update == '1') {
    text.replace(start, written.size(), section);
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  EXPECT_EQ(written, section)
      << path << " differs from the program's help: cmake --build build --target talbrix_update_docs";
}

}  // namespace
}  // namespace talbrix::cli
