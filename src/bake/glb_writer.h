#pragma once

// A model as the bake makes it, in the game's space, and the glTF 2.0 binary it becomes. The writer mirrors z
// into glTF's right-handed space (positions, normals, turns, winding), so that the game's loader, which mirrors
// it back, finds exactly what was made. The same model always gives the same bytes.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bake/geometry.h"

namespace sashay::bake {

using Json = nlohmann::json;

struct BakedMaterial {
  enum class Blend { Opaque, Cutout, Transparent };

  std::string name;
  Color color = kWhite;  // As on screen; written linear.
  int image = -1;        // Into BakedModel::images.
  Blend blend = Blend::Opaque;
  bool isDoubleSided = false;
  Json extras = Json::object();
};

struct BakedMesh {
  struct Part {
    Shape shape;
    int material = -1;  // -1 leaves the slot to the game's default.
  };

  std::string name;
  std::vector<Part> parts;  // One per material slot.
  bool isSkinned = false;   // Then every vertex's joints index BakedModel::joints.

  std::size_t Triangles() const;
};

struct BakedNode {
  std::string name;
  int parent = -1;  // Before this node.
  Pose pose;        // Relative to the parent; in the bind pose for bones.
  int mesh = -1;
  Json extras = Json::object();
};

struct BakedClip {
  enum class Path { Position, Rotation };

  struct Channel {
    int node = 0;
    Path path = Path::Rotation;
    std::vector<float> times;
    std::vector<Vec4> values;  // A position as xyz, or a rotation as a quaternion's xyzw.
  };

  std::string name;
  std::vector<Channel> channels;
  Json extras = Json::object();
};

struct BakedModel {
  std::vector<BakedNode> nodes;
  std::vector<BakedMesh> meshes;
  std::vector<BakedMaterial> materials;
  std::vector<std::string> images;  // PNG files.
  std::vector<int> joints;          // The one skin: nodes, in the order the vertices' joints count them.
  std::vector<BakedClip> clips;

  // Nodes placed by their ancestors, in the bind pose.
  Mat4 WorldMatrix(int node) const;
};

// Reorders each part's triangles and vertices for the vertex cache on the way. Throws std::invalid_argument
// when the model's indices do not fit together.
std::string WriteGlb(const BakedModel& model);

}  // namespace sashay::bake
