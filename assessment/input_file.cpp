/*
 * Opens a path for binary reading, or takes the given standard input for "-", and keeps the stream
 * with the name errors give it and a FileSource reading it. Only a file opened here is owned and
 * closed. Moving hands over the stream and the ownership and leaves the moved-from object with no
 * stream, so its destructor closes nothing.
 */
#include "talbrix/assessment/input_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace talbrix::assessment {

Result<InputFile> InputFile::Open(std::string_view path, std::FILE* standardInput) {
  // Standard input is not owned, so this object never closes it.
  if (path == "-") return InputFile(standardInput, false, "standard input");
  const std::string name(path);
  const auto failure = [&name](int error, std::string why) {
    return Error{name, 0, 0, {}, "cannot open '" + name + "': " + std::move(why), error};
  };
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    // errno is copied at once, before strerror or any other call can change it.
    const int error = errno;
    return failure(error, std::strerror(error));
  }
  // Reading a directory fails only at the first read, with a less helpful
  // message; say what it is at once.
  struct stat info {};
  if (::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return failure(EISDIR, "is a directory");
  }
  return InputFile(file, true, name);
}

InputFile::InputFile(std::FILE* file, bool owned, std::string name)
    : file_(file),
      owned_(owned),
      name_(std::move(name)),
      source_(std::make_unique<FileSource>(file)) {}

InputFile::InputFile(InputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      owned_(std::exchange(other.owned_, false)),
      name_(std::move(other.name_)),
      source_(std::move(other.source_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    // Closes a file this object owned before taking the other's stream, so that it is not left
    // open.
    if (owned_ && file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    owned_ = std::exchange(other.owned_, false);
    name_ = std::move(other.name_);
    source_ = std::move(other.source_);
  }
  return *this;
}

InputFile::~InputFile() {
  if (owned_ && file_ != nullptr) std::fclose(file_);
}

}  // namespace talbrix::assessment
