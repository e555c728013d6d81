/*
 * Builds an .xlsx workbook through libxlsxwriter. Create opens the output and starts a
 * constant-memory workbook. The workbook is written at the output's own path, or at a scratch file
 * when the output offers no path. AddSheet, AppendRow and AppendNotes then fill each sheet
 * strictly top to bottom, while Book tracks column widths and the first cell that could not be
 * stored. Once such a failure is recorded, AppendRow skips its rows and Prepare returns that
 * failure. Otherwise Prepare sets widths and page fit, closes the workbook and copies any scratch
 * file into the output; Commit then finishes it.
 */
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
static_assert(kMaxSheetNameLength == LXW_SHEETNAME_MAX);

// The Excel name of column `index` (from 0): A … Z, AA, …
std::string ColumnLetters(std::size_t index) {
  std::string letters;
  // Bijective base 26, built from the last letter back. Index 27 gives n = 28, so the first letter
  // is 'A' + 27 % 26, which is 'B'. Then n = 27 / 26 = 1 puts 'A' in front, giving "AB".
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
  // First tries an unnamed O_TMPFILE file in TMPDIR (or /tmp), unless TALBRIX_NO_O_TMPFILE is set
  // to something other than empty or "0". If that open fails, it falls back to a mkostemp name,
  // which is registered so it can be removed later.
  static Result<ScratchFile> Create() {
    const char* folder = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
    const std::string where = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    const char* named = std::getenv("TALBRIX_NO_O_TMPFILE");  // NOLINT(concurrency-mt-unsafe)
    if (named == nullptr || *named == '\0' || std::string_view(named) == "0") {
      const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
      // Slot 0 marks the unnamed case, so the destructor unlinks nothing. The /proc path lets the
      // library open the same file by name.
      if (fd >= 0) return ScratchFile(fd, "/proc/self/fd/" + std::to_string(fd), 0);
    }
    std::string path = where + "/talbrix-workbook-XXXXXX";
    // mkostemp replaces the XXXXXX in path's buffer in place, so `path` ends up holding the real
    // name.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
      // errno is saved before the message is built, since building it may change errno.
      const int error = errno;
      return Error{path, 0, 0, {},
                   Tr("xlsx", "cannot create a temporary file in '%1': %2")
                       .Arg(where)
                       .Arg(std::strerror(error)),
                   error};
    }
    return ScratchFile(fd, path, detail::RememberTemporary(path));
  }
  // The moved-from object is left with fd -1 and slot 0, so its destructor neither closes nor
  // unlinks anything.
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
  // The 64 KiB buffer lives on the stack for the length of the copy.
  std::array<char, 1 << 16> buffer{};
  off_t at = 0;
  for (;;) {
    // pread reads at an explicit offset, so the descriptor's own position, wherever the library
    // left it, does not matter.
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    // A result of 0 is end of file and counts as success. A negative result returns false with
    // errno still set for the caller.
    if (got <= 0) return got == 0;
    // Stops at the first rejected write; the OutputFile reports that failure at Commit.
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
    // Opened once for the whole process and never closed. "we" opens for writing with
    // close-on-exec.
    static std::FILE* const nowhere = std::fopen("/dev/null", "we");
    // Swaps the global stderr pointer itself, which is the stream the library prints to. If
    // /dev/null cannot be opened, stderr is left unchanged.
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
  // strftime returns the number of characters written, 19 for this format, and returns 0 only if
  // they do not fit.
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
  return {text.data(), n};
}

struct XlsxWorkbook::Sheet {
  lxw_worksheet* worksheet = nullptr;
  std::string name;
  std::vector<std::string> header;
  std::vector<double> widths;  // per column, in Excel's units
  // Data rows are numbered from 1. AppendNotes also advances this counter, so notes continue below
  // the rows.
  lxw_row_t nextRow = 1;       // row 0 is the header
  bool hasNotes = false;
  // Read by WriteCell for column 1 only. It is set for the inputs sheet, after AddSheet and before
  // that sheet's rows.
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
  std::map<std::string, lxw_format*> numberFormats;  // by their codes
  std::vector<Sheet> sheets;
  // Set by Fail for a cell and by Prepare for a close or copy error. Prepare and Commit return it
  // in place of writing.
  std::optional<Error> failure;      // the first cell that could not be stored

  Book() = default;
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;
  ~Book() {
    if (workbook != nullptr) lxw_workbook_free(workbook);
  }

