#pragma once
// The layout is written in twips, the window works in device-independent
// pixels. At 15 twips a pixel (96 dpi) every place and size of the window is a
// whole number of pixels, and Qt's high-DPI scaling then enlarges the whole
// window evenly on denser screens.

#include <QRect>

namespace talbrix {

inline constexpr int kTwipsPerPixel = 15;

// Left, top, width, height in twips, relative to the control's container.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

// The same rectangle in device-independent pixels.
constexpr QRect ToPixels(TwipsRect r) {
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

}  // namespace talbrix
