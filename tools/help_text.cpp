/*
 * Builds the generated parts of a subcommand's help: the option list, the exit status paragraph
 * and the examples, which ComposeHelp joins with the command's own texts. Option labels stand two
 * columns in and wrap between options past 79 bytes. Descriptions are indented to the option
 * column. The exit status sentence is cut by Pieces into units that may not be split.
 * WrapParagraph then fills lines to 76 display columns, where a wide character counts two.
 */
#include "help_text.h"

#include <algorithm>

#include "talbrix/assessment/translation.h"
#include "talbrix/tables/text_table.h"

namespace talbrix::cli {
namespace {

// The width of the help's lines, which exit status paragraphs are wrapped to.
constexpr std::size_t kHelpWidth = 76;

// How long a group's label may run before it takes another line.
constexpr std::size_t kLabelWidth = 79;

// Gives the name, then a space and the placeholder if there is one, so "--max" with "M" gives
// "--max M".
std::string Label(const OptionSpec& spec, std::string_view placeholder) {
  std::string label(spec.name);
  if (!placeholder.empty()) label.append(" ").append(placeholder);
  return label;
}

// The label's lines, each two columns in.
std::vector<std::string> LabelLines(const OptionHelp& entry) {
  // A line of size 2 holds only the indent, which is why the checks below compare with 2.
  std::vector<std::string> lines = {"  "};
  for (std::size_t i = 0; i < entry.options.size(); ++i) {
    const OptionSpec& spec = *entry.options[i];
    // With placeholders off the names stand bare; otherwise the entry's own placeholder overrides
    // each option's.
    const std::string_view placeholder =
        !entry.placeholders ? std::string_view()
        : entry.placeholder.empty() ? spec.placeholder
                                    : entry.placeholder;
    std::string item = Label(spec, placeholder);
    if (i + 1 < entry.options.size()) item += ",";
    std::string& line = lines.back();
    // Only a line that already holds an item is wrapped, so an item wider than 79 still goes on
    // the first line. Widths here are counted in bytes.
    if (line.size() > 2 && line.size() + 1 + item.size() > kLabelWidth) {
      lines.push_back("  " + item);
    } else {
      line.append(line.size() > 2 ? " " : "").append(item);
    }
  }
  return lines;
}

// One code point of UTF-8 `text` from `at` (a lone byte when malformed).
std::string_view CodePointAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The size is taken from the lead byte. The min keeps a sequence cut short at the end of the
  // text inside the text.
  const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return text.substr(at, std::min(size, text.size() - at));
}

bool Wide(std::string_view codePoint) { return tables::DisplayWidth(codePoint) == 2; }

// Punctuation a line may not start with, or end with.
bool Closing(std::string_view c) {
  for (const std::string_view p : {"，", "。", "；", "、", "）", "：", "”", "！", "？"}) {
    if (c == p) return true;
  }
  return false;
}
bool Opening(std::string_view c) { return c == "（" || c == "“"; }

// The pieces a line may break between; `spaced` when a space went before.
struct Piece {
  std::string text;
  bool spaced = false;
};

// Spaces and line ends are dropped and only mark that the next piece follows a space. A piece also
// ends next to a wide character, unless the new code point is closing punctuation or the previous
// one is opening.
std::vector<Piece> Pieces(std::string_view text) {
  std::vector<Piece> pieces(1);
  bool space = false;
  std::string_view previous;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view c = CodePointAt(text, at);
    at += c.size();
    if (c == " " || c == "\n") {
      space = true;
      continue;
    }
    Piece& last = pieces.back();
    const bool digit = last.text.size() == 1 && last.text[0] >= '0' && last.text[0] <= '9';
    // A piece that is one digit keeps the space and the following word, so "0 every" is never
    // broken.
    if (space && digit) {
      last.text += ' ';  // an exit status stays with its words
    } else if (space || (!last.text.empty() && (Wide(c) || Wide(previous)) && !Closing(c) &&
                         !Opening(previous))) {
      // The first code point fills the initial empty piece, so no empty piece is ever emitted.
      if (!last.text.empty()) pieces.push_back({{}, space});
    }
    pieces.back().text += c;
    space = false;
    previous = c;
  }
  return pieces;
}

}  // namespace

