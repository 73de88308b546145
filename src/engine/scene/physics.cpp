/*
 * Tests rays against boxes and tracks which capsules touch which trigger boxes. FixedStep compares
 * the pairs that touch now with contacts_, the pairs already reported, and turns the differences
 * into exit, enter and stay calls. A collider that is disabled goes through EndContacts instead.
 * Both paths meet in End, which forgets a contact before it reports it, so an exit is told once.
 * Raycast shares none of this state.
 */
#include "engine/scene/physics.h"

#include <algorithm>
#include <optional>

namespace sashay {
namespace {

// How far along the ray, in lengths of its direction, it enters the box.
std::optional<float> Entry(const Ray& ray, const Bounds& box) {
  // The ray is inside the box once it has entered on all axes and until it leaves on one, hence
  // the largest entry and the smallest exit. From x = 0 with direction 2, a box from 4 to 6 gives
  // 2 and 3.
  float enter = -kInfinity, leave = kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these two faces never crosses them, so the axis can only rule the box out.
    // Dividing would give NaN for an origin on a face.
    if (ray.direction[axis] == 0) {
      if (ray.origin[axis] < box.min[axis] || ray.origin[axis] > box.max[axis]) return std::nullopt;
      continue;
    }
    const float first = (box.min[axis] - ray.origin[axis]) / ray.direction[axis];
    const float second = (box.max[axis] - ray.origin[axis]) / ray.direction[axis];
    enter = std::max(enter, std::min(first, second));
    leave = std::min(leave, std::max(first, second));
  }
  // A negative entry means that the box is behind the origin or around it. A zero direction leaves
  // the entry at minus infinity and so misses too.
  return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace

void Collider::OnDisable() { Physics::Get().EndContacts(*this); }

Bounds CapsuleCollider::WorldBounds() const {
  return Bounds::Around(Owner().Position() + kUp * height / 2.f, {2 * radius, height, 2 * radius});
}

bool CapsuleCollider::Touches(const BoxCollider& other) const {
  // The point of the capsule's axis that is level with the box is the nearest one, unless the box leans.
  Vec3 point = Owner().Position();
  // The axis runs from one radius above the feet to one below the top: 0.2 to 1.4 for the default
  // size at height 0. The inner max keeps the limits in order, as std::clamp demands, when the
  // height is under two radii.
  point.y = std::clamp(other.WorldBounds().Center().y, point.y + radius, point.y + std::max(radius, height - radius));
  const Vec3 nearest = glm::clamp(other.Owner().ToLocal(point), other.box.min, other.box.max);
  // Measured in world space, because a scaled box would distort the radius in its own.
  return glm::distance(point, TransformPoint(other.Owner().WorldMatrix(), nearest)) <= radius;
}

RayHit Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) {
  const Ray ray{origin, NormalizeOrZero(direction)};
  Bounds reach{origin, origin};
  reach.Include(ray.At(maxDistance));

  RayHit hit;
  BoxCollider::ForEachRunning([&](BoxCollider& collider) {
    Object& object = collider.Owner();
    if (!object.IsInLayers(layerMask) || !collider.WorldBounds().Overlaps(reach)) return;
    const Vec3 localOrigin = object.ToLocal(origin);
    // The local direction is one world unit as the box sees it, left unnormalized so that the
    // result stays in world units. In an object scaled by 2 it has length 0.5, and a face 3 local
    // units away comes out at 6.
    const auto distance = Entry({localOrigin, object.ToLocal(ray.At(1)) - localOrigin}, collider.box);
    if (distance && *distance <= (hit ? hit.distance : maxDistance)) hit = {object, *distance};
  });
  return hit;
}

std::vector<Physics::Contact> Physics::FindContacts() {
  // Each trigger's box once, rather than once for every capsule.
  struct Placed {
    BoxCollider* box;
    Bounds bounds;
  };
  std::vector<Placed> triggers;
  BoxCollider::ForEachRunning([&](BoxCollider& box) {
    if (box.isTrigger) triggers.push_back({&box, box.WorldBounds()});
  });
  std::vector<Contact> found;
  CapsuleCollider::ForEachRunning([&](CapsuleCollider& visitor) {
    const Bounds bounds = visitor.WorldBounds();
    for (const Placed& trigger : triggers) {
      if (trigger.bounds.Overlaps(bounds) && visitor.Touches(*trigger.box)) found.push_back({*trigger.box, visitor});
    }
  });
  return found;
}

void Physics::FixedStep() {
  const std::vector<Contact> touching = FindContacts();
  // Walks a copy, because End erases from contacts_ and listeners may end further contacts
  // meanwhile.
  for (const Contact& contact : std::vector(contacts_)) {
    if (std::ranges::count(touching, contact) == 0) End(contact);
  }
  for (const Contact& contact : touching) {
    // An earlier report may have switched either side off.
    const auto runs = [](const Ref<Collider>& collider) { return collider && collider->IsRunning(); };
    if (!runs(contact.trigger) || !runs(contact.visitor)) continue;
    const bool isNew = std::ranges::count(contacts_, contact) == 0;
    // Noted before the report, so that a listener that disables a collider in its enter step still
    // causes an exit.
    if (isNew) contacts_.push_back(contact);
    Report(contact, isNew ? &Component::OnTriggerEnter : &Component::OnTriggerStay);
  }
}

void Physics::EndContacts(const Collider& collider) {
  for (const Contact& contact : std::vector(contacts_)) {
    if (contact.trigger.Get() == &collider || contact.visitor.Get() == &collider) End(contact);
  }
}

void Physics::End(const Contact& contact) {
  if (std::erase(contacts_, contact) > 0) Report(contact, &Component::OnTriggerExit);
}

void Physics::Report(const Contact& contact, void (Component::*step)(Collider&)) {
  Collider &trigger = *contact.trigger, &visitor = *contact.visitor;
  const auto tell = [&](const Collider& side, Collider& other) {
    side.Owner().ForEach<Component>([&](Component& component) {
      // Once a listener has ended the contact, its exit must be the last that the others hear.
      const bool isOver = step != &Component::OnTriggerExit && !(trigger.IsRunning() && visitor.IsRunning());
      if (!isOver) component.Guard([&] { (component.*step)(other); });
    });
  };
  tell(trigger, visitor);
  tell(visitor, trigger);
}

}  // namespace sashay
