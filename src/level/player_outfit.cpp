// The player's outfit, its instant judging, its title and score, its walk on the catwalk, and the reset before
// the next level.

#include <cmath>

#include "catalog/style_data.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/model_instance.h"
#include "engine/scene/scheduler.h"
#include "framework/game_helper.h"
#include "framework/timer.h"
#include "level/camera_controller.h"
#include "level/dancing_manager.h"
#include "level/enemy.h"
#include "level/feeling_manager.h"
#include "level/game_manager.h"
#include "level/level_screens.h"
#include "level/map_manager.h"
#include "level/player_controller.h"

namespace sashay {
namespace {

// The least stars of each title of kTitles; fewer than the first earn none.
constexpr int kTitleStars[] = {5, 50, 100, 175, 275, 500};
constexpr float kCatwalkArrival = 0.2f;
// Seconds the figure stands at the performing point, with a pose chosen and without.
constexpr float kPoseTime = 4, kNoPoseTime = 1;
// Seconds from the start of the catwalk routine, not from the arrival at the performing point.
constexpr float kPhotoStart = 2, kPhotoEnd = 6;
// The badge climbs from height 1.5 to 2 above its parent while it fades, both within 2 s.
constexpr float kBadgeStart = 1.5f, kBadgeTop = 2, kBadgeTime = 2;

void Empty(const Ref<Object>& holder) {
  if (holder) GameHelper::RemoveAllChild(*holder);
}

// Gives a pointer into the manager's own data, so writes through it change the live save. Null
// until that data is loaded.
PlayerData* Save() {
  DataManager* data = GameManager::ins ? GameManager::ins->data.Get() : nullptr;
  return data && data->playerData ? &*data->playerData : nullptr;
}

RatingPanel* Rating() {
  LevelScreens* screens = LevelScreens::Find();
  return screens ? &screens->Rating() : nullptr;
}

}  // namespace

// Hair.

void PlayerController::WearClothes(HairType type) {
  // The old hair goes first, whatever follows. If no new one can be made, the figure is recorded
  // as wearing None and not the type asked for; the judging and the hair salon both go by that
  // record.
  Empty(hairHolder);
  Object* copy = config && hairHolder ? config->EnumToItem(type) : nullptr;
  if (!copy) {
    hairItem = nullptr;
    currentHair = nullptr;
    return SetWorn(HairType::None);
  }
  hairItem = copy->GetInChildren<Item>();
  currentHair = copy->GetInChildren<SkinnedMeshRenderer>();
  SetWorn(type);
  Place(*copy, *hairHolder);
}

void PlayerController::WearClothes(HairType type, Color col) {
  WearClothes(type);
  // Goes on only if the plain overload really put this hair on; otherwise the colour would have
  // nothing to sit on.
  if (Worn<HairType>() != type || type == HairType::None || !hairMaterial) return;
  // One material serves each coloured hair in turn, so its texture must be replaced along with its
  // colour, or the new hair would show the last one's.
  hairMaterial->texture = hairItem ? hairItem->hairTex : nullptr;
  hairMaterial->color = col;
  if (!currentHair) return;
  // A mesh that lists no materials still gets slot 0 set.
  const int slots = std::max(1, static_cast<int>(currentHair->materials.size()));
  for (int slot = 0; slot < slots; ++slot) currentHair->SetMaterial(slot, hairMaterial);
}

Routine PlayerController::ie_WearPreset(HairType type, Color col) {
  // Once the hair's data is loaded, the coloured overload runs in place of the plain one, so the
  // colour is applied in the same step as the hair.
  return ie_LoadToWear<HairType>(type, [this, type, col](HairData&) { WearClothes(type, col); });
}

// Packs, skin and effects.

void PlayerController::WearPlayerPreset(const StyleData& data) {
  // A title pack skips the garments, yet its skin code is still applied below.
  if (data.type != StyleType::Title) {
    // Each routine waits for its own assets, so they finish in any order.
    StartRoutine(Character::ie_WearPreset(data.emoType));
    // A pack without a shirt or skirt leaves the current one on. ResetPlayer therefore strips the
    // figure before it puts a pack on.
    if (data.shirtType != ShirtType::None) StartRoutine(Character::ie_WearPreset(data.shirtType));
    if (data.skirtType != SkirtType::None) StartRoutine(Character::ie_WearPreset(data.skirtType));
    if (data.shoeType != ShoeType::None) {
      StartRoutine(Character::ie_WearPreset(data.shoeType));
    } else {
      // The shoes come off at once; the worn type stays, as the grading reads it.
      itemAdvancedShoe = nullptr;
      if (advancedShoe) GameHelper::RemoveAllChild(*advancedShoe);
    }
    if (data.isUseDefaultHair) {
      StartRoutine(Character::ie_WearPreset(data.hairType));
    } else {
      // The pack's colour calls for the coloured routine of this class; default hair takes the
      // base one and keeps its own materials.
      StartRoutine(ie_WearPreset(data.hairType, data.hairColor));
    }
    if (data.dressType != FullDressType::None) StartRoutine(Character::ie_WearPreset(data.dressType));
    // No glasses, neck or hat in the pack takes them off at once; shirt, skirt and dress stay as worn.
    const auto wearOrTakeOff = [&]<class E>(E type) {
      if (type != E::None) {
        StartRoutine(Character::ie_WearPreset(type));
      } else {
        Character::WearClothes(type);
      }
    };
    wearOrTakeOff(data.glassType);
    wearOrTakeOff(data.neckType);
    wearOrTakeOff(data.hatType);
  }
  if (!config) return;
  // Body and face materials are paired by index, so the code must fit both lists. A code of -1
  // becomes 0, while 7 with lists of five leaves the skin as it is.
  const auto code = static_cast<std::size_t>(std::max(0, data.skinColorCode));
  if (code < config->listSkinMat.size() && code < config->listFaceMat.size())
    ChangePlayerColor(config->listSkinMat[code], config->listFaceMat[code]);
}

void PlayerController::ChangePlayerColor(const MaterialPtr& mat, const MaterialPtr& matHead) {
  for (const Ref<SkinnedMeshRenderer>& mesh : listSkinMesh) {
    if (!mesh) continue;
    const int slots = std::max(1, static_cast<int>(mesh->materials.size()));
    for (int slot = 0; slot < slots; ++slot) mesh->SetMaterial(slot, mat);
  }
  // Only the head's first slot is skin; its other slots keep their materials, unlike the body
  // meshes above, which are covered whole.
  if (skinHeadMesh) skinHeadMesh->SetMaterial(0, matHead);
}

void PlayerController::WearEffect(const std::shared_ptr<const ModelData>& go) {
  // Both holders are emptied, since the new effect may belong on the other one. At most one effect
  // is worn at a time.
  Empty(effectBackHold);
  Empty(effectTopHold);
  if (!go) return;
  // Made without a parent, because only the mark inside the copy tells which holder it belongs to.
  Object& copy = InstantiateModel(go, nullptr, "Effect");
  const PlayerEffect* effect = copy.GetInChildren<PlayerEffect>();
  Object* holder = effect ? (effect->isTop ? effectTopHold : effectBackHold).Get() : nullptr;
  if (!holder) {
    // Not worn, and not left standing in the room either.
    if (!effect) Log::Error("{}: the effect model has no effect mark; it is not worn", Owner().name);
    copy.Destroy();
    return;
  }
  copy.SetParent(holder);
  // Set after the parent, so the effect sits exactly on its holder whatever pose it was made with.
  copy.SetLocalPose({Vec3(0), kNoRotation, Vec3(1)});
}

void PlayerController::WearEffect(const std::string& address) {
  effectLoad_.Release();
  effectLoad_ = {};
  if (address.empty()) return WearEffect(std::shared_ptr<const ModelData>());
  Assets* assets = Assets::Find();
  if (!assets) return Log::Error("{}: no loader for the effect {}", Owner().name, address);
  // Stored before OnDone is given its callback, so that even a callback run at once finds its own
  // address in effectLoad_.
  const AssetHandle<ModelData> load = effectLoad_ = assets->Load<ModelData>(address);
  load.OnDone(WhileAlive(*this, [this, address](const AssetHandle<ModelData>& done) {
    // A later call has asked for another effect, or for none; a failure is logged by the loader.
    if (!effectLoad_.IsValid() || effectLoad_.Address() != address || !done.IsLoaded()) return;
    WearEffect(done.Get());
  }));
}

void PlayerController::SetupPreset() {
  PlayerData* save = Save();
  if (!save) return Log::Error("{}: the outfit is set up before the save is loaded", Owner().name);
  // A save with no outfit, or with only a title in that place, falls back to pack 0. The choice is
  // written to the save in memory, and nothing here stores it.
  if (!save->curOutfit || save->curOutfit->type == StyleType::Title) {
    const CustomStyleManager* styles = CustomStyleManager::ins.Get();
    const StyleData* first = styles ? styles->GetStyleData(0) : nullptr;
    if (!first) return Log::Error("{}: the pack list has no pack 0 to wear", Owner().name);
    save->curOutfit = *first;
    WearPlayerPreset(*save->curOutfit);
  } else if (save->curOutfit->type == StyleType::OutfitPack) {
    WearPlayerPreset(*save->curOutfit);
  }
  // The effect is kept apart from the outfit and goes on whichever branch ran above.
  if (save->curEffect && save->curEffect->type == StyleType::Effect) WearEffect(save->curEffect->effectPrefab);
}

// Title, judging and score.

void PlayerController::SetupTitle() {
  const PlayerData* save = Save();
  if (!titTxt || !save) return;
  int title = -1;
  // The thresholds rise, so the last one reached wins: 120 stars pass 5, 50 and 100 and give title
  // 2. Four stars pass none and clear the plate. Each threshold needs an entry of the same index
  // in kTitles.
  for (int i = 0; i < static_cast<int>(std::size(kTitleStars)); ++i)
    if (save->starEarn >= kTitleStars[i]) title = i;
  if (title < 0) {
    titTxt->text.clear();
    return;
  }
  titTxt->text = kTitles[static_cast<std::size_t>(title)].text;
  titTxt->color = kTitles[static_cast<std::size_t>(title)].color;
}

void PlayerController::InstantJudge(const Item& item) {
  // A badge still on its way up is stopped first, or its old tweens would go on moving and fading
  // the new one.
  rateUpTween.Kill();
  rateFadeTween.Kill();
  const auto category = static_cast<std::size_t>(item.itemType);
  // Judged by what is worn now, so that a hair that failed to appear judges no hair.
  const int score = WornPoints(*this, item.itemType);
  if (item.itemType != ItemType::Emotion) points[category] = score;
  // A dress replaces a whole outfit and needs two points more: 4 points are PERFECT for a shirt
  // but only GOOD for a dress.
  const bool isPerfect = score >= (item.itemType == ItemType::FullDress ? 5 : 3);
  if (rateicon) {
    rateicon->sprite.texture = config ? config->categoryIcons[category] : nullptr;
    rateicon->sprite.region = {};
  }
  if (rateBg) {
    rateBg->sprite.texture = config ? (isPerfect ? config->perBg : config->nbBg) : nullptr;
    rateBg->sprite.region = {};
  }
  if (rateTxt) rateTxt->text = isPerfect ? "PERFECT" : "GOOD";
  // The points are already stored by now, so a figure without a badge is still judged.
  if (!rateGroup) return;
  rateGroup->Owner().SetLocalPosition({0, kBadgeStart, 0});
  rateGroup->alpha = 1;
  rateUpTween = Tweens::MoveLocal(rateGroup->Owner(), Axis::Y, kBadgeTop, kBadgeTime);
  rateFadeTween = Tweens::Fade(*rateGroup, 0, kBadgeTime).SetEase(Ease::Linear);
}

// Scores each category again from what is worn now, replacing the entries InstantJudge left, so
// garments put on by a pack count too.
void PlayerController::CalculateScore() {
  int sum = 0;
  for (int category = 0; category < kCategoryCount; ++category) {
    // The emotion is not counted: the player's sum has ten terms.
    if (static_cast<ItemType>(category) == ItemType::Emotion) continue;
    const int score = WornPoints(*this, static_cast<ItemType>(category));
    points[static_cast<std::size_t>(category)] = score;
    sum += score;
  }
  // The dance result pays for the raw sum.
  if (DancingManager* director = DancingManager::instance.Get()) director->totalPoint = sum;
  // Two fifths of the sum, rounded up, plus a random bonus: a sum of 23 gives 9.2, so 10 before
  // the bonus.
  totalScore = static_cast<int>(std::ceil(static_cast<float>(sum) / 5.f * 2.f)) + Random::Range(1, 6);
}

// The show.

void PlayerController::MoveToStage() {
  // Set first, so that Update stops reading the stick before the figure is moved.
  isPerforming = true;
  // The agent is off during the jump and on again afterwards, so it starts from the new place and
  // does not hold the figure to the old one.
  if (agent) agent->SetEnabled(false);
  if (const MapManager* map = MapManager::ins.Get(); map && trans) trans->SetPosition(map->startCatwalkPos);
  if (model) model->SetRotation(kNoRotation);
  if (agent) agent->SetEnabled(true);
  SetStandTrigger();
  if (anim) anim->SetFloat("Speed", 0);
}

void PlayerController::DoCatwalk() { StartRoutine(ie_Catwalk()); }

// Walks to the performing point, turns to the camera, holds the chosen pose, walks to the end and
// opens the curtain. The two timers run beside the walk, so the photos keep their times however
// long it takes.
Routine PlayerController::ie_Catwalk() {
  RefreshAnim("");
  Timer::Schedule(this, kPhotoStart, [this] {
    RatingPanel* rating = Rating();
    if (!rating) return;
    // Stops a photo routine left from before, so that two never run together.
    if (rating->PhotoCou()) rating->PhotoCou()->Stop();
    rating->PhotoCou() = StartRoutine(rating->ie_TakePhoto());
  });
  Timer::Schedule(this, kPhotoEnd, [] {
    RatingPanel* rating = Rating();
    if (!rating) return;
    if (rating->PhotoCou()) rating->PhotoCou()->Stop();
    // The photo routine may be cut off with its white panel showing, so the panel is hidden
    // explicitly.
    rating->ShowWhitePanel(false);
  });
  const MapManager* map = MapManager::ins.Get();
  if (!map || !trans) co_return;
  // Each step, at the end of the frame: the walk's speed, then what the phase calls for.
  const auto step = [this](Vec3 target) {
    // The agent's pace as a share of its top speed: 1.75 of 3.5 gives 0.5. An agent with speed 0
    // would divide by zero and counts as standing.
    SetSpeed(agent && agent->speed > 0 ? glm::length(agent->Velocity()) / agent->speed : 0);
    if (agent && agent->Owner().IsActiveInHierarchy()) agent->SetDestination(target);
    return glm::distance(trans->Position(), target) < kCatwalkArrival;
  };
  while (!step(map->performPos)) co_await EndOfFrame{};
  if (advancedDress) advancedDress->SetLocalPosition({0, 0, 0.001f});
  if (const CameraController* rig = CameraController::ins.Get(); rig && rig->cam) {
    // Facing the camera, upright.
    Vec3 eye = rig->cam->Owner().Position();
    // Taking the figure's own height makes LookAt turn it about the vertical only, with no leaning
    // towards the camera.
    eye.y = Owner().Position().y;
    Owner().LookAt(eye);
  }
  co_await EndOfFrame{};
  if (FeelingManager* feeling = FeelingManager::ins.Get()) feeling->PlaySoundOneShot(feeling->clapSoundPerform);
  RatingPanel* rating = Rating();
  // The choice is locked before it is read, so the pose played is the one last shown as chosen.
  if (rating) rating->SetPosesClickable(false);
  const std::string pose = rating ? rating->ChosenAnim() : std::string();
  if (!pose.empty()) RefreshAnim(pose);
  // Waits frame by frame instead of in one go, so the walking animation can settle as the agent
  // slows down.
  for (const double until = Time::Now() + (pose.empty() ? kNoPoseTime : kPoseTime); !Time::HasReached(until);) {
    co_await EndOfFrame{};
    SetSpeed(agent && agent->speed > 0 ? glm::length(agent->Velocity()) / agent->speed : 0);
  }
  if (!pose.empty()) {
    // The pose has to give way to the walking state before the figure moves on.
    RefreshAnim("Move");
    if (advancedDress) advancedDress->SetLocalPosition(Vec3(0));
  }
  while (!step(map->endCatwalkPos)) co_await EndOfFrame{};
  trans->SetLocalScale(Vec3(1));
  if (LevelScreens* screens = LevelScreens::Find()) {
    screens->CloseCanvas(CanvasID::CanvasRatePerformance);
    screens->OpenCanvas(CanvasID::CanvasCurtain);
  }
}

// Strips the figure and restores the default skin before SetupPreset, because a pack leaves alone
// what it does not name. The pack's pieces are loaded, so they may appear after this method has
// returned.
void PlayerController::ResetPlayer() {
  Character::WearClothes(HatType::None);
  Character::WearClothes(ShoeType::None);
  Character::WearClothes(ShirtType::None, nullptr);
  Character::WearClothes(SkirtType::None, nullptr);
  Character::WearClothes(EmotionType::None);
  WearClothes(HairType::None);
  Character::WearClothes(WingType::None);
  Character::WearClothes(GlassType::None);
  Character::WearClothes(NeckType::None);
  Character::WearClothes(BagType::None);
  // Needed before the pack goes on, as a skin code outside the lists would otherwise leave the
  // last level's colour.
  if (config && !config->listSkinMat.empty() && !config->listFaceMat.empty())
    ChangePlayerColor(config->listSkinMat[0], config->listFaceMat[0]);
  SetupPreset();
  isPerforming = false;
  // As in MoveToStage, the agent is off while the figure is moved.
  if (agent) agent->SetEnabled(false);
  const MapManager* map = MapManager::ins.Get();
  if (trans) {
    if (map && map->initPos) trans->SetPosition(map->initPos->Position());
    trans->SetLocalRotation(kNoRotation);
  }
  if (model) model->SetRotation(kNoRotation);
  if (agent) agent->SetEnabled(true);
  if (anim) {
    // Leaves whatever state the show ended in, and the zero speed below makes the figure stand.
    anim->Play("Move");
    anim->SetFloat("Speed", 0);
  }
  ShowRing(false);
  ResetPoint();
}

}  // namespace sashay
