/*
 * Turns item models into pictures: a single item's icon, a gallery of separate portraits, or a
 * contact sheet of figures wearing the items. Each picture follows the same path: models are
 * decoded, objects and cameras are put into the one scene kept by the studio, and Draw renders
 * them and then destroys them. Object and camera pointers are therefore good for one picture only.
 * The light, the figure model and the render target stay from one picture to the next. Both sheets
 * pass their finished pixels through cairo to have the item names written on them.
 */
#include "bake/items/item_pictures.h"

#include <cmath>
#include <stdexcept>

#include <cairo.h>
#include <fmt/format.h>

#include "engine/assets/model_data.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay::bake {
namespace {

// Gallery fills its sheet with the same colour in bytes (255, 230, 242), so change both together
// or its unfilled cells will stand out.
constexpr Color kSheetBackground{1.0f, 0.9f, 0.95f, 1};
constexpr float kSpacing = 6;  // Between figures on a sheet, all in one line: no cell sees its neighbours.

std::shared_ptr<const ModelData> Decode(const std::string& glb, std::string_view what) {
  return std::make_shared<const ModelData>(DecodeGlb(glb, what));
}

// The extras "item" of the model's top node.
const nlohmann::ordered_json& ItemOf(const ModelData& model) {
  // Static because the function returns a reference, which must outlive the call when the model
  // has no such extras.
  static const nlohmann::ordered_json kNone = nlohmann::ordered_json::object();
  if (model.nodes.empty() || !model.nodes[0].extras.contains("item")) return kNone;
  return model.nodes[0].extras.at("item");
}

// Joins the meshes' own bounds without applying node transforms. A model in which no node has a
// mesh gives empty bounds, which Portrait takes as the sign to show the item on the figure.
Bounds MeshBounds(const ModelData& model) {
  Bounds bounds;
  for (const NodeData& node : model.nodes)
    if (node.mesh >= 0) bounds.Include(model.meshes[std::size_t(node.mesh)].bounds);
  return bounds;
}

// Cairo hands over the PNG in pieces, so each call appends to the string behind the closure.
cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Label {
  std::string text;
  Vec2 at;  // The middle of its baseline, in pixels from the top left.
};

// The picture with labels written on it in the game's ink, outlined in white.
std::string Labelled(const Image& image, std::span<const Label> labels, float size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.size.x, image.size.y);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows are stepped by cairo's stride, which may be more than four bytes times the width.
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.size.y; ++y)
    for (int x = 0; x < image.size.x; ++x) {
      const std::uint8_t* from = &image.pixels[std::size_t((y * image.size.x + x) * 4)];
      auto* to = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
      // ARGB32 holds native-endian words with colour premultiplied by alpha, while the image has
      // straight RGBA bytes. A red of 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
      std::uint32_t a = from[3];
      *to = a << 24 | (from[0] * a / 255) << 16 | (from[1] * a / 255) << 8 | (from[2] * a / 255);
    }
  // Cairo must be told that the pixels were changed behind its back before it draws on them.
  cairo_surface_mark_dirty(surface);
  cairo_t* cairo = cairo_create(surface);
  cairo_select_font_face(cairo, "M PLUS 2", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cairo, size);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  for (const Label& label : labels) {
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, label.text.c_str(), &extents);
    // Centres the inked part of the text, not its origin. With a width of 40, a bearing of 2 and a
    // middle of 90 the text starts at 68, and its ink runs from 70 to 110.
    cairo_move_to(cairo, label.at.x - extents.width / 2 - extents.x_bearing, label.at.y);
    cairo_text_path(cairo, label.text.c_str());
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_set_line_width(cairo, size * 0.25);
    // Keeps the path for the fill, which then covers the inner half of the stroke. At size 18 the
    // line is 4.5 wide, and about 2.25 of it shows outside the letters.
    cairo_stroke_preserve(cairo);
    cairo_set_source_rgb(cairo, 0x4A / 255.0, 0x21 / 255.0, 0x60 / 255.0);
    cairo_fill(cairo);
  }
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  std::string png;
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, Collect, &png);
  // Freed before the status is looked at, so that the throw leaves no surface behind.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo could not write the sheet");
  return png;
}

}  // namespace

