#pragma once

// The bones a mesh is bound to, and the two weights of each vertex, taken from the bones it lies nearest.

#include <span>
#include <string>
#include <vector>

#include "bake/geometry.h"

namespace sashay::bake {

struct Bone {
  std::string name;
  int parent = -1;  // Before this bone.
  Vec3 head{0};     // Where it turns, in the bind pose.
  Vec3 tail{0};     // The end of its segment, for weighting: mostly the next bone's head.
};

class Skeleton {
 public:
  // Throws std::invalid_argument when the parent is unknown or the name is taken.
  int Add(std::string name, std::string_view parent, Vec3 head, Vec3 tail);
  int Find(std::string_view name) const;  // -1 if none
  const std::vector<Bone>& Bones() const { return bones_; }

  // Each vertex gets the two of `candidates` whose segments lie nearest, weighted by the inverse of the
  // distance to the fourth power, so that a limb bends smoothly within about its own radius of a joint.
  void Bind(Shape& shape, std::span<const std::string_view> candidates) const;

 private:
  std::vector<Bone> bones_;
};

}  // namespace sashay::bake
