#include "talbrix/formats/xlsx_workbook.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <utility>

#include "talbrix/formats/output_file.h"
#include "talbrix/assessment/translation.h"
#include "talbrix/model/numeric.h"
#include "temporary_names.h"

namespace talbrix::formats {

using namespace tables;
namespace {

constexpr std::size_t kMaxCellUnits = 32767;  // UTF-16 units an Excel cell holds
constexpr std::size_t kMaxSheetNameLength = LXW_SHEETNAME_MAX;  // characters
// Column widths in Excel's units, about one digit each.
constexpr double kMinColumnWidth = 6;
constexpr double kMaxColumnWidth = 60;
constexpr double kColumnPadding = 2;
// A sheet up to this wide (Excel's units) prints one page wide.
constexpr double kFitToPageWidth = 200;
// A note's height: a line of the default font (11 pt) with the leading of
// the CJK faces that show it, and the share of a column's width that a
// line of mixed text fills when Excel or LibreOffice wraps it (a Chinese
// character is a little more than two of Excel's units wide).
constexpr double kNoteLineHeight = 16;  // points
constexpr double kNoteFill = 0.9;

// `text` in lines of at most `width` display columns, broken at a blank or
// beside a wide (CJK) character where possible, else anywhere.
std::vector<std::string> WrappedLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t lineWidth = 0;
  std::size_t breakAt = std::string::npos;  // in `line`: where it may end
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view character = text.substr(i, length);
    const std::size_t characterWidth = DisplayWidth(character);
    if (lineWidth + characterWidth > width && !line.empty()) {
      const std::size_t cut = breakAt != std::string::npos && breakAt > 0 ? breakAt : line.size();
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
      while (!line.empty() && line.front() == ' ') line.erase(0, 1);
      lineWidth = DisplayWidth(line);
      breakAt = std::string::npos;
    }
    if (characterWidth == 2 && !line.empty()) breakAt = line.size();  // before a wide one
    line.append(character);
    lineWidth += characterWidth;
    if (character == " " || characterWidth == 2) breakAt = line.size();  // after it
    i += length;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The UTF-16 units of UTF-8 `text`, as Excel counts a cell's length.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a lead byte starts a character
    if (byte >= 0xF0) ++units;           // beyond U+FFFF: a surrogate pair
  }
  return units;
}

// The characters of `name` that Excel forbids in a sheet name replaced,
// cut to `limit` characters.
std::string SheetNameWithin(std::string_view name, std::size_t limit) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size() && characters < limit;) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view character = name.substr(i, length);
    const bool forbidden = length == 1 && (std::string_view("[]:*?/\\").find(name[i]) !=
                                               std::string_view::npos ||
                                           lead < 0x20);
    out += forbidden ? std::string_view("_") : character;
    ++characters;
    i += length;
  }
  if (!out.empty() && out.front() == '\'') out.front() = '_';
  if (!out.empty() && out.back() == '\'') out.back() = '_';
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The Excel name of column `index` (from 0): A … Z, AA, …
std::string ColumnLetters(std::size_t index) {
  std::string letters;
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

// A file of our own that libxlsxwriter writes when the output itself is
// written through: unnamed where the file system allows it (reached by
// its /proc path), else named and removed when it goes or a signal ends
// the process.
class ScratchFile {
 public:
  static Result<ScratchFile> Create() {
    const char* folder = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
    const std::string where = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    const char* named = std::getenv("TALBRIX_NO_O_TMPFILE");  // NOLINT(concurrency-mt-unsafe)
    if (named == nullptr || *named == '\0' || std::string_view(named) == "0") {
      const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
      if (fd >= 0) return ScratchFile(fd, "/proc/self/fd/" + std::to_string(fd), 0);
    }
    std::string path = where + "/talbrix-workbook-XXXXXX";
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      return Error{path, 0, 0, {},
                   Tr("xlsx", "cannot create a temporary file in '%1': %2")
                       .Arg(where)
                       .Arg(std::strerror(error)),
                   error};
    }
    return ScratchFile(fd, path, detail::RememberTemporary(path));
  }
  ScratchFile(ScratchFile&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)),
        path_(std::exchange(other.path_, {})),
        slot_(std::exchange(other.slot_, 0)) {}
  ScratchFile& operator=(ScratchFile&&) = delete;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    if (fd_ >= 0) ::close(fd_);
    if (slot_ != 0) ::unlink(path_.c_str());
    detail::ForgetTemporary(slot_);
  }
  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] int Descriptor() const { return fd_; }

 private:
  ScratchFile(int fd, std::string path, std::size_t slot)
      : fd_(fd), path_(std::move(path)), slot_(slot) {}
  int fd_ = -1;
  std::string path_;
  std::size_t slot_ = 0;  // a named file's entry among those a signal removes
};

