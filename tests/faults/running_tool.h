#pragma once
// The real talbrix-cli started as a child process that a test can feed,
// watch, limit and interrupt: its standard input a pipe the test writes to
// (or a file), its standard output a file, a pipe, a closed descriptor or a
// terminal, a ceiling on its memory, a signal at a chosen moment.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talbrix::testing {

struct ToolStart {
  std::vector<std::string> args = {};
  // Standard input: a file, or a pipe the test writes to with Feed when
  // empty.
  std::string stdinPath = "/dev/null";
  // Standard output: a file (created), or "-closed" for a closed descriptor,
  // or "-pipe-closed" for a pipe whose reading end is already closed.
  std::string stdoutPath = "/dev/null";
  // Standard error is read back into `err`; with `stderrTerminal` it is a
  // pseudo-terminal instead, whose output is read back the same way.
  bool stderrTerminal = false;
  // RLIMIT_AS of the child in bytes; 0 for none.
  std::size_t addressSpaceLimit = 0;
  // "NAME=value" entries added to the test's environment.
  std::vector<std::string> environment = {};
};

struct ToolEnd {
  int exitStatus = -1;  // -1 when it did not exit normally
  int signal = 0;       // the signal that ended it, if one did
  std::string err;      // standard error, or what the terminal showed
};

class RunningTool {
 public:
  explicit RunningTool(const ToolStart& start);
  ~RunningTool();
  RunningTool(const RunningTool&) = delete;
  RunningTool& operator=(const RunningTool&) = delete;

  [[nodiscard]] pid_t Pid() const { return pid_; }
  // Writes `bytes` to the tool's standard input; false when it could not.
  bool Feed(std::string_view bytes);
  // Closes the tool's standard input.
  void CloseInput();
  // Waits (up to `seconds`) until the tool has written at least `bytes`
  // bytes to its files; false when it ended or the time ran out first.
  bool WaitForWritten(std::size_t bytes, double seconds = 20);
  // Waits (up to `seconds`) until `predicate` holds; false when it did not.
  template <typename Predicate>
  bool WaitUntil(const Predicate& predicate, double seconds = 20);
  void Signal(int signal) const;
  // Waits for the end of the tool, closing its standard input first.
  ToolEnd Wait();

 private:
  [[nodiscard]] bool Running() const;
  static void Pause();

  pid_t pid_ = -1;
  int input_ = -1;     // the writing end of the tool's standard input
  int errRead_ = -1;   // standard error, or the terminal's master side
  std::string errPath_;
  bool waited_ = false;
  std::string collected_;  // what the terminal showed so far
};

template <typename Predicate>
bool RunningTool::WaitUntil(const Predicate& predicate, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (predicate()) return true;
    if (!Running()) return predicate();
    Pause();
  }
  return false;
}

// Runs the tool to its end with `start`.
ToolEnd RunToEnd(const ToolStart& start);

}  // namespace talbrix::testing
