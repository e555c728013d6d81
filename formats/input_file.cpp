/*
 * Opens an input given by a path, or standard input for "-", and layers a DecodingSource with the
 * chosen encoding over a FileSource that reads the stream. For a regular file the decoder also
 * gets a rereader that reads again from the position the descriptor had at opening. The InputFile
 * closes the stream at destruction only when Open opened it itself. Moving passes that ownership
 * on and leaves the source holding a null stream, which it never closes.
 */
#include "talbrix/formats/input_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "talbrix/assessment/translation.h"

namespace talbrix::formats {

namespace {

// Rereads a regular file from `start` + offset to its end with pread, which
// leaves the stream's own position alone; nothing for other files.
RereadRest RereaderOf(std::FILE* file) {
  const int fd = ::fileno(file);
  struct stat info {};
  // An empty function means the input cannot be reread: failed fstat, a pipe or a terminal.
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  // Offsets given to the rereader count from here, not from the start of the file.
  const off_t start = ::lseek(fd, 0, SEEK_CUR);
  if (start < 0) return {};
  return [fd, start](std::uint64_t offset,
                     const std::function<bool(std::string_view)>& visit) -> bool {
    std::array<char, 1 << 16> buffer{};
    auto at = static_cast<off_t>(start + static_cast<off_t>(offset));
    for (;;) {
      const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
      // An interrupted read is retried at the same offset.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return true;
      // Offsets given to the rereader count from here, not from the start of the file.
      if (!visit(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return true;
      at += got;
    }
  };
}

}  // namespace

Result<InputFile> InputFile::Open(std::string_view path, std::FILE* standardInput,
                                  EncodingChoice encoding) {
  // The caller's stream is wrapped with owned false, so it is never closed here.
  if (path == "-") {
    return InputFile(standardInput, false, Tr("input", "standard input").Str(), encoding);
  }
  const std::string name(path);
  const auto failure = [&name](int error, const std::string& why) {
    return Error{name, 0, 0, {},
                 Tr("input", "cannot open '%1': %2").Arg(name).Arg(why).Str(), error};
  };
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    // errno is copied at once, before strerror or the translation call can overwrite it.
    const int error = errno;
    return failure(error, std::strerror(error));
  }
  // Reading a directory fails only at the first read, with a less helpful
  // message; say what it is at once.
  struct stat info {};
  if (::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return failure(EISDIR, Tr("input", "is a directory"));
  }
  return InputFile(file, true, name, encoding);
}

// The DecodingSource is bound to *source_. Both live on the heap, so a move only transfers the
// pointers and that binding stays valid.
InputFile::InputFile(std::FILE* file, bool owned, std::string name, EncodingChoice encoding)
    : file_(file),
      owned_(owned),
      name_(std::move(name)),
      source_(std::make_unique<FileSource>(file)),
      decoded_(std::make_unique<DecodingSource>(*source_, encoding, RereaderOf(file))) {}

InputFile::InputFile(InputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      owned_(std::exchange(other.owned_, false)),
      name_(std::move(other.name_)),
      source_(std::move(other.source_)),
      decoded_(std::move(other.decoded_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    // The stream held before the assignment is closed first, but only when this object opened it.
    if (owned_ && file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    owned_ = std::exchange(other.owned_, false);
    name_ = std::move(other.name_);
    source_ = std::move(other.source_);
    decoded_ = std::move(other.decoded_);
  }
  return *this;
}

InputFile::~InputFile() {
  if (owned_ && file_ != nullptr) std::fclose(file_);
}

}  // namespace talbrix::formats