// Copies the file open at `fd` from its start into `out`. False when it
// could not be read; a failed write shows in out's Commit.
bool CopyInto(int fd, OutputFile& out) {
  std::array<char, 1 << 16> buffer{};
  off_t at = 0;
  for (;;) {
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    if (!out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return true;
    at += got;
  }
}

// libxlsxwriter prints "[ERROR]" lines of its own on standard error beside
// the errors it returns, which the caller reports in its own words: while
// one of these lives, the library's stderr goes nowhere.
class QuietLibrary {
 public:
  QuietLibrary() {
    static std::FILE* const nowhere = std::fopen("/dev/null", "we");
    if (nowhere != nullptr) saved_ = std::exchange(stderr, nowhere);
  }
  ~QuietLibrary() {
    if (saved_ != nullptr) stderr = saved_;
  }
  QuietLibrary(const QuietLibrary&) = delete;
  QuietLibrary& operator=(const QuietLibrary&) = delete;

 private:
  std::FILE* saved_ = nullptr;
};

}  // namespace

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::array<char, 32> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
  return {text.data(), n};
}

struct XlsxWorkbook::Sheet {
  lxw_worksheet* worksheet = nullptr;
  std::string name;
  std::vector<std::string> header;
  std::vector<double> widths;  // per column, in Excel's units
  lxw_row_t nextRow = 1;       // row 0 is the header
  bool hasNotes = false;
  lxw_format* secondColumn = nullptr;  // for its text and general numbers, when set
};

struct XlsxWorkbook::Book {
  std::string path;
  std::unique_ptr<OutputFile> out;
  std::optional<ScratchFile> scratch;  // when `out` is written through
  lxw_workbook* workbook = nullptr;
  lxw_format* bold = nullptr;
  lxw_format* left = nullptr;         // the values of the inputs sheet
  lxw_format* note = nullptr;         // a note: wrapped, from the top left
  std::map<int, lxw_format*> fixed;  // number formats by decimals
  std::map<int, lxw_format*> atLeast;  // by the least decimals shown
  std::vector<Sheet> sheets;
  std::optional<Error> failure;      // the first cell that could not be stored

  Book() = default;
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;
  ~Book() {
    if (workbook != nullptr) lxw_workbook_free(workbook);
  }

  lxw_format* Fixed(int decimals) {
    auto& format = fixed[decimals];
    if (format == nullptr) {
      format = workbook_add_format(workbook);
      const std::string code = decimals <= 0 ? "0" : "0." + std::string(decimals, '0');
      format_set_num_format(format, code.c_str());
    }
    return format;
  }

  // "0.0######": `decimals` decimals, and as many more as the value has,
  // up to the seven significant digits of a single-precision number.
  lxw_format* AtLeast(int decimals) {
    auto& format = atLeast[decimals];
    if (format == nullptr) {
      format = workbook_add_format(workbook);
      const int required = std::max(decimals, 1);
      const std::string code = "0." + std::string(static_cast<std::size_t>(required), '0') +
                               std::string(static_cast<std::size_t>(std::max(0, 7 - required)), '#');
      format_set_num_format(format, code.c_str());
    }
    return format;
  }

