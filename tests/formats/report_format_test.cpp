// The report format: one block per row, its first line visible as such,
// then the run's messages and, for a completed run, the 44 result lines.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_support.h"
#include "talbrix/model/run_prediction.h"

namespace talbrix::formats {
namespace {

using testing::Format;
using testing::RunText;

// A Block holds the "=== " line that opens a row's block and the lines that follow it, up to the
// next such line.
struct Block {
  std::string start;
  std::vector<std::string> lines;
};

// The report is split at each LF. Only a line starting with "=== " opens a block, and any other
// line joins the last block. Text before the first block, or after the last line end, fails the
// test. So a line break leaking out of an id or a message would show up as a stray line or block.
std::vector<Block> Blocks(const std::string& report) {
  std::vector<Block> blocks;
  std::size_t begin = 0;
  while (begin < report.size()) {
    const std::size_t end = report.find('\n', begin);
    EXPECT_NE(end, std::string::npos) << "the report ends inside a line";
    if (end == std::string::npos) break;
    std::string line = report.substr(begin, end - begin);
    begin = end + 1;
    if (line.starts_with("=== ")) {
      blocks.push_back({std::move(line), {}});
    } else if (blocks.empty()) {
      ADD_FAILURE() << "text before the first block: " << line;
    } else {
      blocks.back().lines.push_back(std::move(line));
    }
  }
  return blocks;
}

// The first row completes. The second has no large vehicles and stops. The third is the 300 veh/h
// day that gives no day prediction. Because two rows are not ok, the exit status is 1.
constexpr const char* kThreeRuns = "id,cxl,pcu,zjs,zjl,yjl\n"
                                   "defaults,0.10,10000,16,9,1\n"
                                   "no trucks,0,10000,16,9,1\n"
                                   "busy day,0.10,780,1,1,1\n";

TEST(ReportFormat, OneBlockPerRowWithMessagesAndResultLines) {
  const auto run = RunText(kThreeRuns, StateMode::Fresh, Format::Report);
  EXPECT_EQ(run.exitStatus, 1);
  const std::vector<Block> blocks = Blocks(run.output);
  ASSERT_EQ(blocks.size(), 3u);

  EXPECT_EQ(blocks[0].start, "=== row 1, line 2, ok, id: defaults");
  // A completed run writes 44 result lines; the last two are the day and night predictions.
  ASSERT_EQ(blocks[0].lines.size(), 44u);
  EXPECT_EQ(blocks[0].lines.front(), "一、车流量转换结果：");
  EXPECT_EQ(blocks[0].lines[42], "2、预测点昼间预测值：69 dB；");
  EXPECT_EQ(blocks[0].lines[43], "3、预测点夜间预测值：61.6 dB。");

  EXPECT_EQ(blocks[1].start, "=== row 2, line 3, stopped, id: no trucks");
  ASSERT_EQ(blocks[1].lines.size(), 1u);
  EXPECT_EQ(blocks[1].lines[0],
            "[" + std::string(kValidityStopTitle) + "] " + std::string(kValidityStopPrompt));

  EXPECT_EQ(blocks[2].start, "=== row 3, line 4, no_prediction, id: busy day");
  // 45 lines are the busy-hour notice plus the 44 result lines, which shifts the day prediction
  // from index 42 to 43.
  ASSERT_EQ(blocks[2].lines.size(), 45u);
  EXPECT_EQ(blocks[2].lines[0],
            "[" + std::string(kBusyHourTitle) + "] " + std::string(kBusyHourDayPrompt));
  EXPECT_EQ(blocks[2].lines[43], "2、预测点昼间预测值：68.9 dB；");
}

TEST(ReportFormat, RefusedRowShowsItsReasonOnly) {
  const auto run = RunText("id,jj\nflat,0\n", StateMode::Fresh, Format::Report);
  const std::vector<Block> blocks = Blocks(run.output);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].start, "=== row 1, line 2, refused, id: flat");
  ASSERT_EQ(blocks[0].lines.size(), 1u);
  const std::string start = std::string("[").append(kRefusalTitle).append("] ");
  EXPECT_TRUE(blocks[0].lines[0].starts_with(start));
}

// The id and the pcu cell both hold line breaks, and the pcu text imitates a block start. The id
// is shown with a space for its break, and only one block may appear.
TEST(ReportFormat, LineBreaksInsideIdOrMessageCannotStartABlock) {
  // The refusal quotes the cell, line break included.
  const auto run = RunText("id,pcu\n\"two\nlines\",\"1\n=== row 9\"\n", StateMode::Fresh,
                           Format::Report);
  const std::vector<Block> blocks = Blocks(run.output);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].start, "=== row 1, line 2, refused, id: two lines");
  EXPECT_EQ(blocks[0].lines.size(), 1u);
}

TEST(ReportFormat, SessionCarriesStateAsTheCsvFormatDoes) {
  const auto run = RunText(kThreeRuns, StateMode::Session, Format::Report);
  const std::vector<Block> blocks = Blocks(run.output);
  ASSERT_EQ(blocks.size(), 3u);
  ASSERT_EQ(blocks[2].lines.size(), 45u);
  EXPECT_EQ(blocks[2].lines[43], "2、预测点昼间预测值：67.4 dB；");
}

}  // namespace
}  // namespace talbrix::formats
