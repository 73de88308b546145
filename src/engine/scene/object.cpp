/*
 * Keeps the scene tree, the activity of its objects and their places in space. Each parent owns
 * its children, so moving or destroying an object starts by taking its owning pointer out of the
 * parent's list. Activity is first spread as flags and then acted on by each affected component's
 * CatchUp. World matrices are cached: a change marks the subtree stale, and the next reader works
 * them out from the parent down.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace sashay {
namespace {

// `element` must be in the list. The pointer is moved out before the erase, which would otherwise
// delete the element.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T& element) {
  const auto place = std::ranges::find(list, &element, &std::unique_ptr<T>::get);
  std::unique_ptr<T> taken = std::move(*place);
  list.erase(place);
  return taken;
}

}  // namespace

Object& Object::Create(std::string name, Object* parent) {
  if (!parent) parent = &Scene::Get().root_;
  Object& created = *parent->children_.emplace_back(new Object);
  created.name = std::move(name);
  created.parent_ = parent;
  // An object made under an inactive parent starts inactive, though its own flag says active.
  created.isActiveInHierarchy_ = parent->isActiveInHierarchy_;
  return created;
}

void Object::SetActive(bool isActive) {
  isActiveSelf_ = isActive;
  UpdateActivity();
}

void Object::UpdateActivity() {
  // All flags change before any step runs, because the steps may rearrange the tree.
  std::vector<Component*> affected;
  SpreadActivity(affected);
  for (Component* component : affected) component->CatchUp();
}

void Object::SpreadActivity(std::vector<Component*>& affected) {
  const bool isActive = isActiveSelf_ && !isDying_ && parent_ && parent_->isActiveInHierarchy_;
  // Nothing below can change either: a child that is inactive by its own flag stays so when its
  // parent is switched off, and its subtree is skipped.
  if (isActive == isActiveInHierarchy_) return;
  isActiveInHierarchy_ = isActive;
  for (const auto& component : components_) {
    if (!isActive) component->StopAllRoutines();
    affected.push_back(component.get());
  }
  for (const auto& child : children_) child->SpreadActivity(affected);
}

void Object::Destroy() { Scene::Get().doomedObjects_.emplace_back(this); }

void Object::DestroyImmediately() {
  if (!IsAlive() || std::exchange(isDying_, true)) return;
  // With isDying_ set this turns the whole subtree inactive, so OnDisable runs while the tree is
  // still whole. OnDestroy follows, and only then do the references expire. The scene's dead list
  // takes ownership, which keeps plain references good for now.
  UpdateActivity();
  for (Component* component : GetAllInChildren<Component>()) component->Shutdown();
  ExpireTree();
  Scene::Get().deadObjects_.push_back(Detach());
}

void Object::ExpireTree() {
  Expire();
  for (const auto& component : components_) component->Expire();
  for (const auto& child : children_) child->ExpireTree();
}

void Object::KeepAcrossScenes() {
  isKept_ = true;
  if (Parent()) SetParent(nullptr, Keep::World);
}

std::unique_ptr<Object> Object::Detach() { return TakeOut(std::exchange(parent_, nullptr)->children_, *this); }

void Object::SetParent(Object* parent, Keep keep) {
  if (!IsAlive() || (parent && (!parent->IsAlive() || parent->IsWithin(*this)))) {
    throw std::logic_error(name + " cannot move there: one of the two is destroyed, or lies within the other");
  }
  // Read before the move, since afterwards the world pose follows from the new parent.
  const Pose world = keep == Keep::World ? Pose{Position(), Rotation(), Scale()} : Pose();
  if (!parent) parent = &Scene::Get().root_;
  std::unique_ptr<Object> self = Detach();
  parent->children_.push_back(std::move(self));
  parent_ = parent;
  InvalidateWorld();
  ForEach<Component>([](Component& component) { component.OnPlaced(); });

  if (keep == Keep::World) {
    SetPosition(world.position);
    SetRotation(world.rotation);
    const Vec3 parentScale = parent->Scale();
    // Scale gives lengths, so the sign of the local scale puts mirroring back: -2 at the top,
    // moved under a parent of scale 4, becomes -1 * 2 / 4 = -0.5. A parent axis of 0 would divide
    // by zero, so the local scale then stays.
    if (glm::all(glm::greaterThan(parentScale, Vec3(0)))) {
      SetLocalScale(glm::sign(local_.scale) * world.scale / parentScale);
    }
  }
  UpdateActivity();
}

Object* Object::Find(std::string_view descendantName) const {
  for (const auto& child : children_) {
    if (child->name == descendantName) return child.get();
    if (Object* found = child->Find(descendantName)) return found;
  }
  return nullptr;
}

// An object lies within itself, which is how SetParent also refuses to make it its own parent.
bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& attached = *components_.emplace_back(std::move(component));
  // Get remembers misses too, so an earlier "none" for this type would hide the new component.
  found_.clear();
  attached.owner_ = this;
  attached.OnPlaced();
  attached.CatchUp();
}

void Object::DestroyComponent(Component& component) {
  component.Shutdown();
  component.Expire();
  Scene::Get().deadComponents_.push_back(TakeOut(components_, component));
  found_.clear();
}

void Object::SetLocalPose(const Pose& pose) {
  local_ = pose;
  InvalidateWorld();
}

void Object::InvalidateWorld() {
  // Everything below a stale object is stale already.
  if (std::exchange(isWorldStale_, true)) return;
  for (const auto& child : children_) child->InvalidateWorld();
}

const Mat4& Object::WorldMatrix() const {
  if (isWorldStale_) {
    // The parent is refreshed first, so a fresh object has only fresh ancestors, as
    // InvalidateWorld relies on. The next line may read the parent's rotation_ directly for the
    // same reason.
    world_ = parent_ ? parent_->WorldMatrix() * local_.Matrix() : local_.Matrix();
    rotation_ = parent_ ? parent_->rotation_ * local_.rotation : local_.rotation;
    isWorldStale_ = false;
  }
  return world_;
}

Vec3 Object::Scale() const {
  const glm::mat3 axes(WorldMatrix());
  return {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
}

// Undoes the poses from the top down, each by position, rotation, then scale: for an unrotated
// object at x = 1 with scale 2, a point at x = 5 becomes (5 - 1) / 2 = 2.
Vec3 Object::ToLocal(Vec3 point) const {
  const Vec3 offset = glm::conjugate(local_.rotation) * ((parent_ ? parent_->ToLocal(point) : point) - local_.position);
  // An axis scaled to nothing, as in a popup that is about to grow, must not poison positions with NaN.
  return glm::mix(offset / local_.scale, Vec3(0), glm::equal(local_.scale, Vec3(0)));
}

void Object::SetRotation(Quat rotation) {
  // The conjugate of a unit quaternion is its inverse, so this takes the parent's rotation off;
  // normalizing keeps rounding errors from building up.
  SetLocalRotation(glm::normalize(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation));
}

void Object::LookAt(Vec3 target) {
  // A target at the object's own position gives no direction, and the rotation stays.
  if (const Vec3 direction = NormalizeOrZero(target - Position()); direction != Vec3(0)) {
    SetRotation(LookRotation(direction));
  }
}

}  // namespace sashay
