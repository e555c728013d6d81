#pragma once
// The text encoding of a CSV input, decided once per input: a UTF-8 byte
// order mark means UTF-8; otherwise text that is valid UTF-8 is UTF-8;
// otherwise it is GB18030 (of which GBK, what Excel saves on a Chinese
// system, is a part) and is decoded to UTF-8 on the way to the reader.
// Bytes that are GB18030 either are handed on as they are, so that the
// reader finds them ill-formed and names their line and column.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "talbrix/formats/byte_io.h"

namespace talbrix::formats {

enum class EncodingChoice {
  Detect,   // decide from the bytes, as above
  Utf8,     // --encoding utf-8
  Gb18030,  // --encoding gbk (or gb18030)
};

// The option value: "utf-8" or "utf8"; "gbk" or "gb18030" (any case).
std::optional<EncodingChoice> EncodingChoiceNamed(std::string_view name);

// "UTF-8" or "GB18030".
std::string_view EncodingName(TextEncoding encoding) noexcept;

// Reads the bytes of `raw` up to its end from byte `offset` (counted from
// where `raw` started), handing each piece to `visit`, without disturbing
// what `raw` reads next: a regular file read with pread. Returns false
// when it cannot (then the decision rests on a look-ahead), else what the
// last `visit` returned.
using RereadRest =
    std::function<bool(std::uint64_t offset, const std::function<bool(std::string_view)>& visit)>;

// A ByteSource that hands on the text of `raw` as UTF-8. Until the first
// byte above 0x7F the input is ASCII, the same in both encodings; there it
// decides. With `rereadRest` the rest of the input is checked whole; without
// it (a pipe) the next kLookahead bytes decide, and a later byte that is not
// UTF-8 is reported as such. Memory stays bounded whatever the input's size.
class DecodingSource final : public ByteSource {
 public:
  static constexpr std::size_t kLookahead = std::size_t{1} << 20;

  DecodingSource(ByteSource& raw, EncodingChoice choice, RereadRest rereadRest = {});
  DecodingSource(const DecodingSource&) = delete;
  DecodingSource& operator=(const DecodingSource&) = delete;
  ~DecodingSource() override;

  ReadResult Read(char* buffer, std::size_t capacity) override;
  // UTF-8 until a decision for GB18030 (or when it was chosen).
  [[nodiscard]] TextEncoding Encoding() const noexcept override { return encoding_; }
  // True when the input was found to be GB18030 rather than told so: the
  // caller says so on standard error.
  [[nodiscard]] bool DetectedGb18030() const noexcept {
    return choice_ == EncodingChoice::Detect && encoding_ == TextEncoding::Gb18030;
  }

 private:
  enum class State { Start, Ascii, Utf8, Gb18030 };
  class Decoder;

  bool FillPending(std::size_t atLeast);
  void Decide();
  std::size_t HandOn(char* buffer, std::size_t capacity);
  void DecodePending();

  ByteSource& raw_;
  EncodingChoice choice_;
  RereadRest rereadRest_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  State state_ = State::Start;
  std::string pending_;       // raw bytes read but not yet handed on, from pendingAt_
  std::size_t pendingAt_ = 0;
  std::string decoded_;       // UTF-8 not yet handed on, from decodedAt_
  std::size_t decodedAt_ = 0;
  std::uint64_t rawRead_ = 0;  // bytes read from raw so far
  bool rawEnded_ = false;
  bool rawFailed_ = false;
  std::unique_ptr<Decoder> decoder_;
};

}  // namespace talbrix::formats
