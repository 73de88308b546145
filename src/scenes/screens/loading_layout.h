#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_loading.h"

namespace sashay {

// The game scene's loading screen, in the boot screen's look: the name over the pastel sky, and the bar.
CanvasLoading& BuildCanvasLoading(Object& parent);

}  // namespace sashay
