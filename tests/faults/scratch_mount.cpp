/*
 * Sets up small tmpfs mounts for fault tests and hands them out. PrepareScratchMounts runs once,
 * as root, to move the process into its own mount namespace. It makes every mount there private
 * and tries one 64k tmpfs. It stores the reason mounts cannot be made, or an empty string, in a
 * static that Make and ScratchMountsUnavailable read. Each Make mounts a tmpfs on a new folder,
 * and the destructor detaches and removes it.
 */
#include "scratch_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace talbrix::testing {
namespace {

// Starts non-empty, so Make returns null until PrepareScratchMounts has succeeded.
std::string& Unavailable() {
  static std::string why = "PrepareScratchMounts was not called";
  return why;
}

}  // namespace

std::string PrepareScratchMounts() {
  std::string& why = Unavailable();
  if (::geteuid() != 0) {
    why = "mounting a small tmpfs needs root (CI runs these tests as root)";
  } else if (::unshare(CLONE_NEWNS) != 0) {
    why = std::string("cannot make a mount namespace: ") + std::strerror(errno);
  } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    // The test's mounts must not reach the rest of the system.
    why = std::string("cannot make the mounts private: ") + std::strerror(errno);
  } else {
    // A trial: some containers let root make a namespace but not mount in it.
    const std::string trial = ::testing::TempDir() + "talbrix-mount-trial-" +
                              std::to_string(::getpid());
    std::filesystem::create_directories(trial);
    if (::mount("tmpfs", trial.c_str(), "tmpfs", 0, "size=64k") != 0) {
      why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    } else {
      ::umount2(trial.c_str(), MNT_DETACH);
      // An empty reason is what lets Make mount.
      why.clear();
    }
    std::filesystem::remove(trial);
  }
  return why;
}

const std::string& ScratchMountsUnavailable() { return Unavailable(); }

std::unique_ptr<ScratchMount> ScratchMount::Make(std::size_t bytes) {
  if (!Unavailable().empty()) return nullptr;
  static std::atomic<int> count{0};
  // The pid plus a counter gives each mount its own folder, for example talbrix-mount-4321-0, then
  // -1.
  const std::string path = ::testing::TempDir() + "talbrix-mount-" + std::to_string(::getpid()) +
                           "-" + std::to_string(count++);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  // Tmpfs size and 0777 mode go in the option string, and the flags keep set-user-ID and device
  // files out.
  if (::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    ADD_FAILURE() << "cannot mount a tmpfs on " << path << ": " << std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<ScratchMount>(new ScratchMount(path));
}

ScratchMount::~ScratchMount() {
  ::umount2(path_.c_str(), MNT_DETACH);
  ::rmdir(path_.c_str());
}

std::size_t ScratchMount::BytesFree() const {
  struct statvfs info {};
  if (::statvfs(path_.c_str(), &info) != 0) return 0;
  // Blocks free to unprivileged writers times the fragment size.
  return static_cast<std::size_t>(info.f_bavail) * info.f_frsize;
}

bool ScratchMount::LeaveFree(std::size_t bytesFree) {
  const std::size_t free = BytesFree();
  if (free < bytesFree) return false;
  // O_APPEND lets a later call add to the same filler.
  const int fd = ::open(File("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return false;
  // With 65536 bytes free and 4096 asked for, 61440 zeros are written.
  const std::vector<char> zeros(free - bytesFree, '\0');
  const bool written =
      ::write(fd, zeros.data(), zeros.size()) == static_cast<ssize_t>(zeros.size());
  ::close(fd);
  // Measured again, because what the file system counts as free after the write decides success.
  return written && BytesFree() <= bytesFree;
}

bool ScratchMount::MakeReadOnly() {
  return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace talbrix::testing
