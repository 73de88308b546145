/*
 * Makes a room's instance and sorts its marked nodes into the lists of RoomMarks, from which later
 * steps add parts to those nodes. InstantiateRoom gathers the marks while the model is built and
 * joins each to its node's box afterwards. AddToNavSoup then turns the floor and block marks into
 * navigation geometry, with MarkedBox choosing the extent of a block.
 */
#include "scenes/rooms/room.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"

namespace sashay {
namespace {

constexpr const char* kMarkKeys[] = {"shelf",    "hairSalon", "skinSalon", "wall", "rayBlock",
                                     "obstacle", "prop",      "nav",       "box"};

Vec3 Vector(const Json& json) { return {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>()}; }

Bounds BoxOf(const Json& box) { return {Vector(box.at("min")), Vector(box.at("max"))}; }

// A nav mark is split by its value, "floor" or "block". The throw for another value leaves through
// InstantiateModel, so InstantiateRoom must clean up after it.
std::vector<RoomMark>& ListFor(RoomMarks& marks, std::string_view key, const Json& value) {
  if (key == "shelf") return marks.shelves;
  if (key == "hairSalon") return marks.hairSalons;
  if (key == "skinSalon") return marks.skinSalons;
  if (key == "wall") return marks.walls;
  if (key == "rayBlock") return marks.rayBlocks;
  if (key == "obstacle") return marks.obstacles;
  if (value == "floor") return marks.navFloors;
  if (value == "block") return marks.navBlocks;
  throw std::invalid_argument(
      fmt::format("a node is marked \"nav\": {}, which is neither floor nor block", value.dump()));
}

}  // namespace

Object& InstantiateRoom(const std::shared_ptr<const ModelData>& model, Object& zone, std::string name,
                        RoomMarks& marks) {
  // The builders run on the nodes' objects while the instance is made; every key only gathers its nodes.
  std::vector<std::pair<const Object*, Bounds>> boxes;
  // The builders hold references to `marks` and to the local `boxes`, so they must be unregistered
  // on every way out of this function, the throwing one included.
  for (const char* key : kMarkKeys)
    RegisterExtrasBuilder(key, [&marks, &boxes, key = std::string(key)](Object& node, const Json& value) {
      if (key == "box")
        boxes.emplace_back(&node, BoxOf(value));
      else
        ListFor(marks, key, value).push_back({&node, value, std::nullopt});
    });
  Object* room = nullptr;
  try {
    room = &InstantiateModel(model, &zone, std::move(name));
  } catch (...) {
    for (const char* key : kMarkKeys) UnregisterExtrasBuilder(key);
    throw;
  }
  for (const char* key : kMarkKeys) UnregisterExtrasBuilder(key);
  // Boxes are joined only now because a node's "box" may be met before or after its other marks. A
  // node with two marks gets its box on both.
  for (auto* list : {&marks.shelves, &marks.hairSalons, &marks.skinSalons, &marks.walls, &marks.rayBlocks,
                     &marks.obstacles, &marks.navFloors, &marks.navBlocks})
    for (RoomMark& mark : *list)
      for (const auto& [node, box] : boxes)
        if (node == mark.node.Get()) mark.box = box;
  return *room;
}

// An explicit box wins over the mesh, so a detailed mesh can have a simpler solid. Without a box,
// a renderer that has no mesh yields none, and callers must check for that.
std::optional<Bounds> MarkedBox(const RoomMark& mark) {
  if (mark.box) return mark.box;
  // An obstacle gives its box as its mark's value.
  if (mark.value.is_object() && mark.value.contains("box")) return BoxOf(mark.value["box"]);
  if (const auto* renderer = mark.node->Get<MeshRenderer>(); renderer && renderer->Mesh())
    return renderer->Mesh()->bounds;
  return std::nullopt;
}

// The nodes' world matrices are read during the call, so the room must already stand in its place.
// If a mark throws, the pieces added before it stay in `soup`.
void AddToNavSoup(const RoomMarks& marks, NavSoup& soup) {
  for (const RoomMark& floor : marks.navFloors) {
    const auto* renderer = floor.node->Get<MeshRenderer>();
    // A floor is added by its triangles, so a box alone is not enough here, as it is for a block.
    if (!renderer || !renderer->Mesh())
      throw std::invalid_argument(fmt::format("the walkable floor \"{}\" has no mesh", floor.node->name));
    soup.AddFloor(renderer->Mesh()->positions, renderer->Mesh()->indices, floor.node->WorldMatrix());
  }
  for (const RoomMark& block : marks.navBlocks) {
    const std::optional<Bounds> box = MarkedBox(block);
    if (!box) throw std::invalid_argument(fmt::format("the solid \"{}\" has neither mesh nor box", block.node->name));
    soup.AddBlock(*box, block.node->WorldMatrix());
  }
}

Object& Spot(const Object& root, std::string_view name) {
  if (Object* found = root.Find(name)) return *found;
  throw std::runtime_error(fmt::format("the room \"{}\" has no spot \"{}\"", root.name, name));
}

}  // namespace sashay
