/*
 * Keeps bones in a flat list and ties the vertices of a shape to them. Add refuses a parent that
 * is not yet in the list, so parents precede their children and an index, once given out, stays
 * valid. Bind resolves its candidate names through Find before it touches a vertex, so an unknown
 * name throws with the shape unchanged.
 */
#include "bake/skeleton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace sashay::bake {
namespace {

float DistanceToSegment(Vec3 point, Vec3 a, Vec3 b) {
  Vec3 along = b - a;
  float length = glm::dot(along, along);
  // Clamping keeps the nearest point within the segment; a bone of no length is measured from its
  // head.
  float t = length > 0 ? std::clamp(glm::dot(point - a, along) / length, 0.f, 1.f) : 0.f;
  return glm::length(point - (a + along * t));
}

}  // namespace

int Skeleton::Add(std::string name, std::string_view parent, Vec3 head, Vec3 tail) {
  if (Find(name) >= 0) throw std::invalid_argument(fmt::format("the bone \"{}\" exists already", name));
  int parentIndex = parent.empty() ? -1 : Find(parent);
  if (!parent.empty() && parentIndex < 0)
    throw std::invalid_argument(fmt::format("the bone \"{}\" has an unknown parent \"{}\"", name, parent));
  bones_.push_back({std::move(name), parentIndex, head, tail});
  return int(bones_.size() - 1);
}

int Skeleton::Find(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

void Skeleton::Bind(Shape& shape, std::span<const std::string_view> candidates) const {
  std::vector<int> bones;
  for (std::string_view name : candidates) {
    int bone = Find(name);
    if (bone < 0) throw std::invalid_argument(fmt::format("no bone \"{}\" to bind to", name));
    bones.push_back(bone);
  }
  if (bones.empty()) throw std::invalid_argument("no bones to bind to");
  for (Vertex& vertex : shape.vertices) {
    std::pair<float, int> best{kInfinity, bones[0]}, second{kInfinity, bones[0]};
    for (int bone : bones) {
      const Bone& b = bones_[std::size_t(bone)];
      // The floor keeps the power below finite for a vertex lying on a bone.
      float distance = std::max(DistanceToSegment(vertex.position, b.head, b.tail), 1e-4f);
      if (distance < best.first) {
        second = best;
        best = {distance, bone};
      } else if (distance < second.first) {
        second = {distance, bone};
      }
    }
    // With one candidate, second still holds an infinite distance, so the vertex goes wholly to
    // that bone.
    if (bones.size() == 1) {
      vertex.joints = {std::uint8_t(best.second), std::uint8_t(best.second)};
      vertex.weights = {1, 0};
      continue;
    }
    float near = std::pow(best.first, -4.f), far = std::pow(second.first, -4.f);
    vertex.joints = {std::uint8_t(best.second), std::uint8_t(second.second)};
    // Distances 1 and 2 give 1 and 1/16, so the nearer bone gets 16/17, about 0.94.
    vertex.weights = {near / (near + far), 0};
    vertex.weights.y = 1 - vertex.weights.x;
  }
}

}  // namespace sashay::bake
