/*
 * Runs a level's floor from the fill of its shelves to the final ranking. Setup stocks the groups
 * one after another as a routine, and the number in fillCount_ tells a routine that has been
 * overtaken to stop. Update hides and shows things while the player shops. StopShopping leads
 * through a timer to ChangeStage and ShowStage; when the chosen backdrop is not loaded yet,
 * pendingStage_ remembers it until OnStageMapLoaded calls ShowStage again. JudgeAll has the scores
 * calculated before it sorts them.
 */
#include "level/map_manager.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

#include "catalog/game_live_data.h"
#include "engine/core/time.h"
#include "framework/timer.h"
#include "level/camera_controller.h"
#include "level/enemy.h"
#include "level/game_manager.h"
#include "level/level_screens.h"
#include "level/player_controller.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {
namespace {

using Orvik::Firebase::Analytics::GAManager;
using enum ShelfGroup;

// The shelves culled in each frame, by the frame count modulo 3, so that each casts its ray every third frame.
constexpr std::array kCullFirst{Skirt, Shirt, Dress, Hair};
constexpr std::array kCullSecond{Headphone, Mu, No, Glass, Necklace};
constexpr std::array kCullThird{Shoe, Wing, Scarf, Emotion, Bag};
// The three batches hold 4, 5 and 5 groups, so each of the fourteen is in exactly one. A group
// left out of them would get no Culling call from Update.
constexpr std::array<std::span<const ShelfGroup>, 3> kCullBatches{kCullFirst, kCullSecond, kCullThird};

constexpr std::array kZone1{Skirt, Shirt, Dress};
// Hair, Emotion, Necklace and Scarf belong to neither zone, so zone culling leaves their shelves
// alone.
constexpr std::array kZone2{Headphone, Mu, No, Bag, Shoe, Wing, Glass};

// The backdrop of each stage change, by zoneCount; and the order in which the change switches them all.
constexpr std::array kStageRotation{StageMap::Beach, StageMap::City, StageMap::Classroom, StageMap::DreamWorld,
                                    StageMap::Noel};
constexpr std::array kStageSwitchOrder{StageMap::Classroom, StageMap::Beach, StageMap::City, StageMap::DreamWorld,
                                       StageMap::Noel};

constexpr float kStageDelay = 1, kPropsDelay = 0.1f, kBannerDelay = 2;
constexpr Vec3 kDoorClosed{-1.75f, 0, 0};

// Skips an empty reference, which the backdrop fields are until their maps have loaded.
void SetActive(const Ref<Object>& object, bool isActive) {
  if (object) object->SetActive(isActive);
}

// Null as soon as the game manager, its data or the save itself is absent, so callers test the
// result first.
const PlayerData* Save() {
  const GameManager* game = GameManager::ins.Get();
  return game && game->data && game->data->playerData ? &*game->data->playerData : nullptr;
}

}  // namespace

std::vector<Ref<Shelf>>& MapManager::ShelfList(ShelfGroup group) {
  // The entries follow the order of ShelfGroup, not that of the member declarations: Glass is 11
  // and Necklace 12, while the class declares the necklace list first. A new group needs its entry
  // at the same position here.
  static constexpr std::array<std::vector<Ref<Shelf>> MapManager::*, kShelfGroupCount> kLists{
      &MapManager::skirtShelfList,     &MapManager::shoeShelkList,    &MapManager::shirtShelfList,
      &MapManager::headphoneShelfList, &MapManager::muShelfList,      &MapManager::noShelfList,
      &MapManager::hairShelfList,      &MapManager::emotionShelfList, &MapManager::dressShelfList,
      &MapManager::bagShelfList,       &MapManager::wingShelfList,    &MapManager::glassShelfList,
      &MapManager::necklaceShelfList,  &MapManager::scarfShelfList};
  return this->*kLists[static_cast<std::size_t>(group)];
}

Ref<Object>& MapManager::StageMapField(StageMap map) {
  static constexpr std::array<Ref<Object> MapManager::*, kStageMapCount> kFields{
      &MapManager::classRoom, &MapManager::beach, &MapManager::dreamWorld, &MapManager::city, &MapManager::noel};
  return this->*kFields[static_cast<std::size_t>(map)];
}

