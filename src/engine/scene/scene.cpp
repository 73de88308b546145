/*
 * Drives loading, starting, updating and destroying of the objects under root_. Requests are
 * queued first and worked off at fixed points: Load leaves an index for FinishLoad, Wire holds
 * components back until the build is complete, and doomed objects wait for DestroyDoomed. Queues
 * are swapped out before they are walked, so the steps they trigger can safely add to them.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scheduler.h"

namespace sashay {

// Asks for the last child afresh each round, so objects added by a destruction step are taken too.
Scene::~Scene() {
  // Destruction steps may create objects of their own.
  while (root_.ChildCount() > 0) root_.Child(root_.ChildCount() - 1).DestroyImmediately();
  DestroyDoomed();
}

void Scene::Load(int index) {
  if (index < 0 || index >= std::ssize(Get().scenes_))
    throw std::out_of_range(fmt::format("there is no scene {}", index));
  Get().sceneToLoad_ = index;
}

void Scene::Wire(const Action& build) {
  Scene& scene = Get();
  ++scene.wiringDepth_;
  try {
    build();
  } catch (...) {
    // Only the outermost call drops the list; an inner failure may be caught by the outer build,
    // which then goes on.
    if (--scene.wiringDepth_ == 0) scene.heldBack_.clear();
    throw;
  }
  if (--scene.wiringDepth_ > 0) return;
  // The depth is already 0 here, so components added by these steps are not held back. An earlier
  // step may have destroyed a later component, hence the test.
  for (const Ref<Component>& component : std::exchange(scene.heldBack_, {})) {
    if (component) component->CatchUp();
  }
}

bool Scene::HoldsBack(Component& component) {
  if (wiringDepth_ > 0) heldBack_.emplace_back(component);
  return wiringDepth_ > 0;
}

void Scene::FinishLoad() {
  // Cleared before the work begins, so a Load called while this one runs stays noted for the next
  // time.
  const std::optional<int> index = std::exchange(sceneToLoad_, std::nullopt);
  if (!index) return;
  for (Object& object : root_.Children()) {
    if (!object.isKept_) object.Destroy();
  }
  DestroyDoomed();
  Wire(scenes_[*index]);
  // A copy of a kept manager has just asked for its own end, and must not get to start.
  DestroyDoomed();
}

void Scene::UpdateRosters(Component& component) {
  const auto update = [&](Roster<Component>& roster) {
    component.isRunning_ ? roster.Add(component) : roster.Remove(component);
  };
  if (component.hasUpdate_) update(updating_);
  if (component.hasLateUpdate_) update(lateUpdating_);
  // A component switched off and on before its start is listed twice; StartNewComponents skips the
  // second entry.
  if (component.isRunning_ && !component.isStarted_) unstarted_.emplace_back(component);
}

void Scene::StartNewComponents() {
  // Start may bring in further components, which get their own start in this same call.
  while (!unstarted_.empty()) {
    for (const Ref<Component>& component : std::exchange(unstarted_, {})) {
      // The order of the tests matters: one that is not running is dropped without being marked as
      // started, and UpdateRosters lists it again once it runs.
      if (!component || !component->isRunning_ || std::exchange(component->isStarted_, true)) continue;
      component->Guard([&] { component->Start(); });
    }
  }
}

void Scene::RunStep(Roster<Component>& roster, void (Component::*step)()) {
  StartNewComponents();
  roster.ForEach([&](Component& component) { component.Guard([&] { (component.*step)(); }); });
}

void Scene::Update() { RunStep(updating_, &Component::Update); }

void Scene::LateUpdate() { RunStep(lateUpdating_, &Component::LateUpdate); }

void Scene::DestroyDoomed() {
  // Destruction may doom more, so this goes on until both lists stay empty.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    for (const Ref<Component>& component : std::exchange(doomedComponents_, {})) {
      if (component) component->Owner().DestroyComponent(*component);
    }
    for (const Ref<Object>& object : std::exchange(doomedObjects_, {})) {
      if (object) object->DestroyImmediately();
    }
  }
  // Routines go first: their locals may refer to the host.
  Scheduler::Get().Sweep();
  deadComponents_.clear();
  deadObjects_.clear();
}

void Scene::NotifyActive(const std::function<void(Component&)>& notify) {
  for (Component* component : FindAll<Component>()) {
    // Disabled components on active objects are told as well.
    if (component->isCreated_ && component->Owner().IsActiveInHierarchy()) {
      component->Guard([&] { notify(*component); });
    }
  }
}

void Scene::NotifyPause(bool isPaused) {
  NotifyActive([&](Component& component) { component.OnPause(isPaused); });
}

void Scene::NotifyQuit() { NotifyActive(&Component::OnQuit); }

}  // namespace sashay
