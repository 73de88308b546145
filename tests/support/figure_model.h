/*
 * Builds a small skinned figure entirely in memory, so a test needs no model file. Meshes, skin
 * and parents are referred to by index, so the order in which they are added is part of the
 * result. Each call returns a new model that shares nothing with earlier ones.
 */
#pragma once

// A figure as the bake marks it, for the tests that bind one: holders and clothing meshes by field, nine skin meshes
// by index, and the body's animator, which blends Idle, Walk and Run and loops a state for each pose.

#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "engine/assets/model_data.h"

namespace sashay::test {

// Each name yields both a clip and a looping state that plays it.
inline constexpr const char* kFigurePoses[] = {"Show", "Dance", "Excited", "Jump", "Cheer", "Cute"};

inline std::shared_ptr<ModelData> FigureModel() {
  auto model = std::make_shared<ModelData>();
  MeshData one;
  one.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  one.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  one.indices = {0, 1, 2};
  // Every vertex hangs wholly on joint 0, the only joint the skin below has.
  one.joints = {{0, 0}, {0, 0}, {0, 0}};
  one.weights = {{1, 0}, {1, 0}, {1, 0}};
  one.parts = {{0, 3, 0}};
  // The same triangle with its part listed twice, for a mesh with two parts; bodyTopMesh alone
  // uses it, as mesh 1.
  MeshData two = one;
  two.parts = {{0, 3, 0}, {0, 3, 0}};
  model->meshes = {one, two};
  model->materials = {{.name = "Leotard"}};
  model->skins = {{{0}, {Mat4(1)}}};
  Json states = Json::array();
  // These three get clips but no states: the blend below places them at 0, 0.5 and 1.
  for (const char* name : {"Idle", "Walk", "Run"}) model->clips.push_back({.name = name, .length = 1});
  for (const char* name : kFigurePoses) {
    model->clips.push_back({.name = name, .length = 1});
    states.push_back({{"name", name}, {"clip", name}, {"loop", true}});
  }
  const Json animator = {
      {"entry", "Move"},
      {"move",
       {{"clips", {{{"clip", "Idle"}, {"at", 0}}, {{"clip", "Walk"}, {"at", 0.5}}, {{"clip", "Run"}, {"at", 1}}}}}},
      {"states", states}};
  // This must be the first node, because all the others name parent 0.
  model->nodes.push_back({.name = "Figure", .extras = Json{{"figure", {{"animator", animator}}}}});
  for (const char* holder :
       {"hatHolder", "shirtHolder", "skirtHolder", "hairHolder", "neckHolder", "wingHolder", "glassHolder", "bagHolder",
        "advancedShirt", "advancedDress", "advancedSkirt", "advancedShoe", "advancedScarf", "leftFoot", "rightFoot"})
    model->nodes.push_back({.name = holder, .parent = 0, .extras = Json{{"field", holder}}});
  for (const char* mesh : {"headMesh", "bodyTopMesh", "rightArmUpMesh", "rightArmDownMesh", "leftArmUpMesh",
                           "leftArmDownMesh", "leftLegUpMesh", "leftLegDownMesh", "rightLegUpMesh", "rightLegDownMesh"})
    model->nodes.push_back({.name = mesh,
                            .parent = 0,
                            .mesh = std::string_view(mesh) == "bodyTopMesh" ? 1 : 0,
                            .skin = 0,
                            .extras = Json{{"field", mesh}}});
  // All nine share one field name and are told apart by their index, 0 to 8.
  for (int i = 0; i < 9; ++i)
    model->nodes.push_back({.name = fmt::format("Skin{}", i),
                            .parent = 0,
                            .mesh = 0,
                            .skin = 0,
                            .extras = Json{{"field", "listSkinMesh"}, {"index", i}}});
  return model;
}

}  // namespace sashay::test
