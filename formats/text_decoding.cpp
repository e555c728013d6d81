#include "talbrix/formats/text_decoding.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include "utf8.h"

namespace talbrix::formats {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

constexpr int kInvalid = 0;
constexpr int kCut = -1;  // needs bytes beyond the end

// The length of the GB18030 multi-byte sequence at `i` (2 or 4), kInvalid,
// or kCut. One byte 0x81–0xFE, then 0x40–0x7E or 0x80–0xFE for two bytes,
// or 0x30–0x39, 0x81–0xFE, 0x30–0x39 for four.
int SequenceLength(std::string_view bytes, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
  const std::size_t left = bytes.size() - i;
  if (at(0) < 0x81 || at(0) > 0xFE) return kInvalid;
  if (left < 2) return kCut;
  const unsigned char second = at(1);
  if ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFE)) return 2;
  if (second < 0x30 || second > 0x39) return kInvalid;
  if (left < 3) return kCut;
  if (at(2) < 0x81 || at(2) > 0xFE) return kInvalid;
  if (left < 4) return kCut;
  return at(3) >= 0x30 && at(3) <= 0x39 ? 4 : kInvalid;
}

}  // namespace

std::optional<EncodingChoice> EncodingChoiceNamed(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower == "utf-8" || lower == "utf8") return EncodingChoice::Utf8;
  if (lower == "gbk" || lower == "gb18030") return EncodingChoice::Gb18030;
  return std::nullopt;
}

std::string_view EncodingName(TextEncoding encoding) noexcept {
  return encoding == TextEncoding::Gb18030 ? "GB18030" : "UTF-8";
}

// Qt's GB18030 converter behind a framing of its own: the framing finds
// where each sequence ends and which bytes are not GB18030, the converter
// maps the well-formed sequences.
class DecodingSource::Decoder {
 public:
  Decoder() { Renew(); }

  // Appends the UTF-8 of the leading sequences of `bytes` to `out` and
  // returns how many bytes they took. A sequence cut by the end waits for
  // more unless `final`. A byte that starts no well-formed sequence (or a
  // sequence the converter cannot map) is appended as it is.
  std::size_t Decode(std::string_view bytes, bool final, std::string& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto high = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(), IsHigh);
      const auto asciiEnd = static_cast<std::size_t>(high - bytes.begin());
      out.append(bytes.substr(i, asciiEnd - i));
      i = asciiEnd;
      if (i == bytes.size()) break;

      std::size_t end = i;
      int length = SequenceLength(bytes, end);
      while (length > 0) {
        end += static_cast<std::size_t>(length);
        if (end == bytes.size() || !IsHigh(bytes[end])) break;
        length = SequenceLength(bytes, end);
      }
      if (end > i) {
        AppendMapped(bytes.substr(i, end - i), out);
        i = end;
        continue;
      }
      if (length == kCut && !final) break;
      out.push_back(bytes[i]);  // not GB18030: the reader reports it
      ++i;
    }
    return i;
  }

 private:
  // Once a converter has met an error it reports errors for good: it is
  // built anew after one.
  void Renew() { qt_.emplace("GB18030", QStringConverter::Flag::Stateless); }

  // The UTF-8 of `bytes`, or nothing when some sequence has no character.
  std::optional<std::string> Mapped(std::string_view bytes) {
    const QString text =
        qt_->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!qt_->hasError()) return text.toStdString();
    Renew();
    return std::nullopt;
  }

  // `run` holds whole sequences only.
  void AppendMapped(std::string_view run, std::string& out) {
    if (const auto text = Mapped(run)) {
      out += *text;
      return;
    }
    // Map them one by one to find the sequence without a character.
    for (std::size_t i = 0; i < run.size();) {
      const auto length = static_cast<std::size_t>(SequenceLength(run, i));
      const std::string_view sequence = run.substr(i, length);
      const auto one = Mapped(sequence);
      out += one ? std::string_view(*one) : sequence;
      i += length;
    }
  }

  std::optional<QStringDecoder> qt_;
};

DecodingSource::DecodingSource(ByteSource& raw, EncodingChoice choice, RereadRest rereadRest)
    : raw_(raw), choice_(choice), rereadRest_(std::move(rereadRest)) {}

DecodingSource::~DecodingSource() = default;

bool DecodingSource::FillPending(std::size_t available) {
  if (pendingAt_ > 0) {
    pending_.erase(0, pendingAt_);
    pendingAt_ = 0;
  }
  while (pending_.size() < available && !rawEnded_) {
    const std::size_t before = pending_.size();
    const std::size_t want = std::max(kChunk, available - before);
    pending_.resize(before + want);
    const ReadResult r = raw_.Read(pending_.data() + before, want);
    pending_.resize(before + r.bytes);
    rawRead_ += r.bytes;
    if (r.failed || r.bytes == 0) {
      rawEnded_ = true;
      rawFailed_ = r.failed;
    }
  }
  return pending_.size() >= available;
}

