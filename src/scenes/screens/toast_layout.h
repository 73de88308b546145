#pragma once

#include "engine/scene/object.h"
#include "screens/ui_manager.h"

namespace sashay {

// The toast: one line in the title font, white with a pink rim, that pops in above the middle of the screen and
// takes no touch. Its object starts hidden.
MessagePopup& BuildToast(Object& parent);

}  // namespace sashay
