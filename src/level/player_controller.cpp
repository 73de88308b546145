// The player's figure on the shop floor: its one instance, walking by the stick, the floating displays, the shelf
// marker and the purchase it makes, and the salon seats.

#include "level/player_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "level/camera_controller.h"
#include "level/feeling_manager.h"
#include "level/game_manager.h"
#include "level/level_screens.h"
#include "level/map_manager.h"
#include "platform/reachability.h"
#include "services/ads/ads_manager.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {
namespace {

using Orvik::Firebase::Analytics::GAManager;

constexpr const char* kShelfTag = "Shelf";
constexpr const char* kNoInternet = "No internet connection";
constexpr const char* kAdPlacement = "get_RW_item";
// Seat uses this for both the move and the turn, so the body stops turning just as the figure
// arrives.
constexpr float kSeatMoveTime = 1;
constexpr float kStandMoveTime = 0.5f;
constexpr float kStandStep = 1.5f;
// The chair's seat lies a little below its marked point.
constexpr float kSeatDrop = 0.125f;

enum class Sound { Success, Refusal };

void Play(Sound sound) {
  if (FeelingManager* feeling = FeelingManager::ins.Get())
    feeling->PlaySoundOneShot(sound == Sound::Success ? feeling->circleSound : feeling->wearFailSound);
}

// The horizontal part of a direction, of length 1, or zero when it has none.
Vec3 Horizontal(Vec3 direction) {
  direction.y = 0;
  const float length = glm::length(direction);
  // A direction pointing straight up or down, such as (0, -1, 0), has length 0 once flattened.
  // Dividing by that would give NaN, which would spread into the figure's position.
  return length > 1e-5f ? direction / length : Vec3(0);
}

// Without a game manager the level counts as a shopping one.
bool IsDanceLevel() { return GameManager::ins && GameManager::ins->isPlayDancing; }

DataManager* Data() { return GameManager::ins ? GameManager::ins->data.Get() : nullptr; }

bool Owns(const PlayerData& save, int itemId) {
  return std::ranges::find(save.listItemOwned, itemId) != save.listItemOwned.end();
}

void ShowSticks(bool isShown) {
  const LevelScreens* screens = LevelScreens::Find();
  if (!screens) return;
  for (Object* stick : {screens->MoveJoystick(), screens->RotJoystick()})
    if (stick) stick->SetActive(isShown);
}

}  // namespace

void PlayerController::OnCreate() {
  // A second figure destroys itself and returns before it can take over m_Instance, so references
  // held to the first stay good.
  if (m_Instance && m_Instance.Get() != this) {
    Owner().Destroy();
    return;
  }
  m_Instance = this;
  Owner().KeepAcrossScenes();
}

void PlayerController::OnEnable() {
  Character::OnEnable();
  // The flag is set only once a facade has been found. An enable that finds none leaves it clear,
  // and the next enable tries again.
  if (isListeningForAds_) return;
  if (auto* ads = Scene::FindFirst<Orvik::Ads::AdsManager>()) {
    isListeningForAds_ = true;
    ads->onRewardedAdNotAvailable.AddListener(
        WhileAlive(*this, [this](const std::string& placement) { OnRewardedAdNotAvailable(placement); }));
  }
}

void PlayerController::OnRewardedAdNotAvailable(const std::string& /*placement*/) {
  if (LevelScreens* screens = LevelScreens::Find()) screens->ShowMsg(kNoInternet);
}

void PlayerController::Update() {
  // During the show the nav agent drives the figure, so the stick must not move it as well.
  if (!isPerforming) ControlMove();
}

// The garments take the new value at once, while the body's animator eases towards it over
// motionSmoothTime.
void PlayerController::SetSpeed(float speed) {
  for (const Ref<Item>* item :
       {&itemAdvancedShirt, &itemDress, &itemAdvancedSkirt, &itemAdvancedShoe, &itemAdvancedScarf})
    if (*item) (*item)->speed = speed;
  if (anim) anim->SetFloat("Speed", speed, motionSmoothTime, Time::Delta());
}

// Walks relative to the camera: stick up means away from it, whichever way it is turned. Without a
// camera holder the world axes serve instead. The stick's length scales the pace, so a half push
// of 0.5 walks at 2 units a second and a full one at kWalkSpeed, 4.
void PlayerController::ControlMove() {
  if (!joystick || !trans) return;
  const Vec2 d = joystick->Direction();
  SetSpeed(glm::length(d));
  const CameraController* rig = CameraController::ins.Get();
  const Object* frame = rig ? rig->camHolder.Get() : nullptr;
  // Both axes are flattened and brought back to length 1, so a camera that looks down neither
  // slows the walk nor pushes the figure into the floor.
  const Vec3 forward = Horizontal(frame ? frame->Forward() : kForward);
  const Vec3 right = Horizontal(frame ? frame->Right() : kRight);
  const Vec3 v = forward * d.y + right * d.x;
  trans->Translate(v * Time::Delta() * kWalkSpeed);
  // Only the body turns, by at most rotationSpeed degrees a second: at 720 a half turn takes a
  // quarter of a second. A stick at rest gives a zero vector, which has no direction to look
  // along, so the body keeps its last facing.
  if (model && glm::dot(v, v) >= 1e-10f)
    model->SetRotation(RotateTowards(model->Rotation(), LookRotation(v), rotationSpeed * Time::Delta()));
}

