#pragma once

// The rooms' generators, by name. A room's recipe is `content/recipes/rooms/<room>.json`, an object whose
// "generator" names the generator that builds it; the rest is the generator's own. The bake writes the model as
// `rooms/<room>.glb`. A generator registers itself when the program starts:
//
//   namespace { const bool registered = RegisterRoomGenerator("boutique", MakeBoutique); }

#include <functional>
#include <string>
#include <string_view>

#include "bake/glb_writer.h"

namespace sashay::bake {

struct RoomRecipe {
  std::string room;  // The file's stem, which names the output.
  Json settings;     // The whole recipe.
};

// Throws std::invalid_argument naming the room and the field for a recipe it cannot build.
using RoomGenerator = std::function<BakedModel(const RoomRecipe& recipe)>;

// Throws std::logic_error for a name registered twice.
bool RegisterRoomGenerator(std::string name, RoomGenerator generator);
// None for a name that nothing registered.
const RoomGenerator* FindRoomGenerator(std::string_view name);

}  // namespace sashay::bake