std::string OptionsPart(std::span<const OptionHelp> entries, std::size_t column) {
  std::string text = "\n" + Tr("help", "Options").Str() + "\n";
  for (const OptionHelp& entry : entries) {
    const char* source =
        entry.description != nullptr ? entry.description : entry.options.front()->description;
    // A text is translated when the help is shown; with no text anywhere the description is empty.
    const std::string description = source != nullptr ? TrStored("help", source).Str() : "";
    const std::vector<std::string> label = LabelLines(entry);
    const std::string indent(column, ' ');
    std::string_view rest = description;
    bool first = true;
    for (std::size_t i = 0; i < label.size(); ++i) text += (i > 0 ? "\n" : "") + label[i];
    // A one-line label is padded to the column, or to two spaces after a label that reaches it.
    // With column 20, a 10-byte label gets 10 spaces and a 19-byte label gets 2.
    if (label.size() == 1) {
      text.append(std::max(column, label.front().size() + 2) - label.front().size(), ' ');
    } else {
      text += "\n" + indent;
    }
    // Every description line but the first gets the indent. An empty description still ends the
    // entry with a line end.
    while (true) {
      const std::size_t end = rest.find('\n');
      if (!first) text += indent;
      text.append(rest.substr(0, end)).append("\n");
      first = false;
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  return text;
}

std::string ExitStatusParagraph(const ExitStatusWords& words) {
  // When given, the usage errors appear in parentheses after "a usage error"; otherwise %3 stays
  // empty.
  const std::string usage =
      words.usageErrors != nullptr
          ? Tr("help", " (%1)").Arg(TrStored("help", words.usageErrors).Str()).Str()
          : std::string();
  const std::string sentence =
      Tr("help", "Exit status: 0 %1; 1 %2; 2 a usage error%3, a malformed input, or %4 that "
                 "could not be written.")
          .Arg(TrStored("help", words.allWell).Str())
          .Arg(TrStored("help", words.incomplete).Str())
          .Arg(usage)
          .Arg(TrStored("help", words.unwritten).Str());
  return WrapParagraph(sentence, kHelpWidth);
}

std::string ExamplesPart(std::span<const std::string_view> commands) {
  std::string text =
      (commands.size() == 1 ? Tr("help", "Example") : Tr("help", "Examples")).Str() + "\n";
  for (const std::string_view command : commands) text.append("  $ ").append(command) += "\n";
  return text;
}

std::string ComposeHelp(const TrText& head, std::span<const OptionHelp> options,
                        const TrText& rest, const ExitStatusWords& exit,
                        std::span<const std::string_view> examples, std::size_t column) {
  return head.Str() + OptionsPart(options, column) + rest.Str() + "\n" +
         ExitStatusParagraph(exit) + "\n\n" + ExamplesPart(examples);
}

// A piece wider than `width` takes a line of its own rather than being split. A break takes the
// place of the space, so no line starts or ends with one.
std::string WrapParagraph(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t lineWidth = 0;
  for (const Piece& piece : Pieces(text)) {
    const std::size_t pieceWidth = tables::DisplayWidth(piece.text);
    const std::size_t gap = piece.spaced && lineWidth > 0 ? 1 : 0;
    if (lineWidth > 0 && lineWidth + gap + pieceWidth > width) {
      out += '\n';
      lineWidth = 0;
    } else if (gap > 0) {
      out += ' ';
      lineWidth += 1;
    }
    out += piece.text;
    lineWidth += pieceWidth;
  }
  return out;
}

}  // namespace talbrix::cli
