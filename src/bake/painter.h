#pragma once

// Pictures the bake paints with cairo and stores as PNG files: the face layer and the hair's strands.

#include <string>

#include "engine/core/color.h"

namespace sashay::bake {

struct FaceStyle {
  int size = 512;  // Pixels square, covering the head's width from the front.
  Color iris{0.36f, 0.56f, 0.86f, 1}, irisDeep{0.13f, 0.2f, 0.45f, 1};
  Color lash{0.2f, 0.1f, 0.16f, 1}, brow{0.45f, 0.28f, 0.22f, 1};
  Color blush{1.f, 0.45f, 0.52f, 0.55f}, mouth{0.78f, 0.3f, 0.36f, 1};
  // In fractions of the picture: eye centres left and right of the middle, below it; eye size.
  float eyeApart = 0.185f, eyeY = 0.63f, eyeWidth = 0.2f, eyeHeight = 0.23f;
  float mouthY = 0.8f, mouthWidth = 0.07f;
};

// The face as a transparent layer: eyes with a gradient iris and two highlights, a winged lash line, brows,
// blush and a small smile. Closed eyes are curved lash lines, for the blink. The left of the picture is the
// figure's right, as one sees it from the front.
std::string PaintFace(const FaceStyle& style, bool isClosed);

// Near-white strands, so that the hair takes any colour: u runs round the head, v from the crown out.
std::string PaintHairStrands(int size);

}  // namespace sashay::bake