struct ItemStudio::Impl {
  explicit Impl(const std::string& figureGlb)
      : context({.title = "sashay-bake", .size = {64, 64}}),
        renderer(context),
        scene(std::vector<Action>{}),
        figure(Decode(figureGlb, "the figure")) {
    // The key light over the viewer's left shoulder, as in the game; the studio's cameras face the figure from
    // its front, where the renderer's own default would light it from behind and leave every face in the shade.
    Object& key = Object::Create("KeyLight");
    key.SetRotation(LookRotation(Vec3(-0.45f, -0.75f, -0.5f)));
    key.Add<Light>();
  }

  // Members are built in this order and destroyed in reverse, so the context exists before the
  // renderer and outlives the target and everything else that may hold GL resources.
  GlContext context;
  Renderer renderer;
  Time time;
  Scheduler scheduler;
  Scene scene;
  std::shared_ptr<const ModelData> figure;
  TexturePtr target;

  // Draws what stands in the scene through the cameras, into a picture of `size`, then clears the scene. One
  // target serves every picture: the GL driver keeps the memory of a freed one.
  Image Draw(Int2 size, std::vector<Object*> cameras, std::vector<Object*> objects) {
    if (!target) target = Texture::RenderTarget(size);
    target->Resize(size);
    for (Object* camera : cameras) camera->Get<Camera>()->target = target;
    scene.FinishLoad();
    renderer.Draw();
    Image shot = renderer.Shot(*target);
    // The key light is in neither list, so it stays to light the next picture.
    for (Object* object : cameras) object->DestroyImmediately();
    for (Object* object : objects) object->DestroyImmediately();
    scene.DestroyDoomed();  // Frees them and the models they hold now, not at a frame's end that never comes.
    return shot;
  }

  // The skin tone is an index into the figure's materials, and the material found there must also
  // have a name starting with "Skin"; anything else throws.
  Object& Dressed(std::span<const WornItem> items, int skinTone, std::optional<Color> hairColor, Vec3 at, float turn) {
    Object& top = InstantiateModel(figure, nullptr, "Figure");
    top.SetPosition(at);
    top.SetEulerAngles({0, turn, 0});
    const auto& materials = SharedMaterials(figure);
    if (skinTone < 0 || std::size_t(skinTone) >= materials.size() ||
        !materials[std::size_t(skinTone)]->name.starts_with("Skin"))
      throw std::runtime_error(fmt::format("the figure has no skin tone {}", skinTone));
    MaterialPtr skin = materials[std::size_t(skinTone)];
    // Slots are pointed at another material and Skin0 itself is left unchanged, so figures of
    // different tones can stand in one scene. Slots holding other materials keep them.
    for (auto* mesh : top.GetAllInChildren<SkinnedMeshRenderer>())
      for (std::size_t slot = 0; slot < mesh->materials.size(); ++slot)
        if (mesh->materials[slot] && mesh->materials[slot]->name == "Skin0") mesh->materials[slot] = skin;
    for (const WornItem& item : items) Wear(top, *item.category, Decode(item.glb, item.what), item.what, hairColor);
    return top;
  }

