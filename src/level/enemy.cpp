/*
 * Runs the computer's shoppers as a state machine and moves the group through a level. Update
 * walks each opponent from wandering to a shelf, through a short wearing pause and on to the next
 * shelf, while the animator and the flowing clothes follow its walking speed. On the stage control
 * passes in a chain: PerformSignal starts one catwalk, and that routine calls PerformSignal again
 * at its end, until curCandidate passes the list and the player walks. MoveEnemyToStage must run
 * before the chain starts, since it resets that counter. Scores are read from the worn clothes on
 * demand.
 */
#include "level/enemy.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scheduler.h"
#include "framework/game_helper.h"
#include "framework/timer.h"
#include "level/camera_controller.h"
#include "level/feeling_manager.h"
#include "level/level_screens.h"
#include "level/map_manager.h"
#include "level/player_controller.h"

namespace sashay {

// The order written here holds only until the first deal: DealNames shuffles this shared list in
// place.
std::array<std::string, 24> NameUtility::NAME_LIST = {
    "Ava",  "Bella", "Chloe",  "Daisy", "Ella",  "Fiona", "Grace", "Hazel", "Ivy",    "Jade",   "Kira",   "Luna",
    "Maya", "Nora",  "Olivia", "Piper", "Quinn", "Rosie", "Sofia", "Tessa", "Amelia", "Violet", "Willow", "Zoe"};

const std::array<TitleStyle, 6> kTitles = {{
    {"AMATEUR", Rgb(0xFFFFFF)},
    {"STYLISH", Rgb(0x9BFD38)},
    {"ICON", Rgb(0xEDFF2D)},
    {"IDOL", Rgb(0xED88FD)},
    {"STAR", Rgb(0xF57358)},
    {"QUEEN", Rgb(0xF8D04F)},
}};

// VisitCategory turns the runtime category into its enum type, so that one lambda can read the
// worn type and its catalog record. Without a map the theme counts as Modern. A figure without a
// config finds no record either and so takes the logged path with 0 points.
int WornPoints(const Character& figure, ItemType category) {
  int points = 0;
  VisitCategory(category, [&]<class E>(E) {
    const E type = figure.Worn<E>();
    const ItemRecord<E>* record = figure.config ? figure.config->GetData(type) : nullptr;
    if (!record) {
      Log::Error("{}: the {} {} has no catalog record to score", figure.Owner().name, kCategory<E>.name,
                 EnumName(type));
      // Leaves only the lambda; the function goes on and returns the untouched 0.
      return;
    }
    const MapManager* map = MapManager::ins.Get();
    points = record->Score(map ? map->currentTheme.theme : ThemePool::Modern);
  });
  return points;
}

namespace {

constexpr float kWanderArrival = 0.3f;
constexpr float kShelfArrival = 0.4f;
constexpr float kCatwalkArrival = 0.2f;
constexpr float kPoseTime = 4;
// Seconds from the start of a catwalk, not from the arrival at the pose point.
constexpr float kRatingShown = 2, kRatingHidden = 7.5f;

// A point of the waiting room around the entrance, `right` and `forward` units along its axes.
Vec3 AroundEntrance(float right, float forward) {
  // Without a map or an entrance the offsets become world coordinates: right 3 and forward -5 give
  // (3, 0, -5).
  const MapManager* map = MapManager::ins.Get();
  const Object* entrance = map ? map->initPos.Get() : nullptr;
  if (!entrance) return Vec3(right, 0, forward);
  return entrance->Position() + entrance->Right() * right + entrance->Forward() * forward;
}

// The stocked shelves of a list.
std::vector<Shelf*> Stocked(const std::vector<Ref<Shelf>>& list) {
  // The raw pointers are meant for use at once; the list is built afresh for each pick, because
  // shelves can empty between picks.
  std::vector<Shelf*> stocked;
  for (const Ref<Shelf>& shelf : list)
    if (shelf && !shelf->IsEmpty()) stocked.push_back(shelf.Get());
  return stocked;
}

// A random stocked shelf of the list, or none.
Shelf* PickFrom(const std::vector<Ref<Shelf>>& list) {
  const std::vector<Shelf*> stocked = Stocked(list);
  return stocked.empty() ? nullptr
                         : stocked[static_cast<std::size_t>(Random::Range(0, static_cast<int>(stocked.size())))];
}

// The list that an opponent's random pick names: eleven picks, the hats among three lists and the neck among two.
ShelfGroup PickGroup() {
  // The upper bound is excluded, so the cases 0 to 9 and the default for 10 each have a chance of
  // 1 in 11. The three hat lists share one case, which gives each of them 1 in 33, and the two
  // neck lists get 1 in 22 each.
  switch (Random::Range(0, 11)) {
    case 0: return ShelfGroup::Skirt;
    case 1: return ShelfGroup::Shoe;
    case 2: return ShelfGroup::Shirt;
    case 3: {
      constexpr ShelfGroup kHats[] = {ShelfGroup::Headphone, ShelfGroup::Mu, ShelfGroup::No};
      return kHats[Random::Range(0, 3)];
    }
    case 4: return ShelfGroup::Hair;
    case 5: return ShelfGroup::Emotion;
    case 6: return ShelfGroup::Dress;
    case 7: return ShelfGroup::Bag;
    case 8: return ShelfGroup::Wing;
    case 9: return Random::Range(0, 2) == 0 ? ShelfGroup::Necklace : ShelfGroup::Scarf;
    default: return ShelfGroup::Glass;
  }
}

// The camera's position at the height of `figure`, so that a figure turning to it stays upright.
std::optional<Vec3> CameraAtHeightOf(const Object& figure) {
  const CameraController* rig = CameraController::ins.Get();
  if (!rig || !rig->cam) return std::nullopt;
  Vec3 eye = rig->cam->Owner().Position();
  eye.y = figure.Position().y;
  return eye;
}

// Without a camera the figure keeps its present direction.
void TurnToCamera(Object& figure) {
  if (const std::optional<Vec3> eye = CameraAtHeightOf(figure)) figure.LookAt(*eye);
}

// Faces the labels to the camera, so that they read from it.
void FaceLabels(Object& holder) {
  const CameraController* rig = CameraController::ins.Get();
  if (!rig || !rig->cam) return;
  holder.LookAt(rig->cam->Owner().Position());
  // LookAt points the holder's forward axis at the camera; the half turn then points it away,
  // which is the side from which the text reads the right way round.
  holder.Rotate({0, 180, 0});
}

float Distance(const Object& object, Vec3 point) { return glm::distance(object.Position(), point); }

void PlayClap() {
  if (FeelingManager* feeling = FeelingManager::ins.Get()) feeling->PlaySoundOneShot(feeling->clapSoundPerform);
}

}  // namespace

// A request made while the agent's object is inactive is dropped, not stored, so a caller that
// must arrive has to ask again, as ie_Catwalk does in each frame.
void Enemy::WalkTo(Vec3 target) {
  if (agent && agent->Owner().IsActiveInHierarchy()) agent->SetDestination(target);
}

void Enemy::PlaceAt(Vec3 position) {
  if (agent) agent->SetEnabled(false);
  Owner().SetPosition(position);
  if (agent) agent->SetEnabled(true);
}

// While isActive is false nothing here advances: the wander and wearing timers keep their values
// and the state stays, so a paused opponent resumes where it stopped.
void Enemy::Update() {
  if (!isActive) return;
  // The share of the agent's top speed: moving at 1.5 with a top speed of 3 gives 0.5. The check
  // for a positive speed prevents a division by zero. The clothes get this value directly, while
  // the animator is given a smoothing time with it.
  const float speed = agent && agent->speed > 0 ? glm::length(agent->Velocity()) / agent->speed : 0;
  for (const Ref<Item>* item :
       {&itemAdvancedShirt, &itemDress, &itemAdvancedSkirt, &itemAdvancedShoe, &itemAdvancedScarf})
    if (*item) (*item)->speed = speed;
  if (anim) anim->SetFloat("Speed", speed, motionSmoothTime, Time::Delta());

  switch (curState) {
    case EnemyState::Wandering:
      // A new spot is chosen on arrival or when the wait runs out, whichever comes first. The time
      // limit of 3 to 9 seconds keeps an opponent from pushing forever towards a spot that it
      // can't reach.
      if (Distance(Owner(), wanderPos) < kWanderArrival || wanderWait < 0) {
        wanderPos = AroundEntrance(Random::Range(-9.f, 3.f), Random::Range(-6.f, 6.f));
        WalkTo(wanderPos);
        wanderWait = Random::Range(3.f, 9.f);
      }
      wanderWait -= Time::Delta();
      break;
    case EnemyState::WearingClothes:
      wearingTime += Time::Delta();
      if (wearingTime > kWearTime) {
        // The shelf's item, whatever it costs, and even if the player took it meanwhile.
        if (chosenShelf && !chosenShelf->IsEmpty()) ChooseClothesType(*chosenShelf->itemTemplate);
        // The state is set before ChooseShelf because that call may change it to Wandering when no
        // shelf is stocked; the other order would overwrite that choice.
        curState = EnemyState::Shopping;
        ChooseShelf();
        wearingTime = 0;
      }
      break;
    case EnemyState::Shopping:
      // Arrival is tested against the stepping stone, the same point that ChooseShelf gave the
      // agent as its destination.
      if (chosenShelf && chosenShelf->steppingStone &&
          Distance(Owner(), chosenShelf->steppingStone->Position()) < kShelfArrival)
        curState = EnemyState::WearingClothes;
      break;
    case EnemyState::Idle:
    case EnemyState::Performance: break;
  }
}

void Enemy::LateUpdate() {
  if (textHolder) FaceLabels(*textHolder);
}

// Picks in two stages, first a list and then a stocked shelf in it, so a list with many shelves is
// no likelier than a short one. The old choice is cleared first, so an early return leaves no
// stale shelf for Update to walk to or wear from.
void Enemy::ChooseShelf() {
  chosenShelf = nullptr;
  MapManager* map = MapManager::ins.Get();
  if (!map) return;
  Shelf* shelf = PickFrom(map->ShelfList(PickGroup()));
  if (!shelf) {
    // That list stands empty: any list with a stocked shelf will do, and with none the opponent wanders.
    std::vector<ShelfGroup> stocked;
    for (int group = 0; group < kShelfGroupCount; ++group)
      if (!Stocked(map->ShelfList(static_cast<ShelfGroup>(group))).empty())
        stocked.push_back(static_cast<ShelfGroup>(group));
    if (stocked.empty()) {
      curState = EnemyState::Wandering;
      return;
    }
    // The groups collected above each have a stocked shelf, so this pick has something to choose
    // from. Each such group is equally likely here, unlike in PickGroup.
    shelf =
        PickFrom(map->ShelfList(stocked[static_cast<std::size_t>(Random::Range(0, static_cast<int>(stocked.size())))]));
  }
  chosenShelf = shelf;
  if (shelf->steppingStone) WalkTo(shelf->steppingStone->Position());
}

// Starts the wandering phase, with a first spot closer to the entrance than the later ones: 0 to 3
// units to the right, where Update draws from -9 to 3.
void Enemy::Setup(const std::string& name) {
  isActive = true;
  curState = EnemyState::Wandering;
  wanderPos = AroundEntrance(Random::Range(0.f, 3.f), Random::Range(-5.f, 5.f));
  WalkTo(wanderPos);
  candidateName = name;
  if (nameTxt) nameTxt->text = name;
  SetupIdentity();
}

void Enemy::SetupIdentity() {
  const TitleStyle& title = kTitles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(kTitles.size())))];
  if (titTxt) {
    titTxt->text = title.text;
    titTxt->color = title.color;
  }
  // On the roster, so that the wear waits outlive nothing but it; each ends quietly if this figure goes first.
  Component& host = EnemyManager::ins ? static_cast<Component&>(*EnemyManager::ins) : *this;
  // Works for a preset pool of any clothing type. Each of the five calls draws separately, so the
  // pieces combine freely; an empty pool would break the indexing.
  const auto pick = [](const auto& pool) {
    return pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
  };
  host.StartRoutine(ie_WearPreset(pick(EnemyManager::presetEmo)));
  host.StartRoutine(ie_WearPreset(pick(EnemyManager::presetShirt)));
  host.StartRoutine(ie_WearPreset(pick(EnemyManager::presetSkirt)));
  host.StartRoutine(ie_WearPreset(pick(EnemyManager::presetShoe)));
  host.StartRoutine(ie_WearPreset(pick(EnemyManager::presetHair)));
}

