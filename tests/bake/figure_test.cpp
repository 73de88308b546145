// The figure as the game reads it: baked from the shipped recipe and loaded back through the game's loader.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/bake.h"
#include "bake/clips.h"
#include "bake/recipe.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

using ::testing::HasSubstr;

// Bakes the shipped figure recipe once, decodes the bytes through the game's loader and checks the
// result from several sides: named nodes, height, skin weights, materials, clips and posed
// vertices. The fixture's tests share that one baked file and decoded model and only read them, so
// they may run in any order once the suite's setup is done. Nodes are found by the "field" value
// in their extras, clips by name. The last test stands apart from the fixture: it bakes edited
// copies of the recipe and expects each to be refused with a message naming file and field.
const std::filesystem::path kRecipe = std::filesystem::path(SASHAY_SOURCE_DIR) / "content/recipes/figure.json";

class Figure : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The baked result is kept beside the decoded model because later tests still need its address
    // and its raw bytes.
    baked_ = new Baked(BakeRecipe(kRecipe));
    model_ = new ModelData(DecodeGlb(baked_->bytes, "figure.glb"));
  }
  static void TearDownTestSuite() {
    delete model_;
    delete baked_;
  }

  // Returns the first match in node order. Several nodes can share a field name, as the
  // "listSkinMesh" ones do, and then the index picks one; a negative index accepts whichever comes
  // first. The pointer leads into the shared model, so it is good only until the suite is torn
  // down.
  static const NodeData* Field(std::string_view name, int index = -1) {
    for (const NodeData& node : model_->nodes)
      if (node.extras.value("field", "") == name && (index < 0 || node.extras.value("index", -1) == index))
        return &node;
    return nullptr;
  }

  static const ClipData* Clip(std::string_view name) {
    for (const ClipData& clip : model_->clips)
      if (clip.name == name) return &clip;
    return nullptr;
  }

  // Both are owned by the suite: made in its setup, deleted in its teardown.
  static inline Baked* baked_ = nullptr;
  static inline ModelData* model_ = nullptr;
};

TEST_F(Figure, HasEveryHolderMeshAndBoneTheFigureBindsByName) {
  EXPECT_EQ(baked_->address, "models/figure.glb");
  for (const char* name :
       {"hatHolder", "shirtHolder", "skirtHolder", "hairHolder", "neckHolder", "wingHolder", "glassHolder", "bagHolder",
        "advancedShirt", "advancedDress", "advancedSkirt", "advancedShoe", "advancedScarf", "leftFoot", "rightFoot"}) {
    const NodeData* node = Field(name);
    ASSERT_NE(node, nullptr) << name;
    // A holder is a bare attachment point, so its mesh index must be the -1 that means none.
    EXPECT_EQ(node->mesh, -1) << name;
  }
  for (const char* name :
       {"headMesh", "bodyTopMesh", "rightArmUpMesh", "rightArmDownMesh", "leftArmUpMesh", "leftArmDownMesh",
        "leftLegUpMesh", "leftLegDownMesh", "rightLegUpMesh", "rightLegDownMesh"}) {
    const NodeData* node = Field(name);
    ASSERT_NE(node, nullptr) << name;
    ASSERT_GE(node->mesh, 0) << name;
    EXPECT_GE(node->skin, 0) << name;
  }
  // The torso layer: slot 0 the upper body, slot 1 the lower.
  EXPECT_EQ(model_->meshes[std::size_t(Field("bodyTopMesh")->mesh)].parts.size(), 2u);
  // The skin list, without gaps: 0 the body, 1 and 7 the upper arms, 2 and 8 the lower arms.
  std::set<int> skins;
  for (const NodeData& node : model_->nodes)
    if (node.extras.value("field", "") == "listSkinMesh") {
      // The insert fails on a repeated index. A node without an index reads as -1, which would
      // become the smallest entry and fail the check for 0 below.
      EXPECT_TRUE(skins.insert(node.extras.value("index", -1)).second) << node.name;
      EXPECT_GE(node.mesh, 0);
    }
  ASSERT_FALSE(skins.empty());
  EXPECT_EQ(*skins.begin(), 0);
  // Distinct whole numbers that start at 0 have no gaps exactly when their count is the largest
  // plus one. The set 0, 1, 2, 7, 8 would fail: five entries against 8 + 1 = 9.
  EXPECT_EQ(int(skins.size()), *skins.rbegin() + 1);
  EXPECT_THAT(Field("listSkinMesh", 1)->name, HasSubstr("RightArmUp"));
  EXPECT_THAT(Field("listSkinMesh", 7)->name, HasSubstr("LeftArmUp"));
  EXPECT_THAT(Field("listSkinMesh", 2)->name, HasSubstr("RightArmDown"));
  EXPECT_THAT(Field("listSkinMesh", 8)->name, HasSubstr("LeftArmDown"));
  // Holders hang from the bones they follow.
  auto parentName = [&](const NodeData* node) { return model_->nodes[std::size_t(node->parent)].name; };
  EXPECT_EQ(parentName(Field("hatHolder")), "Head");
  EXPECT_EQ(parentName(Field("skirtHolder")), "Hips");
  EXPECT_EQ(Field("leftFoot")->name, "LeftFoot");
}

