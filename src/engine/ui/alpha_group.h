#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace sashay {

class Object;

// Fades everything at and below its object, and decides whether it takes touches. Groups nest by multiplying,
// unless one ignores those above it.
class AlphaGroup : public Component, public Fadeable {
 public:
  float alpha = 1;
  // Widgets below it react to touches.
  bool interactable = true;
  // Graphics below it take touches; when false, touches go through to what lies beneath.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const override { return alpha; }
  void SetAlpha(float value) override { alpha = value; }
};

// What the running groups at and above an object add up to.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Folds in the group of `object`, if it has a running one.
  void Enter(const Object& object);
};

// The state of the groups at and above `object`.
GroupState GroupsAbove(const Object& object);

}  // namespace sashay
