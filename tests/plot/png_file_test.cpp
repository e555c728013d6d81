// PNG files written on several cores, read back by Qt's own reader: every
// pixel as drawn, the resolution recorded, whatever the shape of the image.

#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "param_name.h"
#include "png_file.h"

namespace talbrix::plot {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

class PngFileTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PngFileTest, ReadsBackPixelForPixel) {
  QImage image(GetParam().width, GetParam().height, QImage::Format_RGB32);
  std::mt19937 random(17);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Noise in places, runs of one colour elsewhere: both kinds of rows.
      const auto noise = static_cast<unsigned>(random());
      const auto byte = [noise](int shift) { return static_cast<int>((noise >> shift) & 0xffU); };
      image.setPixel(x, y, (y / 7) % 2 == 0 ? qRgb(byte(0), byte(8), byte(24)) : qRgb(239, 121, 38));
    }
  }
  const auto png = EncodePng(image, 300);
  ASSERT_TRUE(png.ok());
  const QImage read = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image);
  EXPECT_EQ(read.dotsPerMeterX(), 11811);  // 300 / 0.0254 = 11811.02
  EXPECT_EQ(read.dotsPerMeterY(), 11811);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PngFileTest,
                         ::testing::Values(Shape{"OnePixel", 1, 1}, Shape{"OneRow", 640, 1},
                                           Shape{"FewRowsOnePart", 37, 100},
                                           Shape{"ManyRowsSeveralParts", 301, 1203}),
                         testing::ParamName());

TEST(PngFileTest, RefusesAnImageWithAlpha) {
  const QImage image(4, 4, QImage::Format_ARGB32);
  EXPECT_FALSE(EncodePng(image, 300).ok());
}

}  // namespace
}  // namespace talbrix::plot
