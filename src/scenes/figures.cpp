/*
 * Assembles the player and the opponents in code: a root object with its agent and character
 * component, the model bound beneath it, and world canvases for what floats around the figure.
 * AddFigure does the part both kinds share, and the builders then fill the component's fields with
 * pointers to the objects they made. Only the player gets a tag, a collider, a hair material, the
 * purchase ring and the badge.
 */
#include "scenes/figures.h"

#include <fmt/format.h>

#include "engine/render/model_instance.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics.h"
#include "engine/ui/canvas.h"
#include "level/shelf.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

// Canvas units per metre of the floating labels and rings.
constexpr float kUnitsPerMetre = 200;

// A world canvas of `size` units, facing along -z, `height` metres above its parent's origin.
Canvas& AddWorldCanvas(Object& parent, std::string name, Vec2 size, float height) {
  // The canvas is laid out in units and scaled down to metres: the title plate's {420, 150} at 200
  // units per metre comes out 2.1 m wide and 0.75 m tall.
  Object& object = parent.AddChild(std::move(name));
  Canvas& canvas = object.Add<Canvas>(Canvas::Space::World);
  canvas.SetSizeDelta(size);
  object.SetLocalPosition({0, height, 0});
  object.SetLocalScale(Vec3(1 / kUnitsPerMetre));
  return canvas;
}

// Starts with no text; the outline is there to keep white letters readable on a light background,
// and the label takes no touches.
Text& AddLabel(Object& parent, std::string name, Vec2 size, Vec2 at, float fontSize) {
  Text& text = kit::AddLabel(parent, std::move(name), "", fontSize, kWhite);
  text.Rect().SetSizeDelta(size);
  text.Rect().SetAnchoredPosition(at);
  text.outlineColor = kit::kInk;
  text.outlineWidth = 5;
  text.raycastTarget = false;
  return text;
}

// Puts the model under the root and binds the character to it, with the config already set. What
// the caller reads from the bound character, such as listSkinMesh, it must read after this call.
Object& AddFigure(Character& figure, Object& root, const std::shared_ptr<const ModelData>& model, GameConfig& config) {
  Object& body = InstantiateModel(model, &root, "model");
  figure.config = &config;
  figure.Bind(body);
  root.Add<BlobShadow>();
  return body;
}

// The title plate (and the name, for an opponent) above the head, turned to the camera by the figure.
Object& AddTextHolder(Object& root) {
  Canvas& canvas = AddWorldCanvas(root, "textHolder", {420, 150}, 1.86f);
  return canvas.Owner();
}

}  // namespace

std::vector<MaterialPtr> SkinMaterials(const std::shared_ptr<const ModelData>& figure) {
  std::vector<MaterialPtr> skins;
  const auto& shared = SharedMaterials(figure);
  // Counts up from Skin0 and stops at the first missing number, so that an index in the list is
  // always the skin code. With Skin0, Skin1 and Skin3 in the file the result has two entries;
  // without Skin0 it is empty.
  for (int code = 0;; ++code) {
    const std::string name = fmt::format("Skin{}", code);
    const auto found =
        std::ranges::find_if(shared, [&](const MaterialPtr& material) { return material->name == name; });
    if (found == shared.end()) break;
    skins.push_back(*found);
  }
  return skins;
}