TEST_F(Figure, StandsAboutOnePointSixTallFacingForwardWithAHead) {
  // The stored mesh bounds are merged without any node transform or clip, so this measures the
  // figure as modelled, not a pose.
  Bounds all;
  for (const NodeData& node : model_->nodes)
    if (node.mesh >= 0) all.Include(model_->meshes[std::size_t(node.mesh)].bounds);
  EXPECT_NEAR(all.min.y, 0, 0.02);
  EXPECT_NEAR(all.max.y, 1.6, 0.05);
  // The face layer lies in front of the head: the figure faces +z in the game's space.
  const MeshData& face = model_->meshes[std::size_t(Field("headMesh")->mesh)];
  EXPECT_GT(face.bounds.Center().z, 0.1);
  EXPECT_GT(face.bounds.min.y, 1.1);
}

TEST_F(Figure, SkinWeightsAddUpAndTheBareFigureKeepsToItsBudget) {
  std::size_t triangles = 0;
  for (const NodeData& node : model_->nodes) {
    if (node.mesh < 0) continue;
    const MeshData& mesh = model_->meshes[std::size_t(node.mesh)];
    // Counted for each node that shows a mesh, so a mesh used by two nodes costs twice.
    triangles += mesh.indices.size() / 3;
    // This has to stop the test on a mismatch, since the loop below reads weights and joints by
    // the same vertex number.
    ASSERT_EQ(mesh.weights.size(), mesh.positions.size()) << node.name;
    std::size_t joints = model_->skins[std::size_t(node.skin)].joints.size();
    for (std::size_t v = 0; v < mesh.weights.size(); ++v) {
      // A vertex follows at most two bones, so x and y alone must make up the whole, as 0.75 and
      // 0.25 do. A smaller sum would pull the posed vertex towards the origin.
      ASSERT_NEAR(mesh.weights[v].x + mesh.weights[v].y, 1, 1e-4) << node.name << " vertex " << v;
      // Joint numbers index the skin's own joint list, not the model's nodes, so that list's
      // length is the limit.
      ASSERT_LT(mesh.joints[v][0], joints);
      ASSERT_LT(mesh.joints[v][1], joints);
    }
  }
  // A dressed figure may have about 8,000; the clothes need most of what is left.
  EXPECT_LT(triangles, 5500u);
}

