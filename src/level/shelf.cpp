/*
 * Runs the shop floor's markers, the shelves and the two salon seats, and a few helpers that keep
 * the view clear. On a marker, entering fills a radial ring, each stay step runs it down, and
 * leaving makes it ready again. A shelf only shows its item, price and ring: the purchase is made
 * by PlayerController, which keeps its own timer and reads the shelf's fields. The salons call
 * PlayerController themselves once their ring completes. The helpers at the end read the camera
 * rig or the player each frame and change only their own object.
 */
#include "level/shelf.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/model_instance.h"
#include "framework/game_helper.h"
#include "level/camera_controller.h"
#include "level/feeling_manager.h"
#include "level/game_manager.h"
#include "level/level_screens.h"
#include "level/map_manager.h"
#include "level/player_controller.h"

namespace sashay {
namespace {

// The floor circle sits just under the ring while the player stands on the marker, and above it otherwise.
constexpr Vec3 kCircleStanding{0, 0.001f, 0}, kCircleAway{0, 0.005f, 0};

bool IsPlayer(const Collider& other) { return other.Owner().tag == kPlayerTag; }

// With no save loaded nothing counts as owned, so the shelf shows its price or ad mark.
bool IsOwned(int itemId) {
  const GameManager* game = GameManager::ins.Get();
  if (!game || !game->data || !game->data->playerData) return false;
  const std::vector<int>& owned = game->data->playerData->listItemOwned;
  return std::ranges::find(owned, itemId) != owned.end();
}

// Takes a pointer to the member and not the sound itself, so the slot is read only once a manager
// is known to exist.
void PlaySound(SoundInfor FeelingManager::*slot) {
  if (FeelingManager* feeling = FeelingManager::ins.Get()) feeling->PlaySoundOneShot(feeling->*slot);
}

void SetMainCircle(Color color) {
  PlayerController* player = PlayerController::ins();
  if (player && player->mainCircle) player->mainCircle->color = color;
}

// Entering a marker: it shows, its circle goes under the ring, and a full ring starts.
void EnterRing(const Ref<Object>& steppingStone, Object* circle, const MaterialPtr& ring, float& curtime) {
  if (steppingStone) steppingStone->SetActive(true);
  if (circle) circle->SetLocalPosition(kCircleStanding);
  curtime = 360;
  if (ring) ring->arc = curtime;
}

// Runs the ring down by this step; true once, when it completes, after which it counts down from 9999.
bool RunDownRing(const MaterialPtr& ring, float& curtime) {
  // A full ring of 360 lasts kRingTime seconds, whatever the frame rate.
  curtime -= 360 * Time::Delta() / kRingTime;
  const bool isComplete = curtime < 0;
  // At 360 for each ring time, 9999 lasts almost 28 of them, so a player who stays does not
  // complete the ring again soon.
  if (isComplete) curtime = 9999;
  if (ring) ring->arc = isComplete ? 360 : curtime;
  return isComplete;
}

void LeaveRing(Object* circle) {
  if (!circle) return;
  circle->SetLocalPosition(kCircleAway);
  circle->SetActive(true);
}

Object* CircleOf(const Ref<SpriteRenderer>& circle) { return circle ? &circle->Owner() : nullptr; }

}  // namespace

// Stocks the shelf. The item, currency and price must be in place before SetupSteppingStone, which
// reads them to choose the mark.
void Shelf::Setup(Item& item, const std::shared_ptr<const ModelData>& deco, Currency itemCurrency, int itemPrice) {
  itemTemplate = &item;
  if (itemHold) {
    GameHelper::RemoveAllChild(*itemHold);
    GameHelper::RemoveChildren(*itemHold);
    if (deco) {
      Object& copy = InstantiateModel(deco, itemHold.Get(), "Deco");
      copy.SetLocalPosition(Vec3(0));
      copy.SetLocalRotation(kNoRotation);
    }
  }
  currency = itemCurrency;
  price = itemPrice;
  if (steppingStone) steppingStone->SetActive(true);
  SetupSteppingStone();
  // Three points or more after GetItemPoint's deduction, the same thresholds InstantJudge uses for
  // PERFECT: 3 for a garment, 5 for a dress.
  isPinkCir = GetItemPoint(item) > 2;
  if (backupCircle) backupCircle->texture = isPinkCir ? pinkCircle : whiteCircle;
  if (activeCircle) activeCircle->color = isPinkCir ? kPinkCircle : kGreenCircle;
}

void Shelf::Clear() {
  itemTemplate = nullptr;
  if (itemHold) GameHelper::RemoveAllChild(*itemHold);
  currency = Currency::FREE;
  price = 0;
  isPinkCir = false;
  if (steppingStone) steppingStone->SetActive(false);
  // Runs after the currency is back to FREE, so it hides the old marks and sets no new one.
  SetupSteppingStone();
}

// Hides each mark before choosing one, so a shelf that changes currency never shows two. It can be
// called again at any time, and an item bought since then loses its mark.
void Shelf::SetupSteppingStone() {
  if (adIcon) adIcon->SetActive(false);
  if (goldIcon) goldIcon->SetActive(false);
  if (priceTxt) priceTxt->text.clear();
  if (IsEmpty() || currency == Currency::FREE || IsOwned(itemTemplate->itemId)) return;
  if (currency == Currency::ADS) {
    if (adIcon) adIcon->SetActive(true);
  } else if (currency == Currency::COIN) {
    if (goldIcon) goldIcon->SetActive(true);
    if (priceTxt) priceTxt->text = std::to_string(price);
  }
}

// The item's score under the current theme, or 0 when the config or map is absent. A dress worth 5
// comes back as 3 and a shirt worth 3 stays 3, so one threshold fits both.
int Shelf::GetItemPoint(const Item& item) const {
  const GameConfig* config = GameManager::ins ? GameManager::ins->config.Get() : nullptr;
  if (!config || !MapManager::ins) return 0;
  const ThemePool theme = MapManager::ins->currentTheme.theme;
  int point = 0;
  // Turns the category known at run time into its enum type, which the typed lookup in the config
  // needs.
  VisitCategory(item.itemType, [&]<class E>(E) {
    const ItemRecord<E>* record = config->GetData(item.Type<E>());
    point = record ? record->Score(theme) : 0;
  });
  // A dress stands for a whole outfit, so it needs two points more to count as a good choice.
  return item.itemType == ItemType::FullDress ? point - 2 : point;
}

void Shelf::Culling() {
  const CameraController* rig = CameraController::ins.Get();
  if (!itemHold || !rig || !rig->cam) return;
  const Vec3 from = Owner().Position();
  const Vec3 toCamera = rig->cam->Owner().Position() - from;
  const float distance = glm::length(toCamera);
  // The ray is exactly as long as the way to the camera, so only what stands between them counts.
  // A distance of 0 would divide by zero and means nothing is in the way.
  const bool isBlocked =
      distance > 0 && static_cast<bool>(Physics::Raycast(from, toCamera / distance, distance,
                                                         static_cast<std::uint32_t>(raycastBlockLayer)));
  if (itemHold->IsActiveSelf() == isBlocked) itemHold->SetActive(!isBlocked);
}

void Shelf::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other) || IsEmpty()) return;
  EnterRing(steppingStone, CircleOf(backupCircle), radialMat, curtime);
  SetMainCircle(isPinkCir ? kPinkCircle : kGreenCircle);
}

