/*
 * Builds one record as UTF-8 lines, encodes them to GBK with CR LF, and phrases the notice that
 * names the characters written as "?". The lines stay UTF-8 until EncodeRecordLines, so AppendGbk
 * alone decides what gets replaced. A single replaced list is kept for the whole record, so a
 * character that appears on several lines is named once.
 */
#include "talbrix/record_format/record.h"

#include <array>
#include <cstdio>

#include "talbrix/model/numeric.h"
#include "talbrix/record_format/gbk.h"

namespace talbrix {
namespace {

// The shares are shown with exactly two decimals ("0.70").
std::string Share(float value) { return FormatFixed2(value); }

// Picks one to four bytes by the value's range; surrogate values are not filtered here, which is
// why DescribeCharacter swaps them out before calling.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// “한”（U+D55C）. A surrogate code, which no text can show, shows the
// replacement character with its own code.
std::string DescribeCharacter(char32_t c) {
  std::string text = "“";
  AppendUtf8(c >= 0xD800 && c <= 0xDFFF ? kReplacementCharacter : c, text);
  std::array<char, 16> code{};
  // At least four hex digits, more when needed: U+1F600 prints as 1F600.
  std::snprintf(code.data(), code.size(), "%04X", static_cast<unsigned>(c));
  return text + "”（U+" + code.data() + "）";
}

}  // namespace

std::string RecordFileName(int year, int month, int day) {
  std::array<char, 16> date{};
  // Each field is zero-padded to its width, so year 7, month 3, day 5 gives 00070305.
  std::snprintf(date.data(), date.size(), "%04d%02d%02d", year, month, day);
  return std::string(date.data()) + " - Morvex结果记录.txt";
}

std::vector<std::string> RecordLines(const ModelState& s, RecordSelectorTexts selectors,
                                     const ResultList& results, std::string_view dateText,
                                     std::string_view timeText) {
  const std::string sep = " : ";
  std::vector<std::string> lines;
  // 14 frame lines are pushed before the results and one after them, which together make
  // kRecordFrameLineCount.
  lines.reserve(kRecordFrameLineCount + results.size());

  lines.push_back("记录时间：" + std::string(dateText) + " - " + std::string(timeText));
  lines.emplace_back();
  lines.emplace_back("道路基础信息：");
  lines.push_back("    PCU取值：" + FormatSingle(s.pcu) + " pcu/d；");
  lines.push_back("    小/中/大型车车型比：" + Share(s.cxs) + sep + Share(s.cxm) + sep + Share(s.cxl) +
                  "；");
  lines.push_back("    小/中/大型车PCU折算系数：" + FormatSingle(s.zss) + sep + FormatSingle(s.zsm) +
                  sep + FormatSingle(s.zsl) + "；");
  lines.push_back("    昼/夜间小时数：" + FormatSingle(s.zjs) + sep + FormatSingle(s.yjs) + "；");
  lines.push_back("    昼/夜间车流量比：" + FormatSingle(s.zjl) + sep + FormatSingle(s.yjl) + "；");
  lines.push_back("    总车道数：" + FormatSingle(s.zcd) + "；");
  lines.push_back("    设计车速：" + FormatSingle(s.sjs) + " km/h；");
  // The selector texts are inserted unchanged; a character GBK lacks is handled only later, in
  // EncodeRecordLines.
  lines.push_back("    路面类型：" + std::string(selectors.surface) + "；");
  lines.push_back("    道路纵坡：" + std::string(selectors.gradient) + "。");
  lines.emplace_back();
  lines.emplace_back("预测结果：");
  for (const std::string& line : results) lines.push_back("    " + line);
  lines.emplace_back();
  return lines;
}

EncodedRecord EncodeRecordLines(std::span<const std::string> lines) {
  EncodedRecord record;
  for (const std::string& line : lines) {
    // CR LF is added after the encoding, so it can never be reported as replaced.
    AppendGbk(line, record.bytes, record.replaced);
    record.bytes += "\r\n";
  }
  return record;
}

std::string ReplacementNotice(std::string_view file, std::span<const char32_t> replaced) {
  if (replaced.empty()) return {};
  std::string notice = "记录已写入“" + std::string(file) + "”。以下字符无法以 GBK 编码保存，已写为“?”：";
  for (std::size_t i = 0; i < replaced.size(); ++i) {
    if (i > 0) notice += "、";
    notice += DescribeCharacter(replaced[i]);
  }
  return notice + "。";
}

}  // namespace talbrix
