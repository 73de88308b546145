#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_offer_gold.h"

namespace sashay {

// The coin offer: a popup with the coins to win and the button that watches an ad for them.
CanvasOfferGold& BuildCanvasOfferGold(Object& parent);

}  // namespace sashay
