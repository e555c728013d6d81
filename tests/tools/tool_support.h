#pragma once
// Helpers of the talbrix-cli tests: run the real executable, and make the
// files it reads.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>


namespace talbrix::testing {

// The outcome of a run of the executable.
struct ToolRun {
  int exitStatus = -1;     // -1 when it did not exit normally
  int signal = 0;          // the signal that ended it, if one did
  std::string out;
  std::string err;
  long peakResidentKiB = 0;  // the largest resident size seen, when watched
};

// Runs the talbrix-cli executable with `args`, standard input read from
// `stdinPath` and standard output written to `stdoutPath` (a temporary file,
// read back into `out`, when empty). With `watchMemory` the resident size of
// the process is sampled every few milliseconds while it runs (the peak of
// its own memory: the rusage of a spawned child also counts the parent's).
// `environment` holds "NAME=value" entries that replace or add to the
// test's own environment.
ToolRun RunTool(const std::vector<std::string>& args, const std::string& stdinPath = "/dev/null",
                const std::string& stdoutPath = "", bool watchMemory = false,
                const std::vector<std::string>& environment = {});

// The environment entries that choose the tool's language: LANG=`lang`,
// with LC_ALL and LC_MESSAGES empty.
std::vector<std::string> Language(std::string_view lang);

// The bytes of the file at `path`; empty when there is none.
std::string ReadFile(const std::string& path);

// A new, empty directory in the test's temporary directory.
std::string MakeTempDir(std::string_view name);

// The names in directory `path`, sorted.
std::vector<std::string> DirectoryEntries(const std::string& path);

// A new file in the test's temporary directory holding `contents`.
std::string WriteTempFile(std::string_view name, std::string_view contents);

// The words of a shell command line as a shell would split them: at
// spaces, except inside double quotes (which are dropped).
std::vector<std::string> ShellWords(std::string_view command);

}  // namespace talbrix::testing
