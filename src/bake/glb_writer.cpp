/*
 * Turns a model into the bytes of a binary glTF file. The writer grows two things side by side: a
 * JSON document that describes the content, and one binary string with the images, vertices,
 * indices, matrices and key frames. Data enters that string as buffer views and accessors, and the
 * JSON refers to it by their numbers. Lists keep the model's order, so its numbers for materials,
 * meshes and nodes go into the file unchanged. The buffer's length is noted after the last step
 * has added its bytes, and the two halves are then joined.
 */
#include "bake/glb_writer.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/core.h>
#include <meshoptimizer.h>

namespace sashay::bake {
namespace {

constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedShort = 5123, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

Vec3 Mirrored(Vec3 vector) { return {vector.x, vector.y, -vector.z}; }
// A mirror across z reverses turns about x and y and keeps turns about z: a quarter turn about y
// comes out as a quarter turn the other way.
Quat Mirrored(Quat rotation) { return Quat(rotation.w, -rotation.x, -rotation.y, rotation.z); }

// The sRGB curve, undone: 0.5 on screen becomes ((0.5 + 0.055) / 1.055)^2.4, about 0.214. The
// clamp keeps the result between 0 and 1 for colours outside that range.
float ToLinear(float screen) {
  screen = std::clamp(screen, 0.f, 1.f);
  return screen <= 0.04045f ? screen / 12.92f : std::pow((screen + 0.055f) / 1.055f, 2.4f);
}
// Alpha is coverage, not light, so it skips the curve.
Vec4 ToLinear(Color color) { return {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b), color.a}; }

// Rounds away the last bits of float noise, so that the JSON stays short and the same on every machine.
double Tidy(float value) { return std::round(double(value) * 1e6) / 1e6; }

// Good for a single Write: the steps append to gltf_ and binary_, so a second call would add the
// meshes and nodes again.
class Writer {
 public:
  explicit Writer(const BakedModel& model) : model_(model) {}

  std::string Write() {
    gltf_["asset"] = {{"version", "2.0"}, {"generator", "sashay-bake"}};
    WriteImages();
    WriteMaterials();
    WriteMeshes();
    WriteNodes();
    WriteSkin();
    WriteClips();
    // A model of nodes alone (an empty item) has no binary chunk, which readers refuse when it is empty.
    if (!binary_.empty()) gltf_["buffers"] = Json::array({{{"byteLength", binary_.size()}}});
    return Container();
  }

 private:
  // Appends bytes as a buffer view of their own, aligned to four bytes.
  int View(const void* data, std::size_t size, int target = 0) {
    while (binary_.size() % 4) binary_.push_back('\0');
    // Read after the padding and before the append: if a view of 5 bytes starts at 0, the next
    // starts at 8.
    Json view = {{"buffer", 0}, {"byteOffset", binary_.size()}, {"byteLength", size}};
    // Images, skin matrices and animation data pass 0 and get no target, which glTF keeps for
    // vertices and indices.
    if (target) view["target"] = target;
    binary_.append(static_cast<const char*>(data), size);
    gltf_["bufferViews"].push_back(view);
    return int(gltf_["bufferViews"].size() - 1);
  }

  // Writes the vector's memory as it lies, so T must be tightly packed and agree with
  // componentType and type. The new accessor is the last in the list, which lets WriteSkin and
  // WriteClips amend it straight afterwards.
  template <class T>
  int Accessor(const std::vector<T>& elements, int componentType, const char* type, int target,
               bool isNormalized = false) {
    Json accessor = {{"bufferView", View(elements.data(), elements.size() * sizeof(T), target)},
                     {"componentType", componentType},
                     {"count", elements.size()},
                     {"type", type}};
    if (isNormalized) accessor["normalized"] = true;
    gltf_["accessors"].push_back(accessor);
    return int(gltf_["accessors"].size() - 1);
  }

  void WriteImages() {
    for (const std::string& png : model_.images) {
      gltf_["images"].push_back({{"bufferView", View(png.data(), png.size())}, {"mimeType", "image/png"}});
      // Image i gets texture i, so a material's image number serves as its texture number too.
      gltf_["textures"].push_back({{"source", gltf_["images"].size() - 1}, {"sampler", 0}});
    }
    if (!model_.images.empty())
      gltf_["samplers"] = Json::array({{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 33071}, {"wrapT", 33071}}});
  }

