#include "scenes/rooms/floor_pieces.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"
#include "engine/ui/canvas.h"
#include "level/camera_controller.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

constexpr float kCircleSize = 0.8f;
// The floor pictures' layers, under the figures' shadows (one below the transparent queue): every marker's circle, then
// the green circle over it. Each layer draws as one.
enum class FloorLayer { Circle = -3, ActiveCircle = -2 };
// Where a marker's trigger reaches: a figure whose middle stands this near the marker's centre is on it.
constexpr Vec3 kTriggerHalf{0.35f, 0.6f, 0.35f};

constexpr std::array<std::string_view, kShelfGroupCount> kGroupNames = {
    "skirt",   "shoe",  "shirt", "headphone", "mu",    "no",       "hair",
    "emotion", "dress", "bag",   "wing",      "glass", "necklace", "scarf"};

ShelfGroup GroupNamed(std::string_view name) {
  for (int group = 0; group < kShelfGroupCount; ++group)
    if (kGroupNames[std::size_t(group)] == name) return ShelfGroup(group);
  throw std::invalid_argument(fmt::format("a shelf of no group \"{}\"", name));
}

// A flat square of one unit, facing up, with the picture's top toward -z.
std::shared_ptr<const ModelData> FlatSquare() {
  static const std::shared_ptr<const ModelData> square = [] {
    auto model = std::make_shared<ModelData>();
    MeshData mesh;
    mesh.positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    mesh.normals.assign(4, {0, 1, 0});
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.indices = {0, 2, 1, 0, 3, 2};
    mesh.parts = {{.firstIndex = 0, .indexCount = 6, .material = -1}};
    mesh.bounds = {{-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}};
    model->meshes.push_back(std::move(mesh));
    return model;
  }();
  return square;
}

MaterialPtr RingMaterial() {
  MaterialPtr material = Material::Make();
  material->name = "Ring";
  material->texture = kit::Picture("ring").texture;
  material->blend = Material::Blend::Transparent;
  material->isUnlit = true;
  material->arc = 360;
  return material;
}

// A flat picture lying on the floor under `parent`, above the floor pictures of lower layers.
SpriteRenderer& AddFloorSprite(Object& parent, std::string name, TexturePtr texture, float size, float lift,
                               FloorLayer layer) {
  Object& object = parent.AddChild(std::move(name));
  object.SetLocalPosition({0, lift, 0});
  object.SetLocalEulerAngles({90, 0, 0});
  SpriteRenderer& sprite = object.Add<SpriteRenderer>();
  sprite.texture = std::move(texture);
  sprite.size = Vec2(size);
  sprite.liesOnFloor = true;
  sprite.sortOffset = static_cast<int>(layer);
  return sprite;
}

// The ring that runs down while the player stands on the marker, drawn with its own copy of the arc material.
MaterialPtr AddRing(Object& marker) {
  Object& object = marker.AddChild("ring");
  object.SetLocalPosition({0, 0.012f, 0});
  object.SetLocalScale(Vec3(kCircleSize * 1.12f));
  MaterialPtr material = RingMaterial();
  object.Add<MeshRenderer>(FlatSquare(), 0, std::vector<MaterialPtr>{material});
  return material;
}

// A trigger on `owner` around the marker, which stands somewhere below it.
void AddMarkerTrigger(Object& owner, const Object& marker) {
  const Vec3 centre = owner.ToLocal(marker.Position()) + Vec3(0, kTriggerHalf.y, 0);
  owner.Add<BoxCollider>(Bounds{centre - kTriggerHalf, centre + kTriggerHalf}, true);
}

Object& Child(const RoomMark& mark, std::string_view name) {
  if (Object* found = mark.node->Find(name)) return *found;
  throw std::runtime_error(fmt::format("the marked node \"{}\" has no \"{}\"", mark.node->name, name));
}

void AddShelf(const RoomMark& mark, Shelf& shelf) {
  Object& node = shelf.Owner();
  node.tag = "Shelf";
  shelf.itemHold = &Child(mark, "itemHold");
  Object& marker = Child(mark, "steppingStone");
  shelf.steppingStone = &marker;
  shelf.whiteCircle = kit::Picture("circle_white").texture;
  shelf.pinkCircle = kit::Picture("circle_pink").texture;
  shelf.backupCircle =
      &AddFloorSprite(marker, "backupCircle", shelf.whiteCircle, kCircleSize, 0.005f, FloorLayer::Circle);
  SpriteRenderer& active = AddFloorSprite(marker, "activeCircle", kit::Picture("ring").texture, kCircleSize, 0.008f,
                                          FloorLayer::ActiveCircle);
  active.color = kGreenCircle;
  shelf.activeCircle = &active;
  shelf.radialMat = AddRing(marker);
  AddMarkerTrigger(node, marker);

  // The marks stand low at the front of the marker, where a figure on it does not hide them, turned to the camera.
  Object& marks = marker.AddChild("marks");
  marks.SetLocalPosition({0, 0.32f, 0.5f});
  marks.Add<Billboard>();
  const auto addMark = [&](std::string name, std::string_view picture, Vec2 at) -> Object& {
    Object& object = marks.AddChild(std::move(name));
    object.SetLocalPosition(Vec3(at, 0));
    SpriteRenderer& sprite = object.Add<SpriteRenderer>();
    sprite.texture = kit::Picture(picture).texture;
    sprite.size = Vec2(0.26f);
    sprite.sortOffset = 2;
    object.SetActive(false);
    return object;
  };
  shelf.adIcon = &addMark("adIcon", "mark_ad", {0, 0});
  shelf.goldIcon = &addMark("goldIcon", "mark_coin", {-0.17f, 0});
  // The price shows with the coin mark, beside it.
  Object& label = shelf.goldIcon->AddChild("price");
  Canvas& canvas = label.Add<Canvas>(Canvas::Space::World);
  canvas.SetSizeDelta({200, 80});
  label.SetLocalPosition({0.33f, 0, 0});
  label.SetLocalScale(Vec3(1 / 400.f));
  Text& price = kit::AddLabel(label, "priceTxt", "", 60, kWhite);
  price.Rect().Fill();
  price.outlineColor = kit::kInk;
  price.outlineWidth = 6;
  price.alignment = Align::Left;
  shelf.priceTxt = &price;
}