TEST_F(Figure, MaterialsOfferSkinTonesAndBothFaces) {
  int tones = 0;
  std::map<std::string, const MaterialData*> faces;
  for (const MaterialData& material : model_->materials) {
    if (material.extras.contains("skinTone")) ++tones;
    // Keyed by kind, so two materials of the same kind count once and the size below is the number
    // of different kinds.
    if (material.extras.contains("face")) faces[material.extras["face"].get<std::string>()] = &material;
  }
  EXPECT_GE(tones, 6);
  ASSERT_EQ(faces.size(), 2u);
  for (const auto& [kind, material] : faces) {
    // Stops here when there is no texture, because the number is used as an image index further
    // down.
    ASSERT_GE(material->texture, 0) << kind;
    EXPECT_EQ(material->blend, MaterialData::Blend::Transparent) << kind;
  }
  // The two faces differ, and the face is a layer: mostly see-through.
  const Image& open = model_->images[std::size_t(faces["open"]->texture)];
  EXPECT_NE(open.pixels, model_->images[std::size_t(faces["closed"]->texture)].pixels);
  std::size_t clear = 0;
  // Pixels are four bytes with alpha last, so the walk starts at byte 3 and steps by 4. Only fully
  // clear pixels count. A 256 by 256 picture has 65,536 pixels and would need more than 32,768
  // clear ones.
  for (std::size_t i = 3; i < open.pixels.size(); i += 4) clear += open.pixels[i] == 0;
  EXPECT_GT(clear, open.pixels.size() / 4 / 2);
}

TEST_F(Figure, HasEveryClipTheAnimatorPlays) {
  for (const char* name : {"Idle", "Walk", "Run"}) EXPECT_NE(Clip(name), nullptr) << name;
  for (std::string_view name : RequiredStates()) {
    const ClipData* clip = Clip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length, 0.5f) << name;
    // The underscore keeps plain "Dance" out of the 20 to 30 second rule; it need only pass the
    // half second above.
    if (name.starts_with("Dance_")) {
      EXPECT_GE(clip->length, 20) << name;
      EXPECT_LE(clip->length, 30) << name;
    }
  }
  // The game builds its animator from the top node's description.
  const Json& animator = model_->nodes[0].extras["figure"]["animator"];
  EXPECT_EQ(animator["entry"], "Move");
  // Only the number of states is compared here; the loop above checks that each required name has
  // a clip.
  EXPECT_EQ(animator["states"].size(), RequiredStates().size());
  EXPECT_EQ(Clip("Walk")->events.size(), 2u);
}

TEST_F(Figure, LoopingClipsEndWhereTheyBegin) {
  for (const char* name : {"Idle", "Walk", "Run", "Dance", "Dance_1", "Dance_6", "Sit"}) {
    const ClipData* clip = Clip(name);
    ASSERT_NE(clip, nullptr);
    for (const ClipData::Channel& channel : clip->channels) {
      // Comparing the end keys is enough: if they agree, the pose does not jump when the clip
      // starts over.
      Vec4 first = channel.values.front(), last = channel.values.back();
      if (channel.path == ClipData::Path::Rotation)
        EXPECT_NEAR(std::abs(glm::dot(first, last)), 1, 1e-4) << name << " " << channel.node;
      else
        EXPECT_NEAR(glm::length(first - last), 0, 1e-4) << name << " " << channel.node;
    }
  }
}

