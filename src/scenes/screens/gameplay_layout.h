#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_gameplay.h"

namespace sashay {

// The twin HUDs share one layout: the clock at the top, the theme (or song) at the top left, the coins at the top
// right, the cabin and showcase buttons at the right, and the question of ending the dressing phase now, which
// leaves the left free for the MREC ad it brings up.
CanvasGameplay& BuildCanvasGameplay(Object& parent);
CanvasNewConcept& BuildCanvasNewConcept(Object& parent);

}  // namespace sashay
