#pragma once

#include "engine/scene/object.h"
#include "level/canvas_id.h"
#include "screens/canvas_iap.h"
#include "screens/canvas_internet.h"
#include "screens/canvas_setting.h"
#include "services/rate/rate_manager.h"

namespace sashay {

// The settings popup: a cream panel with four switch rows and the privacy options.
CanvasSetting& BuildCanvasSetting(Object& parent);
// The no-connection screen: it covers everything below the toast until the network is back.
CanvasInternet& BuildCanvasInternet(Object& parent);
// One of the store's two screens, which only close.
CanvasIAP& BuildCanvasIAP(Object& parent, CanvasID id, std::string title);
// The rate-the-app popup, hidden: its object runs, its canvas is off until it shows.
Zemra::Rate::RateManager& BuildRatePopup(Object& parent);

}  // namespace sashay