  void Fail(const Sheet& sheet, lxw_row_t row, std::size_t column, const std::string& what) {
    if (failure) return;
    const std::string cell = ColumnLetters(column) + std::to_string(row + 1);
    const bool named = column < sheet.header.size() && !sheet.header[column].empty();
    failure = Error{path, 0, 0, {},
                    named ? Tr("xlsx", "worksheet '%1', cell %2 (%3): %4")
                                .Arg(sheet.name)
                                .Arg(cell)
                                .Arg(sheet.header[column])
                                .Arg(what)
                                .Str()
                          : Tr("xlsx", "worksheet '%1', cell %2: %3")
                                .Arg(sheet.name)
                                .Arg(cell)
                                .Arg(what)
                                .Str()};
  }

  void Widen(Sheet& sheet, std::size_t column, std::string_view shown) {
    if (column >= sheet.widths.size()) sheet.widths.resize(column + 1, kMinColumnWidth);
    const double width = std::min(
        kMaxColumnWidth, static_cast<double>(DisplayWidth(shown)) + kColumnPadding);
    sheet.widths[column] = std::max(sheet.widths[column], width);
  }

  void WriteText(Sheet& sheet, lxw_row_t row, std::size_t column, const std::string& text,
                 lxw_format* format) {
    if (text.empty()) return;
    if (Utf16Length(text) > kMaxCellUnits) {
      Fail(sheet, row, column,
           Tr("xlsx", "the text has %1 characters; an Excel cell holds at most 32767")
               .Arg(Utf16Length(text)));
      return;
    }
    worksheet_write_string(sheet.worksheet, row, static_cast<lxw_col_t>(column), text.c_str(),
                           format);
    Widen(sheet, column, text);
  }

  void WriteCell(Sheet& sheet, lxw_row_t row, std::size_t column, const TableCell& cell) {
    lxw_format* plain = column == 1 ? sheet.secondColumn : nullptr;
    if (!cell.number || !std::isfinite(*cell.number)) {
      WriteText(sheet, row, column, cell.text, plain);
      return;
    }
    double value = *cell.number;
    lxw_format* format = plain;
    std::string shown = cell.text;
    if (cell.decimals) {
      // The value the tables show, so that Excel computes with the
      // reported figure.
      shown = ShownText(cell);
      DecimalFromChars(shown.data(), shown.data() + shown.size(), value);
      format = Fixed(*cell.decimals);
    } else if (cell.minDecimals) {
      format = AtLeast(*cell.minDecimals);
    }
    worksheet_write_number(sheet.worksheet, row, static_cast<lxw_col_t>(column), value, format);
    Widen(sheet, column, shown);
  }
};

XlsxWorkbook::XlsxWorkbook(std::unique_ptr<Book> book) : book_(std::move(book)) {}

XlsxWorkbook::~XlsxWorkbook() = default;

Result<std::unique_ptr<XlsxWorkbook>> XlsxWorkbook::Create(const std::string& path) {
  auto book = std::make_unique<Book>();
  book->path = path;
  auto out = OutputFile::Open(path);
  if (!out) return out.error();
  book->out = std::move(*out);
  auto writable = book->out->WritablePath();
  if (!writable) return writable.error();
  std::string target = *writable;
  if (target.empty()) {
    auto scratch = ScratchFile::Create();
    if (!scratch) return scratch.error();
    book->scratch.emplace(std::move(*scratch));
    target = book->scratch->Path();
  }
  const QuietLibrary quiet;
  // Constant memory: rows go to temporary files as they are written.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  book->workbook = workbook_new_opt(target.c_str(), &options);
  if (book->workbook == nullptr) {
    return Error{path, 0, 0, {}, Tr("xlsx", "cannot start the workbook '%1'").Arg(path)};
  }
  book->bold = workbook_add_format(book->workbook);
  format_set_bold(book->bold);
  book->left = workbook_add_format(book->workbook);
  format_set_align(book->left, LXW_ALIGN_LEFT);
  book->note = workbook_add_format(book->workbook);
  format_set_text_wrap(book->note);
  format_set_align(book->note, LXW_ALIGN_LEFT);
  format_set_align(book->note, LXW_ALIGN_VERTICAL_TOP);
  return std::unique_ptr<XlsxWorkbook>(new XlsxWorkbook(std::move(book)));
}

