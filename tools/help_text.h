#pragma once
// The parts of a subcommand's help that are written from tables rather than
// by hand: the option list, from the options' rows (option_table.h); the
// exit status of a command that writes a table or a map, from one sentence
// with what differs put in; and the examples. Each command's help is its
// usage and description, these parts and the rest of its text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "option_table.h"

namespace talbrix::cli {

// One entry of a help's option list: an option with its placeholder and
// description, or several options described together.
struct OptionHelp {
  std::vector<const OptionSpec*> options;  // one, or those described together
  // The command's own words (TALBRIX_TR_NOOP, context "help") where its
  // meaning differs from the row's; null: the row's description.
  const char* description = nullptr;
  // The command's own placeholder ("M" for map's --height), or a value
  // described by itself ("csv" for run's "--format csv"); empty: the row's.
  std::string_view placeholder = {};
  // Whether a group's label shows each option's placeholder.
  bool placeholders = true;
};

// The option column of the help lists: where descriptions start.
inline constexpr std::size_t kOptionColumn = 20;

// "\nOptions\n" and one entry after the other, in the user's language. An
// entry's label (options with their placeholders) stands two columns in,
// its description from `column` on, or two columns after a label that
// reaches that far; a label too long for one line takes lines of its own,
// the description starting below it.
std::string OptionsPart(std::span<const OptionHelp> entries, std::size_t column = kOptionColumn);

// The exit status of a command that writes a table or a map, in the words
// every such command shares; each field is a text marked with
// TALBRIX_TR_NOOP in context "help".
struct ExitStatusWords {
  const char* allWell = nullptr;  // status 0: "every level is a prediction"
  // Status 1.
  const char* incomplete = TALBRIX_TR_NOOP(
      "help", "some period had no prediction, or some run was stopped or refused");
  // The usage errors a command names as examples, or null.
  const char* usageErrors = nullptr;
  // What may be left unwritten: "output".
  const char* unwritten = TALBRIX_TR_NOOP("help", "output");
};

// "Exit status: 0 …; 1 …; 2 a usage error (…), a malformed input, or …
// that could not be written." wrapped to the width of the help's lines,
// without a final line end.
std::string ExitStatusParagraph(const ExitStatusWords& words);

// "Example" (one) or "Examples" and each command line after "  $ ".
std::string ExamplesPart(std::span<const std::string_view> commands);

// A command's help: `head` (its usage and description, ending with a line
// end), its option list, `rest` (what follows the list), its exit status
// and its examples.
std::string ComposeHelp(const TrText& head, std::span<const OptionHelp> options,
                        const TrText& rest, const ExitStatusWords& exit,
                        std::span<const std::string_view> examples,
                        std::size_t column = kOptionColumn);

// `text` as lines of at most `width` display columns (a Chinese character
// takes two), broken at spaces and between Chinese characters but never
// before closing or after opening punctuation; the digit of an exit status
// stays with the word after it. Lines are joined by "\n".
std::string WrapParagraph(std::string_view text, std::size_t width);

}  // namespace talbrix::cli
