#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace sashay {

// A recipe for any number of like objects. Copies of a template share the recipe and its pool.
class ObjectTemplate {
 public:
  ObjectTemplate() = default;
  // `build` adds the components and children to a new, empty object.
  ObjectTemplate(std::string name, std::function<void(Object&)> build);

  explicit operator bool() const { return recipe_ != nullptr; }

  // A new object, wired completely before any of its creation steps runs.
  Object& Instantiate(Object* parent = nullptr) const;

 private:
  friend class ObjectPool;

  struct Recipe {
    std::string name;
    std::function<void(Object&)> build;
    std::vector<Ref<Object>> idle;
  };

  Recipe& TheRecipe() const;

  std::shared_ptr<Recipe> recipe_;
};

// Reuses short-lived objects such as flying coins.
class ObjectPool {
 public:
  // An active object of the template at that place in the world. A reused one has its first scale again, and
  // is otherwise as it was left.
  static Object& Spawn(const ObjectTemplate& from, Vec3 position, Quat rotation = kNoRotation,
                       Object* parent = nullptr);
  // Hides the object, takes it from its parent and keeps it for the next Spawn; twice is harmless. An object
  // that did not come from Spawn is destroyed.
  static void Despawn(Object& object);

 private:
  struct Ticket;
};

}  // namespace sashay
