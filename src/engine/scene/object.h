#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sashay {

// A node of the scene tree: a name, a place in space, and components. The scene owns it; keep a Ref.
// A plain reference is good until the end of the frame, even if the object is destroyed meanwhile.
class Object final : public Referable {
 public:
  // Which pose stays the same when the parent changes.
  enum class Keep { Local, World };

  // An active object at its parent's origin, or at the top of the scene.
  static Object& Create(std::string name, Object* parent = nullptr);
  Object& AddChild(std::string childName) { return Create(std::move(childName), this); }

  std::string name;
  std::string tag;
  int layer = 0;  // 0 to 31

  bool IsInLayers(std::uint32_t mask) const { return mask >> layer & 1; }

  bool IsActiveSelf() const { return isActiveSelf_; }
  bool IsActiveInHierarchy() const { return isActiveInHierarchy_; }
  void SetActive(bool isActive);

  // With all its children, at the end of the frame. Asking twice is harmless.
  void Destroy();
  void DestroyImmediately();
  // Moves it to the top of the scene, where scene loads leave it alone.
  void KeepAcrossScenes();

  // The tree.

  // None at the top of the scene.
  Object* Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
  void SetParent(Object* parent, Keep keep = Keep::Local);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object& Child(int index) const { return *children_.at(index); }
  // Not for a loop that adds or removes children.
  auto Children() const {
    return std::views::transform(children_, [](const auto& child) -> Object& { return *child; });
  }
  // The first descendant of that name, depth first.
  Object* Find(std::string_view descendantName) const;
  bool IsWithin(const Object& ancestor) const;

  // Components.

  // On an active object the creation step runs before this returns, unless the scene is being wired.
  template <std::derived_from<Component> T, class... Arguments>
  T& Add(Arguments&&... arguments) {
    auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    using Inherited = void (Component::*)();
    component->hasUpdate_ = !std::is_same_v<decltype(&T::Update), Inherited>;
    component->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), Inherited>;
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  // Remembers each answer until the components change: canvases and colliders ask the same objects every frame.
  template <class T>
  T* Get() const {
    const std::type_info* type = &typeid(T);
    for (const Found& known : found_) {
      if (known.type == type) return static_cast<T*>(known.component);
    }
    T* found = nullptr;
    for (const auto& component : components_) {
      if ((found = dynamic_cast<T*>(component.get()))) break;
    }
    found_.push_back({type, const_cast<std::remove_cv_t<T>*>(found)});
    return found;
  }

  // This object first, then depth first; inactive objects included.
  template <class T>
  T* GetInChildren() const {
    if (T* found = Get<T>()) return found;
    for (const auto& child : children_) {
      if (T* found = child->GetInChildren<T>()) return found;
    }
    return nullptr;
  }

  // This object first.
  template <class T>
  T* GetInParents() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }

  // The visitor may add components.
  template <class T, class Visitor>
  void ForEach(Visitor&& visit) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (T* found = dynamic_cast<T*>(components_[i].get())) visit(*found);
    }
  }

  // All of them, here and below; inactive objects included.
  template <class T>
  std::vector<T*> GetAllInChildren() const {
    std::vector<T*> all;
    Collect(all);
    return all;
  }

  // Space. What is not called local is in world space.

  const Pose& LocalPose() const { return local_; }
  Vec3 LocalPosition() const { return local_.position; }
  Quat LocalRotation() const { return local_.rotation; }
  Vec3 LocalEulerAngles() const { return ToEuler(local_.rotation); }
  Vec3 LocalScale() const { return local_.scale; }
  void SetLocalPose(const Pose& pose);
  void SetLocalPosition(Vec3 position) { SetLocalPose({position, local_.rotation, local_.scale}); }
  void SetLocalRotation(Quat rotation) { SetLocalPose({local_.position, rotation, local_.scale}); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  void SetLocalScale(Vec3 scale) { SetLocalPose({local_.position, local_.rotation, scale}); }

  const Mat4& WorldMatrix() const;
  Vec3 Position() const { return WorldMatrix()[3]; }
  Quat Rotation() const {
    WorldMatrix();
    return rotation_;
  }
  Vec3 EulerAngles() const { return ToEuler(Rotation()); }
  // The length of each axis.
  Vec3 Scale() const;
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 Forward() const { return Rotation() * kForward; }
  // A world point in this object's own frame.
  Vec3 ToLocal(Vec3 point) const;
  void SetPosition(Vec3 position) { SetLocalPosition(parent_ ? parent_->ToLocal(position) : position); }
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

  void Translate(Vec3 offset) { SetPosition(Position() + offset); }
  // About its own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(glm::normalize(local_.rotation * FromEuler(degrees))); }
  void LookAt(Vec3 target);

 private:
  friend class Scene;

  Object() = default;

  template <class T>
  void Collect(std::vector<T*>& all) const {
    ForEach<T>([&](T& found) { all.push_back(&found); });
    for (const auto& child : children_) child->Collect(all);
  }

  void Attach(std::unique_ptr<Component> component);
  void DestroyComponent(Component& component);
  std::unique_ptr<Object> Detach();
  void UpdateActivity();
  void SpreadActivity(std::vector<Component*>& affected);
  void ExpireTree();
  void InvalidateWorld();

  // An answer of Get: the first component of a type, as that type, or none.
  struct Found {
    const std::type_info* type;
    void* component;
  };

  // The flags sit beside the tree, in one cache line with it: spreading staleness or activity reads only these.
  Object* parent_ = nullptr;  // The scene's hidden root for an object at the top; none once destroyed.
  mutable bool isWorldStale_ = true;
  bool isActiveSelf_ = true, isActiveInHierarchy_ = true;
  bool isKept_ = false, isDying_ = false;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Found> found_;  // Emptied whenever components_ changes.
  Pose local_;
  mutable Mat4 world_{1};
  mutable Quat rotation_ = kNoRotation;  // The world rotation, kept with world_ as the product of the local ones.
};

}  // namespace sashay
