// sashay-room-shots: draws a baked room with the game's renderer from one camera pose, so that its makers can look
// at it as a player would: with a dressed figure standing in it, the shelves stocked with display models and
// their markers drawn on the floor, the shop door open or shut, and the waiting room hidden as the game hides it.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bake/geometry.h"
#include "bake/items/item_pictures.h"
#include "bake/items/registry.h"
#include "bake/shots/shape_model.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/model_data.h"
#include "engine/render/camera.h"
#include "engine/render/model_instance.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace sashay {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which .glb files need. A file that does not open
// throws, and main turns that into its one-line error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(fmt::format("{}: cannot be read", path));
  return {std::istreambuf_iterator<char>(file), {}};
}

// Nothing is cached here: each call reads and decodes the file again, so a caller that needs a
// model repeatedly keeps the pointer, as Dress does.
std::shared_ptr<const ModelData> Load(const std::string& path) {
  return std::make_shared<const ModelData>(DecodeGlb(ReadFile(path), path));
}

// The wearable's category, from the extras of its top node.
const bake::ItemCategory& CategoryOf(const std::string& path) {
  auto model = Load(path);
  // Only the first node is looked at. A file without nodes, or whose first node carries no item,
  // yields an empty type, which the error below then shows between its quotes.
  std::string type =
      model->nodes.empty() ? "" : model->nodes[0].extras.value("item", Json::object()).value("itemType", "");
  // The result refers to an entry of the category table itself, not to a copy, so main can keep
  // its address in a WornItem.
  for (const bake::ItemCategory& category : bake::kItemCategories)
    if (EnumName(category.itemType) == type) return category;
  throw std::runtime_error(fmt::format("{}: a worn file of no item category (\"{}\")", path, type));
}

// A flat disc of the game's floor markers, 0.8 across, for the stepping stones.
std::shared_ptr<const ModelData> Disc() {
  // The radii of 0.4, 0.004 and 0.4 flatten the ellipsoid to a height of 0.008. Being unlit, it
  // keeps its colour whichever way --light points.
  bake::EllipsoidOptions options;
  options.rings = 4;
  options.segments = 32;
  return bake::ShapeModel(bake::Ellipsoid({0, 0, 0}, {0.4f, 0.004f, 0.4f}, options),
                          {.name = "Marker", .baseColor = Rgb(0xFA38D1), .isUnlit = true});
}

// Where a shelf group's display models come from: a category's folder and the start of their names.
const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kShelfModels{
    {"skirt", {"skirt", "Skirt"}},
    {"shoe", {"shoe", "Shoe"}},
    {"shirt", {"shirt", "Shirt"}},
    {"headphone", {"hat", "HeadPhone"}},
    {"mu", {"hat", "Hat"}},
    {"no", {"hat", "Bow"}},
    {"hair", {"hair", "Hair"}},
    {"emotion", {"emotion", "Emotion"}},
    {"dress", {"dress", "Dress"}},
    {"bag", {"bag", "Bag"}},
    {"wing", {"wing", "Wing"}},
    {"glass", {"glass", "Glass"}},
    {"necklace", {"neck", "Necklace"}},
    {"scarf", {"neck", "Scarf"}}};

// Every node's place in the room, from its ancestors' poses.
std::vector<Mat4> WorldMatrices(const ModelData& model) {
  // The result has the same indices as model.nodes. Parents must come before their children in the
  // file, because a child reads its parent's finished matrix from the part of the list already
  // built. A root, with a negative parent, starts from the identity.
  std::vector<Mat4> world;
  for (const NodeData& node : model.nodes)
    world.push_back((node.parent >= 0 ? world[std::size_t(node.parent)] : Mat4(1)) * node.pose.Matrix());
  return world;
}

// The child of `parent` with that name, or none.
int ChildNamed(const ModelData& model, int parent, std::string_view name) {
  // Looks at direct children only, not deeper descendants, and the first match wins. Node 0 is a
  // valid index, so callers test for a negative result and not for zero.
  for (std::size_t i = 0; i < model.nodes.size(); ++i)
    if (model.nodes[i].parent == parent && model.nodes[i].name == name) return int(i);
  return -1;
}

