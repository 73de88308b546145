#include "scenes/scene_list.h"

#include "engine/scene/object.h"
#include "scenes/boot_scene.h"
#include "scenes/game_scene.h"
#include "scenes/preload.h"

namespace sashay {

std::vector<Action> GameScenes() {
  return {[] {
            BuildBootScene();
            // The game scene's rooms, figure and sounds load while the boot screen runs.
            Object::Create("Preload").Add<Preload>();
            KeepPackList();
          },
          BuildGameScene};
}

}  // namespace sashay
