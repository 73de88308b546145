#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_cabin.h"

namespace sashay {

// The fitting room: the header of the phase (the shopping level's or the dance show's) where the HUD has it, the
// figure in the middle of the view, and at the right the outfit check, a card for each category with its grade,
// above the button that leaves.
CanvasCabin& BuildCanvasCabin(Object& parent);

}  // namespace sashay
