/*
 * Builds objects from a recipe and reuses them through a pool. Copies of a template share one
 * recipe, and with it the list of idle objects. Spawn takes from that list or builds anew, and the
 * Ticket it adds leads Despawn back to the same list.
 */
#include "engine/scene/object_template.h"

#include "engine/scene/scene.h"

namespace sashay {

ObjectTemplate::ObjectTemplate(std::string name, std::function<void(Object&)> build)
    : recipe_(std::make_shared<Recipe>(Recipe{std::move(name), std::move(build), {}})) {}

ObjectTemplate::Recipe& ObjectTemplate::TheRecipe() const {
  if (!recipe_) throw std::logic_error("an empty template makes no object");
  return *recipe_;
}

Object& ObjectTemplate::Instantiate(Object* parent) const {
  const Recipe& recipe = TheRecipe();
  Object& object = Object::Create(recipe.name, parent);
  // Wiring holds back the creation steps, so they find the object fully built.
  Scene::Wire([&] { recipe.build(object); });
  return object;
}

// Says where a spawned object goes back to.
struct ObjectPool::Ticket : Component {
  ObjectTemplate origin;
  Vec3 scale{1};
  bool isIdle = false;
};

Object& ObjectPool::Spawn(const ObjectTemplate& from, Vec3 position, Quat rotation, Object* parent) {
  std::vector<Ref<Object>>& idle = from.TheRecipe().idle;
  std::erase(idle, nullptr);  // A scene load takes idle objects with it.

  Object* object = nullptr;
  Scene::Wire([&] {
    if (idle.empty()) {
      object = &from.Instantiate(parent);
      Ticket& ticket = object->Add<Ticket>();
      ticket.origin = from;
      // Taken once, as built, so that scaling during one life does not carry over into the next.
      ticket.scale = object->LocalScale();
    } else {
      object = idle.back().Get();
      idle.pop_back();
      Ticket& ticket = *object->Get<Ticket>();
      ticket.isIdle = false;
      object->SetParent(parent);
      object->SetLocalScale(ticket.scale);
    }
    object->SetPosition(position);
    object->SetRotation(rotation);
  });
  // Only after placing, so that a reused object's OnEnable sees its new position.
  object->SetActive(true);
  return *object;
}

void ObjectPool::Despawn(Object& object) {
  auto* ticket = object.Get<Ticket>();
  if (!ticket) return object.Destroy();
  // A second Despawn must not list the object twice, or two spawns would share it.
  if (std::exchange(ticket->isIdle, true)) return;
  object.SetActive(false);
  // At the top of the scene it no longer goes down with its former parent.
  object.SetParent(nullptr);
  ticket->origin.TheRecipe().idle.emplace_back(object);
}

}  // namespace sashay
