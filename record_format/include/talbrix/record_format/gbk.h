#pragma once
// Text to GBK (code page 936) bytes with the project's own table, the same
// on every system and in the browser: the desktop's record file and the
// page's are byte for byte alike. A character GBK cannot hold is written as
// the byte "?" and reported, so the caller can tell the user which
// characters were replaced.

#include <string>
#include <string_view>
#include <vector>

namespace talbrix {

// The byte written for a character that GBK cannot hold.
inline constexpr char kGbkReplacementByte = '?';

// The character that stands for an ill-formed UTF-8 sequence.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the GBK bytes of `character` to `out` and returns true, or returns
// false and appends nothing when GBK lacks it. ASCII is its own byte.
bool AppendGbkCharacter(char32_t character, std::string& out);

// Appends the GBK bytes of the UTF-8 `text` to `out`. A character GBK lacks,
// and each ill-formed UTF-8 sequence (as U+FFFD), is written as
// kGbkReplacementByte and added to `replaced` unless it is there already,
// in order of first appearance.
void AppendGbk(std::string_view text, std::string& out, std::vector<char32_t>& replaced);

}  // namespace talbrix