void Enemy::Activate() {
  isActive = true;
  curState = EnemyState::Shopping;
  ChooseShelf();
}

// Fills gaps only: a slot that already holds something is left alone. A list without a stocked
// shelf leaves its slot empty. The items go on through ChooseClothesType, the same call that
// shopping uses.
void Enemy::WearAllClothes() {
  MapManager* map = MapManager::ins.Get();
  if (!map) return;
  const auto wearFrom = [&](const std::vector<Ref<Shelf>>& list) {
    if (Shelf* shelf = PickFrom(list)) ChooseClothesType(*shelf->itemTemplate);
  };
  if (Worn<HatType>() == HatType::None) wearFrom(map->muShelfList);
  if (Worn<FullDressType>() == FullDressType::None) {
    if (Worn<SkirtType>() == SkirtType::None) wearFrom(map->skirtShelfList);
    // The dress is checked again because the skirt pick just above may have changed what is worn;
    // a shirt is added only if there is still no dress.
    if (Worn<FullDressType>() == FullDressType::None && Worn<ShirtType>() == ShirtType::None)
      wearFrom(map->shirtShelfList);
  }
  if (Worn<ShoeType>() == ShoeType::None) wearFrom(map->shoeShelkList);
  if (Worn<HairType>() == HairType::None) wearFrom(map->hairShelfList);
  // One draw selects at most one extra: wings below 0.33, a neck piece below 0.66, otherwise a
  // bag. If the selected slot is already taken, no other extra replaces it.
  const float r = Random::Range(0.f, 1.f);
  if (r < 0.33f) {
    if (Worn<WingType>() == WingType::None) wearFrom(map->wingShelfList);
  } else if (r < 0.66f) {
    if (Worn<NeckType>() == NeckType::None) wearFrom(map->scarfShelfList);
  } else if (Worn<BagType>() == BagType::None) {
    wearFrom(map->bagShelfList);
  }
  if (Worn<GlassType>() == GlassType::None) wearFrom(map->glassShelfList);
}

