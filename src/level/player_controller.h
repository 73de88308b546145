#pragma once

// The player's figure on the shop floor: the movement stick walks it, standing on a shelf's marker for 1.4 s takes
// the shelf's item (free, owned, bought with coins, or unlocked by a rewarded ad) and wears it at once, and the
// salons seat it. It carries the purchase ring, the instant "PERFECT" / "GOOD" badge and the title plate, puts on
// saved outfit packs, coloured hair, skin colours and effects, scores itself after the show, walks the catwalk
// last, and is reset before the next level. Exactly one exists (m_Instance); it survives scene loads.
//
// The component sits on `trans`, the figure's root; `model`, its child, is the body that turns. The ten point
// fields of the judging are Character::points, by ItemType (the emotion's entry is never written here).

#include <string>

#include "catalog/character.h"
#include "catalog/style_data.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "level/canvas_id.h"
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
  // A salon seat needs this much of the shopping clock left.
  static constexpr float kSeatTimeNeeded = 1.5f;

  // Shopping.
  void ProcessBuyClothes(Shelf& shelf);
  void SitDown(Object& desk);
  void EnterSkinCapsule(Object& capsule);
  void StandUp();
  // What an ad shelf grants once its rewarded ad has paid: the item, owned and saved, worn and judged.
  void UnlockAdItem(const Item& item);
  // For the ad facade's "no rewarded ad available": the toast. A request that finds no ad ready opens the no-video
  // notice instead, and tells the facade nothing.
  void OnRewardedAdNotAvailable(const std::string& placement);
  // Hands the toast to the scene's ad facade, once: its listeners are never removed.
  void OnEnable() override;

  // Outfit, judging and the show.
  using Character::WearClothes;
  void WearClothes(HairType type) override;
  void WearClothes(HairType type, Color col);
  Routine ie_WearPreset(HairType type, Color col);
  void WearPlayerPreset(const StyleData& data);
  void ChangePlayerColor(const MaterialPtr& mat, const MaterialPtr& matHead);
  // None takes the worn effect off.
  void WearEffect(const std::shared_ptr<const ModelData>& go);
  // The effect model at that address, once it has loaded; an empty address takes the worn effect off. A later
  // call wins over a load still under way.
  void WearEffect(const std::string& address);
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
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool isListeningForAds_ = false;
  void ControlMove();
  void TurnDisplays();
  void ShowRing(bool isShown);
  // The stick's or the agent's share of full speed, for the body and its animated garments.
  void SetSpeed(float speed);
  void SetStandTrigger();
  void WearAndJudge(const Item& item);
  // Whether a seat may be taken: time is left on the clock of this mode.
  bool MaySit() const;
  // Moves `mover` onto a seat at `to` and turns the body to `facing`; the salon's screen opens on arrival.
  void Seat(Object& mover, Vec3 to, Quat facing, CanvasID screen);
  Routine ie_Catwalk();

  AssetHandle<ModelData> effectLoad_;
};

}  // namespace sashay
