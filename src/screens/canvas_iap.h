#pragma once

#include "screens/ui_canvas.h"

namespace sashay {

// The store's two screens (removing ads, coin packs). This game sells nothing, and nothing shows the buttons that
// would open them; each only closes.
class CanvasIAP : public UICanvas {};

}  // namespace sashay
