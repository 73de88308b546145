#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/sole.h"
#include "engine/scene/object.h"

namespace sashay {

// A volume in the scene. Nothing is ever pushed; keeping figures out of walls is the agents' job.
class Collider : public Component {
 public:
  void OnDisable() override;
};

// A box that stops rays. As a trigger it also reports the capsules inside it, to the components of both objects.
class BoxCollider : public Listed<BoxCollider, Collider> {
 public:
  explicit BoxCollider(const Bounds& localBox, bool trigger = false) : box(localBox), isTrigger(trigger) {}

  Bounds box;
  bool isTrigger;

  Bounds WorldBounds() const { return Transformed(box, Owner().WorldMatrix()); }
};

// The body of a figure: upright, and standing on its object's position.
class CapsuleCollider : public Listed<CapsuleCollider, Collider> {
 public:
  float radius = 0.2f;
  float height = 1.6f;

  Bounds WorldBounds() const;
  bool Touches(const BoxCollider& other) const;
};

struct RayHit {
  Ref<Object> object;
  float distance = 0;

  explicit operator bool() const { return static_cast<bool>(object); }
};

class Physics : public Sole<Physics> {
 public:
  // The nearest box in one of the layers. A ray does not hit a box that it starts in.
  static RayHit Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask);

  // Reports exits, then entries and stays.
  void FixedStep();
  // Reports at once the exits of a collider that is switched off or destroyed.
  void EndContacts(const Collider& collider);

 private:
  struct Contact {
    Ref<Collider> trigger, visitor;
    bool operator==(const Contact&) const = default;
  };

  static std::vector<Contact> FindContacts();
  static void Report(const Contact& contact, void (Component::*step)(Collider&));
  void End(const Contact& contact);

  std::vector<Contact> contacts_;
};

}  // namespace sashay