void Enemy::DoCatwalk() {
  hasWalked = true;
  catwalkRou = StartRoutine(ie_Catwalk());
}

// Walks to the pose point, poses for kPoseTime, walks to the end and hands over to the next
// performer. Both timers belong to this opponent, as does the photo routine, so deactivating its
// object in SkipAllCatwalk ends them along with the walk.
Routine Enemy::ie_Catwalk() {
  // The rating panel follows the clock, whatever the walk's progress.
  Timer::Schedule(this, kRatingShown, [this] {
    LevelScreens* screens = LevelScreens::Find();
    if (!screens) return;
    RatingPanel& rating = screens->Rating();
    rating.ShowRateTable(true);
    rating.Setup();
    rating.PhotoCou() = StartRoutine(rating.ie_TakePhoto());
  });
  Timer::Schedule(this, kRatingHidden, [] {
    LevelScreens* screens = LevelScreens::Find();
    if (!screens) return;
    RatingPanel& rating = screens->Rating();
    rating.ShowRateTable(false);
    rating.ShowWhitePanel(false);
    if (rating.PhotoCou()) rating.PhotoCou()->Stop();
  });
  const MapManager* map = MapManager::ins.Get();
  if (!map) co_return;
  while (true) {
    // The destination is given again in each frame, so a request that WalkTo dropped is made up
    // for in the next one. The loop ends by distance alone, within 0.2 units of the point.
    WalkTo(map->performPos);
    if (Distance(Owner(), map->performPos) < kCatwalkArrival) break;
    co_await NextFrame{};
  }
  // The dress is shifted slightly along its local z axis for the pose only; it goes back to zero
  // before the second walk.
  if (advancedDress) advancedDress->SetLocalPosition({0, 0, 0.001f});
  TurnToCamera(Owner());
  co_await NextFrame{};
  PlayClap();
  RefreshAnim(ChooseFunAnim());
  co_await Seconds{kPoseTime};
  RefreshAnim("Move");
  if (advancedDress) advancedDress->SetLocalPosition(Vec3(0));
  while (true) {
    WalkTo(map->endCatwalkPos);
    if (Distance(Owner(), map->endCatwalkPos) < kCatwalkArrival) break;
    co_await NextFrame{};
  }
  Owner().SetLocalScale(Vec3(1));
  // This call keeps the show going: if the routine is stopped earlier, nobody here calls the next
  // performer.
  if (EnemyManager* roster = EnemyManager::ins.Get()) roster->PerformSignal();
}