  void WriteMaterials() {
    for (const BakedMaterial& material : model_.materials) {
      Vec4 linear = ToLinear(material.color);
      Json pbr = {{"baseColorFactor", {Tidy(linear.r), Tidy(linear.g), Tidy(linear.b), Tidy(linear.a)}},
                  {"metallicFactor", 0},
                  {"roughnessFactor", 1}};
      if (material.image >= 0) {
        if (std::size_t(material.image) >= model_.images.size())
          throw std::invalid_argument(
              fmt::format("the material \"{}\" has no image {}", material.name, material.image));
        pbr["baseColorTexture"] = {{"index", material.image}};
      }
      Json made = {{"name", material.name}, {"pbrMetallicRoughness", pbr}};
      if (material.blend == BakedMaterial::Blend::Cutout) made["alphaMode"] = "MASK";
      if (material.blend == BakedMaterial::Blend::Transparent) made["alphaMode"] = "BLEND";
      if (material.isDoubleSided) made["doubleSided"] = true;
      if (!material.extras.empty()) made["extras"] = material.extras;
      gltf_["materials"].push_back(made);
    }
  }

  void WriteMeshes() {
    for (const BakedMesh& mesh : model_.meshes) {
      Json primitives = Json::array();
      for (const BakedMesh::Part& part : mesh.parts) primitives.push_back(Primitive(mesh, part));
      gltf_["meshes"].push_back({{"name", mesh.name}, {"primitives", primitives}});
    }
  }

