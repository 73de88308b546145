/*
 * Pays out the reward of a finished level or dance show through a shared claim flow, with two
 * screens supplying the base reward, the arrow and the hand-over. ShowButtons opens a new showing,
 * Update moves the arrow and derives the multiplier from it, and either button leads to Claim,
 * which pays once and schedules the hand-over. The showing counter and the paid flag tie a reward
 * to the showing that asked for it. The podium shows its buttons only after the camera arrives,
 * the dance result as soon as it opens.
 */
#include "screens/canvas_end.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "framework/timer.h"
#include "level/camera_controller.h"
#include "level/dancing_manager.h"
#include "level/enemy.h"
#include "level/game_manager.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_load_process.h"
#include "screens/gold_count.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "screens/ui_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using Orvik::Firebase::Analytics::GAManager;
using screens::Show;

namespace {

void SetInteractable(const Ref<Button>& button, bool isInteractable) {
  if (button) button->interactable = isInteractable;
}

// A figure on a podium stand, turned to the camera, in a fun pose.
void PutOnStand(Character& figure, Object& turned, const Object& stand) {
  // The figure's owner is moved while `turned` is rotated; the two differ for a player with a
  // separate model and are the same object for an enemy.
  figure.Owner().SetPosition(stand.Position());
  turned.SetEulerAngles({0, 180, 0});
  figure.RefreshAnim(Character::ChooseFunAnim());
  if (figure.advancedDress) figure.advancedDress->SetLocalPosition(CanvasEnd::kDressLift);
}

void SetDressAt(Character& figure, Vec3 position) {
  if (figure.advancedDress) figure.advancedDress->SetLocalPosition(position);
}

void DisableAgent(const Ref<NavAgent>& agent) {
  if (agent) agent->SetEnabled(false);
}

}  // namespace

// The shared result.

void CanvasResult::CountLevel() {
  const UIManager* screens = UIManager::ins.Get();
  if (CanvasLoadProcess* giftBox = screens ? screens->canvasLoadProcess.Get() : nullptr) giftBox->CountLevel();
}

void CanvasResult::ShowButtons() {
  // A new number makes any reward callback from an earlier showing fail its comparison, so
  // clearing the paid flag below can't let an old ad pay again.
  ++showing_;
  hasPaid_ = false;
  MirelAdController::Instance().ShowMRECAd(true);
  Show(main, true);
  isStop = false;
  links::SetNumber(goldTxt.Get(), links::Save().coin);
  SetInteractable(noTksBtn, true);
  SetInteractable(bonusBtn, true);
  Show(noTksBtn, false);
  Timer::Schedule(this, kNoThanksDelay, [button = noTksBtn] { Show(button, true); });
}

void CanvasResult::Update() {
  if (isStop) return;
  // The arrow is placed before the multiplier is read, so the label matches the position drawn. On
  // the podium, with range 90, a sine of 0.5 puts the arrow at 45 degrees, which gives 2.
  PlaceArrow(range * std::sin(kSwingSpeed * static_cast<float>(Time::Now())));
  multiTime = GetXRewardCount();
  links::SetNumber(bonusRwTxt.Get(), MultipliedReward());
}

int CanvasResult::MultipliedReward() const {
  // Fractions round up in the player's favour: 25 coins at 1.5 are 37.5 and pay 38.
  return static_cast<int>(std::ceil(static_cast<double>(multiTime) * BaseReward()));
}

void CanvasResult::OnClickBonus() {
  if (hasPaid_) return;
  links::Click();
  GAManager::LogEvent(rules_.bonusEvent);
  // Stopping the arrow freezes multiTime, so the reward paid after the ad is the one the label
  // showed at the click.
  isStop = true;
  // The showing number is captured by value at the click and compared when the reward arrives: a
  // reward asked for in showing 1 is ignored once showing 2 has begun.
  MirelAdController::Instance().ShowRewardedAd(rules_.bonusPlacement, WhileAlive(*this, [this, showing = showing_] {
                                                 if (showing == showing_) OnBonusReward();
                                               }));
}

void CanvasResult::OnBonusReward() {
  // A reward that arrives after the screen is hidden pays nothing.
  if (!IsShown()) return;
  Claim(bonusBtn ? Ref<Object>(&bonusBtn->Owner()) : Ref<Object>(), MultipliedReward());
}

void CanvasResult::OnClickNoTks() {
  if (hasPaid_) return;
  links::Click();
  MirelAdController::Instance().ShowInterAd(kNoThanksPlacement);
  Claim(rwTxt ? Ref<Object>(&rwTxt->Owner()) : Ref<Object>(), BaseReward());
}

