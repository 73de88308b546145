#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_rate_performance.h"

namespace sashay {

// The catwalk: the theme at the top left and the coins at the top right, the star panel at the bottom right while
// an opponent walks, the pose and skip buttons at the right, the pose picker between them and the MREC ad at the
// left, and the white flash over everything.
CanvasRatePerformance& BuildCanvasRatePerformance(Object& parent);

}  // namespace sashay