  // The item's wearType chooses the way: MaterialType paints the figure's own meshes, AdvancedType
  // hangs the model on the advanced holder, and any other value, or none, uses the plain holder.
  static void Wear(Object& top, const ItemCategory& category, const std::shared_ptr<const ModelData>& item,
                   const std::string& what, std::optional<Color> hairColor) {
    const auto& extras = ItemOf(*item);
    std::string wear = extras.value("wearType", "ModelType");
    if (wear == "MaterialType") {
      // None of a material-mode category has no material: the figure stands bare.
      if (extras.contains("mate")) PaintLayer(top, category, item, extras.value("mate", ""), what);
      return;
    }
    // An item without meshes is worn as nothing, and its holder is not even looked up.
    if (item->meshes.empty()) return;
    std::string_view holder = wear == "AdvancedType" ? category.advancedHolder : category.holder;
    Object* into = top.Find(holder);
    if (!into) throw std::runtime_error(fmt::format("the figure has no holder \"{}\" for {}", holder, what));
    Object& worn = InstantiateModel(item, into, "Item");
    if (category.itemType == ItemType::Hair && hairColor) Tint(worn, *hairColor);
  }

  // As the game colours a hair: its textured material, tinted, on every slot of its first mesh.
  static void Tint(Object& hair, Color color) {
    // A skinned mesh is preferred; a rigid one is taken only when the hair has none.
    MeshRendererBase* mesh = hair.GetInChildren<SkinnedMeshRenderer>();
    if (!mesh) mesh = hair.GetInChildren<MeshRenderer>();
    if (!mesh) return;
    MaterialPtr textured;
    for (const MaterialPtr& material : mesh->materials)
      if (material && material->texture && !textured) textured = material;
    if (!textured) return;
    // The colour goes on a copy, so the material that the mesh came with keeps its own.
    MaterialPtr tinted = textured->Clone();
    tinted->color = color;
    for (std::size_t slot = 0; slot < mesh->materials.size(); ++slot) mesh->SetMaterial(int(slot), tinted);
  }

  // Lays a material-mode item's material on the figure's layer meshes of its category, as the game does.
  static void PaintLayer(Object& top, const ItemCategory& category, const std::shared_ptr<const ModelData>& item,
                         const std::string& mate, const std::string& what) {
    MaterialPtr material;
    // Runs parallel to the model's own material list: the name is matched there and the same index
    // used here.
    const auto& materials = SharedMaterials(item);
    for (std::size_t i = 0; i < item->materials.size(); ++i)
      if (item->materials[i].name == mate) material = materials[i];
    if (!material) throw std::runtime_error(fmt::format("{} has no material \"{}\"", what, mate));
    auto paint = [&](std::string_view node, int slot) {
      Object* object = top.Find(node);
      if (!object || !object->Get<SkinnedMeshRenderer>())
        throw std::runtime_error(fmt::format("the figure has no mesh \"{}\"", node));
      object->Get<SkinnedMeshRenderer>()->SetMaterial(slot, material);
    };
    constexpr std::string_view kArms[]{"rightArmUpMesh", "rightArmDownMesh", "leftArmUpMesh", "leftArmDownMesh"};
    constexpr std::string_view kLegs[]{"rightLegUpMesh", "rightLegDownMesh", "leftLegUpMesh", "leftLegDownMesh"};
    if (category.itemType == ItemType::Emotion) {
      paint("headMesh", 0);
    } else if (category.itemType == ItemType::Shirt) {
      // Shirts take slot 0 of the body's top mesh and the last branch takes slot 1, so the two can
      // be worn together without one replacing the other.
      paint("bodyTopMesh", 0);
      for (std::string_view node : kArms) paint(node, 0);
    } else {
      // Every material-mode category other than Emotion and Shirt ends up here.
      paint("bodyTopMesh", 1);
      for (std::string_view node : kLegs) paint(node, 0);
    }
  }
};

ItemStudio::ItemStudio(const std::string& figureGlb) : impl_(std::make_unique<Impl>(figureGlb)) {}
// Defined here, where Impl is complete, because the unique_ptr has to delete it.
ItemStudio::~ItemStudio() = default;

// The figure stands in the scene from this call on. Pass it to the next Draw, which destroys it;
// otherwise it is still there for later pictures.
Object& ItemStudio::Dress(std::span<const WornItem> items, int skinTone, std::optional<Color> hairColor, Vec3 at,
                          float turn) {
  return impl_->Dressed(items, skinTone, hairColor, at, turn);
}

