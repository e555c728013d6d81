#include "talbrix/formats/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "talbrix/assessment/translation.h"
#include "temporary_names.h"

namespace talbrix::formats {

namespace {

// Links followed before the system would give up itself (ELOOP).
constexpr int kMaxLinks = 40;

int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd = -1;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// "NAME.tmp-XXXXXX" beside `target`, a name no other file has: made by
// `make` (which returns 0 or an errno) under names drawn at random.
template <typename Make>
int MakeTemporaryName(const std::string& target, std::string& temporary, const Make& make) {
  std::random_device entropy;
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target + ".tmp-";
    for (int i = 0; i < 6; ++i) temporary += kDigits[entropy() % 36];
    const int error = make(temporary);
    if (error != EEXIST) return error;
  }
  return EEXIST;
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

// The file `path` stands for: its symbolic links followed to their end,
// which need not exist yet (a dangling link names the file to create).
// Sets `error` to ELOOP for a cycle.
std::string FollowLinks(const std::string& path, int& error) {
  std::string current = path;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n < 0) return current;
    const std::string to(link.data(), static_cast<std::size_t>(n));
    if (to.starts_with('/')) {
      current = to;
    } else {
      current = FolderOf(current).append("/").append(to);
    }
  }
  error = ELOOP;
  return current;
}