void PlayerController::LateUpdate() {
  // Done after Update has walked the figure, so the displays face the camera from where the figure
  // stands in this frame.
  if (joystick) TurnDisplays();
}

void PlayerController::TurnDisplays() {
  const CameraController* rig = CameraController::ins.Get();
  if (!rig || !rig->cam) return;
  const Vec3 eye = rig->cam->Owner().Position();
  const Quat halfTurn = FromEuler({0, 180, 0});
  if (backupCircle) {
    Object& ring = backupCircle->Owner();
    ring.LookAt(eye);
    // LookAt points the forward axis at the camera; the half turn then brings the opposite side
    // round to it. The front circle copies this rotation, so the two stay aligned.
    const Quat facing = ring.Rotation() * halfTurn;
    ring.SetRotation(facing);
    if (mainCircle) mainCircle->Owner().SetRotation(facing);
  }
  if (rateRot) {
    rateRot->LookAt(eye);
    // Only the turn about the vertical is kept, so the badge stays upright however high the camera
    // is.
    rateRot->SetLocalEulerAngles({0, rateRot->LocalEulerAngles().y, 0});
  }
  if (textHolder) {
    textHolder->LookAt(eye);
    textHolder->Rotate({0, 180, 0});
  }
}

void PlayerController::ShowRing(bool isShown) {
  for (const Ref<UiImage>* ring : {&mainCircle, &backupCircle})
    if (*ring) (*ring)->Owner().SetActive(isShown);
}

void PlayerController::OnTriggerEnter(Collider& other) {
  if (other.Owner().tag == kShelfTag) ShowRing(true);
}

// Counts the time on the marker and fills the ring in step with it: 0.7 s of the 1.4 s fills half.
// The purchase goes by stayTime and not by the ring, so a missing ring image doesn't prevent it.
void PlayerController::OnTriggerStay(Collider& other) {
  if (other.Owner().tag != kShelfTag) return;
  const float step = Time::Delta();
  stayTime += step;
  const DataManager* data = Data();
  if (data && data->playerData && !data->playerData->isDoneWearTuto)
    if (LevelScreens* screens = LevelScreens::Find()) screens->TutorialWearStep();
  if (mainCircle) mainCircle->fillAmount = std::min(1.f, mainCircle->fillAmount + step / kBuyTime);
  if (stayTime <= kBuyTime) return;
  // One purchase a stay: the figure must leave the marker and come back for another.
  stayTime = -99999;
  ShowRing(false);
  if (Shelf* shelf = other.Owner().Get<Shelf>()) ProcessBuyClothes(*shelf);
}

void PlayerController::OnTriggerExit(Collider& other) {
  if (other.Owner().tag != kShelfTag) return;
  // Also undoes the large negative value left by a purchase, which arms the marker again.
  stayTime = 0;
  ShowRing(false);
  if (mainCircle) mainCircle->fillAmount = 0;
}

void PlayerController::WearAndJudge(const Item& item) {
  // Wearing comes first, because InstantJudge scores what the figure has on and not the item it is
  // given.
  ChooseClothesType(item);
  InstantJudge(item);
  if (MapManager* map = MapManager::ins.Get()) map->CheckShelfCircle(item.itemType);
}

// Decides by ownership first and currency second, so an owned item is worn again without a charge
// or an ad. A refusal changes nothing in the save.
void PlayerController::ProcessBuyClothes(Shelf& shelf) {
  DataManager* data = Data();
  if (shelf.IsEmpty() || !data || !data->playerData) return;
  const Item& item = *shelf.itemTemplate;
  PlayerData& save = *data->playerData;
  MapManager* map = MapManager::ins.Get();
  LevelScreens* screens = LevelScreens::Find();
  const auto refuse = [&] {
    Play(Sound::Refusal);
    if (map) map->CheckShelfCircle(item.itemType);
  };

  if (shelf.currency == Currency::FREE || Owns(save, item.itemId)) {
    Play(Sound::Success);
    return WearAndJudge(item);
  }
  switch (shelf.currency) {
    case Currency::ADS: {
      Reachability* network = Reachability::Find();
      if (network && network->IsNetworkUp()) {
        // The ad pays some time after this call has returned, so the item is held by a Ref and
        // tested again before it is granted.
        const Ref<const Item> unlocked = &item;
        MirelAdController::Instance().ShowRewardedAd(kAdPlacement, WhileAlive(*this, [this, unlocked] {
                                                       if (unlocked) UnlockAdItem(*unlocked);
                                                     }));
        return;
      }
      refuse();
      if (screens) screens->ShowMsg(kNoInternet);
      return;
    }
    case Currency::COIN:
      // A price equal to the balance can be paid: 100 coins buy an item at 100, and 99 open the
      // gold offer instead.
      if (save.coin < shelf.price) {
        refuse();
        if (screens) screens->OpenCanvas(CanvasID::CanvasOfferGold);
        return;
      }
      // Paid, recorded and saved before it is worn, so that a purchase never stops half-way.
      Play(Sound::Success);
      data->ChangeGold(-shelf.price);
      if (!Owns(save, item.itemId)) save.listItemOwned.push_back(item.itemId);
      data->SaveData();
      GAManager::VirtualCurrencySpent("Coin", shelf.price, std::to_string(item.itemId));
      GAManager::LogEvent("buy_item");
      WearAndJudge(item);
      if (screens) screens->ShowHudGold(save.coin);
      return;
    default:
      // Items of events and achievements are had elsewhere.
      return;
  }
}

