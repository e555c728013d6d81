#pragma once
// The bytes a record must have, spelt out byte for byte in GBK.

#include <QByteArray>
#include <string_view>
#include <vector>

namespace talbrix::testing {

// "记录时间：" in GBK.
extern const std::string_view kStampLabel;

// Lines 2 to 14 (empty line to "预测结果：") of a record before any run and
// after a run with the start-up inputs, both with the two selectors at their
// first items ("沥青混凝土路面", "纵坡小于等于 3%").
extern const std::vector<std::string_view> kFrameBeforeAnyRun;
extern const std::vector<std::string_view> kFrameDefaultRun;

// The 44 result lines of the start-up run, each behind its four spaces.
extern const std::vector<std::string_view> kDefaultResultLines;

// Line 1 ("记录时间：" + `stamp`, where `stamp` is ASCII such as
// "2024/3/5 - 09:07"), then `frame`, then `results`, then the closing empty
// line, each followed by CR LF.
QByteArray RecordBytes(std::string_view stamp, const std::vector<std::string_view>& frame,
                       const std::vector<std::string_view>& results);

}  // namespace talbrix::testing
