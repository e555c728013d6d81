// Noise maps drawn offscreen and read back: the page's size and resolution,
// the bands' colours on either side of a contour worked out by hand, blank
// points left white, and the SVG's text.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "svg_text.h"
#include "talbrix/plot/noise_map.h"

namespace talbrix::plot {
namespace {

// One panel of L = 80 − 0.5·x over x = 0, 3, …, 99 m and heights 0, 2, …,
// 10 m, with the 60 dB contour: it lies at x = 40 m (contours_test works
// it out), the 60–65 dB band left of it and the 55–60 dB band right of it.
NoiseMap FallingSection() {
  NoiseMap map;
  map.kind = MapKind::Section;
  map.scenario = "近期 2027";
  map.model = "测试模型";
  map.low = {0, 0};
  map.high = {99, 10};
  MapPanel panel;
  panel.period = "昼间";
  for (int i = 0; i <= 33; ++i) panel.grid.xs.push_back(3.0 * i);
  for (int j = 0; j <= 5; ++j) panel.grid.ys.push_back(2.0 * j);
  for (const double y : panel.grid.ys) {
    for (const double x : panel.grid.xs) {
      // Blank from 90 m on: no receiver there.
      panel.grid.levels.push_back(x >= 90 ? std::nullopt : std::optional<double>(80 - 0.5 * x + 0 * y));
    }
  }
  panel.contours = {60};
  map.panels.push_back(panel);
  map.shapes.push_back({ShapeKind::Ground, {{0, 0}, {99, 0}}});
  return map;
}

QImage Png(const NoiseMap& map, const PictureFormat& format) {
  const auto bytes = RenderNoiseMap(map, format);
  EXPECT_TRUE(bytes.ok());
  return bytes ? QImage::fromData(QByteArray::fromStdString(*bytes), "PNG") : QImage();
}

// The pixel of `image` that shows (x, y) of the map in `frame`.
QRgb PixelAt(const QImage& image, const PageRect& frame, const NoiseMap& map, double dpi, double x,
             double y) {
  const double left = frame.left + (x - map.low.x) / (map.high.x - map.low.x) * frame.width;
  const double top = frame.top + (map.high.y - y) / (map.high.y - map.low.y) * frame.height;
  return image.pixel(static_cast<int>(left * dpi / 72), static_cast<int>(top * dpi / 72));
}

QRgb BandColour(std::size_t band) {
  return qRgb(kNoiseBands[band].red, kNoiseBands[band].green, kNoiseBands[band].blue);
}

TEST(NoiseMapTest, ThePngHasThePagesSizeAtItsResolution) {
  PictureFormat format;
  format.size = PictureSize{100, 80, LengthUnit::Millimetre};
  format.dpi = 150;
  const QImage image = Png(FallingSection(), format);
  // 100 mm / 25.4 · 150 = 590.55 → 591 pixels; 80 mm → 472.44 → 472.
  EXPECT_EQ(image.width(), 591);
  EXPECT_EQ(image.height(), 472);
  // 150 dots per inch are 150 / 0.0254 = 5905.5 → 5906 dots per metre.
  EXPECT_EQ(image.dotsPerMeterX(), 5906);
}

TEST(NoiseMapTest, TheBandsMeetAtTheContourWorkedOutByHand) {
  const NoiseMap map = FallingSection();
  PictureFormat format;
  format.dpi = 300;
  const QImage image = Png(map, format);
  const std::vector<PageRect> frames = MapFrames(map, format);
  ASSERT_EQ(frames.size(), 1u);
  // Off the middle height, where the contour's label stands.
  for (const double y : {1.0, 2.5, 8.0}) {
    // 61 dB at 38 m and 59 dB at 42 m, 2 m (several points of the page) off the line.
    EXPECT_EQ(PixelAt(image, frames[0], map, 300, 38, y), BandColour(6)) << y;
    EXPECT_EQ(PixelAt(image, frames[0], map, 300, 42, y), BandColour(5)) << y;
    // The line itself is drawn black at 40 m.
    EXPECT_LT(qGray(PixelAt(image, frames[0], map, 300, 40, y)), 60) << y;
    // 76 dB at 8 m, 40.5 dB at 79 m (not 80 m: 40 dB is a band's edge, which
    // a pixel may show from either side); no receiver from 90 m on: blank.
    EXPECT_EQ(PixelAt(image, frames[0], map, 300, 8, y), BandColour(9)) << y;
    EXPECT_EQ(PixelAt(image, frames[0], map, 300, 79, y), BandColour(2)) << y;
    EXPECT_EQ(PixelAt(image, frames[0], map, 300, 95, y), qRgb(255, 255, 255)) << y;
  }
}

// A plan keeps one scale both ways: a frame 99 m across and 10 m up is
// 9.9 times as wide as it is high.
TEST(NoiseMapTest, APlanKeepsOneScaleBothWays) {
  NoiseMap map = FallingSection();
  map.kind = MapKind::Plan;
  PictureFormat format;
  const std::vector<PageRect> frames = MapFrames(map, format);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_NEAR(frames[0].width / frames[0].height, 9.9, 1e-9);
}

TEST(NoiseMapTest, TheSvgKeepsItsTextsAsTextAndStatesItsSize) {
  NoiseMap map = FallingSection();
  map.panels.push_back(map.panels.front());
  map.panels.back().period = "夜间";
  map.panels.back().note = "夜间无预测值";
  PictureFormat format;
  format.format = ImageFormat::Svg;
  format.size = PictureSize{16, 19, LengthUnit::Centimetre};
  const auto svg = RenderNoiseMap(map, format);
  ASSERT_TRUE(svg.ok()) << svg.error().what;
  using testing::SvgHasText;
  EXPECT_TRUE(SvgHasText(*svg, "近期 2027 昼间、夜间 公路交通噪声垂直断面等声级图"));
  EXPECT_TRUE(SvgHasText(*svg, "预测模式：测试模型"));
  EXPECT_TRUE(SvgHasText(*svg, "60 dB")) << "the contour's label";
  EXPECT_TRUE(SvgHasText(*svg, "夜间无预测值")) << "the panel's note";
  EXPECT_TRUE(SvgHasText(*svg, "距道路中心线距离（m）"));
  for (const NoiseBand& band : kNoiseBands) EXPECT_TRUE(SvgHasText(*svg, std::string(band.label)));
  // The size as asked, in its unit (not 1890 pixels at 300 dpi written back
  // as 160.02 mm).
  EXPECT_NE(svg->find("<svg width=\"16cm\" height=\"19cm\""), std::string::npos)
      << svg->substr(0, 300);
}

}  // namespace
}  // namespace talbrix::plot
