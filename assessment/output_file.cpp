#include "talbrix/assessment/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <charconv>
#include <cstdlib>
#include <random>
#include <string_view>

#include "talbrix/assessment/translation.h"

namespace talbrix::assessment {
namespace {

int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd = -1;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// "name.tmp-XXXXXX" beside `path`, a name no other file has.
int CreateTemporary(const std::string& path, std::string& temporary) {
  std::random_device entropy;
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path + ".tmp-";
    for (int i = 0; i < 6; ++i) temporary += kDigits[entropy() % 36];
    const int fd = OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The descriptor a name of one of the process's own open files stands for
// (/dev/stdout, /dev/fd/3, /proc/self/fd/3), or -1. Writing to a duplicate
// keeps its offset and its append mode, as the shell opened it.
int OwnDescriptorNamed(const std::string& path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(prefix)) continue;
    const std::string_view number = std::string_view(path).substr(prefix.size());
    int fd = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
    if (error == std::errc{} && end == number.data() + number.size()) return fd;
  }
  return -1;
}

}  // namespace

Result<std::unique_ptr<OutputFile>> OutputFile::Open(const std::string& path) {
  const auto failure = [&path](int error) {
    return Error{path, 0, 0, {},
                 Tr("output", "cannot write '%1': %2").Arg(path).Arg(std::strerror(error)), error};
  };
  // Standard output by name, even when it was redirected to a regular file:
  // written through, never renamed over.
  if (const int own = OwnDescriptorNamed(path); own >= 0) {
    const int fd = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return failure(errno);
    return std::unique_ptr<OutputFile>(new OutputFile(path, path, {}, fd));
  }
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return failure(EISDIR);
  if (exists && !S_ISREG(info.st_mode)) {
    // A pipe, a terminal or a device: write through, never rename over it.
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CLOEXEC, 0);
    if (fd < 0) return failure(errno);
    return std::unique_ptr<OutputFile>(new OutputFile(path, path, {}, fd));
  }
  // A symbolic link stays a link: the file it points to is replaced.
  std::string target = path;
  if (exists) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own
    }
  }
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return failure(errno);
  if (exists) static_cast<void>(::fchmod(fd, info.st_mode & 07777));  // keep the file's mode
  return std::unique_ptr<OutputFile>(
      new OutputFile(path, std::move(target), std::move(temporary), fd));
}

OutputFile::OutputFile(std::string path, std::string target, std::string temporary, int fd)
    : path_(std::move(path)),
      target_(std::move(target)),
      temporary_(std::move(temporary)),
      fd_(fd) {}

OutputFile::~OutputFile() {
  if (!committed_) Discard();
}

void OutputFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

Error OutputFile::Failure(int error) const {
  return Error{path_, 0, 0, {},
               Tr("output", "cannot write '%1': %2").Arg(path_).Arg(std::strerror(error)), error};
}

bool OutputFile::Write(std::string_view bytes) {
  while (error_ == 0 && !bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return error_ == 0;
}

Status OutputFile::Commit() {
  if (committed_) return {};
  int error = error_;
  if (error == 0 && !temporary_.empty() && ::fsync(fd_) != 0) error = errno;
  if (error == 0) {
    // The descriptor is released even when close reports an error.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) error = errno;
  }
  if (error == 0 && !temporary_.empty() &&
      ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    Discard();
    committed_ = true;  // nothing is left to discard
    return Failure(error);
  }
  committed_ = true;
  return {};
}

Status WriteWholeFile(const std::string& path, std::string_view bytes) {
  auto file = OutputFile::Open(path);
  if (!file) return file.error();
  (*file)->Write(bytes);
  return (*file)->Commit();
}

}  // namespace talbrix::assessment
