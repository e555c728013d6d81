/*
 * Moves bytes between files, strings and buffered sinks: sources report how many bytes a read gave
 * and whether it failed, while OutputBuffer collects pending bytes and hands them to its sink when
 * drained or flushed. Its ok_ flag is sticky: after one failed write or flush nothing more is
 * written.
 */
#include "talbrix/assessment/byte_io.h"

#include <algorithm>

namespace talbrix::assessment {

ReadResult FileSource::Read(char* buffer, std::size_t capacity) {
  const std::size_t got = std::fread(buffer, 1, capacity, file_);
  if (got == 0 && std::ferror(file_)) return {0, true};
  return {got, false};
}

ReadResult StringSource::Read(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min({capacity, pieceSize_, text_.size()});
  std::copy_n(text_.data(), n, buffer);
  text_.remove_prefix(n);
  return {n, false};
}

bool FileSink::Write(std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool FileSink::Flush() { return std::fflush(file_) == 0; }

OutputBuffer::OutputBuffer(ByteSink& sink, std::size_t blockSize)
    : sink_(sink), blockSize_(blockSize == 0 ? 1 : blockSize) {
  pending_.reserve(blockSize_ + 256);
}

void OutputBuffer::Drain() {
  // Pending bytes are discarded even after a failure, so the buffer does not grow once ok_ is
  // false.
  if (ok_ && !pending_.empty()) ok_ = sink_.Write(pending_);
  pending_.clear();
}

bool OutputBuffer::Flush() {
  Drain();
  if (ok_) ok_ = sink_.Flush();
  return ok_;
}

}  // namespace talbrix::assessment
