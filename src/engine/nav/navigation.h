#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/sole.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace sashay {

class NavMesh;

// What the walkable area is built for: agents of one size, and how finely the floor is sampled.
struct NavSettings {
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  // The highest step an agent walks up or down.
  float maxClimb = 0.3f;
  // Degrees; steeper ground is not walkable.
  float maxSlope = 45;
  float cellSize = 0.1f;
  // Agents stand up to this much above the floor.
  float cellHeight = 0.02f;
};

// The triangles of a level, in world space: floors that agents walk on, and solids that nothing walks through
// or on. Malformed input throws std::invalid_argument, and is not added.
class NavSoup {
 public:
  // Triangles that face up, or down, and are no steeper than the slope limit become walkable.
  void AddFloor(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices, const Mat4& toWorld = Mat4(1));
  // A solid box, such as a wall or a counter.
  void AddBlock(const Bounds& box, const Mat4& toWorld = Mat4(1));

  bool HasFloor() const { return hasFloor_; }

 private:
  friend class NavMesh;

  void AddTriangles(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices, const Mat4& toWorld,
                    bool isFloor);

  std::vector<float> coordinates_;
  std::vector<int> triangles_;
  std::vector<bool> isFloor_;  // One for each triangle.
  bool hasFloor_ = false;
};

// A way over the walkable area: the points where it turns, from the start to the end.
struct NavPath {
  std::vector<Vec3> corners;
  // False when the end could not be reached, and the path leads as near to it as it can.
  bool isComplete = false;

  explicit operator bool() const { return !corners.empty(); }
  float Length() const;
};

// A box that, while it runs, keeps agents out of the walkable area under it and within an agent's radius of it,
// as a closed door does. It follows its object: moving it, lifting it clear or switching it off opens the way.
// Where it stood at the last Rebuild the area is cut along its edges; elsewhere it closes every polygon it touches.
class NavObstacle : public Listed<NavObstacle> {
 public:
  explicit NavObstacle(const Bounds& localBox) : box(localBox) {}

  Bounds box;

  Bounds WorldBounds() const { return Transformed(box, Owner().WorldMatrix()); }
};

// The walkable area, and the agents that move over it. Paths and movement respect the running obstacles at once.
class Navigation : public Sole<Navigation> {
 public:
  explicit Navigation(NavSettings settings = {});
  ~Navigation();

  const NavSettings& Settings() const { return settings_; }

  // Replaces the walkable area with one made from `soup`, cut along the obstacles in the scene. Agents are placed
  // on the new area and find their ways again. A soup with no room for an agent throws std::runtime_error, and
  // the old area stays.
  void Rebuild(const NavSoup& soup);
  bool HasWalkableArea() const { return mesh_ != nullptr; }

  // Moves every running agent along its path, and keeps it on the walkable area. Once a frame.
  void Step();

  // The point of the walkable area nearest to `point`, if one lies within `maxDistance` of it.
  static std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance);
  // The path an agent standing at `from` would take to `to`. Empty when either is off the walkable area.
  static NavPath CalculatePath(Vec3 from, Vec3 to);

 private:
  friend class NavAgent;

  // The mesh with the obstacles' current effect, or none before the first Rebuild.
  NavMesh* Mesh();
  void RefreshObstacles();

  NavSettings settings_;
  std::unique_ptr<NavMesh> mesh_;
  std::vector<Bounds> blocking_;  // Where the running obstacles stood when the mesh last heard of them.
  // Agents compare these with their own, to notice a new mesh or a way that opened or closed.
  std::uint64_t meshVersion_ = 0, blockingVersion_ = 0;
};

}  // namespace sashay
