/*
 * Gathers level triangles into a soup, builds the mesh from it and answers position and path
 * queries. The queries and the agents' step fetch the mesh through Mesh(), which first brings the
 * closing effect of the obstacles up to date, so that they see doors as they stand now. One
 * counter steps with each new mesh and another with each change of blocking, so that agents can
 * tell that either happened.
 */
#include "engine/nav/navigation.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/scene.h"

namespace sashay {

void NavSoup::AddFloor(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices, const Mat4& toWorld) {
  AddTriangles(vertices, indices, toWorld, true);
}

void NavSoup::AddBlock(const Bounds& box, const Mat4& toWorld) {
  if (box.IsEmpty()) throw std::invalid_argument("a blocking box must not be empty");
  std::array<Vec3, 8> corners;
  // Bit 0 of i picks the side in x, bit 1 in y and bit 2 in z: corner 5, binary 101, takes x and z
  // at 1 and y at 0. kFaces relies on this numbering.
  for (int i = 0; i < 8; ++i) corners[i] = box.At({i & 1, i >> 1 & 1, i >> 2 & 1});
  // Two triangles on each face; which way they wind does not matter to a solid.
  static constexpr std::array<std::uint32_t, 36> kFaces{0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                                        2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  AddTriangles(corners, kFaces, toWorld, false);
}

void NavSoup::AddTriangles(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices, const Mat4& toWorld,
                           bool isFloor) {
  if (indices.size() % 3 != 0) {
    throw std::invalid_argument(fmt::format("{} indices do not make whole triangles", indices.size()));
  }
  for (const std::uint32_t index : indices) {
    if (index >= vertices.size()) {
      throw std::invalid_argument(fmt::format("index {} lies beyond the {} vertices", index, vertices.size()));
    }
  }
  // Indices count from the first vertex of their own call, so they are shifted past those already
  // stored: with 24 floats held, or 8 vertices, index 2 becomes 10.
  const int first = static_cast<int>(coordinates_.size() / 3);
  // Vertices gather here first, so that one which is not finite throws before any member has
  // changed.
  std::vector<float> placed;
  for (const Vec3& vertex : vertices) {
    const Vec3 point = TransformPoint(toWorld, vertex);
    if (!std::isfinite(point.x + point.y + point.z))
      throw std::invalid_argument("a vertex does not lie at a finite place");
    placed.insert(placed.end(), {point.x, point.y, point.z});
  }
  coordinates_.insert(coordinates_.end(), placed.begin(), placed.end());
  for (const std::uint32_t index : indices) triangles_.push_back(first + static_cast<int>(index));
  isFloor_.insert(isFloor_.end(), indices.size() / 3, isFloor);
  hasFloor_ = hasFloor_ || (isFloor && !indices.empty());
}

float NavPath::Length() const {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

Navigation::Navigation(NavSettings settings) : settings_(settings) {}

// Defined here because the header only declares NavMesh, and unique_ptr needs the whole type to
// delete it.
Navigation::~Navigation() = default;

void Navigation::Rebuild(const NavSoup& soup) {
  std::vector<Bounds> cuts;
  if (Scene::Find()) {
    for (const NavObstacle* obstacle : Scene::FindAll<NavObstacle>()) cuts.push_back(obstacle->WorldBounds());
  }
  // The new mesh is complete before the old one goes, so a throw from its constructor leaves the
  // old area, its version and its blocking as they were.
  mesh_ = std::make_unique<NavMesh>(soup, settings_, cuts);
  ++meshVersion_;
  // The list described the old mesh. Once it is empty, any running obstacle makes the comparison
  // in RefreshObstacles differ, and the new mesh hears of it.
  blocking_.clear();
  RefreshObstacles();
}

NavMesh* Navigation::Mesh() {
  RefreshObstacles();
  return mesh_.get();
}

void Navigation::RefreshObstacles() {
  if (!mesh_) return;
  std::vector<Bounds> boxes;
  NavObstacle::ForEachRunning([&](const NavObstacle& obstacle) { boxes.push_back(obstacle.WorldBounds()); });
  if (boxes == blocking_) return;
  mesh_->Block(boxes);
  blocking_ = std::move(boxes);
  ++blockingVersion_;
}

void Navigation::Step() {
  if (!Mesh()) return;
  const float delta = Time::Delta();
  NavAgent::ForEachRunning([&](NavAgent& agent) { agent.Guard([&] { agent.Step(delta); }); });
}

std::optional<Vec3> Navigation::SamplePosition(Vec3 point, float maxDistance) {
  const NavMesh* mesh = Get().Mesh();
  // Written as a negation so that NaN is refused along with negative distances.
  if (!mesh || !(maxDistance >= 0)) return std::nullopt;
  const NavSpot spot = mesh->Nearest(point, Vec3(maxDistance));
  // Nearest searches a box, which reaches farther at its corners than at its sides: with a
  // distance of 1, a point off by (0.9, 0.9, 0) is inside it but about 1.27 away, and is refused
  // here.
  if (!spot || glm::distance(spot.point, point) > maxDistance) return std::nullopt;
  return spot.point;
}

NavPath Navigation::CalculatePath(Vec3 from, Vec3 to) {
  const NavMesh* mesh = Get().Mesh();
  if (!mesh) return {};
  const NavSpot start = mesh->Nearest(from, NavAgent::kSearchBox), end = mesh->Nearest(to, NavAgent::kSearchBox);
  if (!start || !end) return {};
  std::vector<dtPolyRef> polygons;
  NavPath path;
  path.isComplete = mesh->FindPolygons(start, end, polygons);
  if (polygons.empty()) return {};
  // When the end was not reached, its point lies outside the last polygon, so the path stops at
  // the closest point within that polygon.
  const Vec3 last = path.isComplete ? end.point : mesh->ClosestPoint(polygons.back(), end.point);
  path.corners = mesh->Corners(start.point, last, polygons);
  // Corners leaves out the start, which Length needs to measure the first stretch.
  path.corners.insert(path.corners.begin(), start.point);
  return path;
}

}  // namespace sashay
