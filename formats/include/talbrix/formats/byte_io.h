#pragma once
// Byte streams of the command-line tool: where input bytes come from, where
// output bytes go, and a buffer that batches small writes into large ones.
// Nothing here throws; failures are reported as values and remembered.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace talbrix::formats {

// Outcome of one read: `bytes` read (0 at the end of the input), or a failure.
struct ReadResult {
  std::size_t bytes = 0;
  bool failed = false;
};

// What the bytes of an input were written in, before they reached the
// reader as UTF-8.
enum class TextEncoding {
  Utf8,
  Gb18030,  // GB 18030 and its subset GBK (code page 936), as Excel saves CSV in China
};

// A source of input bytes, read front to back.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `buffer`. Returns 0 bytes only at the
  // end of the input (or with `failed` set).
  virtual ReadResult Read(char* buffer, std::size_t capacity) = 0;
  // The encoding the bytes came in; the bytes Read gives are UTF-8 either
  // way, except where the input held bytes that are not text in it.
  [[nodiscard]] virtual TextEncoding Encoding() const noexcept { return TextEncoding::Utf8; }
};

// Reads an open stdio stream; does not close it.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  ReadResult Read(char* buffer, std::size_t capacity) override;

 private:
  std::FILE* file_;
};

// Reads a string in pieces of at most `pieceSize` bytes (tests use small
// pieces to cross every buffer boundary). `text` must outlive the source.
class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string_view text, std::size_t pieceSize = 1 << 16)
      : text_(text), pieceSize_(pieceSize == 0 ? 1 : pieceSize) {}
  ReadResult Read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view text_;
  std::size_t pieceSize_;
};

// A destination of output bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes`; returns false when that failed.
  virtual bool Write(std::string_view bytes) = 0;
  // Pushes written bytes to their destination; returns false on failure.
  virtual bool Flush() { return true; }
};

// Writes to an open stdio stream; does not close it.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  bool Write(std::string_view bytes) override;
  bool Flush() override;
  // The errno of the first write or flush that failed; 0 while none has.
  [[nodiscard]] int Error() const noexcept { return error_; }

 private:
  bool Check(bool ok);
  std::FILE* file_;
  int error_ = 0;
};

// Appends to a string that must outlive the sink.
class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  bool Write(std::string_view bytes) override {
    out_.append(bytes);
    return true;
  }

 private:
  std::string& out_;
};

// Collects output and hands it to the sink in blocks of about `blockSize`
// bytes, so a row costs no system call. After a failed write it drops all
// further output and ok() stays false.
class OutputBuffer {
 public:
  explicit OutputBuffer(ByteSink& sink, std::size_t blockSize = 1 << 16);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Append(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= blockSize_) Drain();
  }
  void Append(char c) {
    pending_.push_back(c);
    if (pending_.size() >= blockSize_) Drain();
  }

  // Writes everything collected so far and flushes the sink. Returns ok().
  bool Flush();
  [[nodiscard]] bool ok() const noexcept { return ok_; }

 private:
  void Drain();

  ByteSink& sink_;
  std::size_t blockSize_;
  std::string pending_;
  bool ok_ = true;
};

}  // namespace talbrix::formats
