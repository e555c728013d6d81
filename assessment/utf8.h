#pragma once
// UTF-8 validation of input cells.

#include <cstddef>
#include <string_view>

namespace talbrix::assessment {

// The offset of the first byte of `text` that does not belong to a
// well-formed UTF-8 sequence (overlong forms, surrogates and code points
// above U+10FFFF are ill-formed), or std::string_view::npos when all of
// `text` is well-formed.
std::size_t FirstInvalidUtf8(std::string_view text) noexcept;

}  // namespace talbrix::assessment