// The fill.

Routine MapManager::Setup() {
  // Taking a new number makes IsSuperseded true for every earlier fill, which then ends at its
  // next check.
  const int fill = ++fillCount_;
  // A backdrop still loading for the last stage is kept when it arrives, but no longer shown.
  pendingStage_ = -1;
  SetActive(shopZone, true);
  SetActive(stageZone, false);
  SetActive(ceremonyZone, false);
  if (door) door->SetLocalPosition(kDoorClosed);
  for (const Ref<SkinSalon>& capsule : skinSsalonList) {
    if (capsule) capsule->RotateDoor(false);
  }
  for (int group = 0; group < kShelfGroupCount; ++group) {
    co_await FillGroupOf(static_cast<ShelfGroup>(group), fill);
    // FillGroup also returns early when it is overtaken. Without this check the old routine would
    // go on to the next group, load its records and clear its surplus shelves before noticing.
    if (IsSuperseded(fill)) co_return;
  }
}

// Turns the group's runtime category into the template argument of FillGroup. The group is passed
// along as well because the category alone is ambiguous: Headphone, Mu and No all sell hats. The
// optional carries the routine out of the visitor.
Routine MapManager::FillGroupOf(ShelfGroup group, int fill) {
  std::optional<Routine> routine;
  VisitCategory(kShelfCategories[static_cast<std::size_t>(group)],
                [&]<class E>(E) { routine.emplace(FillGroup<E>(group, fill)); });
  return std::move(*routine);
}

template <ItemTypeEnum E>
Routine MapManager::FillGroup(ShelfGroup group, int fill) {
  const std::vector<ItemRecord<E>*> chosen = Filter<E>(group, kShelfCounts[static_cast<std::size_t>(group)]);
  LoadedRecords<E>& loaded = loadedRecords.Of<E>();
  for (ItemRecord<E>* record : chosen) {
    record->LoadAsset();
    if (std::ranges::find(loaded, record) == loaded.end()) loaded.push_back(record);
  }
  std::vector<Ref<Shelf>>& shelves = ShelfList(group);
  if (shelves.size() < chosen.size())
    Log::Error("MapManager: the {} group has {} shelves for {} items", EnumName(group), shelves.size(), chosen.size());
  // What the filter left over would show an item of the last fill, whose models the release may have taken.
  for (std::size_t i = chosen.size(); i < shelves.size(); ++i) {
    // With 12 shelves and 9 chosen records, shelves 9 to 11 are cleared here, before the first
    // wait.
    if (shelves[i]) shelves[i]->Clear();
  }

  for (std::size_t i = 0; i < chosen.size() && i < shelves.size(); ++i) {
    const ItemRecord<E>* record = chosen[i];
    // The wait ends when both models are there, when the load reports a failure, or when a newer
    // fill starts. Shelves are served in order, so a slow record also holds back those after it.
    co_await Until{[this, fill, record] {
      return IsSuperseded(fill) || (record->GetItem() && record->GetDeco()) || !record->LoadFailure().empty();
    }};
    // Comes before the shelf is touched, since by now it may belong to the newer fill.
    if (IsSuperseded(fill)) co_return;
    Shelf* shelf = shelves[i].Get();
    if (!shelf) continue;
    if (Item* item = record->GetItem(); item && record->GetDeco()) {
      shelf->Setup(*item, record->GetDeco(), record->currency, record->price);
    } else {
      Log::Warning("MapManager: {} shelf {} stays empty: {}", EnumName(group), i, record->LoadFailure());
      shelf->Clear();
    }
  }
}

void MapManager::ReleaseAsset() {
  loadedRecords.ForEach([](auto& records) {
    for (auto* record : records) record->ReleaseAsset();
    // With the list emptied, a second release does not give the same records back again.
    records.clear();
  });
  if (GameLiveData* live = GameLiveData::ins.Get()) live->Release();
}

// The shopping phase.

void MapManager::OnEnable() {
  Timer::Schedule(this, kBannerDelay, [] { MirelAdController::Instance().ShowBannerAd(true, true); });
}

