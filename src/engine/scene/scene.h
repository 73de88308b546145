#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/sole.h"
#include "engine/scene/object.h"

namespace sashay {

// Owns every object, and takes the components through their life cycle.
class Scene : public Sole<Scene> {
 public:
  // Each scene is a function that creates and wires its objects. They are loaded by their index here.
  explicit Scene(std::vector<Action> scenes) : scenes_(std::move(scenes)) {}
  ~Scene();

  // Replaces all objects that are not kept, when the next frame begins.
  static void Load(int index);
  // Runs `build`, and only then the creation steps of the components that it added, in that order.
  static void Wire(const Action& build);

  // Inactive objects included.
  template <class T>
  static T* FindFirst() {
    return Get().root_.GetInChildren<T>();
  }
  template <class T>
  static std::vector<T*> FindAll() {
    return Get().root_.GetAllInChildren<T>();
  }
  // The objects at the top of the scene, kept ones included, for a tool that looks through all of it. Not for a
  // loop that adds or removes objects.
  static auto Tops() { return Get().root_.Children(); }

  // The steps of a frame, in order.
  void FinishLoad();
  void StartNewComponents();
  void Update();
  void LateUpdate();
  void DestroyDoomed();

  void NotifyPause(bool isPaused);
  void NotifyQuit();

 private:
  friend class Component;
  friend class Object;

  // While wiring, notes the component for later and says so.
  bool HoldsBack(Component& component);
  void UpdateRosters(Component& component);
  void RunStep(Roster<Component>& roster, void (Component::*step)());
  void NotifyActive(const std::function<void(Component&)>& notify);

  std::vector<Action> scenes_;
  std::optional<int> sceneToLoad_;
  Object root_;

  int wiringDepth_ = 0;
  std::vector<Ref<Component>> heldBack_, unstarted_;
  Roster<Component> updating_, lateUpdating_;

  std::vector<Ref<Object>> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
  // Destroyed, but perhaps still on the call stack; freed when the frame ends.
  std::vector<std::unique_ptr<Object>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
};

}  // namespace sashay