PlayerController& BuildPlayer(const std::shared_ptr<const ModelData>& figure, GameConfig& config) {
  Object& root = Object::Create("Player");
  root.tag = kPlayerTag;
  root.Add<CapsuleCollider>();
  NavAgent& agent = root.Add<NavAgent>();
  PlayerController& player = root.Add<PlayerController>();
  Object& body = AddFigure(player, root, figure, config);
  player.agent = &agent;
  player.trans = &root;
  player.model = &body;
  // A figure with fewer than five skin meshes leaves skinHeadMesh as it was, instead of reading
  // past the end of the list.
  if (player.listSkinMesh.size() > 4) player.skinHeadMesh = player.listSkinMesh[4];
  // Made anew rather than taken from the model's shared materials, so that changes to the player's
  // hair do not reach the opponents, who are built from the same model data.
  player.hairMaterial = Material::Make();
  player.hairMaterial->name = "PlayerHair";
  player.hairMaterial->specular = 0.35f;
  player.hairMaterial->hasOutline = true;
  player.effectTopHold = &body.AddChild("effectTopHold");
  player.effectBackHold = &body.AddChild("effectBackHold");

  // The purchase ring around the feet: its background and the part that fills while the player stands.
  Canvas& ring = AddWorldCanvas(root, "ring", {260, 260}, 0.08f);
  UiImage& background = kit::AddPicture(ring.Owner(), "backupCircle", "ring", {240, 240});
  background.color = Color(1, 1, 1, 0.45f);
  UiImage& fill = kit::AddPicture(ring.Owner(), "mainCircle", "ring", {240, 240});
  fill.kind = UiImage::Kind::Filled;
  fill.fill = UiImage::Fill::Radial360;
  fill.fillOrigin = UiImage::Origin::Top;
  // Empty at first, and both pictures are hidden below until the ring is needed. At 240 units the
  // ring is 1.2 m across.
  fill.fillAmount = 0;
  player.backupCircle = &background;
  player.mainCircle = &fill;
  background.Owner().SetActive(false);
  fill.Owner().SetActive(false);

  // The instant badge, which rises and fades over the head.
  Object& rateRot = root.AddChild("rateRot");
  // Adds to the canvas's own height: 0.3 + 1.5 puts the badge 1.8 m above the root.
  rateRot.SetLocalPosition({0, 0.3f, 0});
  Canvas& badge = AddWorldCanvas(rateRot, "rateGroup", {360, 120}, 1.5f);
  // rateRot's forward points at the camera, and a canvas shows its face along its back.
  badge.Owner().SetLocalEulerAngles({0, 180, 0});
  AlphaGroup& group = badge.Owner().Add<AlphaGroup>();
  // The badge stays active but starts fully transparent, so alpha is what brings it into view.
  group.alpha = 0;
  group.blocksRaycasts = false;
  UiImage& rateBg = kit::AddPicture(badge.Owner(), "rateBg", "perfect", {360, 120});
  UiImage& rateIcon = kit::AddPicture(badge.Owner(), "rateicon", "icon_Hat", {84, 84});
  rateIcon.Rect().SetAnchoredPosition({-120, 0});
  Text& rateTxt = AddLabel(badge.Owner(), "rateTxt", {250, 90}, {45, 0}, 50);
  // Keeps the wording on one line, with the size fitted to the box but not below 30.
  rateTxt.wrap = false;
  rateTxt.bestFit = true;
  rateTxt.minSize = 30;
  player.rateRot = &rateRot;
  player.rateGroup = &group;
  player.rateBg = &rateBg;
  player.rateicon = &rateIcon;
  player.rateTxt = &rateTxt;

  Object& textHolder = AddTextHolder(root);
  player.textHolder = &textHolder;
  player.titTxt = &AddLabel(textHolder, "titTxt", {420, 70}, {0, 0}, 44);
  return player;
}

// The number only goes into the root's name; the figure stays at the origin until the caller
// places it.
Enemy& BuildOpponent(const std::shared_ptr<const ModelData>& figure, GameConfig& config, int number) {
  Object& root = Object::Create(fmt::format("Opponent{}", number));
  NavAgent& agent = root.Add<NavAgent>();
  Enemy& enemy = root.Add<Enemy>();
  Object& body = AddFigure(enemy, root, figure, config);
  enemy.agent = &agent;
  enemy.model = &body;
  Object& textHolder = AddTextHolder(root);
  enemy.textHolder = &textHolder;
  // Two rows share the plate, the title 40 units above its middle and the name 20 below, both
  // inside the 150 unit height.
  enemy.titTxt = &AddLabel(textHolder, "titTxt", {420, 60}, {0, 40}, 36);
  enemy.nameTxt = &AddLabel(textHolder, "nameTxt", {420, 70}, {0, -20}, 44);
  return enemy;
}

}  // namespace sashay
