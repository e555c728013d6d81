/*
 * Starts the talbrix-cli executable as a forked child whose standard streams the test chooses,
 * then lets the test feed it, watch it, signal it and reap it. The constructor opens every file
 * and pipe in the parent with close-on-exec; the child only moves them onto descriptors 0 to 2,
 * sets a memory limit and calls execve, and the parent then closes its copies of the child's ends.
 * Feed and CloseInput use the writing end of the input pipe. WaitForWritten and WaitUntil poll
 * /proc and the child's state without reaping it. Wait closes input, drains a pseudo-terminal,
 * reaps the child and collects standard error, and the destructor kills and reaps a child that was
 * never waited for.
 */
#include "running_tool.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace talbrix::testing {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes a process has written so far (write and pwrite calls), or 0.
std::size_t BytesWritten(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(io, line);) {
    // wchar counts the bytes passed to every write-family call, whether they go to files, pipes or
    // terminals.
    if (line.starts_with("wchar:")) return std::stoull(line.substr(6));
  }
  return 0;
}

// In the child: makes `fd` descriptor `target`.
void Place(int fd, int target) {
  // dup2 gives the copy no close-on-exec flag, so the moved descriptor survives execve while the
  // original is closed; a descriptor that is already the target is kept, since closing it would
  // lose it.
  if (fd != target) {
    ::dup2(fd, target);
    ::close(fd);
  }
}

}  // namespace

RunningTool::RunningTool(const ToolStart& start) {
  std::vector<std::string> argv = {TALBRIX_CLI_PATH};
  argv.insert(argv.end(), start.args.begin(), start.args.end());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.insert(env.end(), start.environment.begin(), start.environment.end());
  std::vector<char*> argp, envp;
  for (std::string& a : argv) argp.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argp.push_back(nullptr);
  envp.push_back(nullptr);

  int in[2] = {-1, -1};
  if (start.stdinPath.empty() && ::pipe2(in, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe";
  int outPipe[2] = {-1, -1};
  // The reading end is closed at once, so the tool writes its standard output into a pipe that
  // nobody reads.
  if (start.stdoutPath == "-pipe-closed") {
    if (::pipe2(outPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe";
    ::close(outPipe[0]);
  }
  int terminal = -1, master = -1;
  if (start.stderrTerminal) {
    // The master side is made close-on-exec so that the child holds only the slave side.
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) ADD_FAILURE() << "no pty";
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
  } else {
    // The process id and this object's address keep the error files of simultaneous tools apart.
    errPath_ = ::testing::TempDir() + "running-tool-" + std::to_string(::getpid()) + "-" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".err";
  }
  // Opened before the fork: the child only moves descriptors about.
  const int inFile = start.stdinPath.empty()
                         ? -1
                         : ::open(start.stdinPath.c_str(), O_RDONLY | O_CLOEXEC);
  const bool closedOut = start.stdoutPath == "-closed";
  // For "-closed" no pipe is made, so outFile is -1 and the child just closes descriptor 1.
  const int outFile = closedOut || outPipe[1] >= 0
                          ? outPipe[1]
                          : ::open(start.stdoutPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int errFile = start.stderrTerminal
                          ? terminal
                          : ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                                   0644);
  pid_ = ::fork();
  // Only the child runs this branch; if execve fails it leaves through _exit with status 127 and
  // runs no test code.
  if (pid_ == 0) {
    Place(start.stdinPath.empty() ? in[0] : inFile, 0);
    if (closedOut) {
      ::close(1);
    } else {
      Place(outFile, 1);
    }
    if (start.stderrTerminal) ::setsid();
    Place(errFile, 2);
    if (start.addressSpaceLimit > 0) {
      // The soft and hard limits are equal, so an unprivileged tool cannot raise its own ceiling.
      const rlimit limit{start.addressSpaceLimit, start.addressSpaceLimit};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(argp[0], argp.data(), envp.data());
    ::_exit(127);
  }
  // The parent drops the child's ends; once the terminal's slave side is closed here, reading the
  // master side fails after the tool exits, which ends the read loop in Wait.
  for (const int fd : {inFile, outFile, errFile, in[0]}) {
    if (fd >= 0) ::close(fd);
  }
  input_ = in[1];
  errRead_ = master;
}

RunningTool::~RunningTool() {
  // A tool that was never waited for is killed and reaped, so no child outlives this object.
  if (!waited_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  if (input_ >= 0) ::close(input_);
  if (errRead_ >= 0) ::close(errRead_);
}

bool RunningTool::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(input_, bytes.data(), bytes.size());
    // An interrupted write is retried, and short writes repeat until every byte has been written.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void RunningTool::CloseInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

bool RunningTool::Running() const {
  siginfo_t info{};
  // WNOWAIT leaves the exit status in place for Wait; si_pid stays 0 while the child has not
  // ended.
  return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

void RunningTool::Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

bool RunningTool::WaitForWritten(std::size_t bytes, double seconds) {
  // The result is false as soon as the tool has ended, even if it wrote enough first.
  return WaitUntil([&] { return Running() && BytesWritten(pid_) >= bytes; }, seconds);
}

void RunningTool::Signal(int signal) const { ::kill(pid_, signal); }

ToolEnd RunningTool::Wait() {
  // Closing input first lets a tool that reads to the end of its input finish.
  CloseInput();
  ToolEnd end;
  int status = 0;
  // A terminal is read while the tool runs, so that it never blocks on it.
  if (errRead_ >= 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(errRead_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // EIO once the tool and its terminal are gone
      collected_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  waited_ = true;
  if (WIFEXITED(status)) end.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  // The error text comes from the terminal or from the file, and the file is removed afterwards.
  end.err = errRead_ >= 0 ? collected_ : ReadWhole(errPath_);
  if (!errPath_.empty()) ::unlink(errPath_.c_str());
  return end;
}

ToolEnd RunToEnd(const ToolStart& start) {
  RunningTool tool(start);
  // With a piped standard input, Wait closes the pipe before anything is fed, so the tool sees
  // empty input.
  return tool.Wait();
}

}  // namespace talbrix::testing
