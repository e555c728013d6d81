/*
 * Builds heap replies, views handed-in texts and converts a model state to and from raw float bit
 * patterns; the C functions below read, free and allocate what crosses the interface.
 */
#include "reply.h"

#include <bit>
#include <cstdlib>
#include <new>
#include <utility>

namespace talbrix::capi {

talbrix_reply* NewReply(std::string json, std::string bytes) {
  // With nothrow new a failed allocation gives a null reply instead of an exception.
  return new (std::nothrow) talbrix_reply{std::move(json), std::move(bytes)};
}

std::string_view View(const talbrix_text& text) {
  if (text.data == nullptr) return {};
  return {text.data, text.size};
}

ModelState StateFromBits(const std::uint32_t* bits) {
  ModelState state;
  for (std::size_t i = 0; i < kQuantityCount; ++i) {
    // `bits` must hold kQuantityCount values; bit_cast keeps each float's exact bits, including
    // NaN payloads and the sign of zero.
    state.*kQuantities[i].member = std::bit_cast<float>(bits[i]);
  }
  return state;
}

std::array<std::uint32_t, kQuantityCount> BitsOf(const ModelState& state) {
  std::array<std::uint32_t, kQuantityCount> bits{};
  for (std::size_t i = 0; i < kQuantityCount; ++i) {
    bits[i] = std::bit_cast<std::uint32_t>(state.*kQuantities[i].member);
  }
  return bits;
}

}  // namespace talbrix::capi

extern "C" {

const char* talbrix_reply_json(const talbrix_reply* reply) { return reply->json.c_str(); }

size_t talbrix_reply_json_size(const talbrix_reply* reply) { return reply->json.size(); }

const unsigned char* talbrix_reply_bytes(const talbrix_reply* reply) {
  return reinterpret_cast<const unsigned char*>(reply->bytes.data());
}

size_t talbrix_reply_bytes_size(const talbrix_reply* reply) { return reply->bytes.size(); }

void talbrix_reply_free(talbrix_reply* reply) { delete reply; }

// A zero size still asks for one byte, so the pointer never comes from malloc(0), which may be
// null.
void* talbrix_alloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }

void talbrix_free(void* block) { std::free(block); }

}  // extern "C"