  Json Primitive(const BakedMesh& mesh, const BakedMesh::Part& part) {
    const Shape& shape = part.shape;
    if (shape.indices.empty() || shape.indices.size() % 3)
      throw std::invalid_argument(
          fmt::format("the mesh \"{}\" has a part with {} indices", mesh.name, shape.indices.size()));
    for (std::uint32_t index : shape.indices)
      if (index >= shape.vertices.size())
        throw std::invalid_argument(fmt::format("the mesh \"{}\" points at a vertex that is not there", mesh.name));
    if (part.material >= int(model_.materials.size()))
      throw std::invalid_argument(
          fmt::format("the mesh \"{}\" uses material {}, which is not there", mesh.name, part.material));

    // In glTF's space the corners turn the other way: swap two of them.
    std::vector<std::uint32_t> indices = shape.indices;
    for (std::size_t t = 0; t < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    std::size_t count = shape.vertices.size();
    meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), count);
    std::vector<Vertex> vertices(count);
    // Has to follow the triangle order just chosen: vertices are stored in order of first use,
    // indices are rewritten to match, and unused vertices drop out, so 10 vertices of which 8 are
    // used give a count of 8.
    count = meshopt_optimizeVertexFetch(vertices.data(), indices.data(), indices.size(), shape.vertices.data(), count,
                                        sizeof(Vertex));
    vertices.resize(count);

    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors, weights;
    std::vector<std::array<std::uint8_t, 4>> joints;
    // The first vertex replaces both infinities, and there is one, since a part without indices
    // was refused above.
    Vec3 low(kInfinity), high(-kInfinity);
    for (const Vertex& vertex : vertices) {
      // An infinity or NaN in one component carries into the sum (and infinity minus infinity is
      // NaN), so a single test covers three numbers.
      if (!std::isfinite(vertex.position.x + vertex.position.y + vertex.position.z) ||
          !std::isfinite(vertex.normal.x + vertex.normal.y + vertex.normal.z))
        throw std::invalid_argument(fmt::format("the mesh \"{}\" has a vertex that is not a number", mesh.name));
      Vec3 position = Mirrored(vertex.position);
      positions.push_back(position);
      low = glm::min(low, position);
      high = glm::max(high, position);
      normals.push_back(Mirrored(vertex.normal));
      uvs.push_back(vertex.uv);
      colors.push_back(ToLinear(vertex.color));
      if (mesh.isSkinned) {
        // Both joints are checked, even one that weighs nothing. A skinned mesh in a model without
        // joints fails here at its first vertex, as joint 0 is already out of range.
        for (std::uint8_t joint : vertex.joints)
          if (joint >= model_.joints.size())
            throw std::invalid_argument(fmt::format("the mesh \"{}\" uses joint {}, but the skin has {}", mesh.name,
                                                    joint, model_.joints.size()));
        // A joint that weighs nothing is written as 0, as the format asks.
        joints.push_back({vertex.weights.x > 0 ? vertex.joints[0] : std::uint8_t(0),
                          vertex.weights.y > 0 ? vertex.joints[1] : std::uint8_t(0), 0, 0});
        weights.emplace_back(vertex.weights.x, vertex.weights.y, 0, 0);
      }
    }
    Json attributes = {{"POSITION", Accessor(positions, kFloat, "VEC3", kArrayBuffer)},
                       {"NORMAL", Accessor(normals, kFloat, "VEC3", kArrayBuffer)},
                       {"TEXCOORD_0", Accessor(uvs, kFloat, "VEC2", kArrayBuffer)},
                       {"COLOR_0", Accessor(colors, kFloat, "VEC4", kArrayBuffer)}};
    // This reference lasts until the next Accessor call, which grows the list and may move its
    // elements; so the bounds go in before joints, weights and indices are written.
    Json& positionAccessor = gltf_["accessors"][attributes["POSITION"].get<std::size_t>()];
    // Exactly the floats that are written, as validators compare them.
    positionAccessor["min"] = {double(low.x), double(low.y), double(low.z)};
    positionAccessor["max"] = {double(high.x), double(high.y), double(high.z)};
    if (mesh.isSkinned) {
      attributes["JOINTS_0"] = Accessor(joints, kUnsignedByte, "VEC4", kArrayBuffer);
      attributes["WEIGHTS_0"] = Accessor(weights, kFloat, "VEC4", kArrayBuffer);
    }
    int indexAccessor;
    // With 65535 vertices the highest index is 65534. One vertex more would need 65535, which glTF
    // reserves in 16-bit indices for restarting a primitive.
    if (count <= 65535) {
      std::vector<std::uint16_t> shortIndices(indices.begin(), indices.end());
      indexAccessor = Accessor(shortIndices, kUnsignedShort, "SCALAR", kElementArrayBuffer);
    } else {
      indexAccessor = Accessor(indices, kUnsignedInt, "SCALAR", kElementArrayBuffer);
    }
    Json primitive = {{"attributes", attributes}, {"indices", indexAccessor}, {"mode", 4}};
    if (part.material >= 0) primitive["material"] = part.material;
    return primitive;
  }

  void WriteNodes() {
    // The model names parents, glTF names children, so a first pass turns the links round.
    std::vector<Json> children(model_.nodes.size(), Json::array());
    Json roots = Json::array();
    for (std::size_t i = 0; i < model_.nodes.size(); ++i) {
      int parent = model_.nodes[i].parent;
      // A parent must have a smaller number than its child. That rules out loops and numbers past
      // the end, so GltfWorld, which runs later, can climb the parents without checks and still
      // stop.
      if (parent >= int(i))
        throw std::invalid_argument(fmt::format("the node \"{}\" comes before its parent", model_.nodes[i].name));
      if (parent < 0)
        roots.push_back(i);
      else
        children[std::size_t(parent)].push_back(i);
    }
    for (std::size_t i = 0; i < model_.nodes.size(); ++i) {
      const BakedNode& node = model_.nodes[i];
      Json made = {{"name", node.name}};
      Vec3 position = Mirrored(node.pose.position);
      Quat rotation = Mirrored(glm::normalize(node.pose.rotation));
      // Values equal to glTF's defaults are left out. A zero that the mirror turned into -0 still
      // compares equal to 0.
      if (position != Vec3(0)) made["translation"] = {Tidy(position.x), Tidy(position.y), Tidy(position.z)};
      if (rotation != kNoRotation)
        made["rotation"] = {Tidy(rotation.x), Tidy(rotation.y), Tidy(rotation.z), Tidy(rotation.w)};
      if (node.pose.scale != Vec3(1))
        made["scale"] = {Tidy(node.pose.scale.x), Tidy(node.pose.scale.y), Tidy(node.pose.scale.z)};
      if (node.mesh >= 0) {
        if (std::size_t(node.mesh) >= model_.meshes.size())
          throw std::invalid_argument(fmt::format("the node \"{}\" has no mesh {}", node.name, node.mesh));
        made["mesh"] = node.mesh;
        // Skin 0 is sure to follow, since WriteMeshes has already refused a skinned mesh when
        // there are no joints.
        if (model_.meshes[std::size_t(node.mesh)].isSkinned) made["skin"] = 0;
      }
      if (!children[i].empty()) made["children"] = children[i];
      if (!node.extras.empty()) made["extras"] = node.extras;
      gltf_["nodes"].push_back(made);
    }
    gltf_["scenes"] = Json::array({{{"nodes", roots}}});
    gltf_["scene"] = 0;
  }

  void WriteSkin() {
    if (model_.joints.empty()) return;
    std::vector<float> matrices;
    Json joints = Json::array();
    for (int joint : model_.joints) {
      if (joint < 0 || std::size_t(joint) >= model_.nodes.size())
        throw std::invalid_argument(fmt::format("the skin names node {}, which is not there", joint));
      joints.push_back(joint);
      // Takes a vertex from the mesh's space to the joint's in the bind pose. It has to be built
      // from mirrored poses, as the vertices were mirrored too.
      Mat4 inverse = glm::inverse(GltfWorld(joint));
      for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) matrices.push_back(float(Tidy(inverse[column][row])));
    }
    Json skin = {{"joints", joints}, {"inverseBindMatrices", Accessor(matrices, kFloat, "SCALAR", 0)}};
    // The floats went in as scalars: three joints give 48 of them, and here the same bytes become
    // 3 matrices. No other accessor may be added in between.
    gltf_["accessors"].back()["type"] = "MAT4";
    gltf_["accessors"].back()["count"] = model_.joints.size();
    gltf_["skins"] = Json::array({skin});
  }

  Mat4 GltfWorld(int node) const {
    Mat4 world(1);
    for (; node >= 0; node = model_.nodes[std::size_t(node)].parent) {
      const Pose& pose = model_.nodes[std::size_t(node)].pose;
      Pose mirrored{Mirrored(pose.position), Mirrored(glm::normalize(pose.rotation)), pose.scale};
      // Parents multiply from the left: for c under b under a, world is c, then b * c, then a * b
      // * c.
      world = mirrored.Matrix() * world;
    }
    return world;
  }

  void WriteClips() {
    for (const BakedClip& clip : model_.clips) {
      Json samplers = Json::array(), channels = Json::array();
      for (const BakedClip::Channel& channel : clip.channels) {
        if (channel.times.empty() || channel.times.size() != channel.values.size())
          throw std::invalid_argument(fmt::format("the clip \"{}\" has a channel with {} times and {} values",
                                                  clip.name, channel.times.size(), channel.values.size()));
        if (channel.node < 0 || std::size_t(channel.node) >= model_.nodes.size())
          throw std::invalid_argument(
              fmt::format("the clip \"{}\" moves node {}, which is not there", clip.name, channel.node));
        std::vector<float> times;
        for (float time : channel.times) times.push_back(float(Tidy(time)));
        int input = Accessor(times, kFloat, "SCALAR", 0);
        // The ends of the list stand for its smallest and largest time, so a channel's times must
        // rise. They come from the rounded copy, to equal what is stored.
        gltf_["accessors"].back()["min"] = {times.front()};
        gltf_["accessors"].back()["max"] = {times.back()};
        int output;
        if (channel.path == BakedClip::Path::Rotation) {
          std::vector<Vec4> values;
          for (Vec4 value : channel.values) {
            // The value holds xyzw, while Quat's constructor takes w first.
            Quat rotation = Mirrored(glm::normalize(Quat(value.w, value.x, value.y, value.z)));
            values.emplace_back(rotation.x, rotation.y, rotation.z, rotation.w);
          }
          output = Accessor(values, kFloat, "VEC4", 0);
        } else {
          std::vector<Vec3> values;
          for (Vec4 value : channel.values) values.push_back(Mirrored(Vec3(value)));
          output = Accessor(values, kFloat, "VEC3", 0);
        }
        samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
        channels.push_back({{"sampler", samplers.size() - 1},
                            {"target",
                             {{"node", channel.node},
                              {"path", channel.path == BakedClip::Path::Rotation ? "rotation" : "translation"}}}});
      }
      Json animation = {{"name", clip.name}, {"samplers", samplers}, {"channels", channels}};
      if (!clip.extras.empty()) animation["extras"] = clip.extras;
      gltf_["animations"].push_back(animation);
    }
  }

  std::string Container() const {
    std::string json = gltf_.dump();
    while (json.size() % 4) json.push_back(' ');
    std::string binary = binary_;
    while (binary.size() % 4) binary.push_back('\0');
    std::string file;
    // Copies the machine's own byte order, so it relies on a little-endian machine, as glTF's
    // numbers are little-endian.
    auto word = [&](std::uint32_t value) {
      char bytes[4];
      std::memcpy(bytes, &value, 4);
      file.append(bytes, 4);
    };
    word(0x46546C67);  // "glTF"
    word(2);
    // Counts the whole file: 100 bytes of JSON and 40 of binary give 12 + 8 + 100 + 8 + 40 = 168.
    // Both lengths include their padding.
    word(std::uint32_t(12 + 8 + json.size() + (binary.empty() ? 0 : 8 + binary.size())));
    word(std::uint32_t(json.size()));
    word(0x4E4F534A);  // "JSON"
    file += json;
    if (binary.empty()) return file;
    word(std::uint32_t(binary.size()));
    word(0x004E4942);  // "BIN"
    file += binary;
    return file;
  }

  const BakedModel& model_;
  Json gltf_ = Json::object();
  std::string binary_;
};

}  // namespace

std::size_t BakedMesh::Triangles() const {
  std::size_t total = 0;
  for (const Part& part : parts) total += part.shape.Triangles();
  return total;
}

// Climbs from the node to its root in the game's space, without a mirror. It checks nothing: the
// parents must lead to -1 in the end, and a negative node gives the identity.
Mat4 BakedModel::WorldMatrix(int node) const {
  Mat4 world(1);
  for (; node >= 0; node = nodes[std::size_t(node)].parent) world = nodes[std::size_t(node)].pose.Matrix() * world;
  return world;
}

std::string WriteGlb(const BakedModel& model) { return Writer(model).Write(); }

}  // namespace sashay::bake
