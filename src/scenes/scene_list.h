#pragma once

#include <vector>

#include "engine/core/event.h"

namespace sashay {

// The game's scenes by their index; the engine loads the first one at launch.
std::vector<Action> GameScenes();

}  // namespace sashay
