#pragma once
// The layout is written in twips, the window works in device-independent
// pixels. At 15 twips a pixel (96 dpi) every place and size of the window is a
// whole number of pixels, and Qt's high-DPI scaling then enlarges the whole
// window evenly on denser screens.

#include <QRect>

#include "talbrix/calculator/layout.h"

namespace talbrix {

// The rectangle in device-independent pixels.
constexpr QRect ToPixels(calculator::TwipsRect r) {
  using calculator::kTwipsPerPixel;
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

}  // namespace talbrix