// The target gives only the direction of view, so it must differ from the eye. The camera, too,
// has to be handed to Draw, which gives it its render target.
Object& ItemStudio::AddCamera(std::string name, Vec3 target, Vec3 eye, float fieldOfView, float nearClip,
                              float farClip) {
  Object& object = Object::Create(std::move(name));
  object.SetPosition(eye);
  object.SetRotation(LookRotation(target - eye));
  Camera& camera = object.Add<Camera>();
  camera.fieldOfView = fieldOfView;
  camera.nearClip = nearClip;
  camera.farClip = farClip;
  return object;
}

Image ItemStudio::Draw(Int2 size, std::vector<Object*> cameras, std::vector<Object*> objects) {
  return impl_->Draw(size, std::move(cameras), std::move(objects));
}

Image ItemStudio::Portrait(const ItemCategory& category, const std::string& glb, std::string_view what, int pixels,
                           Color background) {
  auto item = Decode(glb, what);
  Bounds bounds = MeshBounds(*item);
  std::vector<Object*> objects;
  Vec3 target;
  float distance;
  // Nothing to show by itself, as with an item that is only a material: the figure wears it in
  // skin tone 0, seen from a fifth nearer than on the contact sheet.
  if (bounds.IsEmpty()) {
    WornItem worn{&category, glb, std::string(what)};
    objects.push_back(&Dress({&worn, 1}, 0, std::nullopt));
    target = {0, category.sheetTargetY, 0};
    distance = category.sheetDistance * 0.8f;
  } else {
    Object& top = InstantiateModel(item, nullptr, "Item");
    // A little turned, so that the picture shows the item's depth.
    top.SetEulerAngles({0, -24, 0});
    objects.push_back(&top);
    // The bounds are in the model's own space, so their centre has to follow the turn just given
    // or the item would sit off the middle.
    target = top.WorldMatrix() * Vec4(bounds.Center(), 1);
    // Half the box's diagonal, which is the radius of a ball around it, so the framing does not
    // depend on how the item is turned.
    float radius = glm::length(bounds.Size()) / 2;
    // 12 degrees is half the camera's field of view of 24 below; the two must change together. A
    // radius of 0.5 gives a distance of about 2.4.
    distance = radius / std::tan(glm::radians(12.f)) * 1.02f;
  }
  // The sine and cosine make an offset of length one, so the eye is exactly the distance away,
  // raised by 10 degrees.
  Vec3 eye = target + Vec3(0, std::sin(glm::radians(10.f)), std::cos(glm::radians(10.f))) * distance;
  Object& camera = AddCamera("PortraitCamera", target, eye, 24);
  camera.Get<Camera>()->clearColor = background;
  return impl_->Draw({pixels, pixels}, {&camera}, objects);
}

std::string ItemStudio::Icon(const ItemCategory& category, const std::string& glb, std::string_view what, int pixels) {
  // Cleared with zero alpha, so the background of an icon is transparent.
  return EncodePng(Portrait(category, glb, what, pixels, Color(1, 1, 1, 0)));
}

