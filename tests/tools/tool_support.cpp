/*
 * Runs the talbrix-cli executable as a child process for the tests and makes the files and
 * directories it reads. RunTool builds argv and an environment from the test's own environ plus
 * overrides, points the child's three standard streams at files through posix_spawn, waits for it
 * (optionally sampling its peak resident size from /proc), then reads the captured output back.
 * Every temporary name goes through TempPath, which puts the test process id in it, so separate
 * test processes do not share files while a repeated name within one process reuses the same path.
 */
#include "tool_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>


extern char** environ;

namespace talbrix::testing {

namespace {

std::string TempPath(std::string_view name) {
  return ::testing::TempDir() + "talbrix-cli-" + std::to_string(::getpid()) + "-" +
         std::string(name);
}

// The test's environment with `overrides` ("NAME=value") put in.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
  std::vector<std::string> entries;
  // An entry whose name matches an override's name is dropped so the override replaces it rather
  // than duplicating it; with override "LANG=de", an inherited "LANG=en_US.UTF-8" is skipped and
  // "LANG=de" is appended at the end.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const auto& o) {
      return o.substr(0, o.find('=')) == name;
    });
    if (!replaced) entries.push_back(entry);
  }
  entries.insert(entries.end(), overrides.begin(), overrides.end());
  return entries;
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Language(std::string_view lang) {
  // Empty LC_ALL and LC_MESSAGES are given as overrides so that any value the test inherited for
  // them cannot take precedence over LANG.
  return {"LANG=" + std::string(lang), "LC_ALL=", "LC_MESSAGES="};
}

std::string MakeTempDir(std::string_view name) {
  std::string path = TempPath(name);
  // Removing first guarantees an empty directory even when an earlier call with the same name left
  // files behind.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

std::vector<std::string> DirectoryEntries(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string WriteTempFile(std::string_view name, std::string_view contents) {
  std::string path = TempPath(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  EXPECT_TRUE(out.good()) << "cannot write " << path;
  return path;
}

// The high-water mark of the resident size of a running process, or 0.
long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The text after "VmHWM:" is padded and ends in " kB"; stol skips the leading blanks and stops
    // at the space, so "VmHWM:   5120 kB" gives 5120.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

ToolRun RunTool(const std::vector<std::string>& args, const std::string& stdinPath,
                const std::string& stdoutPath, bool watchMemory,
                const std::vector<std::string>& environment) {
  ToolRun run;
  const std::string outPath = stdoutPath.empty() ? TempPath("stdout") : stdoutPath;
  const std::string errPath = TempPath("stderr");

  std::vector<std::string> argv_strings = {TALBRIX_CLI_PATH};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The char pointers point into argv_strings (and envp into envStrings), so those vectors must
  // stay alive and unchanged until posix_spawn returns.
  argv.reserve(argv_strings.size() + 1);
  for (std::string& a : argv_strings) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> envStrings = EnvironmentWith(environment);
  std::vector<char*> envp;
  envp.reserve(envStrings.size() + 1);
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return run;
  }
  int status = 0;
  for (;;) {
    // Without watchMemory, waitpid blocks until the child ends; with it, WNOHANG returns 0 while
    // the child still runs and the loop samples about every 2 ms. Any other result, such as -1,
    // fails the test with exitStatus left at -1.
    const pid_t done = ::waitpid(pid, &status, watchMemory ? WNOHANG : 0);
    if (done == pid) break;
    if (done != 0) {
      ADD_FAILURE() << "lost the child process";
      return run;
    }
    // Sampling happens before the child is reaped, while /proc/<pid> still exists; a failed read
    // gives 0, which std::max leaves without effect.
    run.peakResidentKiB = std::max(run.peakResidentKiB, PeakResidentKiB(pid));
    ::usleep(2000);
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  // When the caller named stdoutPath, such as /dev/full, the output is not read back and out stays
  // empty.
  if (stdoutPath.empty()) run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

std::vector<std::string> ShellWords(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : command) {
    // A quote toggles quoting and is dropped but still starts a word, so "" gives an empty word;
    // run "a b" c splits into run, a b and c.
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace talbrix::testing
