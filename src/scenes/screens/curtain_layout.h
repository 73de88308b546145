#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_curtain.h"

namespace sashay {

// The curtain: two red drapes that meet in the middle ("animation2") and part again ("animation3"), and the
// waiting line between them.
CanvasCurtain& BuildCanvasCurtain(Object& parent);

}  // namespace sashay
