#pragma once
// UTF-8 validation of input cells.

#include <cstddef>
#include <string>
#include <string_view>

namespace talbrix::formats {

// The offset of the first byte of `text` that does not belong to a
// well-formed UTF-8 sequence (overlong forms, surrogates and code points
// above U+10FFFF are ill-formed), or std::string_view::npos when all of
// `text` is well-formed.
std::size_t FirstInvalidUtf8(std::string_view text) noexcept;

// Checks text that arrives in pieces, which may cut a sequence anywhere.
class Utf8Validator {
 public:
  // False as soon as the text so far cannot be the start of well-formed
  // UTF-8; a sequence cut by the end of `piece` waits for the next piece.
  bool Feed(std::string_view piece);
  // True when every piece was well-formed and no sequence was left open.
  [[nodiscard]] bool Finish() const noexcept { return ok_ && carried_.empty(); }

 private:
  std::string carried_;  // the start of a sequence cut by the last piece
  bool ok_ = true;
};

}  // namespace talbrix::formats