// Does nothing for an opponent that never walked. For the others the routine is stopped first,
// because its loops would keep sending the agent to their own destination after the move.
void Enemy::StopCatwalk() {
  if (!hasWalked) return;
  StopRoutine(catwalkRou);
  const MapManager* map = MapManager::ins.Get();
  if (!map) return;
  WalkTo(map->endCatwalkPos);
  PlaceAt(map->endCatwalkPos);
}

void Enemy::CalculateScore() {
  int sum = 0;
  for (int category = 0; category < kCategoryCount; ++category)
    sum += WornPoints(*this, static_cast<ItemType>(category));
  // Two fifths of the theme points, rounded up, plus the player's rating. With 12 points and a
  // rating of 3: 12 / 5 * 2 = 4.8, which becomes 5, for a total of 8. The float cast keeps the
  // fraction for the rounding. The total is assigned, not added to, so repeated calls do not pile
  // up.
  totalScore = playerRated + static_cast<int>(std::ceil(static_cast<float>(sum) / 5.f * 2.f));
}

// Stores the points of each category by itself, where CalculateScore sums them. The Emotion slot
// is skipped and keeps the value it had.
void Enemy::SetScoreItem() {
  for (int category = 0; category < kCategoryCount; ++category) {
    if (static_cast<ItemType>(category) == ItemType::Emotion) continue;
    points[static_cast<std::size_t>(category)] = WornPoints(*this, static_cast<ItemType>(category));
  }
}

