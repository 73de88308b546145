#pragma once

#include "engine/scene/object.h"

namespace sashay {

// The base of every screen. A screen lives on its own object, created with the scene, and is only ever shown or
// hidden; hiding it ends the routines and drops the delayed calls that run on it. Overrides call the base first.
class UICanvas : public Component {
 public:
  virtual void OnOpen() { Owner().SetActive(true); }
  virtual void OnClose() { Owner().SetActive(false); }

  bool IsShown() const { return Owner().IsActiveInHierarchy(); }
};

}  // namespace sashay
