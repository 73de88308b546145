/*
 * Builds glTF binaries in memory, decodes them with DecodeGlb and compares the model with what
 * went in. The writer collects JSON and binary data, tests edit the JSON, and Bytes packs both at
 * the end, so valid and broken files come from the same two builders, Triangle and Skinned. A
 * recurring check is the change of handedness: the decoder flips z, which touches positions,
 * normals, rotations, bind matrices and clips, and reverses the winding of triangles. The last
 * tests feed it broken, cut and altered files, where a failure must be a runtime_error.
 */
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/model_data.h"

namespace sashay {
namespace {

using ::testing::HasSubstr;
using Gltf = nlohmann::json;

// The componentType codes of a glTF accessor.
constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedShort = 5123;

// Writes glTF binaries by hand: a JSON chunk and a BIN chunk.
struct GlbWriter {
  Gltf gltf = {{"asset", {{"version", "2.0"}}}};
  std::string bin;

  int View(const void* data, std::size_t size) {
    while (bin.size() % 4) bin.push_back('\0');
    // The offset is taken after the padding and before the data is added. In Triangle, three
    // 16-bit indices behind two views of 36 bytes end at byte 78, so a next view starts at 80;
    // accessors need the alignment of their component type.
    gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}});
    bin.append(static_cast<const char*>(data), size);
    return int(gltf["bufferViews"].size()) - 1;
  }
  template <class T>
  int Accessor(const std::vector<T>& values, int componentType, const char* type, bool isNormalized = false) {
    // The digit in a name such as VEC3 is the number of components, so nine floats make a count of
    // 3. The values must fill whole elements.
    int components = std::string(type) == "SCALAR" ? 1 : std::string(type) == "MAT4" ? 16 : type[3] - '0';
    Gltf accessor = {{"bufferView", View(values.data(), values.size() * sizeof(T))},
                     {"componentType", componentType},
                     {"count", values.size() / std::size_t(components)},
                     {"type", type}};
    if (isNormalized) accessor["normalized"] = true;
    gltf["accessors"].push_back(accessor);
    return int(gltf["accessors"].size()) - 1;
  }
  std::string Bytes(bool withBin = true) {
    // Has to come before the dump, so that the JSON holds the length. With `withBin` false the
    // JSON still declares the buffer, which is how the missing-buffer case is made.
    if (!bin.empty()) gltf["buffers"] = {{{"byteLength", bin.size()}}};
    std::string json = gltf.dump();
    while (json.size() % 4) json.push_back(' ');
    std::string padded = bin;
    while (padded.size() % 4) padded.push_back('\0');
    std::string bytes;
    // Copies the host's bytes, which match the format's little-endian order on a little-endian
    // host.
    auto word = [&](std::uint32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
    bool hasBin = withBin && !padded.empty();
    word(0x46546C67);
    word(2);
    // Twelve bytes of file header, then eight for the length and type of each chunk, with the
    // padding counted in. The JSON text thus begins at byte 20.
    word(std::uint32_t(12 + 8 + json.size() + (hasBin ? 8 + padded.size() : 0)));
    word(std::uint32_t(json.size()));
    word(0x4E4F534A);
    bytes += json;
    if (hasBin) {
      word(std::uint32_t(padded.size()));
      word(0x004E4942);
      bytes += padded;
    }
    return bytes;
  }
};

// One triangle, counter-clockwise seen from +z as glTF has fronts, facing +z, at z = 1.
GlbWriter Triangle() {
  GlbWriter writer;
  // The order gives the numbers: positions are accessor and view 0, normals 1, indices 2. The
  // malformed cases edit them by these numbers.
  int positions = writer.Accessor(std::vector<float>{0, 0, 1, 1, 0, 1, 0, 1, 1}, kFloat, "VEC3");
  int normals = writer.Accessor(std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}, kFloat, "VEC3");
  int indices = writer.Accessor(std::vector<std::uint16_t>{0, 1, 2}, kUnsignedShort, "SCALAR");
  writer.gltf["meshes"] = {
      {{"primitives", {{{"attributes", {{"POSITION", positions}, {"NORMAL", normals}}}, {"indices", indices}}}}}};
  writer.gltf["nodes"] = {{{"name", "tri"}, {"mesh", 0}}};
  return writer;
}

