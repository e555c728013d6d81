// The chart of talbrix-cli profile for print: its page's size and
// resolution as --size and --dpi give them; pictures drawn one after
// another in one process.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "param_name.h"
#include "talbrix/tools/cli.h"
#include "tool_support.h"

namespace talbrix::cli {
namespace {

using testing::RunTool;
using testing::WriteTempFile;

struct ChartPage {
  const char* name;
  std::vector<std::string> options;
  int width, height, dotsPerMetre;  // worked out below
};

class ProfileChartTest : public ::testing::TestWithParam<ChartPage> {};

TEST_P(ProfileChartTest, HasThePageAskedFor) {
  const std::string years = WriteTempFile("years.csv", "id,pcu\nnear,12000\nfar,26000\n");
  const std::string png =
      (std::filesystem::path(years).parent_path() / "levels.png").string();
  std::vector<std::string> args = {"profile", "--near", "5", "--far", "5", "--plot", png};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  args.push_back(years);
  const auto run = RunTool(args);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.width(), GetParam().width);
  EXPECT_EQ(image.height(), GetParam().height);
  EXPECT_EQ(image.dotsPerMeterX(), GetParam().dotsPerMetre);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ProfileChartTest,
    ::testing::Values(
        // 160 × 100 mm at 300 dpi: 1889.8 → 1890, 1181.1 → 1181; 11811 dots/m.
        ChartPage{"Default", {}, 1890, 1181, 11811},
        // 120 × 80 mm at 100 dpi: 472.4 → 472, 315.0 → 315; 3937 dots/m.
        ChartPage{"MillimetresAtLowResolution", {"--size", "120x80", "--dpi", "100"}, 472, 315, 3937},
        // The multiplication sign and a unit: 16 × 10 cm at 150 dpi.
        ChartPage{"CentimetresWithTimesSign", {"--size", "16×10cm", "--dpi", "150"}, 945, 591, 5906},
        // Pixels for a screen, recorded at 96 dpi: 3780 dots/m.
        ChartPage{"ScreenPixels", {"--size", "1200x750px", "--dpi", "96"}, 1200, 750, 3780}),
    testing::ParamName());

// A page too small for the chart's texts is refused (exit 2) naming the
// smallest that works, in the unit asked; that page is accepted and drawn.
TEST(ProfileChartTest, APageTooSmallIsRefusedNamingOneThatWorks) {
  const std::string years = WriteTempFile("years.csv", "id,pcu\nnear,12000\nfar,26000\n");
  const std::string png = (std::filesystem::path(years).parent_path() / "small.png").string();
  std::filesystem::remove(png);
  const std::vector<std::string> args = {"profile", "--near", "5", "--far", "5", "--limits",
                                         "70/55", "--plot", png, "--dpi", "96"};
  std::vector<std::string> small = args;
  small.insert(small.end(), {"--size", "200x150px", years});
  const auto refused = RunTool(small);
  EXPECT_EQ(refused.exitStatus, 2);
  EXPECT_FALSE(std::filesystem::exists(png));
  const std::string needs = "it needs at least ";
  const std::size_t at = refused.err.find(needs);
  ASSERT_NE(at, std::string::npos) << refused.err;
  // "W × H px"
  std::istringstream named(refused.err.substr(at + needs.size()));
  int width = 0, height = 0;
  std::string times, unit;
  named >> width >> times >> height >> unit;
  EXPECT_EQ(unit, "px");
  // Never smaller than the page asked for, and larger in some direction.
  EXPECT_GE(width, 200);
  EXPECT_GE(height, 150);
  EXPECT_TRUE(width > 200 || height > 150) << width << " x " << height;
  std::vector<std::string> enough = args;
  enough.insert(enough.end(), {"--size", std::to_string(width) + "x" + std::to_string(height) + "px", years});
  const auto drawn = RunTool(enough);
  ASSERT_EQ(drawn.exitStatus, 0) << drawn.err;
  const QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.width(), width);
  EXPECT_EQ(image.height(), height);
}

// The tool run in-process, as the tests and fuzzers run it: each picture
// starts (and ends) Qt's application anew, the second as well as the first.
TEST(WritePictureTest, DrawsOnePictureAfterAnotherInOneProcess) {
  const std::string years = WriteTempFile("years.csv", "id,pcu\nnear,12000\n");
  const std::filesystem::path dir = std::filesystem::path(years).parent_path();
  std::FILE* out = std::fopen("/dev/null", "w");
  ASSERT_NE(out, nullptr);
  for (const char* name : {"first.png", "second.svg", "third.png"}) {
    const std::string picture = (dir / name).string();
    std::filesystem::remove(picture);
    const std::vector<std::string> args = {"profile", "--near", "5", "--far", "5", "--plot", picture, years};
    const std::vector<std::string_view> views(args.begin(), args.end());
    EXPECT_EQ(Main(views, Streams{stdin, out, stderr}), 0) << name;
    EXPECT_TRUE(std::filesystem::exists(picture)) << name;
  }
  std::fclose(out);
}

}  // namespace
}  // namespace talbrix::cli
