#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_end.h"

namespace sashay {

// The two result screens share one layout: the coins at the top right, and at the right (the MREC ad takes the
// left, the figures the middle) the result panel with the plain reward, the multiplier under its arrow, the
// multiplied reward, and the two buttons. The podium's arrow swings over a dial; the dance result's slides along
// a bar, under the grade of the show. The podium's stands and curtains belong to the room.
CanvasEnd& BuildCanvasEnd(Object& parent);
CanvasEndDance& BuildCanvasEndDance(Object& parent);

}  // namespace sashay