std::string ItemStudio::Gallery(const ItemCategory& category, std::span<const SheetItem> items) {
  constexpr int kCell = 180, kColumns = 8;
  // Rounds up: 17 items take (17 + 7) / 8 = 3 rows.
  int rows = (int(items.size()) + kColumns - 1) / kColumns;
  Image sheet{{kCell * kColumns, kCell * rows}, {}};
  sheet.pixels.assign(std::size_t(sheet.size.x * sheet.size.y * 4), 0);
  for (std::size_t p = 0; p < sheet.pixels.size(); p += 4) {
    sheet.pixels[p] = 255, sheet.pixels[p + 1] = 230, sheet.pixels[p + 2] = 242, sheet.pixels[p + 3] = 255;
  }
  std::vector<Label> labels;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Each portrait is a whole Draw of its own, so only one item is in the scene at a time.
    Image cell = Portrait(category, items[i].glb, items[i].type, kCell, kSheetBackground);
    int left = int(i % kColumns) * kCell, top = int(i / kColumns) * kCell;
    // Copies the cell row by row. Item 9 is in column 1 of row 1, so its top left corner is at
    // (180, 180).
    for (int y = 0; y < kCell; ++y)
      std::copy_n(&cell.pixels[std::size_t(y * kCell * 4)], kCell * 4,
                  &sheet.pixels[std::size_t(((top + y) * sheet.size.x + left) * 4)]);
    labels.push_back({items[i].type, {float(left + kCell / 2), float(top + kCell - 8)}});
  }
  return Labelled(sheet, labels, 18);
}

// Unlike Gallery, puts all the figures in one scene, each with a camera on its own part of the
// target, and draws them together.
std::string ItemStudio::Sheet(const ItemCategory& category, std::span<const SheetItem> items) {
  int count = int(items.size());
  // Fewer than eight items make a narrower sheet: three give three columns, 600 pixels wide.
  int columns = std::min(count, 8);
  int rows = (count + columns - 1) / columns;
  bool isTall = category.sheetDistance > 2;
  Int2 cell{200, isTall ? 330 : 220};
  std::vector<Object*> objects, cameras;
  std::vector<Label> labels;
  for (int i = 0; i < count; ++i) {
    int column = i % columns, row = i / columns;
    Vec3 at{float(i) * kSpacing, 0, 0};
    WornItem worn{&category, items[std::size_t(i)].glb, items[std::size_t(i)].type};
    // Neighbouring figures go through skin tones 0 to 6, so the figure model must have all seven
    // once there are seven items.
    Object& top = Dress({&worn, 1}, i % 7, std::nullopt, at);
    objects.push_back(&top);
    Vec3 target = at + Vec3(0, category.sheetTargetY, 0);
    // The figure faces +z; the camera stands in front of it, a little above and to its right.
    Vec3 eye = target + glm::normalize(Vec3(0.35f, 0.12f, 1)) * category.sheetDistance;
    Object& camera = AddCamera(fmt::format("SheetCamera{}", i), target, eye, 30);
    Camera& lens = *camera.Get<Camera>();
    lens.clearColor = kSheetBackground;
    // Viewports count from the bottom; rows from the top.
    float left = float(column) / float(columns), bottom = 1 - float(row + 1) / float(rows);
    // Given as lower left and upper right corners in fractions of the picture. With 11 items in
    // two rows, item 9 has its lower left at (0.125, 0) and its upper right at (0.25, 0.5).
    lens.viewport = {{left, bottom}, {left + 1.f / float(columns), bottom + 1.f / float(rows)}};
    cameras.push_back(&camera);
    // Labels are in pixels from the top, unlike the viewports. In 220-pixel cells item 9's name is
    // centred at x = 300 with its baseline at y = 430.
    labels.push_back(
        {items[std::size_t(i)].type, {float(column * cell.x) + float(cell.x) / 2, float((row + 1) * cell.y) - 10}});
  }
  // The cells that no item fills are cleared by a camera that sees nothing, drawn first.
  Object& ground = AddCamera("SheetGround", Vec3(0, 0, -1), Vec3(0), 30);
  ground.Get<Camera>()->clearColor = kSheetBackground;
  ground.Get<Camera>()->cullingMask = 0;
  ground.Get<Camera>()->depth = -1;
  // Listed with the others so that Draw gives it the same target and destroys it afterwards.
  cameras.push_back(&ground);
  Image shot = impl_->Draw({cell.x * columns, cell.y * rows}, cameras, objects);
  return Labelled(shot, labels, 22);
}

}  // namespace sashay::bake
