#pragma once

// The game camera's rig: during shopping the camera rides on `camHolder`, which follows the player and yaws with
// the camera stick; the fitting room, the salons, the stage and the podium move it between set poses. Each frame
// a short ray forward from the camera finds the wall it is pressed against, which hides itself.
//
// The rig sits on the camera's own object, a child of the holder; "the camera" below is that object. Moves are
// tweens in scaled time, and a new view does not end the moves of an earlier one: KillMoves does.

#include <functional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/physics.h"
#include "engine/ui/joystick.h"
#include "framework/singletons.h"

namespace sashay {

struct CameraPos {
  Vec3 pos{0};
  Vec3 rot{0};           // Euler degrees.
  float timeSwitch = 1;  // Read by nothing.
};

class CameraController : public SingletonComponent<CameraController> {
 public:
  Ref<Camera> cam;        // Sits on the rig's own object, a child of the holder.
  Ref<Object> camHolder;  // Its yaw is the frame of the player's movement.
  Ref<Joystick> camJoystick, moveJoystick;
  RayHit hit;  // This frame's wall ray.

  // The camera's poses are local to the holder, the holder's in the world. The views that ride on the player
  // default to a look from behind and above the figure's root; the stage and the podium are the room's to set.
  CameraPos mainCamStat{{0, 3.2f, -5.5f}, {22, 0, 0}};
  CameraPos mainCamCabinStat{{0, 1.3f, -3.2f}, {8, 0, 0}};
  CameraPos mainCamSalonStat{{0, 1.4f, -2.4f}, {12, 0, 0}};
  CameraPos mainCamSkinSalonStat{{0, 1.2f, -3}, {6, 0, 0}};
  CameraPos stageCamHolderStat, preStageCamHolderStat, ceremonyCamHolderStat, preCeremonyCamHolderStat;
  CameraPos preCeremonyMainCamStat, ceremonyMainCamStat, ceremonyMainCamStat2;

  static constexpr float kWallRayLength = 2;

  void SetCamMainPos();
  void SetCamCabin();
  void SetCamHairSalon(Object& desk);
  void SetCamSkinSalon(Object& desk);
  void SetCamGameplayBack();
  void SetCamStage();
  void SetCamCeremony(std::function<void()> action);
  void SetCamPreCeremony();
  void SetCamDancing(Object& cameraDirectorTrans);
  // The dance intro's shots: markers 1 to n - 2 for a quarter of `time` each, from the marker's pose towards its
  // first child's; each shot raises the reaction of its number k and calls `action(k - 1)`. The director hosts the
  // routine; it ends quietly if the rig goes first.
  Routine CameraPlayableDirector(std::vector<Ref<Object>> markers, float time, std::function<void(int)> action);
  // Ends every move of the holder and the camera where it stands: the stage change and the dance start call it,
  // so that a view asked for in the last second cannot arrive later.
  void KillMoves();

  void Update() override;

 private:
  // The camera's object: the rig's own when `cam` is unset.
  Object& Eye() const { return cam ? cam->Owner() : Owner(); }
  // A fixed view starts: no stick goes on steering.
  void ZeroSticks();
  // Saves the holder's yaw, turns it to `holderEuler` and the camera to `pose`, in 1 s each.
  void FixedView(Vec3 holderEuler, const CameraPos& pose);
  void MoveEye(const CameraPos& pose, float seconds);
  void PlaceEye(const CameraPos& pose);
  void DetachHolder(const CameraPos& pose);

  int wallLayer_ = 1 << 6;
  float rotationSpeed_ = 150;
  Vec3 oldCamHolderRot_{0};
};

// Yaws `camHolder` (its own object when unset) by the stick. Nothing refers to it.
class CameraRotateArrow : public Component {
 public:
  Ref<Object> camHolder;
  Ref<Joystick> camJoystick;

  void Update() override;

 private:
  float rotationSpeed_ = 150;
};

}  // namespace sashay
