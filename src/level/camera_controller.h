#pragma once

// The game camera's rig: during shopping the camera rides on `camHolder`, which follows the player and yaws with
// the camera stick; the fitting room, the salons, the stage and the podium move it between set poses. Each frame
// a short ray forward from the camera finds the wall it is pressed against, which hides itself.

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

  CameraPos mainCamStat, mainCamCabinStat, stageCamHolderStat, preStageCamHolderStat, ceremonyCamHolderStat,
      preCeremonyCamHolderStat, preCeremonyMainCamStat, ceremonyMainCamStat, ceremonyMainCamStat2, mainCamSalonStat,
      mainCamSkinSalonStat;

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
  // Ends every move of the holder and the camera where it stands: the stage change and the dance start call it,
  // so that a view asked for in the last second cannot arrive later.
  void KillMoves();

  void Update() override;

 private:
  int wallLayer_ = 64;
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