std::size_t XlsxWorkbook::AddSheet(std::string_view name, std::span<const std::string> header) {
  const QuietLibrary quiet;
  Book& b = *book_;
  const std::string base = name.empty()
                               ? "表 " + std::to_string(b.sheets.size() + 1)
                               : SheetNameWithin(name, kMaxSheetNameLength);
  const auto taken = [&b](const std::string& candidate) {
    return std::any_of(b.sheets.begin(), b.sheets.end(), [&](const Sheet& s) {
      return AsciiLower(s.name) == AsciiLower(candidate);
    });
  };
  std::string unique = base;
  for (int n = 2; taken(unique); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    unique = SheetNameWithin(base, kMaxSheetNameLength - suffix.size()) + suffix;
  }

  Sheet& sheet = b.sheets.emplace_back();
  sheet.name = unique;
  sheet.header.assign(header.begin(), header.end());
  sheet.worksheet = workbook_add_worksheet(b.workbook, unique.c_str());
  if (header.size() > LXW_COL_MAX) {
    b.Fail(sheet, 0, LXW_COL_MAX,
           Tr("xlsx", "the table has %1 columns; an Excel worksheet holds at most 16384")
               .Arg(header.size()));
    return b.sheets.size() - 1;
  }
  for (std::size_t c = 0; c < header.size(); ++c) b.WriteText(sheet, 0, c, header[c], b.bold);
  worksheet_freeze_panes(sheet.worksheet, 1, 0);
  // On paper: across the page, the header on every page, the cells ruled.
  worksheet_set_landscape(sheet.worksheet);
  worksheet_repeat_rows(sheet.worksheet, 0, 0);
  worksheet_gridlines(sheet.worksheet, LXW_SHOW_ALL_GRIDLINES);
  return b.sheets.size() - 1;
}

void XlsxWorkbook::AppendRow(std::size_t sheetIndex, std::span<const TableCell> cells) {
  const QuietLibrary quiet;
  Book& b = *book_;
  Sheet& sheet = b.sheets[sheetIndex];
  if (b.failure) return;
  if (sheet.nextRow >= LXW_ROW_MAX) {
    b.Fail(sheet, sheet.nextRow, 0,
           Tr("xlsx", "more rows than the 1048576 an Excel worksheet holds"));
    return;
  }
  const lxw_row_t row = sheet.nextRow++;
  const std::size_t columns = std::min<std::size_t>(cells.size(), LXW_COL_MAX);
  for (std::size_t c = 0; c < columns; ++c) b.WriteCell(sheet, row, c, cells[c]);
}

void XlsxWorkbook::AppendNotes(std::size_t sheetIndex, std::span<const std::string> notes) {
  const QuietLibrary quiet;
  Book& b = *book_;
  Sheet& sheet = b.sheets[sheetIndex];
  sheet.hasNotes = true;
  ++sheet.nextRow;  // a blank row between the table and its notes
  // Each note is one cell across the table's columns, wrapped, in a row
  // tall enough for its lines: Excel sizes no merged cell's row itself.
  // Written in row order, as constant memory mode needs.
  double tableWidth = 0;
  for (const double w : sheet.widths) tableWidth += w;
  const auto lastColumn = static_cast<lxw_col_t>(
      std::clamp<std::size_t>(sheet.header.size(), 1, LXW_COL_MAX) - 1);
  const auto lineWidth = static_cast<std::size_t>(std::max(1.0, tableWidth * kNoteFill));
  for (const std::string& note : notes) {
    if (note.empty()) continue;
    if (sheet.nextRow >= LXW_ROW_MAX) return;
    if (Utf16Length(note) > kMaxCellUnits) {
      b.Fail(sheet, sheet.nextRow, 0,
             Tr("xlsx", "the text has %1 characters; an Excel cell holds at most 32767")
                 .Arg(Utf16Length(note)));
      return;
    }
    const lxw_row_t row = sheet.nextRow++;
    const auto lines = static_cast<double>(WrappedLines(note, lineWidth).size());
    worksheet_set_row(sheet.worksheet, row, lines * kNoteLineHeight, nullptr);
    if (lastColumn == 0) {
      worksheet_write_string(sheet.worksheet, row, 0, note.c_str(), b.note);
    } else {
      worksheet_merge_range(sheet.worksheet, row, 0, row, lastColumn, note.c_str(), b.note);
    }
  }
}