void MapManager::Update() {
  const PlayerController* player = PlayerController::ins();
  if (player && player->trans && waitRoomCull) {
    // The waiting room lies behind the player once it has walked into the shop.
    const bool isInShop = player->trans->LocalPosition().z > cullWaitingZPos;
    // SetActive is called only on a crossing, not in every frame. With the default limit of -2, a
    // player at z = -1.5 is in the shop and one at exactly -2 is not.
    if (isInShop != isCulledWaitRoom) {
      waitRoomCull->SetActive(!isInShop);
      isCulledWaitRoom = isInShop;
    }
  }
  // Frame 7, for example, gives 7 % 3 = 1 and so the second batch.
  for (const ShelfGroup group : kCullBatches[static_cast<std::size_t>(Time::Frame() % 3)]) {
    for (const Ref<Shelf>& shelf : ShelfList(group)) {
      if (shelf) shelf->Culling();
    }
  }
}

void MapManager::CheckShelfCircle(ItemType itemType) {
  const PlayerController* player = PlayerController::ins();
  VisitCategory(itemType, [&]<class E>(E) {
    // Without a player the worn item counts as None.
    const E worn = player ? player->Worn<E>() : E::None;
    // Goes through all groups because one category can span several: Hat covers three of them,
    // Neck two.
    for (std::size_t group = 0; group < kShelfCategories.size(); ++group) {
      if (kShelfCategories[group] != itemType) continue;
      for (const Ref<Shelf>& ref : ShelfList(static_cast<ShelfGroup>(group))) {
        Shelf* shelf = ref.Get();
        // The empty check protects the next step, which reads the shelf's itemTemplate.
        if (!shelf || shelf->IsEmpty()) continue;
        const bool isWorn = shelf->itemTemplate->Type<E>() == worn;
        if (!isWorn) shelf->SetupSteppingStone();
        SetActive(shelf->steppingStone, !isWorn);
      }
    }
  });
}

void MapManager::CheckAllCircle() {
  for (int category = 0; category < kCategoryCount; ++category) CheckShelfCircle(static_cast<ItemType>(category));
}

void MapManager::CullZone1(bool isCulled) {
  // The flag records the last request; the shelf objects themselves are switched as a whole.
  isCulledZone1 = isCulled;
  for (const ShelfGroup group : kZone1) {
    for (const Ref<Shelf>& shelf : ShelfList(group)) {
      if (shelf) shelf->Owner().SetActive(!isCulled);
    }
  }
}

void MapManager::CullZone2(bool isCulled) {
  isCulledZone2 = isCulled;
  for (const ShelfGroup group : kZone2) {
    for (const Ref<Shelf>& shelf : ShelfList(group)) {
      if (shelf) shelf->Owner().SetActive(!isCulled);
    }
  }
}

// The stage.

void MapManager::StopShopping() {
  Timer::Schedule(this, kStageDelay, [this] { ChangeStage(); });
  const PlayerData* save = Save();
  // The checkpoint is sent only while the save's playTime is 1, the podium event after every
  // shopping phase.
  if (save && save->playTime == 1) GAManager::Checkpoint(1, 9);
  GAManager::LogEvent("level_podium");
}

void MapManager::ChangeStage() {
  PlayerController* player = PlayerController::ins();
  CameraController* rig = CameraController::ins.Get();
  // A walk or a view asked for in the last second must not arrive on the stage.
  if (player) player->KillMoves();
  if (rig) {
    rig->KillMoves();
    rig->SetCamStage();
  }
  if (player) {
    player->MoveToStage();
    if (player->backupCircle) player->backupCircle->Owner().SetActive(false);
    if (player->mainCircle) player->mainCircle->Owner().SetActive(false);
  }
  if (EnemyManager* enemies = EnemyManager::ins.Get()) {
    enemies->WearAllClothes();
    enemies->MoveEnemyToStage();
  }
  if (LevelScreens* screens = LevelScreens::Find()) {
    for (const CanvasID id : {CanvasID::CanvasGameplay, CanvasID::CanvasCabin, CanvasID::CanvasHairSalon,
                              CanvasID::CanvasSkinSalon, CanvasID::CanvasTutorial})
      screens->CloseCanvas(id);
    screens->OpenCanvas(CanvasID::CanvasRatePerformance);
    if (Object* stick = screens->MoveJoystick()) stick->SetActive(false);
    if (Object* stick = screens->RotJoystick()) stick->SetActive(false);
  }
  SetActive(shopZone, false);
  SetActive(stageZone, true);
  SetActive(ceremonyZone, false);
  // The zones are already switched at this point, so a zoneCount out of range still reaches the
  // stage but leaves the backdrops as they were.
  if (zoneCount < 0 || zoneCount >= kStageMapCount) return;
  const StageMap chosen = kStageRotation[static_cast<std::size_t>(zoneCount)];
  // Moves on before the backdrop is shown, so one that still has to load uses up its turn too.
  // After Noel at 4, (4 + 1) % 5 returns to Beach at 0.
  zoneCount = (zoneCount + 1) % kStageMapCount;
  ShowStage(chosen);
}