// Every clip, sampled through, against the body's own measures: no sole below the floor, no hand or forearm
// inside the head (under its hair) or the torso. A hand may rest on the hip, so the torso is taken a little in.
TEST_F(Figure, NoClipPutsAFootThroughTheFloorOrAHandThroughTheHeadOrBody) {
  const RecipeJson recipe = ReadRecipe(kRecipe.string());
  Vec3 headCenter{recipe["head"]["center"][0], recipe["head"]["center"][1], recipe["head"]["center"][2]};
  Vec3 headRadii{recipe["head"]["radii"][0], recipe["head"]["radii"][1], recipe["head"]["radii"][2]};
  std::vector<Vec3> rings;  // y, rx, rz
  for (const auto& ring : recipe["torso"]["rings"]) rings.push_back({ring["y"], ring["rx"], ring["rz"]});
  // Treats the torso as a stack of ellipses, blending between the two rings around the point's
  // height. The first check also keeps the search for the ring from running off the end. For
  // example, between rings at heights 0.8 and 0.9 with rx 0.10 and 0.14, a point at 0.85 gets rx
  // 0.8 * 0.12 = 0.096, so x = 0.09 with z = 0 is inside and x = 0.10 is outside.
  auto insideTorso = [&](Vec3 p) {
    if (p.y <= rings.front().x || p.y >= rings.back().x) return false;
    std::size_t k = 0;
    while (rings[k + 1].x < p.y) ++k;
    float f = (p.y - rings[k].x) / (rings[k + 1].x - rings[k].x);
    float rx = 0.8f * glm::mix(rings[k].y, rings[k + 1].y, f), rz = 0.8f * glm::mix(rings[k].z, rings[k + 1].z, f);
    return (p.x / rx) * (p.x / rx) + (p.z / rz) * (p.z / rz) < 1;
  };
  const float kWaist = recipe["torso"]["waist"], kChest = recipe["torso"]["chest"];

  for (const ClipData& clip : model_->clips) {
    SCOPED_TRACE(clip.name);
    float lowest = kInfinity, lowestAt = 0;
    int headHits = 0, bodyHits = 0;
    float headAt = -1, bodyAt = -1;
    // Fifteen samples a second; a touch that comes and goes between two samples is not seen.
    for (float time = 0; time <= clip.length; time += 1.f / 15) {
      std::vector<Mat4> world = Posed(*model_, &clip, time, Keys::RotationsAndPositions);
      for (const NodeData& node : model_->nodes) {
        if (node.extras.value("field", "") != "listSkinMesh") continue;
        const MeshData& mesh = model_->meshes[std::size_t(node.mesh)];
        const SkinData& skin = model_->skins[std::size_t(node.skin)];
        // Takes a vertex from the bind pose into the bone's own space and from there to where the
        // bone stands at this moment.
        auto boneMatrix = [&](std::size_t joint) {
          return world[std::size_t(skin.joints[joint])] * skin.inverseBindMatrices[joint];
        };
        // The inverse goes the other way: it brings a posed point back to where it would lie had
        // that bone never moved. The recipe's measures describe the unposed body, so they can then
        // be used as they are, however the head or torso is turned.
        auto byName = [&](std::string_view name) {
          for (std::size_t j = 0; j < skin.joints.size(); ++j)
            if (model_->nodes[std::size_t(skin.joints[j])].name == name) return glm::inverse(boneMatrix(j));
          return Mat4(0);
        };
        // Only these parts are tested against head and torso; the floor check below takes every
        // vertex.
        bool isArm = node.name.find("Hand") != std::string::npos || node.name.find("ArmDown") != std::string::npos;
        Mat4 head = byName("Head"), hips = byName("Hips"), spine = byName("Spine"), chest = byName("Chest");
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
          Mat4 m =
              boneMatrix(mesh.joints[v][0]) * mesh.weights[v].x + boneMatrix(mesh.joints[v][1]) * mesh.weights[v].y;
          Vec3 p = TransformPoint(m, mesh.positions[v]);
          if (p.y < lowest) lowest = p.y, lowestAt = time;
          if (!isArm) continue;
          // Dividing by the radii turns the head's ellipsoid into a unit sphere, so a squared
          // length under 1 means inside. With a radius of 0.1, an offset of 0.05 becomes 0.5 and
          // its square 0.25.
          Vec3 h = (TransformPoint(head, p) - headCenter) / headRadii;
          // The counter is raised only on a hit, and the time is noted only when it was still
          // zero, so the message gives the first moment of trouble.
          if (glm::dot(h, h) < 1 && headHits++ == 0) headAt = time;
          // Each part of the torso in the frame of the bone that carries it.
          for (const Mat4* bone : {&hips, &spine, &chest}) {
            // Hips, spine and chest bend separately, so each judges only its own slice of height.
            // The slices meet without overlap: a point exactly at the waist belongs to the spine,
            // one exactly at the chest line to the chest.
            Vec3 q = TransformPoint(*bone, p);
            bool isItsPart = bone == &hips    ? q.y < kWaist
                             : bone == &spine ? q.y >= kWaist && q.y < kChest
                                              : q.y >= kChest;
            if (isItsPart && insideTorso(q) && bodyHits++ == 0) bodyAt = time;
          }
        }
      }
    }
    EXPECT_GT(lowest, -0.01f) << "at " << lowestAt << " s";
    EXPECT_EQ(headHits, 0) << "first at " << headAt << " s";
    EXPECT_EQ(bodyHits, 0) << "first at " << bodyAt << " s";
  }
}

