#pragma once
// The message catalogue: the simplified-Chinese wording of every message the
// libraries and the command-line tool mark with Tr (assessment/translation.h),
// built from messages/talbrix_zh_CN.ts. The face that shows messages chooses
// the language once, at its start; the tool, both windows and the page then
// word every message alike.

#include <optional>
#include <string_view>

namespace talbrix {

enum class MessageLanguage { English, Chinese };

// The language the environment asks for: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides; a value starting with "zh"
// (zh_CN.UTF-8, zh_SG, zh) asks for simplified Chinese, anything else —
// or none — for English.
MessageLanguage LanguageFromEnvironment();

// Chooses the language of every Tr for the whole process.
void SetMessageLanguage(MessageLanguage language) noexcept;

// The catalogue's Chinese for `source` in `context`, if it has one.
std::optional<std::string_view> ChineseMessage(std::string_view context,
                                               std::string_view source) noexcept;

}  // namespace talbrix