void XlsxWorkbook::AddTable(const TextTable& table) {
  WorkbookTableWriter writer(*this);
  static_cast<void>(WriteTable(writer, table));  // a cell's failure shows at Commit
}

void WorkbookTableWriter::Start(const TextTable& heading) {
  sheet_ = workbook_.AddSheet(heading.sheet.empty() ? heading.title : heading.sheet,
                              heading.header);
}

void WorkbookTableWriter::Row(std::span<const TableCell> cells) {
  workbook_.AppendRow(sheet_, cells);
}

Status WorkbookTableWriter::Finish(std::span<const std::string> notes) {
  if (std::any_of(notes.begin(), notes.end(),
                  [](const std::string& note) { return !note.empty(); })) {
    workbook_.AppendNotes(sheet_, notes);
  }
  return {};
}

void XlsxWorkbook::AddInputs(const WorkbookInputs& inputs) {
  const std::array<std::string, 2> header = {"项目", "内容"};
  const std::size_t sheet = AddSheet(kInputsSheetName, header);
  // Values as given read from the left, numbers too.
  book_->sheets[sheet].secondColumn = book_->left;
  AppendRow(sheet, std::array<TableCell, 2>{TableCell("程序"), TableCell(inputs.program)});
  AppendRow(sheet, std::array<TableCell, 2>{TableCell("计算时间"), TableCell(inputs.created)});
  for (const InputItem& item : inputs.items) {
    AppendRow(sheet, std::array<TableCell, 2>{TableCell(item.label), item.value});
  }
}

Status XlsxWorkbook::Prepare() {
  Book& b = *book_;
  if (b.failure) return *b.failure;
  if (b.workbook == nullptr) return b.out->Prepare();
  const QuietLibrary quiet;
  for (const Sheet& sheet : b.sheets) {
    double total = 0;
    for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
      worksheet_set_column(sheet.worksheet, static_cast<lxw_col_t>(c),
                           static_cast<lxw_col_t>(c), sheet.widths[c], nullptr);
      total += sheet.widths[c];
    }
    if (total <= kFitToPageWidth) worksheet_fit_to_pages(sheet.worksheet, 1, 0);
  }
  errno = 0;
  const lxw_error closed = workbook_close(b.workbook);
  b.workbook = nullptr;  // closed frees it, whatever the outcome
  if (closed != LXW_NO_ERROR) {
    const int error = errno;
    b.failure = Error{b.path, 0, 0, {},
                      Tr("xlsx", "cannot write '%1': %2")
                          .Arg(b.path)
                          .Arg(error != 0 ? std::strerror(error) : lxw_strerror(closed)),
                      error};
    return *b.failure;
  }
  if (b.scratch && !CopyInto(b.scratch->Descriptor(), *b.out)) {
    const int error = errno;
    b.failure = Error{b.path, 0, 0, {},
                      Tr("xlsx", "cannot write '%1': %2").Arg(b.path).Arg(std::strerror(error)),
                      error};
    return *b.failure;
  }
  return b.out->Prepare();
}

Status XlsxWorkbook::Commit() {
  if (Status prepared = Prepare(); !prepared) return prepared;
  return book_->out->Commit();
}

OutputFile& XlsxWorkbook::Output() { return *book_->out; }

Status WriteWorkbook(const std::string& path, std::span<const TextTable> tables,
                     const WorkbookInputs& inputs) {
  auto workbook = XlsxWorkbook::Create(path);
  if (!workbook) return workbook.error();
  for (const TextTable& table : tables) (*workbook)->AddTable(table);
  (*workbook)->AddInputs(inputs);
  return (*workbook)->Commit();
}

}  // namespace talbrix::formats