// Puts a display model on every shelf's itemHold as a fill would (shelf N of a group shows the group's item N + 1),
// and the marker on every stepping stone. Returns the objects made.
std::vector<Object*> Dress(const ModelData& model, const fs::path& content, bool isStocked, bool hasMarkers) {
  // These places come from the file's data and not from the room object in the scene, so they hold
  // only while that object stands unmoved at the origin. Nodes that main has hidden still get
  // their models and markers.
  std::vector<Mat4> world = WorldMatrices(model);
  // Keyed by path, so that shelves showing the same item share one decoded model.
  std::map<std::string, std::shared_ptr<const ModelData>> loaded;
  auto disc = Disc();
  std::vector<Object*> made;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const Json& extras = model.nodes[i].extras;
    bool isShelf = extras.contains("shelf");
    if (!isShelf && !extras.contains("hairSalon") && !extras.contains("skinSalon")) continue;
    // Markers come before the stocking test below, so that --markers works without --stock, and
    // for salons and for shelves that have no itemHold.
    if (int stone = ChildNamed(model, int(i), "steppingStone"); hasMarkers && stone >= 0) {
      Object& marker = InstantiateModel(disc, nullptr, "Marker");
      // Column 3 of a matrix is its translation. The stone's rotation and scale are left out, so
      // the disc stays level and keeps its size.
      marker.SetPosition(world[std::size_t(stone)][3]);
      made.push_back(&marker);
    }
    int hold = ChildNamed(model, int(i), "itemHold");
    if (!isStocked || !isShelf || hold < 0) continue;
    // A shelf with no group, or with one that the table does not list, is left empty without an
    // error.
    auto found = kShelfModels.find(extras["shelf"].value("group", ""));
    if (found == kShelfModels.end()) continue;
    // Group "mu" with index 2 gives models/shelf/hat/Hat3.glb under the content folder; a shelf
    // without an index counts as 0 and shows item 1.
    fs::path path = content / "models/shelf" / found->second.first /
                    fmt::format("{}{}.glb", found->second.second, extras["shelf"].value("index", 0) + 1);
    // A group may have more shelves than there are models; those left over stay bare and do not
    // stop the picture.
    if (!fs::exists(path)) continue;
    // Indexing the map inserts a null pointer the first time a path is seen, and the next line
    // fills it.
    auto& item = loaded[path.string()];
    if (!item) item = Load(path.string());
    Object& shown = InstantiateModel(item, nullptr, "Item");
    const Mat4& at = world[std::size_t(hold)];
    shown.SetPosition(at[3]);
    // The first three columns are the hold's axes, stretched by any scale above it. They are
    // brought to length 1 because quat_cast expects a pure rotation; the item thus turns with the
    // hold but keeps its own size.
    shown.SetRotation(glm::quat_cast(
        glm::mat3(glm::normalize(Vec3(at[0])), glm::normalize(Vec3(at[1])), glm::normalize(Vec3(at[2])))));
    made.push_back(&shown);
  }
  return made;
}

// Poses the figure, and each animated garment it wears, as the clip has them at that moment.
void PoseFigure(Object& figure, const ModelData& model, const std::string& clipName, float seconds) {
  // The search runs to the end of the list, so of two clips with the same name the later one is
  // used.
  const ClipData* clip = nullptr;
  for (const ClipData& candidate : model.clips)
    if (candidate.name == clipName) clip = &candidate;
  if (!clip) throw std::runtime_error(fmt::format("the figure has no clip \"{}\"", clipName));
  std::vector<Object*> roots{&figure};
  // Finds objects named "Item" at any depth under the figure. Shelf models bear that name too, but
  // they are made without a parent and so are not reached. The lambda is handed itself in order to
  // recurse, which is why its return type is written out.
  auto garments = [&](auto& self, Object& below) -> void {
    for (Object& child : below.Children()) {
      if (child.name == "Item") roots.push_back(&child);
      self(self, child);
    }
  };
  garments(garments, figure);
  for (Object* root : roots) {
    // This is the engine's skeleton, not the bake's class of the same name. Each root gets its
    // own, bound to its own nodes, and all take the same clip at the same second, so that the
    // clothes move with the body.
    Skeleton skeleton;
    skeleton.Bind(*root);
    skeleton.Accumulate(*clip, seconds, 1);
    skeleton.Apply();
  }
}

