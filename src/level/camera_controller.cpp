/*
 * Switches the rig between views, either at once by setting poses or by tweens that run on after
 * the method has returned. The camera's poses are relative to the holder, so most views set both.
 * Cabin and salon views save the holder's angles, and SetCamGameplayBack turns it back to them.
 * Stage and ceremony take the holder off the player until SetCamMainPos attaches it again. Longer
 * sequences continue from tween callbacks, the dance shots from a routine.
 */
#include "level/camera_controller.h"

#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "level/dancing_manager.h"
#include "level/enemy.h"
#include "level/level_screens.h"
#include "level/player_controller.h"

namespace sashay {
namespace {

constexpr const char* kWelcome = "WELCOME TO THE SHOW, ITS TIME \n TO VOTE FOR THE BEST OUTFIT";

// Euler angles in [0, 360), so that a rotation tween takes the short way round instead of spinning.
Vec3 Upright(Vec3 degrees) { return ToEuler(FromEuler(degrees)); }

}  // namespace

void CameraController::Update() {
  const Object& eye = Eye();
  hit = Physics::Raycast(eye.Position(), eye.Forward(), kWallRayLength, static_cast<std::uint32_t>(wallLayer_));
  // Scaled by the frame time, so the turn does not depend on the frame rate: a stick at 1 over a
  // 0.02 s frame yaws 150 * 0.02 = 3 degrees.
  if (camHolder && camJoystick) camHolder->Rotate({0, camJoystick->Horizontal() * rotationSpeed_ * Time::Delta(), 0});
}

void CameraController::ZeroSticks() {
  if (camJoystick) camJoystick->Release();
  if (moveJoystick) moveJoystick->Release();
}

void CameraController::PlaceEye(const CameraPos& pose) {
  Eye().SetLocalPosition(pose.pos);
  Eye().SetLocalEulerAngles(pose.rot);
}

void CameraController::MoveEye(const CameraPos& pose, float seconds) {
  Tweens::MoveLocal(Eye(), pose.pos, seconds);
  Tweens::RotateLocal(Eye(), Upright(pose.rot), seconds);
}

void CameraController::DetachHolder(const CameraPos& pose) {
  if (!camHolder) return;
  // Without a parent the holder stops following the player, and the world pose set next stays put.
  camHolder->SetParent(nullptr, Object::Keep::World);
  camHolder->SetPosition(pose.pos);
  camHolder->SetEulerAngles(pose.rot);
}

void CameraController::SetCamMainPos() {
  if (camHolder) {
    PlayerController* player = PlayerController::ins();
    camHolder->SetParent(player ? &player->Owner() : nullptr);
    // Zero offset and rotation put the holder on the player's root, facing the player's way; its
    // own scale is passed back in unchanged.
    camHolder->SetLocalPose({Vec3(0), kNoRotation, camHolder->LocalScale()});
  }
  PlaceEye(mainCamStat);
}

void CameraController::FixedView(Vec3 holderEuler, const CameraPos& pose) {
  ZeroSticks();
  if (camHolder) {
    // Must be read before the tween starts turning the holder. Going from one fixed view straight
    // to another saves the first view's angles, so SetCamGameplayBack should come between them.
    oldCamHolderRot_ = camHolder->EulerAngles();
    Tweens::Rotate(*camHolder, Upright(holderEuler), 1);
  }
  MoveEye(pose, 1);
}

void CameraController::SetCamCabin() {
  const PlayerController* player = PlayerController::ins();
  // Facing the figure's front: its body turned half round about the vertical.
  Vec3 front = player && player->model ? player->model->EulerAngles() : Vec3(0);
  // May pass 360; Upright folds it back inside FixedView, so a model at 270 gives 450 and then 90.
  front.y += 180;
  FixedView(front, mainCamCabinStat);
}

void CameraController::SetCamHairSalon(Object& desk) { FixedView(desk.EulerAngles(), mainCamSalonStat); }

void CameraController::SetCamSkinSalon(Object& desk) { FixedView(desk.EulerAngles(), mainCamSkinSalonStat); }

void CameraController::SetCamGameplayBack() {
  if (camHolder) Tweens::Rotate(*camHolder, Upright(oldCamHolderRot_), 1);
  MoveEye(mainCamStat, 1);
}

void CameraController::SetCamStage() {
  LevelScreens* screens = LevelScreens::Find();
  if (screens) screens->ShowRightMsg(kWelcome);
  ZeroSticks();
  PlaceEye(mainCamStat);
  if (!camHolder) return;
  DetachHolder(preStageCamHolderStat);
  Tweens::Move(*camHolder, stageCamHolderStat.pos, 3).SetDelay(0.5f);
  // Move and turn share the delay and the length, so the end of the turn, 3.5 s after the call,
  // marks the end of the whole flight.
  Tweens::Rotate(*camHolder, Upright(stageCamHolderStat.rot), 3).SetDelay(0.5f).OnComplete([] {
    // A player who skipped the catwalks while the camera flew has started them already.
    LevelScreens* now = LevelScreens::Find();
    // The screens are looked up again, since those found at the start may be gone by now. With no
    // screens the signal is still given.
    if (now && !now->Rating().IsSkipInteractable()) return;
    if (EnemyManager* roster = EnemyManager::ins.Get()) roster->PerformSignal();
  });
}

void CameraController::SetCamPreCeremony() {
  DetachHolder(preCeremonyCamHolderStat);
  PlaceEye(preCeremonyMainCamStat);
}

void CameraController::SetCamCeremony(std::function<void()> action) {
  SetCamPreCeremony();
  // The holder keeps the turn of the pre-ceremony pose; only the camera turns.
  if (camHolder) Tweens::Move(*camHolder, ceremonyCamHolderStat.pos, 2).SetDelay(0.5f).SetEase(Ease::InOutCubic);
  Tweens::RotateLocal(Eye(), Upright(ceremonyMainCamStat.rot), 2).SetDelay(0.5f).SetEase(Ease::Linear);
  // The first leg ends after 0.5 + 2 = 2.5 s and starts the second, which takes 0.5 + 1 = 1.5 s,
  // so `action` runs about 4 s after the call. The outer callback uses the rig and is bound to its
  // life; the inner one holds just a copy of `action`.
  Tweens::MoveLocal(Eye(), ceremonyMainCamStat.pos, 2)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear)
      .OnComplete(WhileAlive(*this, [this, action = std::move(action)] {
        Tweens::RotateLocal(Eye(), Upright(ceremonyMainCamStat2.rot), 1).SetDelay(0.5f).SetEase(Ease::Linear);
        Tweens::MoveLocal(Eye(), ceremonyMainCamStat2.pos, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([action] {
          if (action) action();
        });
      }));
}

// Works on the rig's own object in world space, not through the holder. The turn takes half as
// long as the move, so the camera faces the final way before it arrives.
void CameraController::SetCamDancing(Object& cameraDirectorTrans) {
  Tweens::Move(Owner(), cameraDirectorTrans.Position(), 2).SetEase(Ease::InOutCubic);
  Tweens::Rotate(Owner(), Upright(cameraDirectorTrans.EulerAngles()), 1).SetEase(Ease::InOutCubic);
}

// The list and the action are taken by value because the routine outlives the call that made it:
// its frame must own them across each wait.
Routine CameraController::CameraPlayableDirector(std::vector<Ref<Object>> markers, float time,
                                                 std::function<void(int)> action) {
  const Ref<CameraController> self = this;
  if (DancingManager* director = DancingManager::instance.Get())
    if (director->dancingWaitingRooms && director->dancingWaitingRooms->LightHoder) {
      Object& holder = *director->dancingWaitingRooms->LightHoder;
      // Ends running tweens first, or they would turn the holder away again after the reset.
      Tweens::KillTweensOf(holder);
      holder.SetRotation(kNoRotation);
    }
  const float shot = time * 0.25f;
  // The first marker is the walk's and the last only closes the list.
  for (std::size_t k = 1; k + 1 < markers.size(); ++k) {
    // The rig may have been destroyed during the wait, so this test has to come before Owner() is
    // used.
    if (!self) co_return;
    // An absent marker leaves the camera where it is, but its shot keeps its reaction, its action
    // and its time.
    if (const Object* marker = markers[k].Get()) {
      Object& eye = Owner();
      eye.SetPosition(marker->Position());
      eye.SetRotation(marker->Rotation());
      // A marker without a child is a still shot.
      if (marker->ChildCount() > 0) {
        const Object& end = marker->Child(0);
        Tweens::Move(eye, end.Position(), shot).SetEase(Ease::InOutCubic);
        Tweens::Rotate(eye, Upright(end.EulerAngles()), shot).SetEase(Ease::InOutCubic);
      }
    }
    const int id = static_cast<int>(k);
    if (DancingManager* director = DancingManager::instance.Get()) director->ShowEmotion(id);
    if (action) action(id - 1);
    co_await Seconds{shot};
  }
}

// Covers the three objects that the views tween. With `cam` unset the last two are the same
// object.
void CameraController::KillMoves() {
  if (camHolder) Tweens::KillTweensOf(*camHolder);
  Tweens::KillTweensOf(Eye());
  Tweens::KillTweensOf(Owner());
}

void CameraRotateArrow::Update() {
  Object& holder = camHolder ? *camHolder : Owner();
  // A stick at -0.5 over a 0.02 s frame yaws by -1.5 degrees; without a stick nothing turns.
  if (camJoystick) holder.Rotate({0, camJoystick->Horizontal() * rotationSpeed_ * Time::Delta(), 0});
}

}  // namespace sashay
