#pragma once
// One record of the record file, without a file: the dated file name, the
// 15 + n lines of a record and their bytes (GBK, CR LF), and the notice that
// names the characters GBK could not hold. The desktop's record button and
// the browser page's both write exactly these bytes.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talbrix/model/model_state.h"
#include "talbrix/report/result_list.h"

namespace talbrix {

// The titles of the boxes a press of "生成记录" may call for: the failure's
// (with the warning icon) and the notice of replaced characters (no icon).
inline constexpr std::string_view kRecordFailureTitle = "生成记录失败";
inline constexpr std::string_view kRecordNoticeTitle = "生成记录";

// Number of lines a record adds around the result lines: 14 before them and
// the closing empty line after them.
inline constexpr std::size_t kRecordFrameLineCount = 15;

// The record file of a date: "yyyymmdd - Morvex结果记录.txt", in ASCII digits
// with leading zeros whatever the regional settings. 0 ≤ year ≤ 9999,
// 1 ≤ month ≤ 12, 1 ≤ day ≤ 31.
std::string RecordFileName(int year, int month, int day);

// The texts the road-surface and gradient selectors show at the press (an
// item, or what the user typed), UTF-8.
struct RecordSelectorTexts {
  std::string_view surface;
  std::string_view gradient;
};

// The 15 + results.size() lines of one record, UTF-8, without line ends, in
// order: the time stamp "记录时间：<dateText> - <timeText>", an empty line,
// the road data of the last run (numbers from `state`: the three shares in
// the fixed two-decimal form, every other number in the single-precision
// text form), the two selector texts unchanged, an empty line, "预测结果：",
// each result line behind a four-space indent, and the closing empty line.
// Reads only; cannot fail.
std::vector<std::string> RecordLines(const ModelState& state, RecordSelectorTexts selectors,
                                     const ResultList& results, std::string_view dateText,
                                     std::string_view timeText);

// The bytes of a record: each line in GBK followed by CR LF, no byte-order
// mark, and the characters written as "?" (AppendGbk).
struct EncodedRecord {
  std::string bytes;
  std::vector<char32_t> replaced;
};
EncodedRecord EncodeRecordLines(std::span<const std::string> lines);

// What the user is told after a record with replaced characters:
// "记录已写入“<file>”。以下字符无法以 GBK 编码保存，已写为“?”：“한”（U+D55C）、…。",
// each character with its code so that invisible ones can be found too
// (U+FFFD, the replacement character, shows itself). Empty when `replaced`
// is empty.
std::string ReplacementNotice(std::string_view file, std::span<const char32_t> replaced);

}  // namespace talbrix
