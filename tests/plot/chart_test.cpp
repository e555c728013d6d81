// Charts of levels against distance for print: the page's size and
// resolution, long scenario ids wrapped but whole, periods without a level
// named in the legend, and styles that stay apart beyond eight scenarios.

#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>

#include "param_name.h"
#include "series_style.h"
#include "svg_text.h"
#include "talbrix/plot/chart.h"

namespace talbrix::plot {
namespace {

Curve CurveOf(std::string id, double base) {
  Curve curve;
  curve.scenario = std::move(id);
  for (int i = 1; i <= 10; ++i) {
    curve.distances.push_back(20.0 * i);
    curve.day.push_back(base - 3 * std::log2(i));
    curve.night.push_back(base - 10 - 4 * std::log2(i));
  }
  return curve;
}

QImage Png(const Chart& chart, const PictureFormat& format) {
  const auto bytes = RenderChart(chart, format);
  EXPECT_TRUE(bytes.ok());
  return bytes ? QImage::fromData(QByteArray::fromStdString(*bytes), "PNG") : QImage();
}

std::string Svg(const Chart& chart, PictureFormat format = {}) {
  format.format = ImageFormat::Svg;
  const auto svg = RenderChart(chart, format);
  EXPECT_TRUE(svg.ok());
  return svg ? *svg : std::string();
}

struct SizeCase {
  const char* name;
  std::optional<PictureSize> size;
  int dpi;
  int width, height;  // pixels, worked out below
};

class ChartSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ChartSizeTest, ThePngHasThePagesSizeAtItsResolution) {
  Chart chart;
  chart.curves.push_back(CurveOf("近期", 70));
  PictureFormat format;
  format.size = GetParam().size;
  format.dpi = GetParam().dpi;
  const QImage image = Png(chart, format);
  EXPECT_EQ(image.width(), GetParam().width);
  EXPECT_EQ(image.height(), GetParam().height);
  EXPECT_EQ(image.dotsPerMeterX(), static_cast<int>(std::lround(GetParam().dpi / 0.0254)));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ChartSizeTest,
    ::testing::Values(
        // 160 mm × 100 mm at 300 dpi: 1889.76 → 1890 and 1181.10 → 1181 pixels.
        SizeCase{"DefaultPage", std::nullopt, 300, 1890, 1181},
        // Pixels are pixels whatever the resolution.
        SizeCase{"ScreenPixels", PictureSize{960, 600, LengthUnit::Pixel}, 96, 960, 600},
        // 8 in × 5 in at 200 dpi.
        SizeCase{"Inches", PictureSize{8, 5, LengthUnit::Inch}, 200, 1600, 1000},
        // 12 cm = 120 mm at 72 dpi: 340.16 → 340; 9 cm: 255.12 → 255.
        SizeCase{"Centimetres", PictureSize{12, 9, LengthUnit::Centimetre}, 72, 340, 255}),
    testing::ParamName());

// A long id is wrapped over several lines of the legend; its lines, read
// in order, give the whole id back.
TEST(ChartTest, LongIdsWrapInTheLegendAndStayWhole) {
  Chart chart;
  const std::string longId = "远期 2041 推荐方案（含互通立交匝道及收费广场）第 12 号";
  chart.curves.push_back(CurveOf(longId, 70));
  chart.curves.push_back(CurveOf("近期", 66));
  const std::vector<testing::SvgLine> lines = testing::SvgLines(Svg(chart));
  const auto start = std::find_if(lines.begin(), lines.end(), [](const testing::SvgLine& line) {
    return line.text.starts_with("远期 2041");
  });
  ASSERT_NE(start, lines.end());
  // The following lines at the same x, top to bottom, hold the rest.
  // Wrapping drops the spaces it breaks at, and nothing else.
  std::string spaceless = longId;
  std::erase(spaceless, ' ');
  std::string joined;
  int count = 0;
  for (auto it = start; it != lines.end() && joined.size() < spaceless.size(); ++it) {
    if (std::abs(it->x - start->x) > 0.01) continue;
    joined += it->text;
    std::erase(joined, ' ');
    ++count;
  }
  EXPECT_GT(count, 1) << "wrapped";
  EXPECT_EQ(joined, spaceless);
}

TEST(ChartTest, APeriodWithoutALevelIsNamedInTheLegend) {
  Chart chart;
  Curve busy = CurveOf("busy", 70);
  for (auto& level : busy.day) level.reset();
  busy.dayNote = "无预测值";
  chart.curves.push_back(busy);
  EXPECT_TRUE(testing::SvgHasText(Svg(chart), "昼间：无预测值"));
}

// The same scenario names drawn in a picture of 30 curves: every name is
// in the legend, which moves under the curves, and the page's texts keep
// the rule (layout_test has the table of pages).
TEST(ChartTest, ManyScenariosAllFindARoomInTheLegend) {
  Chart chart;
  for (int i = 0; i < 30; ++i) chart.curves.push_back(CurveOf("方案" + std::to_string(i + 1), 60 + i * 0.3));
  std::set<std::string> names;
  for (const testing::SvgLine& line : testing::SvgLines(Svg(chart))) names.insert(line.text);
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(names.contains("方案" + std::to_string(i + 1))) << i;
  const PageLayout layout = ChartLayout(chart, {});
  EXPECT_TRUE(LayoutProblems(layout).empty());
  const auto legend = std::find_if(layout.texts.begin(), layout.texts.end(),
                                   [](const PlacedText& t) { return t.text == "方案1"; });
  ASSERT_NE(legend, layout.texts.end());
  ASSERT_EQ(layout.frames.size(), 1u);
  EXPECT_GT(legend->box.top, layout.frames[0].Bottom()) << "under the curves";
}

struct SvgSizeCase {
  const char* name;
  PictureSize size;
  int dpi;
  const char* header;  // the svg element's width and height
};

class ChartSvgSizeTest : public ::testing::TestWithParam<SvgSizeCase> {};

// An SVG states the size asked for, exactly, and names its text's faces with
// their fallbacks and a generic family.
TEST_P(ChartSvgSizeTest, StatesTheSizeAskedForAndTheFontsFallbacks) {
  Chart chart;
  chart.curves.push_back(CurveOf("近期", 70));
  PictureFormat format;
  format.size = GetParam().size;
  format.dpi = GetParam().dpi;
  const std::string svg = Svg(chart, format);
  EXPECT_NE(svg.find(GetParam().header), std::string::npos) << svg.substr(0, 200);
  EXPECT_EQ(svg.find("font-family=\"宋体\""), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"宋体, SimSun, 'Songti SC', 'Noto Serif CJK SC', "
                     "'Source Han Serif SC', 'AR PL UMing CN', serif\""),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ChartSvgSizeTest,
    ::testing::Values(
        // Whole pixels at 300 dpi would give 160.02 × 99.9913 mm.
        SvgSizeCase{"Millimetres", {160, 100, LengthUnit::Millimetre}, 300,
                    "<svg width=\"160mm\" height=\"100mm\""},
        SvgSizeCase{"Inches", {6.5, 4, LengthUnit::Inch}, 150, "<svg width=\"6.5in\" height=\"4in\""},
        // 1920 px at 300 dpi: 6.4 in = 162.56 mm; 1200 px: 4 in = 101.6 mm.
        SvgSizeCase{"Pixels", {1920, 1200, LengthUnit::Pixel}, 300,
                    "<svg width=\"162.56mm\" height=\"101.6mm\""}),
    testing::ParamName());

// Ten colours and five markers: the first 50 scenarios each have their own
// pair, and the night curves of each group of ten their own dashes.
TEST(ChartTest, FiftyScenariosKeepTheirOwnStyle) {
  std::set<std::pair<QRgb, int>> seen;
  for (std::size_t i = 0; i < 50; ++i) {
    const SeriesStyle style = StyleOf(i);
    EXPECT_TRUE(seen.emplace(style.colour.rgb(), style.marker).second) << i;
    EXPECT_EQ(style.nightDashes, static_cast<int>(i / 10));
    EXPECT_EQ(style.DayPen().style(), Qt::SolidLine);
    EXPECT_NE(style.NightPen().dashPattern(), StyleOf((i + 10) % 50).NightPen().dashPattern()) << i;
  }
}

}  // namespace
}  // namespace talbrix::plot