// The direction a camera looks at, turned `yaw` degrees from +z towards +x and `pitch` degrees down.
Vec3 Looking(float yaw, float pitch) {
  // The result has length 1. Yaw 0 and pitch 0 give (0, 0, 1), yaw 90 gives (1, 0, 0), and pitch
  // 90 gives (0, -1, 0).
  float y = glm::radians(yaw), p = glm::radians(pitch);
  return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

}  // namespace
}  // namespace sashay

int main(int argc, char** argv) {
  using namespace sashay;
  CLI::App app{"Draws a baked room from one camera pose, to a PNG picture."};
  std::string roomPath, outPath, pose;
  // The content that the bake writes beside the program.
  std::error_code error;
  // A program at /a/bin/tool gets /a/content. If the link cannot be read, the path is empty and
  // this becomes ../content, relative to the working directory.
  std::string content = (fs::read_symlink("/proc/self/exe", error).parent_path() / ".." / "content").lexically_normal();
  std::vector<std::string> wornPaths, hidden, placed;
  // An empty eye or stand means that the option was not given, which the code below tests.
  std::vector<float> eye, stand, size{1280, 720}, light{0.35f, -0.75f, 0.55f};
  float yaw = 0, fieldOfView = 55, turn = 0;
  // Left unset so that the default can depend on --follow, and so that an explicit 0 still counts
  // as given.
  std::optional<float> pitch;
  int skin = 0;
  bool isFollowing = false, isStocked = false, hasMarkers = false, isDoorOpen = false;
  app.add_option("room", roomPath, "the room's .glb file")->required();
  app.add_option("out", outPath, "the PNG picture to write")->required();
  app.add_option("--eye", eye, "X Y Z: where the camera stands (with --follow, how far it stands off)")->expected(3);
  app.add_option("--yaw", yaw, "degrees the camera turns from +z towards +x");
  app.add_option("--pitch", pitch, "degrees the camera looks down: 10 unless it follows the figure, 15 if it does");
  app.add_option("--fov", fieldOfView, "the camera's vertical field of view, in degrees");
  app.add_option("--size", size, "W H: the picture's pixels")->expected(2);
  app.add_option("--content", content, "the baked content folder, for the figure and the shelves' display models")
      ->capture_default_str();
  app.add_option("--stand", stand, "X Y Z: where a dressed figure stands")->expected(3);
  app.add_option("--turn", turn, "degrees the figure faces, from +z towards +x");
  app.add_option("--wear", wornPaths, "wearables (.glb) that the figure wears");
  app.add_option("--skin", skin, "the figure's skin tone");
  app.add_option("--pose", pose, "CLIP:SECONDS: the figure's pose, such as Sit:1 (it stands still otherwise)");
  app.add_flag("--follow", isFollowing,
               "put the camera where the game's follows the figure: 3 behind, 2 above, looking a little down along "
               "its turn (--eye and --yaw then add to that)");
  app.add_option("--light", light, "X Y Z: the way the key light shines")->expected(3)->capture_default_str();
  app.add_flag("--stock", isStocked, "put display models on the shelves");
  app.add_flag("--markers", hasMarkers, "draw the floor markers of the shelves and salons");
  app.add_flag("--open", isDoorOpen, "lift the shop door open, as the game does");
  app.add_option("--hide", hidden, "nodes to switch off by name, such as waitRoomCull");
  app.add_option("--with", placed,
                 "FILE:SCALE:YAW:X:Y:Z: another model set under the room as the game sets it, such as a backdrop under "
                 "the stage");
  // Returns from main by itself on a bad argument or on --help.
  CLI11_PARSE(app, argc, argv);

  try {
    // Checked before the slow loading. The camera is placed relative to the figure, and the code
    // that does so runs only when there is one.
    if (isFollowing && stand.empty()) throw std::runtime_error("--follow needs --stand");
    auto room = Load(roomPath);
    bake::ItemStudio studio(ReadFile(content + "/models/figure.glb"));
    Object& top = InstantiateModel(room, nullptr, "Room");
    for (const std::string& name : hidden) {
      Object* found = top.Find(name);
      // A misspelt name stops the run; otherwise the picture would quietly show what was meant to
      // be hidden.
      if (!found) throw std::runtime_error(fmt::format("the room has no node \"{}\"", name));
      found->SetActive(false);
    }
    if (isDoorOpen) {
      Object* door = top.Find("door");
      if (!door) throw std::runtime_error("the room has no door");
      // Sets the height to 4 and keeps x and z: a door at height 1.5 is raised by 2.5.
      door->SetPosition(door->Position() + Vec3(0, 4 - door->Position().y, 0));
    }
    std::vector<Object*> objects = Dress(*room, content, isStocked, hasMarkers);
    objects.push_back(&top);
    for (const std::string& text : placed) {
      char path[512];
      float scale = 1, yawOfModel = 0;
      Vec3 at{0};
      // The width of 511 leaves room for the terminating zero in path. The path ends at the first
      // colon, so it cannot contain one. "hall.glb:2:90:0:0:5" gives scale 2, yaw 90 and the place
      // (0, 0, 5); fewer than six fields is an error.
      if (std::sscanf(text.c_str(), "%511[^:]:%f:%f:%f:%f:%f", path, &scale, &yawOfModel, &at.x, &at.y, &at.z) != 6)
        throw std::runtime_error(fmt::format("cannot read the placed model \"{}\"", text));
      // As a child of the room it is drawn through top, and gets no entry of its own in objects.
      Object& model = InstantiateModel(Load(path), &top, "Placed");
      model.SetLocalPose({at, FromEuler({0, yawOfModel, 0}), Vec3(scale)});
    }

    // The game's key light shines from behind a player who walks into the shop.
    Scene::Get().FinishLoad();
    // Turns every running light the same way, including those of placed models. The vector given
    // may have any length but zero.
    Light::ForEachRunning(
        [&](Light& key) { key.Owner().SetRotation(LookRotation(glm::normalize(Vec3(light[0], light[1], light[2])))); });
    // When following, the eye is an offset along the room's axes, added to the camera's place
    // further down; it does not turn with the figure.
    Vec3 from = eye.empty() ? Vec3(0, isFollowing ? 0 : 1.7f, 0) : Vec3(eye[0], eye[1], eye[2]);
    if (!stand.empty()) {
      Vec3 at{stand[0], stand[1], stand[2]};
      std::vector<bake::WornItem> worn;
      for (const std::string& path : wornPaths) worn.push_back({&CategoryOf(path), ReadFile(path), path});
      Object& figure = studio.Dress(worn, skin, std::nullopt, at, turn);
      objects.push_back(&figure);
      if (!pose.empty()) {
        // Splits at the last colon, so a clip's name may contain others. "Sit:1" is the clip Sit
        // at second 1, and a bare "Sit" is taken at second 0. The garments must be on by now,
        // since PoseFigure looks for them under the figure.
        auto colon = pose.rfind(':');
        PoseFigure(figure, *Load(content + "/models/figure.glb"), pose.substr(0, colon),
                   colon == std::string::npos ? 0 : std::stof(pose.substr(colon + 1)));
      }
      if (isFollowing) {
        // For a figure at the origin with turn 0 the camera stands at (0, 2, -3); with turn 90 it
        // stands at (-3, 2, 0). Adding the turn to the yaw keeps it looking the way the figure
        // faces.
        from += at + Vec3(0, 2, 0) - Looking(turn, 0) * 3.f;
        yaw += turn;
      }
    }
    Object& camera = bake::ItemStudio::AddCamera(
        "ShotCamera", from + Looking(yaw, pitch.value_or(isFollowing ? 15 : 10)), from, fieldOfView, 0.1f, 200);
    Image shot = studio.Draw({int(size[0]), int(size[1])}, {&camera}, objects);
    // Read after Draw, so that the counts belong to this picture.
    const FrameStats& frame = Renderer::Get().LastFrame();
    std::ofstream out(outPath, std::ios::binary);
    out << EncodePng(shot);
    // Catches a file that could not be opened as well, since a stream that has failed stays failed
    // and ignores what is written to it.
    if (!out) throw std::runtime_error(fmt::format("{}: could not be written", outPath));
    fmt::print("{}: {} triangles in {} draws\n", outPath, frame.triangles, frame.drawCalls);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "sashay-room-shots: {}\n", failure.what());
    return 1;
  }
  return 0;
}
