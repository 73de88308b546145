#pragma once

// The player's figure on the shop floor: the movement stick walks it, standing on a shelf's marker for 1.4 s takes
// the shelf's item (free, owned, bought with coins, or unlocked by a rewarded ad) and wears it at once, and the
// salons seat it. It carries the purchase ring, the instant "PERFECT" / "GOOD" badge and the title plate, puts on
// saved outfit packs, coloured hair, skin colours and effects, scores itself after the show, walks the catwalk
// last, and is reset before the next level. Exactly one exists (m_Instance); it survives scene loads.
//
// The component sits on `trans`, the figure's root; `model`, its child, is the body that turns.

#include <string>

#include "catalog/character.h"
#include "catalog/style_data.h"
#include "engine/anim/tween.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "level/floating_move_joy.h"

namespace sashay {

class Shelf;

class PlayerController : public Character {
 public:
  Ref<NavAgent> agent;
  Ref<FloatingMoveJoy> joystick;
  Ref<Object> model;
  Ref<Object> trans;
  Ref<SkinnedMeshRenderer> skinHeadMesh;
  int totalScore = 0;
  int reward = 0;            // Coins won in the last show.
  int starGet = 0;           // Stars won in the last show.
  MaterialPtr hairMaterial;  // This figure's own: coloured hair.
  Ref<SkinnedMeshRenderer> currentHair;
  Ref<Item> hairItem;
  Ref<UiImage> backupCircle, mainCircle;
  Ref<AlphaGroup> rateGroup;
  Ref<UiImage> rateicon, rateBg;
  Ref<Text> rateTxt, titTxt;
  Ref<Object> rateRot, textHolder;
  Ref<Object> effectTopHold, effectBackHold;
  float motionSmoothTime = 0.1f;
  float rotationSpeed = 720;
  float stayTime = 0;
  bool isPerforming = false;
  Tween rateUpTween, rateFadeTween;

  static inline Ref<PlayerController> m_Instance;
  static PlayerController* ins() { return m_Instance.Get(); }

  static constexpr float kBuyTime = 1.4f;
  static constexpr float kWalkSpeed = 4;

  // Shopping.
  void ProcessBuyClothes(Shelf& shelf);
  void SitDown(Object& desk);
  void EnterSkinCapsule(Object& capsule);
  void StandUp();
  void OnRewardedAdNotAvailable(const std::string& placement);

  // Outfit, judging and the show.
  using Character::WearClothes;
  void WearClothes(HairType type) override;
  void WearClothes(HairType type, Color col);
  Routine ie_WearPreset(HairType type, Color col);
  void WearPlayerPreset(const StyleData& data);
  void ChangePlayerColor(const MaterialPtr& mat, const MaterialPtr& matHead);
  // None takes the worn effect off.
  void WearEffect(const std::shared_ptr<const ModelData>& go);
  void SetupPreset();
  void SetupTitle();
  void InstantJudge(const Item& item);
  void CalculateScore();
  void MoveToStage();
  void SetIsPerforming(bool performing) { isPerforming = performing; }
  void DoCatwalk();
  void ResetPlayer();
  // Ends every pending move and turn of the figure where it stands (the stage change and the dance start).
  void KillMoves();

  void OnCreate() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ControlMove();
  void TurnDisplays();
  void WearAndJudge(const Item& item);
  Routine ie_Catwalk();
};

}  // namespace sashay
