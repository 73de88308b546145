#pragma once

// A baked room in the scene: its instance under a zone, and the nodes its file marks in their extras (what is a
// shelf, a seat, a wall, walkable floor). See docs/content.md for the marks.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/model_data.h"
#include "engine/core/json.h"
#include "engine/nav/navigation.h"
#include "engine/scene/object.h"

namespace sashay {

struct RoomMark {
  Ref<Object> node;
  Json value;                 // What the extras say under the mark's key.
  std::optional<Bounds> box;  // The node's "box" beside the mark, in its own frame, if it gives one.
};

struct RoomMarks {
  std::vector<RoomMark> shelves, hairSalons, skinSalons, walls, rayBlocks, obstacles, navFloors, navBlocks;
};

// Instantiates `model` under `zone` at its origin, named after the room, and gathers its marks.
Object& InstantiateRoom(const std::shared_ptr<const ModelData>& model, Object& zone, std::string name,
                        RoomMarks& marks);

// The solid box of a marked node in its own frame: its "box", else its mesh's bounds; none for neither.
std::optional<Bounds> MarkedBox(const RoomMark& mark);

// Adds the room's walkable floors and solid boxes to `soup`, in world space as the room stands now.
void AddToNavSoup(const RoomMarks& marks, NavSoup& soup);

// The first object of that name below `root` (the room's spots); throws naming the room when it lacks one.
Object& Spot(const Object& root, std::string_view name);

}  // namespace sashay
