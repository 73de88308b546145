#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_hair_salon.h"
#include "screens/canvas_skin_salon.h"

namespace sashay {

// The two salons share one layout: the header of the phase where the HUD has it, the figure in the chair in the
// middle of the view, and at the right a panel of colour swatches above the button that leaves.
CanvasHairSalon& BuildCanvasHairSalon(Object& parent);
CanvasSkinSalon& BuildCanvasSkinSalon(Object& parent);

}  // namespace sashay