Vec3 Mirror(Vec3 v) { return {v.x, v.y, -v.z}; }

TEST(Glb, TriangleIsMirroredAndStillFacesFront) {
  ModelData model = DecodeGlb(Triangle().Bytes(), "tri.glb");
  ASSERT_EQ(model.meshes.size(), 1u);
  const MeshData& mesh = model.meshes[0];
  EXPECT_EQ(mesh.positions, (std::vector<Vec3>{{0, 0, -1}, {1, 0, -1}, {0, 1, -1}}));
  EXPECT_EQ(mesh.normals[0], Vec3(0, 0, -1));
  ASSERT_EQ(mesh.indices.size(), 3u);
  // The corners' turn, as our clockwise fronts read it, points the way the normal does.
  Vec3 a = mesh.positions[mesh.indices[0]], b = mesh.positions[mesh.indices[1]], c = mesh.positions[mesh.indices[2]];
  // Mirroring alone would spoil this: the corners in file order give a cross product of (0, 0, 1)
  // against a normal of (0, 0, -1). The decoder has to reverse the triangle's order, which turns
  // the dot product from -1 to 1.
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[0]), 0);
  ASSERT_EQ(mesh.parts.size(), 1u);
  EXPECT_EQ(mesh.parts[0].indexCount, 3u);
  EXPECT_EQ(mesh.parts[0].material, -1);
  EXPECT_EQ(mesh.bounds.min, Vec3(0, 0, -1));
  EXPECT_EQ(mesh.bounds.max, Vec3(1, 1, -1));
}