// Runs from the ad's callback, so it fetches the save afresh instead of relying on what
// ProcessBuyClothes saw.
void PlayerController::UnlockAdItem(const Item& item) {
  DataManager* data = Data();
  if (!data || !data->playerData) return;
  Play(Sound::Success);
  PlayerData& save = *data->playerData;
  // The item may have become owned while the ad ran; the test keeps its id from being listed
  // twice.
  if (!Owns(save, item.itemId)) save.listItemOwned.push_back(item.itemId);
  data->SaveData();
  WearAndJudge(item);
  const std::string id = std::to_string(item.itemId);
  GAManager::LogEvent("unlock_item", "name", id);
  GAManager::LogEvent(IsDanceLevel() ? "get_RW_bouns_game_item" : "get_RW_item",
                      {{"group_type", std::string(EnumName(item.itemType))}, {"name", id}});
}

// While shopping, both conditions read the same clock, so 1.2 s left refuses the seat. On a dance
// level the second reads the dance clock, which must still be above 0.
bool PlayerController::MaySit() const {
  LevelScreens* screens = LevelScreens::Find();
  if (!screens) return true;
  // The shopping HUD's clock, which the dance level sets to 2 at its start; and no seat once this mode's clock
  // has run out.
  return screens->HudTime(false) >= kSeatTimeNeeded && screens->HudTime(IsDanceLevel()) > 0;
}

void PlayerController::Seat(Object& mover, Vec3 to, Quat facing, CanvasID screen) {
  // An enabled agent places the figure itself and would work against the tween.
  if (agent) agent->SetEnabled(false);
  // The callback holds only the screen's id and looks the screens up on arrival, so it depends on
  // nothing that might go during the move.
  Tweens::Move(mover, to, kSeatMoveTime).OnComplete([screen] {
    if (LevelScreens* screens = LevelScreens::Find()) screens->OpenCanvas(screen);
  });
  if (model) Tweens::Rotate(*model, ToEuler(facing), kSeatMoveTime);
  ShowSticks(false);
  if (LevelScreens* screens = LevelScreens::Find()) {
    screens->HideHud(IsDanceLevel());
    screens->CloseCanvas(CanvasID::CanvasCabin);
  }
}

void PlayerController::SitDown(Object& desk) {
  if (!MaySit() || !trans) return;
  // The drop follows the desk's own up axis: an upright desk at height 1 seats the figure at
  // 0.875. The half turn makes the body face against the desk's forward.
  Seat(*trans, desk.Position() - desk.Up() * kSeatDrop, desk.Rotation() * FromEuler({0, 180, 0}),
       CanvasID::CanvasHairSalon);
  if (CameraController* rig = CameraController::ins.Get()) rig->SetCamHairSalon(desk);
}

void PlayerController::EnterSkinCapsule(Object& capsule) {
  if (!MaySit()) return;
  Seat(Owner(), capsule.Position(), capsule.Rotation() * FromEuler({0, 180, 0}), CanvasID::CanvasSkinSalon);
  if (CameraController* rig = CameraController::ins.Get()) rig->SetCamSkinSalon(capsule);
}

void PlayerController::StandUp() {
  if (trans && model) {
    // Steps 1.5 units the way the body faces. The sticks and the agent come back only on arrival,
    // so neither can pull at the figure during the step; the animation below starts at once.
    Tweens::Move(*trans, model->Position() + model->Forward() * kStandStep, kStandMoveTime)
        .OnComplete(WhileAlive(*this, [this] {
          ShowSticks(true);
          if (agent) agent->SetEnabled(true);
        }));
  }
  SetStandTrigger();
  RefreshAnim("");
}

void PlayerController::SetStandTrigger() {
  // A figure whose controller has no stand-up transition has nothing to leave.
  if (anim && anim->Controller() && anim->Controller()->ParameterIndex("StandTrigger") >= 0)
    anim->SetTrigger("StandTrigger");
}

// The root, the body and this component's own object are each cleared, since Seat moves one of
// them and turns another.
void PlayerController::KillMoves() {
  for (const Ref<Object>* moved : {&trans, &model})
    if (*moved) Tweens::KillTweensOf(**moved);
  Tweens::KillTweensOf(Owner());
}

}  // namespace sashay
