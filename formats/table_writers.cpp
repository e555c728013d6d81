/*
 * Writes a TextTable either as plain text aligned in columns or as a Markdown table. The text
 * writer can only align once it knows every cell's width. So Row records each row's shown text
 * (each cell ended by kCellEnd, each row by a line feed) and widens widths_, and Finish replays
 * the rows through Line. The rows wait in a Spool: in memory under WASI, and elsewhere in memory
 * until 4 MiB and then in an unnamed temporary file. The Markdown writer streams each row at once
 * and escapes '|'. Both are driven by WriteTable through Start, then Row, then Finish.
 */
#include "talbrix/formats/table_writers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "talbrix/assessment/translation.h"

namespace talbrix::formats {

using namespace tables;
namespace {

using tables::DisplayWidth;
using tables::OneLine;
using tables::ShownText;

// Ends each cell of a row kept for later: a control character, which no
// text of a table holds once written OneLine.
constexpr char kCellEnd = '\x1F';

void Pad(OutputBuffer& out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out.Append(' ');
}

// Hands each line of `rows` (each ended by a line feed) to `visit`.
void VisitLines(std::string_view rows, const std::function<void(std::string_view)>& visit) {
  // Text after the last line feed is never visited, so every row must end in '\n', which Row
  // ensures.
  std::size_t begin = 0;
  for (std::size_t end = rows.find('\n'); end != std::string_view::npos;
       end = rows.find('\n', begin)) {
    visit(rows.substr(begin, end - begin));
    begin = end + 1;
  }
}

}  // namespace

#if defined(__wasi__)
// The browser page's core has no files: the rows wait in the page's memory,
// which bounds a table's length there.
class TextTableWriter::Spool {
 public:
  void Add(std::string_view row) { memory_.append(row); }
  Status Replay(const std::function<void(std::string_view)>& visit) {
    VisitLines(memory_, visit);
    return {};
  }

 private:
  std::string memory_;
};
#else
// Rows of shown texts, each cell ended by a unit separator (which OneLine
// keeps out of every text) and each row by a line feed: in memory up to
// kSpoolMemory bytes, then in an unnamed temporary file.
class TextTableWriter::Spool {
 public:
  // 4 << 20 is 4,194,304 bytes.
  static constexpr std::size_t kSpoolMemory = std::size_t{4} << 20;

  ~Spool() {
    if (fd_ >= 0) ::close(fd_);
  }

  // After a file error, rows are dropped silently; Replay then reports the error.
  void Add(std::string_view row) {
    if (error_ != 0) return;
    memory_.append(row);
    if (memory_.size() >= kSpoolMemory) Spill();
  }

  // Hands every row back in order to `visit`; fails as Spill did.
  Status Replay(const std::function<void(std::string_view)>& visit) {
    // Once a file exists, the rows still in memory are written to it too, so the file holds all
    // rows in order and memory_ ends up empty.
    if (fd_ >= 0) Spill();
    if (error_ == 0 && fd_ >= 0) {
      std::string carried;
      std::array<char, 1 << 16> buffer{};
      // pread reads at an explicit offset, so the file's write position, left at the end by Spill,
      // does not matter.
      for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error_ = errno;
        if (got <= 0) break;
        at += got;
        carried.append(buffer.data(), static_cast<std::size_t>(got));
        std::size_t begin = 0;
        for (std::size_t end = carried.find('\n'); end != std::string::npos;
             end = carried.find('\n', begin)) {
          visit(std::string_view(carried).substr(begin, end - begin));
          begin = end + 1;
        }
        // Keeps the unfinished last row for the next buffer, since a 64 KiB read can cut a row
        // anywhere.
        carried.erase(0, begin);
      }
    }
    if (error_ != 0) return Failure();
    VisitLines(memory_, visit);
    return {};
  }

 private:
  void Spill() {
    // The file is created only on the first spill, so small tables never touch the disk.
    if (fd_ < 0 && error_ == 0) Create();
    std::string_view rest = memory_;
    while (error_ == 0 && !rest.empty()) {
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A write that returns 0 counts as EIO, so the loop cannot spin forever.
        error_ = n < 0 ? errno : EIO;
        break;
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // Cleared even after an error, so that memory stays bounded.
    memory_.clear();
  }

  void Create() {
    const char* tmpdir = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
    folder_ = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
    // An O_TMPFILE file has no name, so it disappears when fd_ is closed.
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      // No unnamed files here: a named one, unlinked at once.
      std::string name = folder_ + "/talbrix-table-XXXXXX";
      fd_ = ::mkostemp(name.data(), O_CLOEXEC);
      if (fd_ >= 0) ::unlink(name.c_str());
    }
    if (fd_ < 0) error_ = errno;
  }