TEST(Glb, MissingNormalsAreMadeFacingFront) {
  GlbWriter writer = Triangle();
  // The accessor stays in the file; the mesh just no longer refers to it, so the normal has to
  // come from the mirrored corners and their winding.
  writer.gltf["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
  ModelData model = DecodeGlb(writer.Bytes(), "tri.glb");
  for (Vec3 normal : model.meshes[0].normals) EXPECT_NEAR(glm::distance(normal, Vec3(0, 0, -1)), 0, 1e-6f);
}

TEST(Glb, NodesComeParentFirstWithMirroredPosesAndExtras) {
  GlbWriter writer = Triangle();
  Quat turn = glm::normalize(Quat(0.8f, 0.3f, -0.5f, 0.2f));
  // The holder is listed before its parent, so keeping the file's order would break the
  // parent-first rule. glTF stores a quaternion as x, y, z, w, while the Quat constructor above
  // takes w first.
  writer.gltf["nodes"] = {{{"name", "holder"},
                           {"translation", {1, 2, 3}},
                           {"rotation", {turn.x, turn.y, turn.z, turn.w}},
                           {"scale", {2, 2, 2}},
                           {"extras", {{"holder", "hat"}, {"order", 2}}}},
                          {{"name", "root"}, {"children", {2, 0}}},
                          {{"name", "other"}, {"mesh", 0}}};
  ModelData model = DecodeGlb(writer.Bytes(), "tree.glb");
  ASSERT_EQ(model.nodes.size(), 3u);
  EXPECT_EQ(model.nodes[0].name, "root");
  EXPECT_EQ(model.nodes[0].parent, -1);
  for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(model.nodes[i].parent, 0);
  // The order of the two siblings is left open.
  const NodeData& holder = model.nodes[1].name == "holder" ? model.nodes[1] : model.nodes[2];
  EXPECT_EQ(holder.pose.position, Vec3(1, 2, -3));
  EXPECT_EQ(holder.pose.scale, Vec3(2));
  // Turning a mirrored vector in our space gives the mirror of the file's turn.
  for (Vec3 v : {kRight, kUp, kForward, Vec3(0.3f, -1, 2)})
    EXPECT_NEAR(glm::distance(holder.pose.rotation * Mirror(v), Mirror(turn * v)), 0, 1e-5f);
  EXPECT_EQ(holder.extras["holder"], "hat");
  EXPECT_EQ(holder.extras.begin().key(), "holder");
  // A node without extras still gets an object, not a null.
  EXPECT_TRUE(model.nodes[0].extras.is_object());
}

TEST(Glb, MaterialsAndEmbeddedPictures) {
  GlbWriter writer = Triangle();
  Image picture{{2, 2}, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128}};
  std::string png = EncodePng(picture);
  // The file's references run from material to texture 0, to image 0, to the buffer view with the
  // PNG. PNG is lossless, so the pixels come back exactly.
  writer.gltf["images"] = {{{"bufferView", writer.View(png.data(), png.size())}, {"mimeType", "image/png"}}};
  writer.gltf["textures"] = {{{"source", 0}}};
  writer.gltf["materials"] = {
      {{"name", "silk"},
       {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0, 1, 0.25}}, {"baseColorTexture", {{"index", 0}}}}},
       {"alphaMode", "MASK"},
       {"alphaCutoff", 0.3},
       {"doubleSided", true},
       {"extensions", {{"KHR_materials_unlit", Gltf::object()}}},
       {"extras", {{"outline", true}}}}};
  writer.gltf["meshes"][0]["primitives"][0]["material"] = 0;
  ModelData model = DecodeGlb(writer.Bytes(), "silk.glb");
  ASSERT_EQ(model.materials.size(), 1u);
  const MaterialData& silk = model.materials[0];
  EXPECT_EQ(silk.name, "silk");
  // The sRGB curve gives 1.055 x 0.5^(1/2.4) - 0.055 = 0.735. Alpha is not a light value and stays
  // 0.25.
  EXPECT_NEAR(silk.baseColor.r, 0.7354f, 1e-3f);  // Linear 0.5 as on screen.
  EXPECT_EQ(silk.baseColor.a, 0.25f);
  EXPECT_EQ(silk.blend, MaterialData::Blend::Cutout);
  EXPECT_FLOAT_EQ(silk.cutoff, 0.3f);
  EXPECT_TRUE(silk.isDoubleSided);
  EXPECT_TRUE(silk.isUnlit);
  EXPECT_EQ(silk.extras["outline"], true);
  EXPECT_EQ(model.meshes[0].parts[0].material, 0);
  ASSERT_EQ(silk.texture, 0);
  EXPECT_EQ(model.images[0].size, picture.size);
  EXPECT_EQ(model.images[0].pixels, picture.pixels);
}

// Four joints of one skin, a vertex that four of them move, and a clip.
GlbWriter Skinned() {
  GlbWriter writer = Triangle();
  auto& attributes = writer.gltf["meshes"][0]["primitives"][0]["attributes"];
  // Four joints and four weights per vertex: the first uses all four, the second joint 2 alone,
  // the third joints 3 and 1 equally.
  attributes["JOINTS_0"] =
      writer.Accessor(std::vector<std::uint8_t>{0, 1, 2, 3, 2, 0, 0, 0, 3, 1, 0, 0}, kUnsignedByte, "VEC4");
  attributes["WEIGHTS_0"] =
      writer.Accessor(std::vector<float>{0.1f, 0.4f, 0.2f, 0.3f, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0}, kFloat, "VEC4");
  std::vector<float> matrices;
  for (int j = 0; j < 4; ++j) {
    // glm and glTF both store matrices by columns, so the 16 floats can be copied as they lie.
    Mat4 matrix = glm::translate(Mat4(1), Vec3(0, float(j), 5));
    matrices.insert(matrices.end(), &matrix[0][0], &matrix[0][0] + 16);
  }
  writer.gltf["skins"] = {
      {{"joints", {1, 2, 3, 4}}, {"inverseBindMatrices", writer.Accessor(matrices, kFloat, "MAT4")}}};
  writer.gltf["nodes"] = {{{"name", "body"}, {"mesh", 0}, {"skin", 0}},
                          {{"name", "hips"}, {"children", {2, 3, 4}}},
                          {{"name", "leg"}},
                          {{"name", "arm"}},
                          {{"name", "head"}}};
  int times = writer.Accessor(std::vector<float>{0, 0.5f, 1.5f}, kFloat, "SCALAR");
  int moves = writer.Accessor(std::vector<float>{0, 0, 1, 0, 0, 2, 0, 0, 3}, kFloat, "VEC3");
  // Clip events have no place in glTF itself and travel in the animation's extras.
  writer.gltf["animations"] = {{{"name", "walk"},
                                {"samplers", {{{"input", times}, {"output", moves}, {"interpolation", "STEP"}}}},
                                {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}},
                                {"extras", {{"events", {{{"time", 0.9}, {"name", "step"}}}}}}}};
  return writer;
}