// Whether the environment asks for named temporary files everywhere.
bool NamedTemporariesOnly() {
  const char* value = std::getenv("TALBRIX_NO_O_TMPFILE");  // NOLINT(concurrency-mt-unsafe)
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

// An unnamed file in `folder`, -1 (errno set) when that failed, or -2 when
// the file system (or the lack of /proc to link it by) does not allow one.
int OpenUnnamed(const std::string& folder) {
  if (NamedTemporariesOnly() || ::access("/proc/self/fd", X_OK) != 0) return -2;
  const int fd = OpenRetrying(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) return -2;
  return fd;
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

Result<std::unique_ptr<OutputFile>> OutputFile::Open(const std::string& path) {
  const auto failure = [&path](int error) {
    return Error{path, 0, 0, {},
                 Tr("output", "cannot write '%1': %2").Arg(path).Arg(std::strerror(error)), error};
  };
  if (path.empty()) return failure(ENOENT);
  // Standard output by name, even when it was redirected to a regular file:
  // written through, never renamed over.
  if (const int own = OwnDescriptorNamed(path); own >= 0) {
    const int fd = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return failure(errno);
    return std::unique_ptr<OutputFile>(new OutputFile(path, path, true, false, fd, -1));
  }
  int loop = 0;
  const std::string target = FollowLinks(path, loop);
  if (loop != 0) return failure(loop);
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return failure(EISDIR);
  if (exists && !S_ISREG(info.st_mode)) {
    // A pipe, a terminal or a device: write through, never rename over it.
    const int fd = OpenRetrying(target.c_str(), O_WRONLY | O_CLOEXEC, 0);
    if (fd < 0) return failure(errno);
    return std::unique_ptr<OutputFile>(new OutputFile(path, target, true, false, fd, -1));
  }
  if (!exists && errno != ENOENT) return failure(errno);
  const int mode = exists ? static_cast<int>(info.st_mode & 07777) : -1;
  const std::string folder = FolderOf(target);
  const int unnamed = OpenUnnamed(folder);
  if (unnamed >= 0) {
    return std::unique_ptr<OutputFile>(new OutputFile(path, target, false, true, unnamed, mode));
  }
  if (unnamed == -1) return failure(errno);
  // A named temporary file, made when writing starts: the folder must take it.
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return failure(errno);
  return std::unique_ptr<OutputFile>(new OutputFile(path, target, false, false, -1, mode));
}

OutputFile::OutputFile(std::string path, std::string target, bool through, bool unnamed, int fd,
                       int mode)
    : path_(std::move(path)),
      target_(std::move(target)),
      through_(through),
      unnamed_(unnamed),
      fd_(fd),
      mode_(mode) {}

OutputFile::~OutputFile() {
  if (!finished_) Discard();
}

void OutputFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  detail::ForgetTemporary(slot_);
  slot_ = 0;
  temporary_.clear();
  finished_ = true;
}

Error OutputFile::Failure(int error) const {
  return Error{path_, 0, 0, {},
               Tr("output", "cannot write '%1': %2").Arg(path_).Arg(std::strerror(error)), error};
}

// The descriptor to write to, making the named temporary file when there
// is none yet; -1 (with error_ set) when it cannot be made.
int OutputFile::EnsureDescriptor() {
  if (fd_ >= 0 || error_ != 0 || finished_) return fd_;
  const int made = MakeTemporaryName(target_, temporary_, [this](const std::string& name) {
    // Remembered before it exists, so that no signal can leave it behind.
    slot_ = detail::RememberTemporary(name);
    fd_ = OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const int error = fd_ < 0 ? errno : 0;
    if (fd_ < 0) {
      detail::ForgetTemporary(slot_);
      slot_ = 0;
    }
    return error;
  });
  if (made != 0) {
    temporary_.clear();
    error_ = made;
  }
  return fd_;
}

bool OutputFile::Write(std::string_view bytes) {
  if (bytes.empty() || EnsureDescriptor() < 0) return error_ == 0;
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

Result<std::string> OutputFile::WritablePath() {
  if (through_) return std::string();
  if (EnsureDescriptor() < 0) return Failure(error_);
  return unnamed_ ? DescriptorPath(fd_) : temporary_;
}

Status OutputFile::Prepare() {
  if (prepared_) return {};
  if (finished_) return Failure(error_ != 0 ? error_ : EIO);
  EnsureDescriptor();  // an empty output is an empty file
  int error = error_;
  if (error == 0 && mode_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) error = errno;
  if (error == 0 && !through_ && ::fsync(fd_) != 0) error = errno;
  if (error == 0 && unnamed_) {
    // Named only now, for the moment before the rename.
    error = MakeTemporaryName(target_, temporary_, [this](const std::string& name) {
      slot_ = detail::RememberTemporary(name);
      const int linked = ::linkat(AT_FDCWD, DescriptorPath(fd_).c_str(), AT_FDCWD, name.c_str(),
                                  AT_SYMLINK_FOLLOW);
      const int why = linked == 0 ? 0 : errno;
      if (linked != 0) {
        detail::ForgetTemporary(slot_);
        slot_ = 0;
      }
      return why;
    });
    if (error != 0) temporary_.clear();
  }
  if (error == 0) {
    // The descriptor is released even when close reports an error.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) error = errno;
  }
  if (error != 0) {
    error_ = error;
    Discard();
    return Failure(error);
  }
  prepared_ = true;
  return {};
}

Status OutputFile::Commit() {
  if (finished_ && prepared_) return {};
  if (Status prepared = Prepare(); !prepared) return prepared;
  if (!through_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Discard();
    return Failure(error);
  }
  detail::ForgetTemporary(slot_);
  slot_ = 0;
  temporary_.clear();
  finished_ = true;
  return {};
}

Status WriteWholeFile(const std::string& path, std::string_view bytes) {
  auto file = OutputFile::Open(path);
  if (!file) return file.error();
  (*file)->Write(bytes);
  return (*file)->Commit();
}

Status CommitTogether(std::span<OutputFile* const> outputs) {
  for (OutputFile* output : outputs) {
    if (Status prepared = output->Prepare(); !prepared) return prepared;
  }
  std::string written;
  for (OutputFile* output : outputs) {
    if (Status committed = output->Commit(); !committed) {
      if (written.empty()) return committed;
      Error error = committed.error();
      error.what = Tr("output", "%1 (already written: %2)").Arg(error.what).Arg(written).Str();
      return error;
    }
    written += (written.empty() ? "'" : ", '") + output->Path() + "'";
  }
  return {};
}

namespace {

// What a path resolves to for SameOutputFile: an existing file's device
// and inode, or a new file's folder and name.
struct Resolved {
  bool exists = false;
  bool regular = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string folder;  // canonical, for a file not there yet
  std::string name;
};

Resolved Resolve(const std::string& path) {
  Resolved r;
  int loop = 0;
  const std::string target = FollowLinks(path, loop);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    r.exists = true;
    r.regular = S_ISREG(info.st_mode);
    r.device = info.st_dev;
    r.inode = info.st_ino;
    return r;
  }
  const std::string folder = FolderOf(target);
  if (char* canonical = ::realpath(folder.c_str(), nullptr)) {
    r.folder = canonical;
    std::free(canonical);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own
  } else {
    r.folder = folder;
  }
  r.name = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  return r;
}

}  // namespace

bool SameOutputFile(const std::string& a, const std::string& b) {
  const Resolved ra = Resolve(a), rb = Resolve(b);
  if (ra.exists != rb.exists) return false;
  if (ra.exists) return ra.regular && ra.device == rb.device && ra.inode == rb.inode;
  return ra.folder == rb.folder && ra.name == rb.name;
}

bool IsStandardOutputFile(const std::string& path, int fd) {
  struct stat out {};
  if (::fstat(fd, &out) != 0 || !S_ISREG(out.st_mode)) return false;
  const Resolved r = Resolve(path);
  return r.exists && r.device == out.st_dev && r.inode == out.st_ino;
}

}  // namespace talbrix::formats
