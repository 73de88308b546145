#pragma once

// Single instances reached through their class. The scene decides which manager objects exist; these bases
// decide which copy wins and how callers find it. Main thread only.

#include <memory>
#include <string>

#include "engine/core/names.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace sashay {

// The game's managers. The first copy to be created registers itself in `ins`; every later copy destroys its
// whole object. Nothing is created on demand: callers read `ins`, which reads as absent before the first copy
// and after the registered one is destroyed.
template <class T>
class SingletonComponent : public Component {
 public:
  static inline Ref<T> ins;

  // Set where the object is built: the registered copy survives scene loads.
  bool isDontDestroy = false;

  static bool Exists() { return static_cast<bool>(ins); }

  // An override calls this first.
  void OnCreate() override {
    if (ins) {
      Owner().Destroy();
      return;
    }
    ins = static_cast<T*>(this);
    if (isDontDestroy) Owner().KeepAcrossScenes();
  }
};

// Keeps its object across scene loads.
class DontDestroy : public Component {
 public:
  void OnCreate() override { Owner().KeepAcrossScenes(); }
};

// A plain object made on first use. T befriends this class if its constructor is not public.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance) instance.reset(new T());
    return *instance;
  }
  // A fresh instance, whether or not there was one; references to the old one are left dangling.
  static void ResetKey() { instance.reset(new T()); }

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> instance;
};

namespace Orvik::Utilities {

// The service kit's managers. `Instance` finds the manager in the scene, inactive objects included, or creates
// an object named after the type for it; it is never absent. A later copy destroys its own object.
template <class T>
class SingletonComponent : public Component {
 public:
  // One liveness test while a manager is registered; the search runs only while none is.
  static T& Instance() {
    if (instance_) return *instance_;
    instance_ = Scene::FindFirst<T>();
    if (!instance_) instance_ = &Object::Create(std::string(TypeName<T>())).template Add<T>();
    return *instance_;
  }

  // A copy that Instance found while its object was inactive passes here once the object is activated.
  void OnCreate() override {
    if (!instance_) {
      instance_ = static_cast<T*>(this);
    } else if (instance_.Get() != this) {
      Owner().Destroy();
      return;
    }
    if (keepOnSceneLoad) Owner().KeepAcrossScenes();
  }

 protected:
  // Overrides call this.
  void OnDestroy() override {
    if (instance_.Get() == this) instance_ = nullptr;
  }

  // Set where the object is built: the object survives scene loads.
  bool keepOnSceneLoad = false;

 private:
  static inline Ref<T> instance_;
};

// Keeps its object across scene loads.
class KeepOnSceneLoad : public Component {
 public:
  void OnCreate() override { Owner().KeepAcrossScenes(); }
};

}  // namespace Orvik::Utilities
}  // namespace sashay