TEST(Glb, SkinsKeepTheTwoHeaviestJointsAndClipsAreMirrored) {
  ModelData model = DecodeGlb(Skinned().Bytes(), "body.glb");
  const MeshData& mesh = model.meshes[0];
  ASSERT_EQ(mesh.joints.size(), 3u);
  using Pair = std::array<std::uint8_t, 2>;
  // Weights 0.4 and 0.3 are the largest of the first vertex, so joints 1 and 3 remain, scaled to
  // add up to 1: 0.4 / 0.7 = 0.571 and 0.3 / 0.7 = 0.429.
  EXPECT_EQ(mesh.joints[0], (Pair{1, 3}));
  EXPECT_NEAR(mesh.weights[0].x, 0.4f / 0.7f, 1e-6f);
  EXPECT_NEAR(mesh.weights[0].y, 0.3f / 0.7f, 1e-6f);
  EXPECT_EQ(mesh.joints[1][0], 2);
  EXPECT_EQ(mesh.weights[1], Vec2(1, 0));
  EXPECT_FLOAT_EQ(mesh.weights[2].x + mesh.weights[2].y, 1);

  ASSERT_EQ(model.skins.size(), 1u);
  const SkinData& skin = model.skins[0];
  // The hips come right after the body's root in parent-first order, and the skin follows them there.
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_EQ(model.nodes[std::size_t(skin.joints[j])].name, (std::array{"hips", "leg", "arm", "head"})[j]);
    // Mirroring the bind matrix on both sides turns its z offset from 5 to -5.
    EXPECT_EQ(Vec3(skin.inverseBindMatrices[j][3]), Vec3(0, float(j), -5));
  }
  EXPECT_EQ(model.nodes[0].skin, 0);

  ASSERT_EQ(model.clips.size(), 1u);
  const ClipData& walk = model.clips[0];
  EXPECT_EQ(walk.name, "walk");
  // The length is the time of the last key.
  EXPECT_FLOAT_EQ(walk.length, 1.5f);
  ASSERT_EQ(walk.channels.size(), 1u);
  EXPECT_EQ(walk.channels[0].node, "hips");
  EXPECT_TRUE(walk.channels[0].isStep);
  EXPECT_EQ(walk.channels[0].values[2], Vec4(0, 0, -3, 0));
  ASSERT_EQ(walk.events.size(), 1u);
  EXPECT_EQ(walk.events[0].second, "step");
}