void MapManager::ShowStage(StageMap chosen) {
  for (const StageMap map : kStageSwitchOrder) SetActive(StageMapField(map), map == chosen);
  const Object* backdrop = StageMapField(chosen).Get();
  if (!backdrop) {
    // A level that ended early comes here before the in-level screens asked for this backdrop.
    pendingStage_ = static_cast<int>(chosen);
    // Cleared together with setting pendingStage_ before the load is requested. If the load
    // reported back at once, the nested ShowStage would find its choice pending, and its
    // currentStage would not be overwritten afterwards.
    currentStage = nullptr;
    GameConfig* config = boundConfig_       ? boundConfig_.Get()
                         : GameManager::ins ? GameManager::ins->config.Get()
                                            : nullptr;
    if (config) config->LoadStageMap(chosen);
    return;
  }
  pendingStage_ = -1;
  currentStage = backdrop->GetInChildren<PerformStage>();
  // Only the dream world's props move.
  if (chosen == StageMap::DreamWorld) {
    Timer::Schedule(this, kPropsDelay, [this] {
      // Tested again because currentStage can change during the delay, or be empty when the
      // backdrop holds no PerformStage.
      if (currentStage) currentStage->ActivateBackground();
    });
  }
}

void MapManager::BindStageMaps(GameConfig& config) {
  // Returning here keeps a second listener from being added, which would handle each loaded map
  // twice.
  if (boundConfig_.Get() == &config) return;
  boundConfig_ = &config;
  if (!config.stageMapParent) config.stageMapParent = stageZone;
  config.onStageMapLoaded.AddListener(
      [self = Ref<MapManager>(this), bound = Ref<GameConfig>(&config)](StageMap map, Object& backdrop) {
        // A listener stays attached to its config after another one is bound, so it acts only
        // while this manager exists and is still bound to that same config.
        if (self && self->boundConfig_ == bound) self->OnStageMapLoaded(map, backdrop);
      });
}

void MapManager::OnStageMapLoaded(StageMap map, Object& backdrop) {
  // Stored even when no stage waits for it, so that a later ShowStage finds it at once.
  StageMapField(map) = &backdrop;
  if (pendingStage_ == static_cast<int>(map)) ShowStage(map);
}

void MapManager::JudgeAll() {
  EnemyManager* enemies = EnemyManager::ins.Get();
  PlayerController* player = PlayerController::ins();
  if (enemies) enemies->CalculateScoreAll();
  if (player) player->CalculateScore();
  std::vector<Candidate> ranking;
  if (enemies) {
    for (const Ref<Enemy>& enemy : enemies->enemyList) {
      if (enemy) ranking.emplace_back(enemy->candidateName, enemy->totalScore);
    }
  }
  // The player is listed even when there is no controller, with a score of 0. Being added last is
  // what puts it behind tied opponents: opponents with 80 and 95 and a player with 80 rank as 95,
  // 80, You.
  ranking.emplace_back(kPlayerCandidateName, player ? player->totalScore : 0);
  // Stable, so that an opponent tied with the player ranks above it.
  std::ranges::stable_sort(ranking, std::greater{}, &Candidate::score);
  candidateList = std::move(ranking);
}

}  // namespace sashay