// At the first byte above 0x7F, pending_[pendingAt_]: is the rest UTF-8?
// Text that is UTF-8 for at least the rest of a line before a byte that is
// not is taken as UTF-8 all the same: a file of UTF-8 lines with a line of
// another encoding in it (one pasted in or appended) is neither, and the
// reader then names the real line of that byte rather than the GB18030
// reading failing, or succeeding as nonsense, lines earlier.
void DecodingSource::Decide() {
  Utf8Validator validator;
  bool lineOfUtf8 = false;  // a line break inside the text found UTF-8
  const auto feed = [&](std::string_view piece) {
    if (validator.Feed(piece)) {
      lineOfUtf8 = lineOfUtf8 || piece.find_first_of("\r\n") != std::string_view::npos;
      return true;
    }
    const std::size_t bad = FirstInvalidUtf8(piece);
    lineOfUtf8 = lineOfUtf8 || piece.substr(0, bad).find_first_of("\r\n") != std::string_view::npos;
    return false;
  };
  bool utf8 = false;
  const std::uint64_t offset = rawRead_ - (pending_.size() - pendingAt_);
  if (rereadRest_ && rereadRest_(offset, feed)) {
    utf8 = validator.Finish();
  } else {
    FillPending(kLookahead);
    const bool wellFormed = feed(std::string_view(pending_).substr(pendingAt_));
    utf8 = wellFormed && (!rawEnded_ || validator.Finish());
  }
  utf8 = utf8 || lineOfUtf8;
  state_ = utf8 ? State::Utf8 : State::Gb18030;
  encoding_ = utf8 ? TextEncoding::Utf8 : TextEncoding::Gb18030;
  if (!utf8) decoder_ = std::make_unique<Decoder>();
}

std::size_t DecodingSource::HandOn(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min(capacity, pending_.size() - pendingAt_);
  std::memcpy(buffer, pending_.data() + pendingAt_, n);
  pendingAt_ += n;
  return n;
}

void DecodingSource::DecodePending() {
  decoded_.clear();
  decodedAt_ = 0;
  // A sequence has at most 4 bytes: with fewer left it may be cut.
  if (pending_.size() - pendingAt_ < 4 && !rawEnded_) FillPending(kChunk);
  const std::string_view bytes = std::string_view(pending_).substr(pendingAt_);
  pendingAt_ += decoder_->Decode(bytes, rawEnded_, decoded_);
}

ReadResult DecodingSource::Read(char* buffer, std::size_t capacity) {
  if (capacity == 0) return {0, false};
  for (;;) {
    if (decodedAt_ < decoded_.size()) {
      const std::size_t n = std::min(capacity, decoded_.size() - decodedAt_);
      std::memcpy(buffer, decoded_.data() + decodedAt_, n);
      decodedAt_ += n;
      return {n, false};
    }
    const bool pending = pendingAt_ < pending_.size();
    switch (state_) {
      case State::Start:
        FillPending(kUtf8ByteOrderMark.size());
        if (choice_ == EncodingChoice::Gb18030) {
          state_ = State::Gb18030;
          encoding_ = TextEncoding::Gb18030;
          decoder_ = std::make_unique<Decoder>();
        } else if (choice_ == EncodingChoice::Utf8 || pending_.starts_with(kUtf8ByteOrderMark)) {
          state_ = State::Utf8;
        } else {
          state_ = State::Ascii;
        }
        continue;
      case State::Utf8:
        if (pending) return {HandOn(buffer, capacity), false};
        if (rawEnded_) return {0, rawFailed_};
        return raw_.Read(buffer, capacity);
      case State::Ascii: {
        if (!pending) {
          if (rawEnded_) return {0, rawFailed_};
          // Straight into the caller's buffer while the input is ASCII.
          const ReadResult r = raw_.Read(buffer, capacity);
          rawRead_ += r.bytes;
          if (r.failed || r.bytes == 0) {
            rawEnded_ = true;
            rawFailed_ = r.failed;
            return r;
          }
          char* high = std::find_if(buffer, buffer + r.bytes, IsHigh);
          if (high == buffer + r.bytes) return r;
          pending_.assign(high, buffer + r.bytes);
          pendingAt_ = 0;
          if (high > buffer) return {static_cast<std::size_t>(high - buffer), false};
          continue;
        }
        const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(pendingAt_);
        const auto high = static_cast<std::size_t>(std::find_if(begin, pending_.end(), IsHigh) -
                                                   pending_.begin());
        if (high > pendingAt_) {
          return {HandOn(buffer, std::min(capacity, high - pendingAt_)), false};
        }
        Decide();
        continue;
      }
      case State::Gb18030:
        if (!pending && rawEnded_) return {0, rawFailed_};
        DecodePending();
        continue;
    }
  }
}

}  // namespace talbrix::formats