TEST(Glb, MalformedFilesGiveClearErrors) {
  struct Case {
    const char* fault;
    std::function<std::string()> bytes;
    const char* message;
  };
  // Captures the edit by value, since the parameter is gone by the time the loop builds the file.
  auto edited = [](std::function<void(GlbWriter&)> edit) {
    return [edit] {
      GlbWriter writer = Triangle();
      edit(writer);
      return writer.Bytes();
    };
  };
  auto primitive = [](GlbWriter& writer) -> Gltf& { return writer.gltf["meshes"][0]["primitives"][0]; };
  const Case cases[] = {
      {"truncated",
       [] {
         // The header still states the full length, which the shortened file no longer has.
         std::string b = Triangle().Bytes();
         return b.substr(0, b.size() - 10);
       },
       "truncated"},
      {"no glTF", [] { return std::string("{\"asset\": {}}   and more bytes"); }, "not a glTF binary"},
      {"broken JSON",
       [] {
         std::string b = Triangle().Bytes();
         // Byte 20 is the JSON's opening brace, after 12 bytes of file header and 8 of chunk
         // header.
         b[20] = '#';
         return b;
       },
       "parse error"},
      {"accessor out of range", edited([&](GlbWriter& w) { primitive(w)["attributes"]["POSITION"] = 7; }),
       "accessor 7"},
      {"index past the vertices", edited([&](GlbWriter& w) {
         primitive(w)["indices"] = w.Accessor(std::vector<std::uint16_t>{0, 1, 5}, kUnsignedShort, "SCALAR");
       }),
       "points at vertex 5"},
      {"own parent", edited([](GlbWriter& w) { w.gltf["nodes"][0]["children"] = {0}; }), "own ancestor"},
      {"cycle", edited([](GlbWriter& w) {
         // Three nodes in a ring, none of them a root, so a walk down from the roots would not
         // meet them.
         w.gltf["nodes"] = {{{"children", {1}}}, {{"children", {2}}}, {{"children", {0}}}};
       }),
       "own ancestor"},
      {"child out of range", edited([](GlbWriter& w) { w.gltf["nodes"][0]["children"] = {4}; }), "node 4"},
      {"missing buffer", [] { return Triangle().Bytes(false); }, "empty BIN chunk"},
      {"short buffer", edited([](GlbWriter& w) { w.gltf["bufferViews"][1]["byteLength"] = 400; }),
       "past the end of buffer 0"},
      {"accessor past its view", edited([](GlbWriter& w) { w.gltf["accessors"][0]["count"] = 4; }),
       "reaches past the end of buffer view 0"},
      {"wrong type", edited([](GlbWriter& w) { w.gltf["accessors"][0]["type"] = "VEC2"; }), "wrong type"},
      {"mesh out of range", edited([](GlbWriter& w) { w.gltf["nodes"][0]["mesh"] = 3; }), "mesh 3"},
      {"material out of range", edited([&](GlbWriter& w) { primitive(w)["material"] = 1; }), "material 1"},
      {"bad picture", edited([](GlbWriter& w) {
         // Nine bytes, without the string's closing zero.
         w.gltf["images"] = {{{"bufferView", w.View("not a png", 9)}, {"mimeType", "image/png"}}};
       }),
       "image 0"},
      {"joint beyond its skin",
       [] {
         GlbWriter writer = Skinned();
         writer.gltf["skins"][0]["joints"] = {1, 2};
         // Four matrices no longer fit two joints and could be reported first, hiding the fault
         // meant here.
         writer.gltf["skins"][0].erase("inverseBindMatrices");
         return writer.Bytes();
       },
       "uses joint 3"},
  };
  for (const Case& test : cases) {
    try {
      DecodeGlb(test.bytes(), "models/broken.glb");
      // Reached only if decoding does not throw. An exception of an unrelated type is not caught
      // here and fails the test by itself.
      ADD_FAILURE() << test.fault << ": decoded";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr("models/broken.glb")) << test.fault;
      EXPECT_THAT(error.what(), HasSubstr(test.message)) << test.fault;
    }
  }
}

// Every cut of a valid file must end in an error, and no changed byte may crash or read past the end (the
// sanitizer builds tell); a change may still leave a valid file.
TEST(Glb, CutOrCorruptFilesNeverCrash) {
  std::string whole = Skinned().Bytes();
  for (std::size_t length = 0; length < whole.size(); ++length)
    EXPECT_THROW(DecodeGlb(whole.substr(0, length), "cut.glb"), std::runtime_error) << length;
  for (std::size_t at = 0; at < whole.size(); ++at)
    for (char value : {'9', '-', '\xff'}) {
      std::string bytes = whole;
      // In the JSON, '9' can change a count or index, '-' can make it negative, and 0xff cannot
      // occur in UTF-8 text.
      bytes[at] = value;
      try {
        DecodeGlb(bytes, "corrupt.glb");
      } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("corrupt.glb"));
      }
    }
}

}  // namespace
}  // namespace sashay
