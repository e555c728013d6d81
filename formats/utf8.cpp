/*
 * Validates UTF-8 under the strict rules. SequenceLength measures one whole well-formed sequence,
 * and FirstInvalidUtf8 walks a text with it. IsCutSequence tells a sequence merely cut short by
 * the end from a broken one. Utf8Validator checks text arriving in pieces, carrying at most three
 * bytes of a cut sequence into the next piece; once it fails, it stays failed.
 */
#include "utf8.h"

namespace talbrix::formats {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed sequence that starts at `i`, or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char lead = at(0);
  const std::size_t left = s.size() - i;
  // Leads C0 and C1 are excluded because they could only encode overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    return left >= 2 && IsContinuation(at(1)) ? 2 : 0;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (left < 3 || !IsContinuation(at(1)) || !IsContinuation(at(2))) return 0;
    // For example, E0 80 80 would encode U+0000 in three bytes.
    if (lead == 0xE0 && at(1) < 0xA0) return 0;   // overlong
    // ED A0 to ED BF would encode the surrogates U+D800 to U+DFFF.
    if (lead == 0xED && at(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (left < 4 || !IsContinuation(at(1)) || !IsContinuation(at(2)) ||
        !IsContinuation(at(3))) {
      return 0;
    }
    if (lead == 0xF0 && at(1) < 0x90) return 0;   // overlong
    // F4 90 80 80 would be U+110000.
    if (lead == 0xF4 && at(1) >= 0x90) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;  // a continuation byte, C0, C1 or F5 … FF
}

// Whether `tail` is the start of a well-formed sequence that needs more
// bytes than it has.
bool IsCutSequence(std::string_view tail) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(tail[k]); };
  if (tail.empty()) return false;
  const unsigned char lead = at(0);
  std::size_t needed = 0;
  if (lead >= 0xC2 && lead <= 0xDF) needed = 2;
  if (lead >= 0xE0 && lead <= 0xEF) needed = 3;
  if (lead >= 0xF0 && lead <= 0xF4) needed = 4;
  if (needed == 0 || tail.size() >= needed) return false;
  // Every byte present after the lead must be a continuation byte.
  for (std::size_t k = 1; k < tail.size(); ++k) {
    if (!IsContinuation(at(k))) return false;
  }
  // A second byte is held to the same limits as in SequenceLength, so a sequence that can never
  // complete is not carried.
  if (tail.size() >= 2) {
    const unsigned char second = at(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool Utf8Validator::Feed(std::string_view piece) {
  if (!ok_) return false;
  std::string joined;
  if (!carried_.empty()) {
    // At most three new bytes are enough to finish any carried sequence of one to three bytes.
    joined = carried_ + std::string(piece.substr(0, 3));
    // The carried sequence completed (or broken) by the first bytes of the piece.
    const std::size_t bad = FirstInvalidUtf8(joined);
    const std::size_t end = bad == std::string_view::npos ? joined.size() : bad;
    if (end < carried_.size()) {
      // The sequence stays open only if it is still cut and the whole piece went into joined. For
      // example, carried F0 9F plus piece 98 is carried on as F0 9F 98.
      ok_ = IsCutSequence(joined) && joined.size() < 4 && piece.size() < 3;
      if (ok_) carried_ = joined;
      return ok_;
    }
    // Skips the piece bytes already checked as part of joined.
    piece.remove_prefix(end - carried_.size());
    carried_.clear();
  }
  const std::size_t bad = FirstInvalidUtf8(piece);
  if (bad == std::string_view::npos) return true;
  // A cut sequence at the very end waits for the next piece instead of failing.
  if (piece.size() - bad < 4 && IsCutSequence(piece.substr(bad))) {
    carried_ = std::string(piece.substr(bad));
    return true;
  }
  ok_ = false;
  return false;
}

std::size_t FirstInvalidUtf8(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = SequenceLength(text, i);
    // Returns the lead byte's offset even when the fault lies in a later byte of the sequence.
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

}  // namespace talbrix::formats