// The clothes come off before Setup, because Setup starts the routines that put the preset outfit
// on, and a later removal could strip it again. The placement also comes first: PlaceAt switches
// the agent off and on, and Setup then gives it the first destination.
void Enemy::ResetEnemy(const std::string& name) {
  WearClothes(HatType::None);
  WearClothes(ShoeType::None);
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  WearClothes(EmotionType::None);
  WearClothes(HairType::None);
  WearClothes(WingType::None);
  WearClothes(GlassType::None);
  WearClothes(NeckType::None);
  WearClothes(BagType::None);
  PlaceAt(AroundEntrance(Random::Range(0.f, 3.f), Random::Range(-5.f, 5.f)));
  Owner().SetLocalRotation(kNoRotation);
  if (model) model->SetRotation(kNoRotation);
  Setup(name);
  if (anim) {
    anim->Play("Move");
    anim->SetFloat("Speed", 0);
  }
  ResetPoint();
}

void Enemy::HideUpperArm(bool bu) {
  for (const Ref<SkinnedMeshRenderer>* mesh : {&rightArmUpMesh, &leftArmUpMesh})
    if (*mesh) (*mesh)->Owner().SetActive(!bu);
}

void Enemy::HideLowerArm(bool bu) {
  for (const Ref<SkinnedMeshRenderer>* mesh : {&rightArmDownMesh, &leftArmDownMesh})
    if (*mesh) (*mesh)->Owner().SetActive(!bu);
}

void Enemy::HideBody(bool bu) {
  if (bodyTopMesh) bodyTopMesh->Owner().SetActive(!bu);
}

// The roster.

