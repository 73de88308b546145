#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_load_process.h"

namespace sashay {

// The gift box: over a dimmer that is its continue button, the wrapped box above its bar of thirds and the count,
// the burst of light it opens in, the two prizes that slide out of it, and the hint to tap. The gift list and its
// icons are set here too.
CanvasLoadProcess& BuildCanvasLoadProcess(Object& parent);

}  // namespace sashay
