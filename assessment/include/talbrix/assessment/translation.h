#pragma once
// The messages of the libraries and the command-line tool in the user's
// language. Every message is written in English in the source and marked
// with Tr(context, text); Qt's lupdate collects the marked texts into
// messages/talbrix_zh_CN.ts, from which the message catalogue (messages/)
// is built. Here a message is only marked and worded: the face that shows
// it chooses the catalogue (SetMessageLanguage in messages/catalogue.h), so
// that the tool, the windows and the page word it alike. The model's own
// messages are Chinese already and are not marked.

#include <cstddef>
#include <optional>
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
// the installed catalogue when it has one, else `source` itself. `context`
// and `source` must be string literals for lupdate to find them.
TrText Tr(const char* context, const char* source);

// Marks `source` for lupdate where it is stored for a later TrStored (a
// table of texts); it stands for `source` itself.
#define TALBRIX_TR_NOOP(context, source) source

// Tr for a text marked with TALBRIX_TR_NOOP, looked up when it is shown.
TrText TrStored(const char* context, std::string_view source);

// A catalogue: the translation of `source` in `context`, if it has one.
using MessageLookup = std::optional<std::string_view> (*)(std::string_view context,
                                                          std::string_view source);

// Installs the catalogue every Tr uses from now on, in every thread;
// nullptr keeps the English sources. Meant for a program's start.
void SetMessageLookup(MessageLookup lookup) noexcept;

// Whether Tr gives the catalogue's language (simplified Chinese, the one
// catalogue there is): where a text exists in both languages already (a
// table's Chinese notes), the caller picks it by this.
bool ChineseMessages() noexcept;

}  // namespace talbrix