void CanvasResult::Claim(const Ref<Object>& from, int value) {
  if (hasPaid_) return;
  // Set before anything is paid or scheduled, so a second claim in the same showing returns at the
  // check above.
  hasPaid_ = true;
  if (rules_.endsDanceShow) {
    if (GameManager* game = GameManager::ins.Get()) game->isPlayDancing = false;
  }
  SetInteractable(noTksBtn, false);
  SetInteractable(bonusBtn, false);
  isStop = true;
  // The flying coins are optional: a missing manager, source or label skips the effect, and the
  // payment below still happens.
  if (FeelingManager* feel = FeelingManager::ins.Get(); feel && from && goldTxt) {
    feel->GetGoldFx(from->Position(), goldTxt->Owner().Position());
  }
  StartRoutine(ie_GetGold(value));
  Timer::Schedule(this, kHandOverDelay, [this] { HandOver(); });
}

Routine CanvasResult::ie_GetGold(int value) {
  // The coins are credited before the count-up is awaited, so cutting the animation short does not
  // take back the payment.
  const int before = screens::CreditGold(value);
  co_await screens::ie_CountUpGold(before, value, {goldTxt});
}

void CanvasResult::OnRewardedAdNotAvailable(const std::string& /*placement*/) { links::Toast(kNoInternet); }

void CanvasResult::ListenForNoRewardedAd(Event<std::string>& notAvailable) {
  // OnEnable calls this on each enabling, and without the flag every one would add another
  // listener and another toast.
  if (isListening_) return;
  isListening_ = true;
  notAvailable.AddListener(WhileAlive(*this, [this](const std::string& placement) {
    if (IsShown()) OnRewardedAdNotAvailable(placement);
  }));
}

void CanvasResult::OnEnable() {
  UICanvas::OnEnable();
  if (auto* ads = Scene::FindFirst<Orvik::Ads::AdsManager>()) ListenForNoRewardedAd(ads->onRewardedAdNotAvailable);
}

// The podium.

float CanvasEnd::MultiplierAtAngle(float z) {
  // A swing to the negative side is reported from 360 downwards, so each band has a mirrored twin:
  // a swing of -60 reads as 300 and gives 1.5, just like 60, while 30 and 330 give 2 and 10 gives
  // 3.
  if ((z > 50 && z < 90) || (z > 270 && z < 310)) return 1.5f;
  if ((z > 15 && z < 50) || (z > 310 && z < 345)) return 2;
  return 3;
}

void CanvasEnd::OnOpen() {
  UICanvas::OnOpen();
  CountLevel();
  SetupGameplay();
  const UIManager* screens = UIManager::ins.Get();
  // The HUD holds the full countdown as timePlayed unless the player ended the phase early with
  // Yes, which stores the time used: 60 s with 20 left gives 40.
  const float timePlayed = screens && screens->canvasGameplay ? screens->canvasGameplay->timePlayed : 0;
  GAManager::LogEvent("level_complete", "timeplayed", fmt::format("{}", timePlayed));
}

void CanvasEnd::OnClose() {
  UICanvas::OnClose();
  // Undoes the podium's dress lift for the player and every listed enemy, whether or not they
  // stood on a stand.
  if (PlayerController* player = PlayerController::ins()) SetDressAt(*player, Vec3(0));
  if (EnemyManager* enemies = EnemyManager::ins.Get()) {
    for (const Ref<Enemy>& enemy : enemies->enemyList) {
      if (enemy) SetDressAt(*enemy, Vec3(0));
    }
  }
  MirelAdController::Instance().ShowMRECAd(false);
}

