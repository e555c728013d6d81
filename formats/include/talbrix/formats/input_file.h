#pragma once
// Opening an input of the command line: a file by its path, or standard
// input for "-". Its text reaches the reader as UTF-8, decoded from GB18030
// when that is what it is (text_decoding.h). The file is closed when the
// InputFile goes.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "talbrix/formats/byte_io.h"
#include "talbrix/formats/text_decoding.h"
#include "talbrix/model/result.h"

namespace talbrix::formats {

class InputFile {
 public:
  // Opens `path` for reading, or takes `standardInput` (not closed) for "-".
  // Fails, naming the path and the system's reason, when the file cannot be
  // opened; a directory is refused as "is a directory". A regular file (or
  // standard input redirected from one) is checked whole before its
  // encoding is decided; a pipe by a look-ahead.
  static Result<InputFile> Open(std::string_view path, std::FILE* standardInput,
                                EncodingChoice encoding = EncodingChoice::Detect);

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // The text of the input as UTF-8, front to back.
  [[nodiscard]] ByteSource& Source() { return *decoded_; }
  // How messages name the input: its path, or "standard input".
  [[nodiscard]] const std::string& Name() const { return name_; }
  // What the input was written in, as far as it was read.
  [[nodiscard]] TextEncoding Encoding() const { return decoded_->Encoding(); }
  // True when the input turned out to be GB18030 without being told so.
  [[nodiscard]] bool DetectedGb18030() const { return decoded_->DetectedGb18030(); }

 private:
  InputFile(std::FILE* file, bool owned, std::string name, EncodingChoice encoding);

  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string name_;
  std::unique_ptr<FileSource> source_;
  std::unique_ptr<DecodingSource> decoded_;
};

}  // namespace talbrix::formats
