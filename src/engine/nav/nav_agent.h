#pragma once

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sashay {

class Navigation;

// Walks its object over the walkable area. While it runs it keeps the object on the area, also when code moves
// the object: the move slides along the edges of the area instead of leaving it. Agents pass through each other.
// Switching it off, or its object, forgets the path; it ignores destinations until it runs again. Once on, it
// takes the nearest point of the area to where its object then stands, in its next step or query.
class NavAgent : public Listed<NavAgent> {
 public:
  // How far from the walkable area a point may lie and still be taken as on it.
  static constexpr Vec3 kSearchBox{2, 4, 2};

  NavAgent();
  ~NavAgent() override;

  // Units per second.
  float speed = 3.5f;
  // Degrees per second at which it turns its object toward where it walks; none leaves the rotation alone.
  float angularSpeed = 360;
  // Units per second squared, in speeding up and in braking to arrive; none starts and stops at full speed.
  float acceleration = 8;
  // It arrives once it is this near to the end of its path.
  float stoppingDistance = 0;
  // The game's record of the agent's size. Every agent keeps the radius of the navigation's settings from walls.
  float radius = 0.3f;
  // Holds the agent where it is, keeping its path.
  bool isStopped = false;

  // Plans a path at once to the point of the area nearest to `target`. False, without a path, when the agent is
  // off, or no way leads toward the target.
  bool SetDestination(Vec3 target);
  std::optional<Vec3> Destination() const;
  // A path is kept from SetDestination until the agent arrives, ResetPath, or it is switched off.
  bool HasPath() const;
  // Whether the path leads to the destination itself, and not only as near as the way allows.
  bool IsPathComplete() const;
  // Along the path; none without one.
  float RemainingDistance() const;
  // As it walks its path; a move by code does not count.
  Vec3 Velocity() const;
  void ResetPath();

  // Puts it at the point of the area nearest to `position`, without a path. False when it is off, or no area
  // lies near.
  bool Warp(Vec3 position);
  // Moves it by `offset`, sliding along the edges of the area. Nothing happens while it is off.
  void Move(Vec3 offset);
  // Whether it stands on the walkable area: it runs, and the area has been built near it.
  bool IsOnWalkableArea() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  struct Walk;

  // Once a frame, from Navigation::Step.
  void Step(float delta);
  // Catches up with a new mesh, with opened or closed ways, and with moves by code. False while off the area.
  bool Settle(Navigation& navigation);
  bool Place(Vec3 position);
  void Follow(Vec3 position);
  bool Plan();
  void Arrive();
  void Turn(Vec3 direction, float delta);

  std::unique_ptr<Walk> walk_;
};

}  // namespace sashay