  // The folder stands in as the input name, and the errno value is passed on with the error.
  Error Failure() const {
    return Error{folder_, 0, 0, {},
                 Tr("output", "cannot keep the table's rows in a temporary file in '%1': %2")
                     .Arg(folder_)
                     .Arg(std::strerror(error_)),
                 error_};
  }

  std::string memory_;
  std::string folder_;
  int fd_ = -1;
  int error_ = 0;
};
#endif

TextTableWriter::TextTableWriter(OutputBuffer& out)
    : out_(out), spool_(std::make_unique<Spool>()) {}

TextTableWriter::~TextTableWriter() = default;

void TextTableWriter::Start(const TextTable& heading) {
  if (!heading.title.empty()) {
    out_.Append(OneLine(heading.title));
    out_.Append("\n\n");
  }
  // The header goes through Row like any other row. Its texts therefore count toward the widths,
  // and it is the first line replayed.
  widths_.assign(heading.header.size(), 0);
  std::vector<TableCell> cells(heading.header.begin(), heading.header.end());
  Row(cells);
}

void TextTableWriter::Row(std::span<const TableCell> cells) {
  std::string joined;
  for (std::size_t c = 0; c < widths_.size(); ++c) {
    // Missing cells are blank, and cells beyond the header's count are ignored.
    const std::string text = c < cells.size() ? OneLine(ShownText(cells[c])) : std::string();
    widths_[c] = std::max(widths_[c], DisplayWidth(text));
    joined.append(text).push_back(kCellEnd);
  }
  joined.push_back('\n');
  spool_->Add(joined);
}

void TextTableWriter::Line(std::string_view joined) {
  std::size_t begin = 0;
  for (std::size_t c = 0; c < widths_.size(); ++c) {
    const std::size_t end = joined.find(kCellEnd, begin);
    const std::string_view cell = joined.substr(begin, end - begin);
    begin = end + 1;
    // This never goes below zero, because widths_[c] is the maximum over every spooled cell, this
    // one included.
    const std::size_t fill = widths_[c] - DisplayWidth(cell);
    // A two-space gutter and left padding right-align every column but the first. The first is
    // left-aligned and padded only when more columns follow, so lines have no trailing spaces.
    // With widths {3,5}, the cells "ab" and "7" give "ab", 1 space, 6 spaces, then "7".
    if (c > 0) Pad(out_, 2 + fill);
    out_.Append(cell);
    if (c == 0 && widths_.size() > 1) Pad(out_, fill);
  }
  out_.Append('\n');
}

Status TextTableWriter::Finish(std::span<const std::string> notes) {
  // A spool failure returns before any notes are written.
  if (Status replayed = spool_->Replay([this](std::string_view row) { Line(row); }); !replayed) {
    return replayed;
  }
  for (const std::string& note : notes) {
    out_.Append(OneLine(note));
    out_.Append('\n');
  }
  return {};
}

void MarkdownTableWriter::Cell(std::string_view text) {
  out_.Append(' ');
  for (const char c : OneLine(text)) {
    // A backslash before '|' keeps the cell's text from splitting the Markdown row.
    if (c == '|') out_.Append('\\');
    out_.Append(c);
  }
  out_.Append(" |");
}

void MarkdownTableWriter::Start(const TextTable& heading) {
  if (!heading.title.empty()) {
    out_.Append("**");
    out_.Append(OneLine(heading.title));
    out_.Append("**\n\n");
  }
  columns_ = heading.header.size();
  out_.Append('|');
  for (const std::string& h : heading.header) Cell(h);
  out_.Append("\n|");
  // Matches the text form: the first column is left-aligned and the rest are right-aligned.
  for (std::size_t c = 0; c < columns_; ++c) out_.Append(c == 0 ? " :--- |" : " ---: |");
  out_.Append('\n');
}

void MarkdownTableWriter::Row(std::span<const TableCell> cells) {
  out_.Append('|');
  for (std::size_t c = 0; c < columns_; ++c) {
    // Missing cells become empty cells, so every row has columns_ cells.
    Cell(c < cells.size() ? ShownText(cells[c]) : std::string());
  }
  out_.Append('\n');
}

Status MarkdownTableWriter::Finish(std::span<const std::string> notes) {
  for (const std::string& note : notes) {
    if (note.empty()) continue;  // the text form's spacing; paragraphs space themselves
    out_.Append('\n');
    out_.Append(OneLine(note));
    out_.Append('\n');
  }
  return {};
}

Status WriteText(OutputBuffer& out, const TextTable& table) {
  TextTableWriter writer(out);
  return WriteTable(writer, table);
}

Status WriteMarkdown(OutputBuffer& out, const TextTable& table) {
  MarkdownTableWriter writer(out);
  return WriteTable(writer, table);
}

}  // namespace talbrix::formats
