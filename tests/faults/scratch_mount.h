#pragma once
// Small file systems for the fault-injection tests: a tmpfs of a few
// kilobytes that fills up, or that is made read-only, mounted in a mount
// namespace of the test's own so that nothing outlives the test process.
// Mounting needs root; without it the tests that need a mount skip and say
// why.

#include <cstddef>
#include <memory>
#include <string>

namespace talbrix::testing {

// Moves the process into a private mount namespace when it runs as root.
// Call first thing in main, before any thread starts. Returns why mounts
// cannot be made, or an empty string when they can.
std::string PrepareScratchMounts();

// Why the last PrepareScratchMounts could not make mounts; empty when it
// could.
const std::string& ScratchMountsUnavailable();

class ScratchMount {
 public:
  // A new tmpfs of `bytes` on a new folder under the test's temporary
  // folder. Null when mounts are unavailable.
  static std::unique_ptr<ScratchMount> Make(std::size_t bytes);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  [[nodiscard]] const std::string& Path() const { return path_; }
  // `name` inside the mount.
  [[nodiscard]] std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Fills the file system with a file of its own ("filler") until only
  // about `bytesFree` remain. False when it could not.
  bool LeaveFree(std::size_t bytesFree);
  // The bytes free now.
  [[nodiscard]] std::size_t BytesFree() const;
  // Remounts the file system read-only. False when it could not.
  bool MakeReadOnly();

 private:
  explicit ScratchMount(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace talbrix::testing
