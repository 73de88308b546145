/*
 * Starts and stops the slow movements of a stage's backdrop props. PerformStage passes each call
 * on to the props in its list; a prop returns to its stored pose, then its kind adds tweens from
 * there. Stopping kills the tweens but leaves the pose alone until the next start resets it.
 */
#include "level/stage_props.h"

#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"

namespace sashay {

void BackgroundItem::Start() { StorePose(); }

void BackgroundItem::StorePose() {
  // Only the first call reads the pose; a later one would take a drifted position for the origin.
  if (isStored_) return;
  isStored_ = true;
  originPos = Owner().LocalPosition();
  originRot = Owner().LocalEulerAngles();
}

void BackgroundItem::ActivateMovement() {
  // A backdrop may be started before its props have had their first frame.
  StorePose();
  Owner().SetLocalPosition(originPos);
  Owner().SetLocalEulerAngles(originRot);
}

void BackgroundItem::CancelMovement() { Tweens::KillTweensOf(Owner()); }

void BgItem_Cloud::ActivateMovement() {
  // Must come first, so that `from` is the origin and restarts don't add up: from x = 2 the target
  // is 2.6 every time.
  BackgroundItem::ActivateMovement();
  Object& self = Owner();
  const Vec3 from = self.LocalPosition();
  Tweens::MoveLocal(self, Axis::X, from.x + 0.6f, 500).SetEase(Ease::Linear);
  Tweens::MoveLocal(self, Axis::Y, from.y + Random::Range(-0.1f, 0.1f), 500).SetEase(Ease::Linear);
}

void BgItem_FerrisWheel::ActivateMovement() {
  BackgroundItem::ActivateMovement();
  Tweens::RotateLocal(Owner(), {0, 0, 360}, 50, RotateMode::Fast).SetEase(Ease::Linear).SetLoops(-1);
}

void BgItem_SkyTrain::ActivateMovement() {
  BackgroundItem::ActivateMovement();
  Tweens::RotateLocal(Owner(), {0, -120, 0}, 150, RotateMode::Fast).SetEase(Ease::Linear);
}

void PerformStage::ActivateBackground() {
  for (const Ref<BackgroundItem>& item : listItem) {
    if (item) item->ActivateMovement();
  }
}

void PerformStage::StopBackground() {
  for (const Ref<BackgroundItem>& item : listItem) {
    if (item) item->CancelMovement();
  }
}

}  // namespace sashay