void Shelf::OnTriggerStay(Collider& other) {
  if (!IsPlayer(other) || IsEmpty()) return;
  // The marks are worked out again when the ring completes, so an item owned by then no longer
  // shows its price.
  if (RunDownRing(radialMat, curtime)) SetupSteppingStone();
}

void Shelf::OnTriggerExit(Collider& other) {
  // Does not ask whether the shelf is empty, so one cleared while the player stood on it still
  // gets its circle back.
  if (IsPlayer(other)) LeaveRing(CircleOf(backupCircle));
}

void HairSalon::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  EnterRing(steppingStone, backupCircle.Get(), radialMat, curtime);
  SetMainCircle(kGreenCircle);
}

void HairSalon::OnTriggerStay(Collider& other) {
  // The order matters: RunDownRing changes curtime, so it must run only for the player and only
  // before the seat has fired.
  if (!IsPlayer(other) || isSit || !RunDownRing(radialMat, curtime)) return;
  // The seat fires once a stay, seated or not.
  isSit = true;
  PlayerController* player = PlayerController::ins();
  if (!player) return;
  // Without hair there is nothing to style; the player hears the refusal and must step off the
  // marker to try again.
  if (player->Worn<HairType>() != HairType::None) {
    PlaySound(&FeelingManager::circleSound);
    player->SitDown(Owner());
  } else {
    PlaySound(&FeelingManager::wearFailSound);
    if (LevelScreens* screens = LevelScreens::Find()) screens->ShowMsg("You don't have hair");
  }
}

