#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_start.h"

namespace sashay {

// The home screen: the level's theme on a plate at the top, the coins at the top right, the start button and the
// bonus show's progress at the bottom right, the big 3-2-1-GO in the middle. The menu buttons whose screens this
// scene lacks are left out.
CanvasStart& BuildCanvasStart(Object& parent);

}  // namespace sashay
