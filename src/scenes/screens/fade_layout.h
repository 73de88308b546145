#pragma once

#include "engine/scene/object.h"
#include "screens/ui_manager.h"

namespace sashay {

// The fade that covers a level reload: the pastel sky with the game's name, over everything but the ads. Its
// panel is hidden while no fade runs.
ScreenSwitch& BuildScreenSwitch(Object& parent);

}  // namespace sashay
