#pragma once

// The moving props of a stage backdrop, and the backdrop that starts and stops them all. A prop keeps the pose it
// had when first started and begins from it on every start.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace sashay {

class BackgroundItem : public Component {
 public:
  Vec3 originPos{0}, originRot{0};

  void Start() override;
  // Back to the stored pose; the kinds then start their own movement.
  virtual void ActivateMovement();
  // Stops every tween on the prop where it stands.
  virtual void CancelMovement();

 private:
  bool isStored_ = false;

 protected:
  void StorePose();
};

// Drifts 0.6 to the side and a little up or down over 500 s.
class BgItem_Cloud : public BackgroundItem {
 public:
  void ActivateMovement() override;
};

// One turn about z every 50 s, for ever.
class BgItem_FerrisWheel : public BackgroundItem {
 public:
  void ActivateMovement() override;
};

// A third of a turn about y over 150 s.
class BgItem_SkyTrain : public BackgroundItem {
 public:
  void ActivateMovement() override;
};

class PerformStage : public Component {
 public:
  std::vector<Ref<BackgroundItem>> listItem;

  virtual void ActivateBackground();
  virtual void StopBackground();
};

}  // namespace sashay
