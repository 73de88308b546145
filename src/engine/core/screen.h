#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/sole.h"

namespace sashay {

// The drawing surface, and the canvas units in which screens and touches are measured: x right and y up from
// the bottom left corner. The canvas always holds 1920 x 1080 units, and grows on one axis to fill the window.
class Screen : public Sole<Screen> {
 public:
  static constexpr Vec2 kReferenceSize{1920, 1080};

  static Int2 Pixels() { return Get().pixels_; }
  static void Resize(Int2 pixels) { Get().pixels_ = glm::max(pixels, Int2(1)); }

  static float PixelsPerUnit() {
    const Vec2 fit = Vec2(Pixels()) / kReferenceSize;
    return std::min(fit.x, fit.y);
  }
  static Vec2 CanvasSize() { return Vec2(Pixels()) / PixelsPerUnit(); }

 private:
  Int2 pixels_{1280, 720};
};

}  // namespace sashay
