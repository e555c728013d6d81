#pragma once
// Opening an input of the command line: a file by its path, or standard
// input for "-". The file is closed when the InputFile goes.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "talbrix/assessment/byte_io.h"
#include "talbrix/model/result.h"

namespace talbrix::assessment {

class InputFile {
 public:
  // Opens `path` for reading, or takes `standardInput` (not closed) for "-".
  // Fails, naming the path and the system's reason, when the file cannot be
  // opened; a directory is refused as "is a directory".
  static Result<InputFile> Open(std::string_view path, std::FILE* standardInput);

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // The bytes of the input, front to back.
  [[nodiscard]] ByteSource& Source() { return *source_; }
  // How messages name the input: its path, or "standard input".
  [[nodiscard]] const std::string& Name() const { return name_; }

 private:
  InputFile(std::FILE* file, bool owned, std::string name);

  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string name_;
  std::unique_ptr<FileSource> source_;
};

}  // namespace talbrix::assessment