void HairSalon::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  LeaveRing(backupCircle.Get());
  isSit = false;
}

void SkinSalon::RotateDoor(bool isBack) {
  // A turn still under way is stopped, so that two never pull the door in different directions.
  rotTw.Kill();
  if (!glass) return;
  rotTw = Tweens::RotateLocal(*glass, isBack ? Vec3(0, 180, 0) : Vec3(0), 1, RotateMode::Shortest);
  rotTw.SetEase(Ease::Linear);
}

void SkinSalon::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  EnterRing(steppingStone, backupCircle.Get(), radialMat, curtime);
  SetMainCircle(kGreenCircle);
}

void SkinSalon::OnTriggerStay(Collider& other) {
  if (!IsPlayer(other) || isSit || !RunDownRing(radialMat, curtime)) return;
  isSit = true;
  PlaySound(&FeelingManager::circleSound);
  if (PlayerController* player = PlayerController::ins()) player->EnterSkinCapsule(Owner());
  // The door takes 1 s, as long as the figure's move into the capsule.
  RotateDoor(true);
}

void SkinSalon::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  LeaveRing(backupCircle.Get());
  isSit = false;
}

void Wall::Update() {
  if (!render) return;
  const CameraController* rig = CameraController::ins.Get();
  const bool isHit = rig && rig->hit.object.Get() == &Owner();
  // Only the renderer is switched, and only on a change. The object stays active, so this update
  // can show the wall again.
  if (render->IsEnabled() == isHit) render->SetEnabled(!isHit);
}

// While the camera is within the bounds, the object leaves kRayBlockLayer and so stops blocking
// rays cast against that layer. An object in some layer other than 0 or kRayBlockLayer is left
// alone.
void RayBlockCollider::Update() {
  const CameraController* rig = CameraController::ins.Get();
  if (!colli || !rig || !rig->cam) return;
  const bool isCameraInside = colli->WorldBounds().Contains(rig->cam->Owner().Position());
  Object& self = Owner();
  if (isCameraInside && self.layer == kRayBlockLayer) {
    self.layer = 0;
  } else if (!isCameraInside && self.layer == 0) {
    self.layer = kRayBlockLayer;
  }
}

// Flies towards its parent at 2 units a second and jumps back to its local start once closer than
// 1 unit.
void Arrow::Update() {
  Object& self = Owner();
  const Object* target = self.Parent();
  if (!target) return;
  const Vec3 goal = target->Position();
  self.LookAt(goal);
  self.Translate(self.Forward() * (2 * Time::Delta()));
  const float distance = glm::distance(self.Position(), goal);
  if (distance < 1) self.SetLocalPosition({0, 0, 1});
  // Only the part of the trail between the player and the shelf shows.
  const PlayerController* player = PlayerController::ins();
  // With the player 5 units from the goal, an arrow 6 away is hidden and one 4 away shows. The
  // distance is the one measured before any jump back.
  if (spr && player && player->trans) spr->SetEnabled(distance <= glm::distance(player->trans->Position(), goal));
}

}  // namespace sashay
