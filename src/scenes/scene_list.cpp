#include "scenes/scene_list.h"

#include "scenes/boot_scene.h"

namespace sashay {

std::vector<Action> GameScenes() { return {BuildBootScene}; }

}  // namespace sashay
