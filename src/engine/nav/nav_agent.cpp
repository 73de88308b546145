#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/scene/object.h"

namespace sashay {
namespace {

// Nearer than this to where it should stop, an agent has arrived.
constexpr float kArrival = 1e-3f;

float LengthAlong(Vec3 from, const std::vector<Vec3>& corners) {
  float length = 0;
  for (const Vec3& corner : corners) length += glm::distance(std::exchange(from, corner), corner);
  return length;
}

Vec3 PointAlong(Vec3 from, const std::vector<Vec3>& corners, float distance) {
  for (const Vec3& corner : corners) {
    const float leg = glm::distance(from, corner);
    if (distance <= leg) return leg > 0 ? glm::mix(from, corner, distance / leg) : corner;
    distance -= leg;
    from = corner;
  }
  return from;
}

float HorizontalDistance(Vec3 a, Vec3 b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

// After a move over the polygons `crossed`, the path starts at the last of them: it goes back over the crossed
// ones to the furthest polygon that both share, and on from there. False if they share none.
bool MoveStart(std::vector<dtPolyRef>& path, const std::vector<dtPolyRef>& crossed) {
  for (std::size_t i = path.size(); i-- > 0;) {
    const auto shared = std::ranges::find(crossed.rbegin(), crossed.rend(), path[i]);
    if (shared == crossed.rend()) continue;
    std::vector<dtPolyRef> moved(crossed.rbegin(), std::next(shared));
    moved.insert(moved.end(), path.begin() + static_cast<std::ptrdiff_t>(i) + 1, path.end());
    path = std::move(moved);
    return true;
  }
  return false;
}

}  // namespace

struct NavAgent::Walk {
  NavSpot spot;    // Where the agent stands; none while it is off the area.
  Vec3 placed{0};  // Where its object was when the agent put it there; anything else is a move by code.
  std::uint64_t meshVersion = 0, blockingVersion = 0;
  std::optional<Vec3> destination;
  std::vector<dtPolyRef> path;  // From the polygon of `spot` on.
  Vec3 end{0};                  // In the last polygon of the path.
  bool isComplete = false, needsPlan = false;
  float speed = 0;
  Vec3 velocity{0};
};

NavAgent::NavAgent() : walk_(std::make_unique<Walk>()) {}

NavAgent::~NavAgent() = default;

bool NavAgent::SetDestination(Vec3 target) {
  if (!IsRunning()) return false;
  Walk& walk = *walk_;
  walk.destination = target;
  walk.needsPlan = true;
  walk.path.clear();
  // Off the area for now, it plans as soon as it stands on one.
  Navigation* navigation = Navigation::Find();
  return !navigation || !Settle(*navigation) || !walk.path.empty();
}

std::optional<Vec3> NavAgent::Destination() const { return walk_->destination; }

bool NavAgent::HasPath() const { return !walk_->path.empty(); }

bool NavAgent::IsPathComplete() const { return HasPath() && walk_->isComplete; }

float NavAgent::RemainingDistance() const {
  const Walk& walk = *walk_;
  if (walk.path.empty()) return 0;
  const Navigation& navigation = Navigation::Get();
  if (walk.meshVersion != navigation.meshVersion_) return glm::distance(walk.spot.point, walk.end);
  return LengthAlong(walk.spot.point, navigation.mesh_->Corners(walk.spot.point, walk.end, walk.path));
}

Vec3 NavAgent::Velocity() const { return walk_->velocity; }

void NavAgent::ResetPath() {
  Walk& walk = *walk_;
  walk.destination.reset();
  walk.path.clear();
  walk.needsPlan = false;
  walk.speed = 0;
  walk.velocity = Vec3(0);
}

bool NavAgent::Warp(Vec3 position) {
  Navigation* navigation = Navigation::Find();
  if (!IsRunning() || !navigation || !navigation->Mesh()) return false;
  if (!navigation->mesh_->Nearest(position, kSearchBox)) return false;
  ResetPath();
  walk_->meshVersion = navigation->meshVersion_;
  return Place(position);
}

void NavAgent::Move(Vec3 offset) {
  Navigation* navigation = Navigation::Find();
  if (IsRunning() && navigation && Settle(*navigation)) Follow(Owner().Position() + offset);
}

bool NavAgent::IsOnWalkableArea() const {
  const Navigation* navigation = Navigation::Find();
  return IsRunning() && walk_->spot && navigation && walk_->meshVersion == navigation->meshVersion_;
}

void NavAgent::OnEnable() {
  Listed::OnEnable();
  // Placed when next asked or stepped, so that the code that switched it on may still put its object in place.
  walk_->spot = {};
}

void NavAgent::OnDisable() {
  Listed::OnDisable();
  ResetPath();
  walk_->spot = {};
}

bool NavAgent::Settle(Navigation& navigation) {
  Walk& walk = *walk_;
  if (!navigation.Mesh()) return false;
  if (walk.meshVersion != navigation.meshVersion_) {
    walk.meshVersion = navigation.meshVersion_;
    walk.spot = {};
    walk.path.clear();
    walk.needsPlan = walk.needsPlan || walk.destination.has_value();
  }
  const Vec3 position = Owner().Position();
  if (!walk.spot) {
    if (!Place(position)) return false;
  } else if (glm::distance(position, walk.placed) > 1e-4f) {
    Follow(position);
  }
  if (walk.blockingVersion != navigation.blockingVersion_) {
    walk.blockingVersion = navigation.blockingVersion_;
    walk.needsPlan = walk.needsPlan || !walk.path.empty();
  }
  if (walk.needsPlan) Plan();
  return true;
}

bool NavAgent::Place(Vec3 position) {
  Walk& walk = *walk_;
  walk.spot = Navigation::Get().mesh_->Nearest(position, kSearchBox);
  if (!walk.spot) return false;
  Owner().SetPosition(walk.spot.point);
  walk.placed = Owner().Position();
  return true;
}

void NavAgent::Follow(Vec3 position) {
  Walk& walk = *walk_;
  std::vector<dtPolyRef> crossed;
  const NavSpot reached = Navigation::Get().mesh_->Slide(walk.spot, position, crossed);
  if (!reached) {
    // Its polygon is gone: it starts again from the nearest one.
    walk.needsPlan = walk.needsPlan || !walk.path.empty();
    Place(position);
    return;
  }
  walk.spot = reached;
  Owner().SetPosition(reached.point);
  walk.placed = Owner().Position();
  if (!walk.path.empty() && !MoveStart(walk.path, crossed)) walk.needsPlan = true;
}

bool NavAgent::Plan() {
  Walk& walk = *walk_;
  walk.needsPlan = false;
  walk.path.clear();
  const NavMesh& mesh = *Navigation::Get().mesh_;
  const NavSpot goal = walk.destination ? mesh.Nearest(*walk.destination, kSearchBox) : NavSpot();
  if (!goal) return false;
  walk.isComplete = mesh.FindPolygons(walk.spot, goal, walk.path);
  if (walk.path.empty()) return false;
  walk.end = walk.isComplete ? goal.point : mesh.ClosestPoint(walk.path.back(), goal.point);
  return true;
}

void NavAgent::Arrive() {
  walk_->path.clear();
  walk_->speed = 0;
  walk_->velocity = Vec3(0);
}

void NavAgent::Step(float delta) {
  Walk& walk = *walk_;
  Navigation& navigation = Navigation::Get();
  walk.velocity = Vec3(0);
  if (!Settle(navigation)) return;
  if (walk.path.empty() || isStopped) {
    walk.speed = 0;
    return;
  }
  const std::vector<Vec3> corners = navigation.mesh_->Corners(walk.spot.point, walk.end, walk.path);
  const float left = LengthAlong(walk.spot.point, corners) - stoppingDistance;
  if (left <= kArrival) return Arrive();
  if (delta <= 0) return;

  // It brakes in time to stop where it should, at the rate at which it speeds up.
  const bool isGradual = acceleration > 0;
  const float top = isGradual ? std::min(speed, std::sqrt(2 * acceleration * left)) : speed;
  walk.speed = isGradual ? std::min(top, walk.speed + acceleration * delta) : top;
  const float step = std::min(walk.speed * delta, left);
  const Vec3 from = walk.spot.point, aim = PointAlong(from, corners, step);
  Follow(aim);
  walk.velocity = (walk.spot.point - from) / delta;
  Turn(walk.velocity, delta);
  if (step >= left && HorizontalDistance(walk.spot.point, aim) < kArrival) Arrive();
}

void NavAgent::Turn(Vec3 direction, float delta) {
  const Vec3 level{direction.x, 0, direction.z};
  if (angularSpeed <= 0 || glm::length(level) < 1e-3f) return;
  Owner().SetRotation(RotateTowards(Owner().Rotation(), LookRotation(level), angularSpeed * delta));
}

}  // namespace sashay
