// sashay-figure-shots: draws a baked figure with the game's renderer, in a row of poses and angles, so that
// an artist can look at it. Each figure in a row is posed by one clip at one moment, wearing what --wear names.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bake/geometry.h"
#include "bake/items/registry.h"
#include "bake/shots/shape_model.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/model_data.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay {
namespace {

// One --figure entry. Parts that the text leaves out keep these defaults, and skin is an index
// into the model's materials.
struct Figure {
  std::string clip;
  float time = 0;
  float turn = 0;  // Degrees about y, from facing the camera.
  int skin = 0;
};

// A flat round cushion with its top at `top`.
std::shared_ptr<ModelData> Cushion(float top, Vec3 radii, std::string name) {
  bake::EllipsoidOptions options;
  options.rings = 6;
  options.segments = 32;
  return bake::ShapeModel(bake::Ellipsoid({0, top - radii.y, 0}, radii, options),
                          {.name = std::move(name), .baseColor = Color(0.98f, 0.96f, 1, 1)});
}

// Takes the first clip of that name, at full weight. The model only supplies the clips and need
// not be the one that top was made from: Wear poses an item with the figure's clips.
void PoseFigure(Object& top, const ModelData& model, const Figure& figure) {
  for (const ClipData& clip : model.clips)
    if (clip.name == figure.clip) {
      Skeleton skeleton;
      skeleton.Bind(top);
      skeleton.Accumulate(clip, figure.time, 1);
      skeleton.Apply();
      return;
    }
  throw std::runtime_error(fmt::format("the model has no clip \"{}\"", figure.clip));
}

// Puts the chosen skin on by replacing material slots, not by editing a material, because figures
// made from the same model share its materials. skin must be a valid index into them.
void Paint(Object& top, const std::shared_ptr<const ModelData>& model, int skin) {
  const auto& materials = SharedMaterials(model);
  for (auto* renderer : top.GetAllInChildren<SkinnedMeshRenderer>()) {
    const NodeData* node = nullptr;
    // Renderers are matched to the model's nodes by object name, to reach the extras; with equal
    // names the last node wins, and a renderer without a node is passed over.
    for (const NodeData& candidate : model->nodes)
      if (candidate.name == renderer->Owner().name) node = &candidate;
    if (!node) continue;
    bool isSkin = node->extras.value("field", "") == "listSkinMesh";
    if (!isSkin) {
      // The lower-body and leg layers show bare skin when nothing is worn.
      for (std::size_t slot = 0; slot < renderer->materials.size(); ++slot)
        if (renderer->materials[slot] && renderer->materials[slot]->name == "Skin0")
          renderer->materials[slot] = materials[std::size_t(skin)];
      continue;
    }
    renderer->materials[0] = materials[std::size_t(skin)];
  }
}

// Puts a wearable on the figure as the game does: a model under its holder, an animated item under its advanced
// holder and posed by the same clip, a material on the figure's layers. The item's category comes from its
// extras.
void Wear(Object& top, const std::shared_ptr<const ModelData>& item, const ModelData& figureModel,
          const Figure& figure) {
  // Both branches yield a temporary, and binding it to a const reference keeps it alive to the end
  // of the function. An item without nodes gives an empty object.
  const Json& extras = item->nodes.empty() ? Json::object() : item->nodes[0].extras.value("item", Json::object());
  std::string category = extras.value("itemType", ""), wear = extras.value("wearType", "ModelType");
  const bake::ItemCategory* kind = nullptr;
  for (const bake::ItemCategory& candidate : bake::kItemCategories)
    if (EnumName(candidate.itemType) == category) kind = &candidate;
  if (!kind) throw std::runtime_error(fmt::format("a worn file of no item category (\"{}\")", category));
  if (wear == "MaterialType") {
    // Stays null unless one of the item's materials has the name in "mate"; the throw then comes
    // before any layer is changed.
    MaterialPtr material;
    for (std::size_t i = 0; i < item->materials.size(); ++i)
      if (item->materials[i].name == extras.value("mate", "")) material = SharedMaterials(item)[i];
    if (!material) throw std::runtime_error("a material-mode item without its material");
    bool isUpper = kind->itemType == ItemType::Shirt;
    auto paint = [&](std::string_view node, int slot) {
      if (Object* found = top.Find(node); found && found->Get<SkinnedMeshRenderer>())
        found->Get<SkinnedMeshRenderer>()->SetMaterial(slot, material);
    };
    // The torso mesh serves both halves of the body: a shirt goes in slot 0, other kinds in slot
    // 1. The loop then covers four limb meshes, such as rightArmUpMesh for a shirt or
    // leftLegDownMesh otherwise.
    paint("bodyTopMesh", isUpper ? 0 : 1);
    for (std::string_view side : {"right", "left"})
      for (std::string_view piece : isUpper ? std::array{"ArmUp", "ArmDown"} : std::array{"LegUp", "LegDown"})
        paint(fmt::format("{}{}Mesh", side, piece), 0);
    return;
  }
  std::string_view holder = wear == "AdvancedType" ? kind->advancedHolder : kind->holder;
  Object* into = top.Find(holder);
  if (!into) throw std::runtime_error(fmt::format("the figure has no holder \"{}\"", holder));
  Object& worn = InstantiateModel(item, into, "Worn");
  // The item gets the figure's own clip at the same moment, so that the two stay in step.
  if (wear == "AdvancedType") PoseFigure(worn, figureModel, figure);
}

}  // namespace
}  // namespace sashay