template <class Salon>
Salon& AddSalon(const RoomMark& mark) {
  Salon& salon = mark.node->Add<Salon>();
  Object& marker = Child(mark, "steppingStone");
  salon.steppingStone = &marker;
  salon.backupCircle = &AddFloorSprite(marker, "backupCircle", kit::Picture("circle_white").texture, kCircleSize,
                                       0.005f, FloorLayer::Circle)
                            .Owner();
  salon.radialMat = AddRing(marker);
  AddMarkerTrigger(*mark.node, marker);
  return salon;
}

void AddBoxCollider(const RoomMark& mark, int layer) {
  const std::optional<Bounds> box = MarkedBox(mark);
  if (!box) throw std::runtime_error(fmt::format("\"{}\" has neither mesh nor box", mark.node->name));
  mark.node->layer = layer;
  mark.node->Add<BoxCollider>(*box);
}

}  // namespace

void Billboard::LateUpdate() {
  // Most shelves show no mark; only what is seen needs turning.
  const bool showsAny = std::ranges::any_of(Owner().Children(), [](Object& part) { return part.IsActiveSelf(); });
  if (!showsAny) return;
  // Turned as the camera is, so that the marks lie in the screen's plane: they turn only when the camera does, not
  // at every step it follows the player.
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Quat facing = camera->Owner().Rotation();
  if (facing == turnedTo_) return;
  Owner().SetRotation(facing);
  turnedTo_ = facing;
}

void AddFloorPieces(const RoomMarks& marks, MapManager& map) {
  std::array<std::map<int, Ref<Shelf>>, kShelfGroupCount> byIndex;
  for (const RoomMark& mark : marks.shelves) {
    const ShelfGroup group = GroupNamed(mark.value.at("group").get<std::string>());
    const int index = mark.value.at("index").get<int>();
    Shelf& shelf = mark.node->Add<Shelf>();
    AddShelf(mark, shelf);
    if (!byIndex[std::size_t(group)].emplace(index, &shelf).second)
      throw std::runtime_error(fmt::format("two {} shelves have index {}", kGroupNames[std::size_t(group)], index));
  }
  for (int group = 0; group < kShelfGroupCount; ++group) {
    auto& list = map.ShelfList(ShelfGroup(group));
    for (auto& [index, shelf] : byIndex[std::size_t(group)]) list.push_back(shelf);
    if (int(list.size()) < kShelfCounts[std::size_t(group)])
      throw std::runtime_error(fmt::format("the shop has {} {} shelves, and a fill stocks {}", list.size(),
                                           kGroupNames[std::size_t(group)], kShelfCounts[std::size_t(group)]));
  }
  for (const RoomMark& mark : marks.hairSalons) AddSalon<HairSalon>(mark);
  for (const RoomMark& mark : marks.skinSalons) {
    SkinSalon& capsule = AddSalon<SkinSalon>(mark);
    capsule.glass = &Child(mark, "glass");
    map.skinSsalonList.push_back(&capsule);
  }
  AddWallsAndBlocks(marks);
  AddObstacles(marks);
}

void AddWallsAndBlocks(const RoomMarks& marks) {
  for (const RoomMark& mark : marks.walls) {
    AddBoxCollider(mark, kWallLayer);
    mark.node->Add<Wall>().render = mark.node->Get<MeshRendererBase>();
  }
  for (const RoomMark& mark : marks.rayBlocks) {
    AddBoxCollider(mark, kRayBlockLayer);
    mark.node->Add<RayBlockCollider>().colli = mark.node->Get<BoxCollider>();
  }
}

void AddObstacles(const RoomMarks& marks) {
  for (const RoomMark& mark : marks.obstacles) {
    const std::optional<Bounds> box = MarkedBox(mark);
    if (!box) throw std::runtime_error(fmt::format("the obstacle \"{}\" has no box", mark.node->name));
    mark.node->Add<NavObstacle>(*box);
  }
}

void RegisterBackdropProps() {
  RegisterExtrasBuilder("prop", [](Object& node, const Json& value) {
    const std::string kind = value.get<std::string>();
    if (kind == "cloud")
      node.Add<BgItem_Cloud>();
    else if (kind == "ferrisWheel")
      node.Add<BgItem_FerrisWheel>();
    else if (kind == "skyTrain")
      node.Add<BgItem_SkyTrain>();
    else
      throw std::runtime_error(fmt::format("\"{}\" is a prop of no kind \"{}\"", node.name, kind));
  });
}

PerformStage& AddPerformStage(Object& backdrop) {
  PerformStage& stage = backdrop.Add<PerformStage>();
  for (BackgroundItem* prop : backdrop.GetAllInChildren<BackgroundItem>()) stage.listItem.push_back(prop);
  return stage;
}

}  // namespace sashay