void CanvasEnd::SetupGameplay() {
  links::SetNumber(goldTxt.Get(), links::Save().coin);
  // The panel stays hidden during the ceremony until the camera's arrival calls SetupUI.
  Show(main, false);
  links::Play(&FeelingManager::clapSoundWin);
  if (MapManager* map = MapManager::ins.Get()) {
    Show(map->shopZone, false);
    Show(map->stageZone, false);
    Show(map->ceremonyZone, true);
    // Limited by candidates, stands and the three ranks: two candidates with three stands fill two
    // places.
    const std::size_t places = std::min({map->candidateList.size(), standList.size(), std::size_t{3}});
    for (std::size_t rank = 0; rank < places; ++rank) {
      // An empty stand is skipped without moving lower ranks up, so the index stays the rank.
      if (!standList[rank]) continue;
      const Object& stand = *standList[rank];
      const std::string& name = map->candidateList[rank].name;
      if (name == kPlayerCandidateName) {
        PlayerController* player = PlayerController::ins();
        if (!player) continue;
        DisableAgent(player->agent);
        PutOnStand(*player, player->model ? *player->model : player->Owner(), stand);
      } else if (EnemyManager* enemies = EnemyManager::ins.Get()) {
        const auto found = std::ranges::find_if(
            enemies->enemyList, [&](const Ref<Enemy>& enemy) { return enemy && enemy->candidateName == name; });
        // No enemy carries the candidate's name, so this stand stays empty and the next rank goes
        // on.
        if (found == enemies->enemyList.end()) continue;
        Enemy& enemy = **found;
        DisableAgent(enemy.agent);
        PutOnStand(enemy, enemy.Owner(), stand);
      }
    }
  }
  if (CameraController* camera = CameraController::ins.Get()) {
    camera->SetCamCeremony(WhileAlive(*this, [this] { SetupUI(); }));
  }
  const auto draw = [](const Ref<Object>& curtain, float openX) {
    if (!curtain) return;
    // A tween left from an earlier opening would keep moving the curtain away from the start
    // position set below.
    Tweens::KillTweensOf(*curtain);
    curtain->SetLocalEulerAngles({0, 180, 0});
    curtain->SetLocalPosition(kCurtainStart);
    Tweens::MoveLocal(*curtain, Axis::X, openX, kCurtainTime).SetDelay(kCurtainDelay).SetEase(Ease::OutCubic);
  };
  // Opposite signs part the curtains: from x 0, one slides to 0.15 and the other to -0.15, half a
  // second after this call.
  draw(curtainLeft, kCurtainOpen);
  draw(curtainRight, -kCurtainOpen);
}

void CanvasEnd::SetupUI() {
  ShowButtons();
  links::SetNumber(rwTxt.Get(), BaseReward());
}

float CanvasEnd::GetXRewardCount() const { return MultiplierAtAngle(arrow ? arrow->Owner().LocalEulerAngles().z : 0); }

int CanvasEnd::BaseReward() const {
  const PlayerController* player = PlayerController::ins();
  return player ? player->reward : 0;
}

void CanvasEnd::PlaceArrow(float swing) {
  if (arrow) arrow->Owner().SetLocalEulerAngles({0, 0, swing});
}

void CanvasEnd::HandOver() {
  // The podium stays behind the gift box, which closes it.
  Show(main, false);
  links::Open(CanvasID::CanvasLoadProcess);
}

// The dance result.

float CanvasEndDance::MultiplierAtOffset(float x, float range) {
  // With range 320 a band is 64 wide: offsets under 64 either side of the centre give 3, from 64
  // to under 192 give 2, and the rest 1.5.
  const float band = range / 5;
  if (std::abs(x) < band) return 3;
  if (std::abs(x) < band * 3) return 2;
  return 1.5f;
}

void CanvasEndDance::Start() {
  if (noTksBtn) noTksBtn->onClick.AddListener(WhileAlive(*this, [this] { OnClickNoTks(); }));
  if (bonusBtn) bonusBtn->onClick.AddListener(WhileAlive(*this, [this] { OnClickBonus(); }));
}

void CanvasEndDance::OnOpen() {
  UICanvas::OnOpen();
  CountLevel();
  SetupUI();
  GAManager::LogEvent("BonusGame_complete");
}

void CanvasEndDance::OnClose() {
  UICanvas::OnClose();
  MirelAdController::Instance().ShowMRECAd(false);
}

void CanvasEndDance::SetupUI() {
  ShowButtons();
  const DancingManager* director = DancingManager::instance.Get();
  const int points = director ? director->totalPoint : 0;
  // Ten points make 3 * 10 + 100 = 130 coins; with no points, or no director, the base 100
  // remains.
  rewardCoin = kCoinsPerPoint * points + kBaseCoins;
  links::SetNumber(rwTxt.Get(), rewardCoin);
  // Both limits are exclusive: 16 points take icon 0, 15 take icon 1, and 6 take icon 2.
  const std::size_t grade = points > kBestPoints ? 0 : points > kMiddlePoints ? 1 : 2;
  if (iconPoint && grade < icons.size()) iconPoint->sprite = icons[grade];
}

float CanvasEndDance::GetXRewardCount() const {
  return MultiplierAtOffset(arrow ? arrow->AnchoredPosition().x : 0, range);
}

void CanvasEndDance::PlaceArrow(float swing) {
  // Only x follows the swing; the arrow keeps its own height.
  if (arrow) arrow->SetAnchoredPosition({swing, arrow->AnchoredPosition().y});
}

void CanvasEndDance::HandOver() {
  // Unlike the podium, this screen closes itself before the gift box opens, which also hides its
  // ad.
  OnClose();
  links::Open(CanvasID::CanvasLoadProcess);
}

}  // namespace sashay
