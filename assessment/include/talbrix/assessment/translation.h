#pragma once
// The messages of the command-line tool and of the assessment library in
// the user's language. Every message is written in English in the source
// and marked with Tr(context, text); Qt's tools collect the marked texts
// into tools/translations/talbrix-cli_zh_CN.ts (lupdate) and compile it
// (lrelease) into the program's resources, from which SetMessageLanguage
// loads it. The model's own messages are Chinese already and are not
// marked.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talbrix {

// A translated message whose arguments are put in when it becomes a string.
class TrText {
 public:
  explicit TrText(std::string text) : text_(std::move(text)) {}

  // The next argument: %1 for the first Arg, %2 for the second, …
  TrText& Arg(std::string_view value) {
    args_.emplace_back(value);
    return *this;
  }
  TrText& Arg(std::size_t value) { return Arg(std::string_view(std::to_string(value))); }
  TrText& Arg(double value) = delete;  // write it with FormatDouble or FormatFixed

  // The text with every %1 … %9 replaced by its argument in one pass, so
  // that an argument that itself holds "%2" stays as it is; a %N without an
  // argument is left.
  [[nodiscard]] std::string Str() const;
  operator std::string() const { return Str(); }  // NOLINT(google-explicit-constructor)

 private:
  std::string text_;
  std::vector<std::string> args_;
};

// `source` (English, UTF-8) in the chosen language: its translation from
// the loaded catalogue when it has one, else `source` itself. `context` and
// `source` must be string literals for lupdate to find them.
TrText Tr(const char* context, const char* source);

// Marks `source` for lupdate where it is stored for a later TrStored (a
// table of texts); it stands for `source` itself.
#define TALBRIX_TR_NOOP(context, source) source

// Tr for a text marked with TALBRIX_TR_NOOP, looked up when it is shown.
TrText TrStored(const char* context, std::string_view source);

enum class MessageLanguage { English, Chinese };

// The language the environment asks for: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides; a value starting with "zh"
// (zh_CN.UTF-8, zh_SG, zh) asks for simplified Chinese, anything else —
// or none — for English.
MessageLanguage LanguageFromEnvironment();

// Whether Tr gives simplified Chinese: where a text exists in both languages
// already (a table's Chinese notes), the caller picks it by this.
bool ChineseMessages();

// Chooses the language of Tr for the whole process. Chinese loads the
// compiled catalogue from the program's resources; returns false, and
// keeps English, when the program has none.
bool SetMessageLanguage(MessageLanguage language);

}  // namespace talbrix
