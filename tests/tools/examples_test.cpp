// The worked examples of docs/examples.md: every command followed by a
// marked output block is run on the example files (a picture it draws into
// docs/ goes to a scratch folder instead), and must give exactly that
// output, so that the examples cannot drift from what the tool does.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tool_support.h"

namespace talbrix::cli {
namespace {

struct Example {
  std::vector<std::string> args;  // after the program
  std::string output;
};

constexpr std::string_view kProgram = "build/tools/talbrix-cli";
constexpr std::string_view kExamples = "examples/";
constexpr std::string_view kDocs = "docs/";

// The command of a ```sh block, its continued lines joined, as arguments.
std::vector<std::string> Arguments(const std::string& command) {
  std::istringstream words(command);
  std::vector<std::string> args;
  for (std::string word; words >> word;) {
    if (word == "\\") continue;
    if (word.starts_with(kExamples)) {
      word = std::string(TALBRIX_EXAMPLES_DIR) + "/" + word.substr(kExamples.size());
    }
    if (word.starts_with(kDocs)) {
      static const std::string pictures = testing::MakeTempDir("worked-examples");
      word = pictures + '/' + word.substr(kDocs.size());
    }
    args.push_back(word);
  }
  return args;
}

// Each output block, marked by the two comments, with the command of the
// last ```sh block before it.
std::vector<Example> Examples(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<Example> examples;
  std::string command;
  bool inCommand = false, inOutput = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "```sh") {
      inCommand = true;
      command.clear();
    } else if (inCommand && line == "```") {
      inCommand = false;
    } else if (inCommand) {
      command += line + "\n";
    } else if (line == "<!-- talbrix-cli output -->") {
      inOutput = true;
      std::vector<std::string> args = Arguments(command);
      EXPECT_FALSE(args.empty() || args.front() != kProgram) << command;
      if (!args.empty()) args.erase(args.begin());
      examples.push_back({args, ""});
    } else if (line == "<!-- end of output -->") {
      inOutput = false;
      // Plain text shows in a fence of its own, which is no part of it.
      std::string& output = examples.back().output;
      constexpr std::string_view kOpen = "```text\n", kClose = "```\n";
      if (output.starts_with(kOpen) && output.ends_with(kClose)) {
        output = output.substr(kOpen.size(), output.size() - kOpen.size() - kClose.size());
      }
    } else if (inOutput) {
      examples.back().output += line + "\n";
    }
  }
  return examples;
}

TEST(WorkedExamples, ShowWhatTheToolGives) {
  const std::vector<Example> examples = Examples(TALBRIX_WORKED_EXAMPLES_PATH);
  std::vector<std::string> commands;
  for (const Example& example : examples) {
    ASSERT_FALSE(example.args.empty());
    commands.push_back(example.args.front());
    const auto run = testing::RunTool(example.args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, example.output) << example.args.front();
  }
  EXPECT_EQ(commands,
            (std::vector<std::string>{"profile", "compliance", "receptors", "barrier"}));
}

}  // namespace
}  // namespace talbrix::cli