// A second bake in the same process must match the suite's byte for byte, so nothing that varies
// between runs of the baker may reach the file.
TEST_F(Figure, TheSameRecipeBakesTheSameBytes) { EXPECT_EQ(BakeRecipe(kRecipe).bytes, baked_->bytes); }

// Each case edits the shipped recipe and names the field that the complaint must point at.
struct BadRecipe {
  // A JSON pointer with slashes, while the complaint writes the same place with dots and brackets:
  // "/torso/rings/2/rx" is reported as "torso.rings[2].rx".
  const char* pointer;
  nlohmann::ordered_json value;  // Null removes the member.
  const char* complaint;
};

TEST(BadFigureRecipe, IsAnErrorNamingFileAndField) {
  const BadRecipe cases[] = {
      {"/head/radii", nullptr, "head.radii: missing"},
      {"/torso/rings/2/rx", "wide", "torso.rings[2].rx: expected a number"},
      {"/torso/rings/3/y", 0.5, "torso.rings[3].y: rings must rise"},
      {"/colors/skinTones", {"#FFE4D4", "#F8D0B6"}, "colors.skinTones: needs at least 6"},
      {"/colors/leotard", "pink", "colors.leotard: \"pink\" is no colour"},
      {"/holders/bagHolder/bone", "Tail", "holders.bagHolder.bone: no bone \"Tail\""},
      {"/clips/Dance_3", nullptr, "clips.Dance_3: missing"},
      {"/clips/Dance_1/moves/0/0", "moonwalk", "clips.Dance_1.moves[0][0]: no move"},
      {"/clips/Dance_2/bpm", 60, "clips.Dance_2.seconds: the moves last 48.0 s"},
      {"/kind", "gown", "kind: no kind of recipe \"gown\""},
  };
  const RecipeJson shipped = ReadRecipe(kRecipe.string());
  for (const BadRecipe& bad : cases) {
    SCOPED_TRACE(bad.pointer);
    // A fresh copy for each case, so that one edit never spoils the next and the complaint can
    // only come from this one.
    RecipeJson json = shipped;
    auto pointer = RecipeJson::json_pointer(bad.pointer);
    if (bad.value.is_null())
      json[pointer.parent_pointer()].erase(pointer.back());
    else
      json[pointer] = bad.value;
    // Named by the process, so that test runs side by side never read each other's half-written file.
    auto path = std::filesystem::path(::testing::TempDir()) / fmt::format("bad_figure_{}.json", getpid());
    // The unnamed stream closes at the end of this statement, so the whole file is written before
    // the bake reads it.
    std::ofstream(path) << json.dump();
    try {
      BakeRecipe(path);
      ADD_FAILURE() << "baked " << bad.pointer;
    } catch (const RecipeError& error) {
      // Path and field must stand together in this order, which shows that the error names the
      // very file that was baked.
      EXPECT_THAT(error.what(), HasSubstr(path.string() + ": " + bad.complaint));
    }
  }
}

}  // namespace
}  // namespace sashay::bake
