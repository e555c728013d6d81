#pragma once
// What the C interface's calls hand back, and the conversions of what they
// are handed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "talbrix/capi/talbrix.h"
#include "talbrix/model/model_state.h"

// Defined at global scope: the C header declares the type there.
struct talbrix_reply {
  std::string json;
  std::string bytes;
};

namespace talbrix::capi {

// A reply on the heap, for the caller to free with talbrix_reply_free.
talbrix_reply* NewReply(std::string json, std::string bytes = {});

// A handed-in text as a view; an empty view for a null text.
std::string_view View(const talbrix_text& text);

// The state from its 66 bit patterns, and back.
ModelState StateFromBits(const std::uint32_t* bits);
std::array<std::uint32_t, kQuantityCount> BitsOf(const ModelState& state);

}  // namespace talbrix::capi
