/*
 * Implements the stdio and string byte sources, the stdio sink that remembers its first error, and
 * the output buffer's draining: pending bytes reach the sink only while no write has failed and
 * are dropped otherwise.
 */
#include "talbrix/formats/byte_io.h"

#include <algorithm>
#include <cerrno>

namespace talbrix::formats {


ReadResult FileSource::Read(char* buffer, std::size_t capacity) {
  const std::size_t got = std::fread(buffer, 1, capacity, file_);
  // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
  if (got == 0 && std::ferror(file_)) return {0, true};
  return {got, false};
}

ReadResult StringSource::Read(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min({capacity, pieceSize_, text_.size()});
  std::copy_n(text_.data(), n, buffer);
  text_.remove_prefix(n);
  return {n, false};
}

bool FileSink::Check(bool ok) {
  // A write that fails inside the stream's buffer shows only in its error
  // flag, with the errno of the system call that failed.
  if ((!ok || std::ferror(file_) != 0) && error_ == 0) error_ = errno != 0 ? errno : EIO;
  return error_ == 0;
}

bool FileSink::Write(std::string_view bytes) {
  // errno is cleared first so that Check records the error of this call, not an earlier one.
  errno = 0;
  return Check(std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size());
}

bool FileSink::Flush() {
  errno = 0;
  return Check(std::fflush(file_) == 0);
}

OutputBuffer::OutputBuffer(ByteSink& sink, std::size_t blockSize)
    : sink_(sink), blockSize_(blockSize == 0 ? 1 : blockSize) {
  pending_.reserve(blockSize_ + 256);
}

void OutputBuffer::Drain() {
  if (ok_ && !pending_.empty()) ok_ = sink_.Write(pending_);
  pending_.clear();
}

bool OutputBuffer::Flush() {
  Drain();
  if (ok_) ok_ = sink_.Flush();
  return ok_;
}

}  // namespace talbrix::formats
