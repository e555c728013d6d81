/*
 * Fetches message text through one process-wide lookup function, falls back to the source text
 * when none is installed or the lookup finds nothing, and fills %1 to %9 in the result from its
 * arguments. The pointer is stored with release and loaded with acquire ordering.
 */
#include "talbrix/assessment/translation.h"

#include <atomic>

namespace talbrix {
namespace {

std::atomic<MessageLookup> installed{nullptr};

}  // namespace

std::string TrText::Str() const {
  std::string out;
  out.reserve(text_.size());
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char next = i + 1 < text_.size() ? text_[i + 1] : '\0';
    // A % with no digit after it, or whose argument is missing, is kept literally: "%3" with two
    // arguments stays "%3".
    if (text_[i] == '%' && next >= '1' && next <= '9') {
      const auto index = static_cast<std::size_t>(next - '1');
      if (index < args_.size()) {
        out += args_[index];
        ++i;
        continue;
      }
    }
    out += text_[i];
  }
  return out;
}

TrText Tr(const char* context, const char* source) { return TrStored(context, source); }

TrText TrStored(const char* context, std::string_view source) {
  if (const MessageLookup lookup = installed.load(std::memory_order_acquire)) {
    if (const auto translated = lookup(context, source)) return TrText(std::string(*translated));
  }
  return TrText(std::string(source));
}

void SetMessageLookup(MessageLookup lookup) noexcept {
  installed.store(lookup, std::memory_order_release);
}

bool ChineseMessages() noexcept { return installed.load(std::memory_order_acquire) != nullptr; }

}  // namespace talbrix
