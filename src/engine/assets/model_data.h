#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/image.h"
#include "engine/core/color.h"
#include "engine/core/json.h"
#include "engine/core/math.h"

namespace sashay {

// What a model file holds, already in the engine's space (left-handed, y up, z forward) and checked: every
// index points at something that exists, and the nodes form a forest. The renderer and the animators
// read it; nothing changes it after loading. Colours are as on screen: the file's linear ones are converted.

struct MeshData {
  struct Part {
    std::uint32_t firstIndex = 0, indexCount = 0;
    int material = -1;  // Into ModelData::materials; -1 for the default material.
  };

  std::vector<Vec3> positions, normals;  // A normal per position; made from the faces if the file has none.
  std::vector<Vec2> uvs;                 // Empty, or one per position; (0, 0) is a picture's top left.
  std::vector<Color> colors;             // Empty, or one per position.
  // Empty, or one per position: into the skin's joints. The file's two heaviest influences of a vertex.
  std::vector<std::array<std::uint8_t, 2>> joints;
  std::vector<Vec2> weights;           // One per position when there are joints; they add up to 1.
  std::vector<std::uint32_t> indices;  // Triangles, clockwise seen from the front.
  std::vector<Part> parts;             // One per material slot (a primitive in the file).
  Bounds bounds;                       // Of the positions, in the mesh's own space.
};

struct MaterialData {
  enum class Blend { Opaque, Cutout, Transparent };

  std::string name;
  Color baseColor = kWhite;
  int texture = -1;  // Into ModelData::images; -1 for none.
  Blend blend = Blend::Opaque;
  float cutoff = 0.5f;
  bool isDoubleSided = false;
  bool isUnlit = false;
  // Extras that the file gives the material, such as "outline", "rim" or "specular"; an empty object if none.
  Json extras;
};

struct SkinData {
  std::vector<int> joints;  // Into ModelData::nodes.
  std::vector<Mat4> inverseBindMatrices;
};

struct NodeData {
  std::string name;
  int parent = -1;  // Into ModelData::nodes; before this node.
  Pose pose;
  int mesh = -1;  // Into ModelData::meshes.
  int skin = -1;  // Into ModelData::skins.
  // Extras that the file gives the node: how the game marks a holder, an item or a component to add. An
  // object, empty if the file gives none.
  Json extras;
};

// A clip moves nodes by name, so that one clip serves every model with the same skeleton.
struct ClipData {
  enum class Path { Position, Rotation, Scale };

  struct Channel {
    std::string node;
    Path path = Path::Position;
    std::vector<float> times;  // Seconds, rising.
    std::vector<Vec4> values;  // One per time: xyz, or a rotation as xyzw.
    bool isStep = false;       // Holds each value until the next time, instead of blending. Cubic splines
                               // keep only their values, and blend.
  };

  std::string name;
  float length = 0;
  std::vector<Channel> channels;
  // Named moments, such as the foot steps of a walk, in time order. The file lists them in the animation's
  // extras: "events": [{"time": 0.4, "name": "step"}].
  std::vector<std::pair<float, std::string>> events;
};

struct ModelData {
  std::vector<NodeData> nodes;  // Parents before their children.
  std::vector<MeshData> meshes;
  std::vector<MaterialData> materials;
  std::vector<SkinData> skins;
  std::vector<ClipData> clips;
  std::vector<Image> images;  // PNG pictures, embedded in the file.
};

// Throws std::runtime_error naming `what` when the bytes are no valid glTF 2.0 binary, or break one of the
// promises above.
ModelData DecodeGlb(std::string_view bytes, std::string_view what);

}  // namespace sashay
