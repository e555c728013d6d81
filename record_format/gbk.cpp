#include "talbrix/record_format/gbk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace talbrix {
namespace {

#include "gbk_table.inc"

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kTrailCount = 190;

struct Coded {
  char16_t character;
  std::uint16_t code;  // lead × 256 + trail
  bool operator<(const Coded& other) const { return character < other.character; }
};

// The table turned round, character → code, sorted by character; built on
// the first use.
const std::vector<Coded>& CodesByCharacter() {
  static const std::vector<Coded> codes = [] {
    std::vector<Coded> list;
    list.reserve(kGbkTwoByteCharacters.size());
    for (std::size_t i = 0; i < kGbkTwoByteCharacters.size(); ++i) {
      if (kGbkTwoByteCharacters[i] == 0) continue;
      const auto lead = static_cast<unsigned>(kFirstLead + i / kTrailCount);
      const auto t = static_cast<unsigned>(i % kTrailCount);
      const unsigned trail = t < 0x3F ? 0x40 + t : 0x41 + t;  // 0x7F is no trail byte
      list.push_back({kGbkTwoByteCharacters[i], static_cast<std::uint16_t>(lead * 256 + trail)});
    }
    std::sort(list.begin(), list.end());
    return list;
  }();
  return codes;
}

// Decodes the UTF-8 sequence at the start of `text`: the character and the
// bytes it takes. An ill-formed sequence (a stray or missing continuation
// byte, an overlong form, a surrogate, a value beyond U+10FFFF) gives
// U+FFFD for its longest well-formed beginning, at least one byte, as the
// Unicode standard recommends.
std::pair<char32_t, std::size_t> NextCharacter(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned first = byte(0);
  if (first < 0x80) return {first, 1};
  std::size_t length = 0;
  char32_t c = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;  // the range of the second byte
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    c = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    c = first & 0x0F;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;  // no surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    c = first & 0x07;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return {kReplacementCharacter, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned lowest = i == 1 ? low : 0x80;
    const unsigned highest = i == 1 ? high : 0xBF;
    if (i >= text.size() || byte(i) < lowest || byte(i) > highest) {
      return {kReplacementCharacter, i};
    }
    c = (c << 6) | (byte(i) & 0x3F);
  }
  return {c, length};
}

}  // namespace

bool AppendGbkCharacter(char32_t character, std::string& out) {
  if (character < 0x80) {
    out += static_cast<char>(character);
    return true;
  }
  for (const auto& [byte, held] : kGbkSingleBytes) {
    if (held == character) {
      out += static_cast<char>(byte);
      return true;
    }
  }
  if (character > 0xFFFF) return false;
  const std::vector<Coded>& codes = CodesByCharacter();
  const Coded wanted{static_cast<char16_t>(character), 0};
  const auto found = std::lower_bound(codes.begin(), codes.end(), wanted);
  if (found == codes.end() || found->character != wanted.character) return false;
  out += static_cast<char>(found->code >> 8);
  out += static_cast<char>(found->code & 0xFF);
  return true;
}

void AppendGbk(std::string_view text, std::string& out, std::vector<char32_t>& replaced) {
  while (!text.empty()) {
    const auto [character, length] = NextCharacter(text);
    text.remove_prefix(length);
    if (AppendGbkCharacter(character, out)) continue;
    out += kGbkReplacementByte;
    if (std::find(replaced.begin(), replaced.end(), character) == replaced.end()) {
      replaced.push_back(character);
    }
  }
}

}  // namespace talbrix