namespace {

// Deals the shuffled names out in catwalk order; a roster larger than the name list leaves the rest unnamed.
template <class Deal>
void DealNames(const std::vector<Ref<Enemy>>& enemies, Deal&& deal) {
  // The shuffle makes the names random, and going through the list by index gives no name twice in
  // one deal. An empty roster entry still uses up its index, and so its name.
  GameHelper::Shuffle(NameUtility::NAME_LIST);
  if (enemies.size() > NameUtility::NAME_LIST.size())
    Log::Error("EnemyManager: {} opponents, but only {} names", enemies.size(), NameUtility::NAME_LIST.size());
  for (std::size_t i = 0; i < enemies.size() && i < NameUtility::NAME_LIST.size(); ++i)
    if (enemies[i]) deal(*enemies[i], NameUtility::NAME_LIST[i]);
}

template <class Each>
void ForEachEnemy(const std::vector<Ref<Enemy>>& enemies, Each&& each) {
  for (const Ref<Enemy>& enemy : enemies)
    if (enemy) each(*enemy);
}

}  // namespace

void EnemyManager::SetupEnemy() {
  DealNames(enemyList, [](Enemy& enemy, const std::string& name) { enemy.Setup(name); });
}

void EnemyManager::ResetAllEnemy() {
  DealNames(enemyList, [](Enemy& enemy, const std::string& name) { enemy.ResetEnemy(name); });
}

void EnemyManager::ActivateEnemy() {
  ForEachEnemy(enemyList, [](Enemy& enemy) { enemy.Activate(); });
}

// Stops the three things that move an opponent: its animator, its Update logic and its agent. The
// state and the chosen shelf are kept for ContinueAllenemy.
void EnemyManager::PauseAllEnemy() {
  ForEachEnemy(enemyList, [](Enemy& enemy) {
    if (enemy.anim) enemy.anim->SetEnabled(false);
    enemy.isActive = false;
    if (enemy.agent) enemy.agent->isStopped = true;
  });
}

void EnemyManager::ContinueAllenemy() {
  ForEachEnemy(enemyList, [](Enemy& enemy) {
    if (enemy.anim) enemy.anim->SetEnabled(true);
    enemy.isActive = true;
    if (enemy.agent) enemy.agent->isStopped = false;
  });
}

// Sends everyone to the same start point and resets the order. Idle keeps Update from steering
// anyone to a shelf while they wait for their turn.
void EnemyManager::MoveEnemyToStage() {
  curCandidate = 0;
  const MapManager* map = MapManager::ins.Get();
  ForEachEnemy(enemyList, [map](Enemy& enemy) {
    if (map) enemy.PlaceAt(map->startCatwalkPos);
    enemy.curState = EnemyState::Idle;
  });
}

// With three opponents, the calls find curCandidate at 0, 1 and 2 and start a catwalk each; the
// fourth finds 3 and starts the player's.
void EnemyManager::PerformSignal() {
  if (curCandidate >= static_cast<int>(enemyList.size())) {
    // The player walks last.
    if (PlayerController* player = PlayerController::ins()) player->DoCatwalk();
    return;
  }
  Enemy* next = enemyList[static_cast<std::size_t>(curCandidate)].Get();
  // Counted up before the null check, so that the recursive call for an empty entry moves on to
  // the next one and comes to an end.
  ++curCandidate;
  if (!next) return PerformSignal();
  next->curState = EnemyState::Performance;
  if (LevelScreens* screens = LevelScreens::Find()) screens->ShowRightMsg("Next up is " + next->candidateName);
  next->DoCatwalk();
}

void EnemyManager::CalculateScoreAll() {
  ForEachEnemy(enemyList, [](Enemy& enemy) { enemy.CalculateScore(); });
}

void EnemyManager::WearAllClothes() {
  ForEachEnemy(enemyList, [](Enemy& enemy) { enemy.WearAllClothes(); });
}

// StopCatwalk runs while the object is still active, because WalkTo ignores an inactive one. The
// scale is set here too, since a stopped routine no longer reaches its own reset.
void EnemyManager::SkipAllCatwalk() {
  ForEachEnemy(enemyList, [](Enemy& enemy) {
    enemy.StopCatwalk();
    // Ends every routine and pending call on the opponent, and restarts its animator.
    enemy.Owner().SetActive(false);
    enemy.Owner().SetActive(true);
    enemy.Owner().SetLocalScale(Vec3(1));
  });
  // Past the last opponent, so the next PerformSignal goes straight to the player.
  curCandidate = static_cast<int>(enemyList.size());
}

}  // namespace sashay