// Loads the files, sets up all the figures side by side in one scene, gives each a camera of its
// own and draws them with a single call. Exceptions on the way end in a message on stderr and exit
// code 1.
int main(int argc, char** argv) {
  using namespace sashay;
  CLI::App app{"Draws a baked figure in a row of poses, to a PNG picture."};
  std::string modelPath, outPath;
  std::vector<std::string> figureTexts, wornPaths;
  int width = 360, height = 640;
  float distance = 3.5f, elevation = 6, aim = 0.78f, seat = 0;
  app.add_option("model", modelPath, "the figure's .glb file")->required();
  app.add_option("out", outPath, "the PNG picture to write")->required();
  app.add_option("--figure", figureTexts, "CLIP:SECONDS:TURN:SKIN for each figure in the row")->required();
  app.add_option("--size", width, "pixels across each figure's frame");
  app.add_option("--height", height, "pixels up each frame");
  app.add_option("--distance", distance, "of the camera");
  app.add_option("--elevation", elevation, "of the camera, in degrees");
  app.add_option("--aim", aim, "the height the camera looks at, for close-ups of the head");
  app.add_option("--seat", seat, "the height of a seat under each figure that sits");
  app.add_option("--wear", wornPaths, "wearables (.glb) that every figure wears");
  CLI11_PARSE(app, argc, argv);

  try {
    std::ifstream file(modelPath, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), {}};
    auto model = std::make_shared<const ModelData>(DecodeGlb(bytes, modelPath));
    std::vector<Figure> figures;
    for (const std::string& text : figureTexts) {
      Figure figure;
      char name[64];
      // 63 characters plus the terminator fill the name. One field is enough: "Sit" alone means
      // second 0, no turn and skin 0, while ":1" has no clip name and is refused.
      if (std::sscanf(text.c_str(), "%63[^:]:%f:%f:%d", name, &figure.time, &figure.turn, &figure.skin) < 1)
        throw std::runtime_error(fmt::format("cannot read the figure \"{}\"", text));
      figure.clip = name;
      figures.push_back(figure);
    }
    std::vector<std::shared_ptr<const ModelData>> worn;
    for (const std::string& path : wornPaths) {
      std::ifstream wornFile(path, std::ios::binary);
      worn.push_back(std::make_shared<const ModelData>(
          DecodeGlb(std::string{std::istreambuf_iterator<char>(wornFile), {}}, path)));
    }
    int count = int(figures.size());
    // All frames lie in one wide picture: four figures of 360 pixels make 1440. Declared before
    // the renderer and the scene, the context is destroyed after them.
    GlContext context({.size = {width * count, height}});
    Renderer renderer(context);
    Time time;
    Scheduler scheduler;
    Scene scene{std::vector<Action>{}};
    float spacing = 3.f;  // Far enough apart that no strip sees its neighbours.
    auto pedestal = Cushion(0, {0.36f, 0.035f, 0.3f}, "Pedestal");
    auto cushion = Cushion(seat, {0.2f, 0.04f, 0.2f}, "Seat");
    for (int i = 0; i < count; ++i) {
      // Centres the row on x = 0: three figures stand at -3, 0 and 3. The cameras below use the
      // same formula and must change with it.
      float x = (float(i) - float(count - 1) / 2) * spacing;
      Object& base = InstantiateModel(pedestal, nullptr, "Pedestal");
      base.SetPosition({x, 0, 0});
      Object& top = InstantiateModel(model, nullptr, "Figure");
      top.SetPosition({x, 0, 0});
      top.SetEulerAngles({0, 180 + figures[std::size_t(i)].turn, 0});
      if (seat > 0 && figures[std::size_t(i)].clip == "Sit") {
        Object& under = InstantiateModel(cushion, nullptr, "Seat");
        under.SetParent(&top);
        // Set after the parent, so that the offset is in the figure's frame and follows its turn.
        under.SetLocalPosition({0, 0, 0.05f});
      }
      PoseFigure(top, *model, figures[std::size_t(i)]);
      // Paint comes before Wear, so that its search through the children does not reach the worn
      // items' renderers.
      Paint(top, model, figures[std::size_t(i)].skin);
      for (const auto& item : worn) Wear(top, item, *model, figures[std::size_t(i)]);
    }
    // One camera per figure, each in its own strip of the window.
    for (int i = 0; i < count; ++i) {
      float x = (float(i) - float(count - 1) / 2) * spacing;
      Object& object = Object::Create(fmt::format("Camera{}", i));
      Vec3 target{x, aim, 0};
      float up = glm::radians(elevation);
      // The figures are turned about to face the camera, which stands at -z.
      Vec3 eye = target + Vec3(0, std::sin(up) * distance, -std::cos(up) * distance);
      object.SetPosition(eye);
      object.SetRotation(LookRotation(target - eye));
      auto& camera = object.Add<Camera>();
      camera.fieldOfView = 30;
      // Left and right edges are fractions of the whole width: the second of four figures gets
      // 0.25 to 0.5.
      camera.viewport = {{float(i) / float(count), 0}, {float(i + 1) / float(count), 1}};
    }
    scene.FinishLoad();
    renderer.Draw();
    Image shot = renderer.Shot();
    std::ofstream out(outPath, std::ios::binary);
    out << EncodePng(shot);
    // One test serves for opening and writing, since a stream that failed to open also fails the
    // write.
    if (!out) throw std::runtime_error(fmt::format("{}: could not be written", outPath));
    fmt::print("{}: {} figures, {} triangles drawn\n", outPath, count, renderer.LastFrame().triangles);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "sashay-figure-shots: {}\n", failure.what());
    return 1;
  }
  return 0;
}