  // The format of number format `code` (sheet_layout.h), made once.
  lxw_format* NumberFormat(const std::string& code) {
    // operator[] inserts a null entry the first time a code is seen, so each distinct code makes
    // exactly one library format.
    auto& format = numberFormats[code];
    if (format == nullptr) {
      format = workbook_add_format(workbook);
      format_set_num_format(format, code.c_str());
    }
    return format;
  }

  void Fail(const Sheet& sheet, lxw_row_t row, std::size_t column, const std::string& what) {
    // Only the first failure is kept, so the message points at the earliest cell that went wrong.
    if (failure) return;
    // The row is 0-based here and 1-based in Excel: column 2, row 4 gives "C5".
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

  static void Widen(Sheet& sheet, std::size_t column, std::string_view shown) {
    WidenColumn(sheet.widths, column, shown);
  }

  void WriteText(Sheet& sheet, lxw_row_t row, std::size_t column, const std::string& text,
                 lxw_format* format) {
    // An empty text writes no cell and leaves the column width as it is.
    if (text.empty()) return;
    // The length is measured in UTF-16 units, as Excel counts them, not in bytes. A longer text is
    // not written; a failure is recorded for its cell instead.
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
    const StoredCell stored = StoreCell(cell);
    if (!stored.number) {
      WriteText(sheet, row, column, stored.shown, plain);
      return;
    }
    // A number with a format code gets that code's format. Without a code it gets the column's
    // plain format, if any.
    lxw_format* format = stored.format.empty() ? plain : NumberFormat(stored.format);
    worksheet_write_number(sheet.worksheet, row, static_cast<lxw_col_t>(column), *stored.number,
                           format);
    Widen(sheet, column, stored.shown);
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
  // An empty writable path means the output cannot be written at a path of its own, so the library
  // writes to a scratch file that Prepare copies in.
  if (target.empty()) {
    auto scratch = ScratchFile::Create();
    if (!scratch) return scratch.error();
    book->scratch.emplace(std::move(*scratch));
    target = book->scratch->Path();
  }
  const QuietLibrary quiet;
  // Constant memory: rows go to temporary files as they are written.
  lxw_workbook_options options{};
  // Constant-memory mode requires each sheet to be written row by row, in increasing order. That
  // is why AppendRow and AppendNotes only ever move nextRow forward.
  options.constant_memory = LXW_TRUE;
  book->workbook = workbook_new_opt(target.c_str(), &options);
  if (book->workbook == nullptr) {
    return Error{path, 0, 0, {}, Tr("xlsx", "cannot start the workbook '%1'").Arg(path)};
  }
  // These three formats are shared by every sheet and are made once per workbook.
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
  std::vector<std::string> taken;
  for (const Sheet& other : b.sheets) taken.push_back(other.name);
  // The name is made unique against the sheets already added, so two tables with the same title
  // each get their own sheet.
  const std::string unique = UniqueSheetName(name, taken);

  // The sheet is kept even when it has too many columns, so the returned index stays valid for
  // later calls.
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
  // Freezes row 0, so the header stays visible while the rows scroll.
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
  // Any recorded failure, on any sheet, makes every later row a no-op.
  if (b.failure) return;
  if (sheet.nextRow >= LXW_ROW_MAX) {
    b.Fail(sheet, sheet.nextRow, 0,
           Tr("xlsx", "more rows than the 1048576 an Excel worksheet holds"));
    return;
  }
  const lxw_row_t row = sheet.nextRow++;
  // Cells past Excel's last column are dropped. The column-count failure was already recorded in
  // AddSheet.
  const std::size_t columns = std::min<std::size_t>(cells.size(), LXW_COL_MAX);
  for (std::size_t c = 0; c < columns; ++c) b.WriteCell(sheet, row, c, cells[c]);
}

void XlsxWorkbook::AppendNotes(std::size_t sheetIndex, std::span<const std::string> notes) {
  const QuietLibrary quiet;
  Book& b = *book_;
  Sheet& sheet = b.sheets[sheetIndex];
  sheet.hasNotes = true;
  // Advancing the counter without writing leaves a row empty, which is allowed in constant-memory
  // mode.
  ++sheet.nextRow;  // a blank row between the table and its notes
  // Each note is one cell across the table's columns, wrapped, in a row
  // tall enough for its lines: Excel sizes no merged cell's row itself.
  // Written in row order, as constant memory mode needs.
  const auto lastColumn = static_cast<lxw_col_t>(
      std::clamp<std::size_t>(sheet.header.size(), 1, LXW_COL_MAX) - 1);
  for (const std::string& note : notes) {
    // Empty notes take no row at all.
    if (note.empty()) continue;
    // Notes that would fall past Excel's last row are left out without a recorded failure.
    if (sheet.nextRow >= LXW_ROW_MAX) return;
    if (Utf16Length(note) > kMaxCellUnits) {
      b.Fail(sheet, sheet.nextRow, 0,
             Tr("xlsx", "the text has %1 characters; an Excel cell holds at most 32767")
                 .Arg(Utf16Length(note)));
      return;
    }
    const lxw_row_t row = sheet.nextRow++;
    // The height is computed from the widths the sheet's cells have reached so far.
    worksheet_set_row(sheet.worksheet, row, NoteRowHeight(sheet.widths, note), nullptr);
    // When the table has one column, or none (the clamp maps a header size of 0 to column 0), the
    // note has no range to merge. It is then written straight into column A.
    if (lastColumn == 0) {
      worksheet_write_string(sheet.worksheet, row, 0, note.c_str(), b.note);
    } else {
      worksheet_merge_range(sheet.worksheet, row, 0, row, lastColumn, note.c_str(), b.note);
    }
  }
}

void XlsxWorkbook::AddTable(const TextTable& table) {
  WorkbookTableWriter writer(*this);
  // Any cell that could not be stored is kept in the book and returned by Prepare and Commit.
  static_cast<void>(WriteTable(writer, table));  // a cell's failure shows at Commit
}

void WorkbookTableWriter::Start(const TextTable& heading) {
  // A table without a sheet name is named after its title.
  sheet_ = workbook_.AddSheet(heading.sheet.empty() ? heading.title : heading.sheet,
                              heading.header);
}

void WorkbookTableWriter::Row(std::span<const TableCell> cells) {
  workbook_.AppendRow(sheet_, cells);
}

Status WorkbookTableWriter::Finish(std::span<const std::string> notes) {
  // With only empty notes, nothing is appended, so no blank separator row is added under the
  // table.
  if (std::any_of(notes.begin(), notes.end(),
                  [](const std::string& note) { return !note.empty(); })) {
    workbook_.AppendNotes(sheet_, notes);
  }
  // Always succeeds; failures are recorded in the book instead.
  return {};
}

void XlsxWorkbook::AddInputs(const WorkbookInputs& inputs) {
  const std::array<std::string, 2> header = {std::string(kInputsHeader[0]),
                                             std::string(kInputsHeader[1])};
  const std::size_t sheet = AddSheet(kInputsSheetName, header);
  // Values as given read from the left, numbers too.
  book_->sheets[sheet].secondColumn = book_->left;
  for (const InputItem& item : InputsSheetItems(inputs)) {
    AppendRow(sheet, std::array<TableCell, 2>{TableCell(item.label), item.value});
  }
}

Status XlsxWorkbook::Prepare() {
  Book& b = *book_;
  if (b.failure) return *b.failure;
  // A null workbook means an earlier Prepare already closed and copied it. Only the output's own
  // step runs again, so the file is not copied twice.
  if (b.workbook == nullptr) return b.out->Prepare();
  const QuietLibrary quiet;
  for (const Sheet& sheet : b.sheets) {
    double total = 0;
    for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
      worksheet_set_column(sheet.worksheet, static_cast<lxw_col_t>(c),
                           static_cast<lxw_col_t>(c), sheet.widths[c], nullptr);
      total += sheet.widths[c];
    }
    // Fits the sheet to one page wide, with any number of pages tall, only when its columns are
    // narrow enough in total.
    if (total <= kFitToPageWidth) worksheet_fit_to_pages(sheet.worksheet, 1, 0);
  }
  // errno is cleared so that a nonzero value after the close can be attributed to it. Otherwise
  // the library's own error text is used.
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
  // The scratch copy happens only after the close, when the library has finished the file.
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
  // Commit runs Prepare first and goes no further if Prepare reports an error.
  if (Status prepared = Prepare(); !prepared) return prepared;
  return book_->out->Commit();
}

OutputFile& XlsxWorkbook::Output() { return *book_->out; }

Status WriteWorkbook(const std::string& path, std::span<const TextTable> tables,
                     const WorkbookInputs& inputs) {
  auto workbook = XlsxWorkbook::Create(path);
  if (!workbook) return workbook.error();
  // The table sheets come first and the inputs sheet comes last, in that order in the workbook.
  for (const TextTable& table : tables) (*workbook)->AddTable(table);
  (*workbook)->AddInputs(inputs);
  return (*workbook)->Commit();
}

}  // namespace talbrix::formats
