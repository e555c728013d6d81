#pragma once
// Report tables (tables/text_table.h) as aligned plain text or as Markdown,
// written a row at a time to an output. Chinese characters count two
// columns wide.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/formats/byte_io.h"
#include "talbrix/model/result.h"
#include "talbrix/tables/text_table.h"

namespace talbrix::formats {

// Columns padded to their widest cell, two spaces apart; the first column
// left-aligned, the others right-aligned. Texts are written OneLine. Every
// width is known only after the last row: the rows wait in memory, and
// beyond a few megabytes in an unnamed temporary file (in TMPDIR), so that
// memory stays flat however long the table.
class TextTableWriter final : public tables::TableWriter {
 public:
  explicit TextTableWriter(OutputBuffer& out);
  ~TextTableWriter() override;
  TextTableWriter(const TextTableWriter&) = delete;
  TextTableWriter& operator=(const TextTableWriter&) = delete;
  void Start(const tables::TextTable& heading) override;
  void Row(std::span<const tables::TableCell> cells) override;
  Status Finish(std::span<const std::string> notes) override;

 private:
  class Spool;
  void Line(std::string_view joined);
  OutputBuffer& out_;
  std::vector<std::size_t> widths_;
  std::unique_ptr<Spool> spool_;
};

// A GitHub-style pipe table; "|" inside a cell is escaped, texts are written
// OneLine. Each row goes out as it comes.
class MarkdownTableWriter final : public tables::TableWriter {
 public:
  explicit MarkdownTableWriter(OutputBuffer& out) : out_(out) {}
  void Start(const tables::TextTable& heading) override;
  void Row(std::span<const tables::TableCell> cells) override;
  Status Finish(std::span<const std::string> notes) override;

 private:
  void Cell(std::string_view text);
  OutputBuffer& out_;
  std::size_t columns_ = 0;
};

// The whole of `table` as TextTableWriter and MarkdownTableWriter write it.
Status WriteText(OutputBuffer& out, const tables::TextTable& table);
Status WriteMarkdown(OutputBuffer& out, const tables::TextTable& table);

}  // namespace talbrix::formats
