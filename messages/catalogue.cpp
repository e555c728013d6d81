/*
 * Looks up the Chinese wording of a message by its context and English source, using a binary
 * search over a compiled table sorted by context and then source. Choosing Chinese installs that
 * lookup for the whole process, and choosing English installs none. The language can come from the
 * first non-empty locale variable.
 */
#include "talbrix/messages/catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <tuple>

#include "talbrix/assessment/translation.h"

namespace talbrix {
namespace {

struct Entry {
  std::string_view context;
  std::string_view source;
  std::string_view translation;
};

// Sorted by context, then source, as bytes.
constexpr Entry kEntries[] = {
#include "catalogue_entries.inc"
};

// Orders byte-wise by context and then source, as the table is sorted; if the two orders disagree,
// lower_bound misses entries.
bool Before(const Entry& entry, const std::pair<std::string_view, std::string_view>& key) {
  return std::tie(entry.context, entry.source) < std::tie(key.first, key.second);
}

std::optional<std::string_view> Lookup(std::string_view context, std::string_view source) {
  return ChineseMessage(context, source);
}

}  // namespace

MessageLanguage LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read at start-up
    // An unset or empty variable passes to the next one, so an empty LC_ALL with LANG=zh_CN gives
    // Chinese.
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("zh") ? MessageLanguage::Chinese
                                                     : MessageLanguage::English;
  }
  return MessageLanguage::English;
}

void SetMessageLanguage(MessageLanguage language) noexcept {
  SetMessageLookup(language == MessageLanguage::Chinese ? &Lookup : nullptr);
}

std::optional<std::string_view> ChineseMessage(std::string_view context,
                                               std::string_view source) noexcept {
  const std::pair key{context, source};
  const auto* found = std::lower_bound(std::begin(kEntries), std::end(kEntries), key, Before);
  // lower_bound gives the first entry not before the key, which may be another pair; only an exact
  // match on both strings counts.
  if (found == std::end(kEntries) || found->context != context || found->source != source) {
    return std::nullopt;
  }
  return found->translation;
}

}  // namespace talbrix
