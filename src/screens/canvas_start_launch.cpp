// The home screen's level launcher: the start button with its theme roulette, the bonus button with its song
// roulette, the re-roll of either for a rewarded ad, the 3-2-1-GO countdown, and the hand-over to the HUD.

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "framework/timer.h"
#include "level/camera_controller.h"
#include "level/enemy.h"
#include "level/game_manager.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "screens/canvas_cabin.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_start.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "screens/ui_manager.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using Orvik::Firebase::Analytics::GAManager;
using screens::Show;

namespace {

// The theme list cycles through its first eight entries, one per level.
constexpr int kCycledThemes = 8;

// Checkpoints of path 1 by the number of the level that starts.
int LevelCheckpoint(int level) {
  // Returns 0 for a level without a checkpoint, which the caller takes as nothing to send. Level 1
  // falls to 0 here because OnClickStart reports it itself, while the count is still 0.
  switch (level) {
    case 2: return 12;
    case 3: return 13;
    case 4: return 14;
    case 5: return 15;
    case 6: return 16;
    case 11: return 17;
    case 16: return 18;
    case 21: return 19;
    default: return 0;
  }
}

// Checkpoints of path 3 by the number of the dance show that starts.
int DanceCheckpoint(int show) {
  // As with levels, 0 means nothing is sent: show 6 gives 8, show 7 gives 0.
  switch (show) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    case 11: return 9;
    case 16: return 10;
    default: return 0;
  }
}

// The normal HUD's clock while a dance show dresses: what lets the player into a salon (a seat needs 1.5 s left).
constexpr float kIdleShopClock = 2;

void SetInteractable(const Ref<Button>& button, bool isInteractable) {
  if (button) button->interactable = isInteractable;
}

// Handles the camera controller's own two sticks, either of which may be absent. A stick is
// released only on hiding, before its object goes inactive.
void ShowCameraSticks(bool isShown) {
  CameraController* camera = CameraController::ins.Get();
  if (!camera) return;
  for (const Ref<Joystick>& stick : {camera->camJoystick, camera->moveJoystick}) {
    if (!stick) continue;
    if (!isShown) stick->Release();
    stick->Owner().SetActive(isShown);
  }
}

}  // namespace

// The flag isLaunching_ goes up first, so a bonus-show ad that ends after this click finds the
// launch taken and does nothing.
void CanvasStart::OnClickStart() {
  links::Play(&FeelingManager::clickSound);
  isLaunching_ = true;
  CanvasCabin::isIdolMode = false;
  // A bonus show that was offered and never started leaves the flag set.
  GameManager::ins->isPlayDancing = false;
  Show(btnBounsGame, false);

  PlayerData& save = links::Save();
  // The count is raised further down, so 0 here means the very first level.
  if (save.playTime == 0) {
    MirelAdController::Instance().SetCustomTimeInterAd(links::Settings().inter_ad_first_delay);
    GAManager::Checkpoint(1, 2);
  } else {
    MirelAdController::Instance().SetTimeInterAd();
  }

  Show(startBtn, false);
  Show(switchThemeBtn, true);
  // The re-roll button is visible but dead while the roulette turns; ie_SwitchTheme enables it
  // once the theme has settled.
  SetInteractable(switchThemeBtn, false);
  Show(switchThemeSongBtn, false);

  // The first step chooses the theme at once, from the level count before this level.
  StartRoutine(ie_SwitchTheme(false));
  // The level is counted before the fill starts: with its models loaded already, the fill may reach the hair
  // shelves in this very step, and their free-hair rule reads the new count.
  save.playTime += 1;
  links::WriteSave();
  MapManager& map = *MapManager::ins;
  // The fill runs on the map, not on this screen, so it goes on when the screen is hidden. Its
  // handle is kept because a re-roll has to stop it there.
  startCou = map.StartRoutine(map.Setup());
  PrepareFloor();
}

// The player back at the door, the sticks let go and hidden until the level begins, the camera behind.
void CanvasStart::PrepareFloor() {
  if (PlayerController* player = PlayerController::ins()) {
    const MapManager* map = MapManager::ins.Get();
    if (player->trans && map && map->initPos) {
      player->trans->SetPosition(map->initPos->Position());
      player->trans->SetLocalRotation(Quat(1, 0, 0, 0));
    }
    if (player->model) player->model->SetLocalRotation(Quat(1, 0, 0, 0));
  }
  ShowCameraSticks(false);
  if (CameraController* camera = CameraController::ins.Get()) camera->SetCamMainPos();
}

// The theme is settled before the first wait, and the rolls that follow are only a show. The map
// is held by Ref so that each step can tell whether it still exists.
Routine CanvasStart::ie_SwitchTheme(bool isClick) {
  Ref<MapManager> map = MapManager::ins;
  const int count = static_cast<int>(map->listTheme.size());
  if (count == 0) {
    Log::Error("CanvasStart: the shop floor has no themes to choose from");
    co_return;
  }
  // On a first launch the choice follows the level count: playTime 9 gives 9 % 8 = 1, the second
  // entry. The second remainder keeps a shorter list in range: with five themes, playTime 7 gives
  // 7 % 5 = 2. A re-roll draws from the whole list, beyond the first eight too, and may land on
  // the same theme again.
  const int cycled = links::Save().playTime % kCycledThemes;
  const int chosen = isClick ? Random::Range(0, count) : cycled % count;
  map->currentTheme = map->listTheme[chosen];
  Show(themeTxt, false);

  // The label list may be shorter than the theme list; a theme without a label changes only the
  // icon.
  const auto showRolled = [&](int index) {
    if (themeIcon) themeIcon->sprite = {.texture = map->listTheme[index].sprite};
    if (index < static_cast<int>(listThemeTxt.size())) Show(listThemeTxt[index], true);
  };
  const auto hideRolled = [&](int index) {
    if (index < static_cast<int>(listThemeTxt.size())) Show(listThemeTxt[index], false);
  };
  // Each pass hides the label of the roll before it, so rolled labels do not pile up. The first
  // pass hides label 0, which is harmless if it was not showing.
  int shown = 0;
  for (int roll = 0; roll < kRollCount; ++roll) {
    hideRolled(shown);
    shown = Random::Range(0, count);
    showRolled(shown);
    co_await Seconds{kRollStep};
    // The map can go away during the wait, and the lambdas and the lines below read it.
    if (!map) co_return;
  }
  hideRolled(shown);

  Show(themeTxt, true);
  screens::SetText(themeTxt, std::string(EnumName(map->currentTheme.theme)));
  if (themeIcon) themeIcon->sprite = {.texture = map->currentTheme.sprite};
  // The count runs as a routine of its own, beside the countDown value set next, and its handle
  // lets a re-roll cut it short. Only from here on does isChoseTheme let a re-roll through.
  countDownCou = StartRoutine(ie_CountDown());
  countDown = kLaunchTime;
  isChoseTheme = true;
  SetInteractable(switchThemeBtn, true);
}

// Only shows the count, 0.9 + 1 + 1 + 1 = 3.9 s in all; it launches nothing itself. If it is
// stopped midway, its last two lines do not run, so whoever stops it must clear the text and
// switch off the animator.
Routine CanvasStart::ie_CountDown() {
  if (countDownTxt) countDownTxt->Owner().SetActive(true);
  if (anim) {
    anim->SetEnabled(true);
    anim->Play("CountDown");
  }
  const auto say = [this](const char* text) { screens::SetText(countDownTxt, text); };
  say("3");
  co_await Seconds{0.9f};
  say("2");
  co_await Seconds{1};
  say("1");
  co_await Seconds{1};
  say("GO");
  co_await Seconds{1};
  say("");
  if (anim) anim->SetEnabled(false);
}

void CanvasStart::OnClickSwitchTheme() {
  links::Play(&FeelingManager::clickSound);
  GAManager::LogEvent("switch_theme");
  // The reward comes back later, when the level may already have begun, so the handler checks the
  // state again instead of relying on the click.
  MirelAdController::Instance().ShowRewardedAd("click_switch_theme",
                                               WhileAlive(*this, [this] { OnSwitchThemeRewarded(); }));
}

void CanvasStart::OnSwitchThemeRewarded() {
  // A reward counts only while the screen is up and a theme has settled; during a roulette
  // isChoseTheme is false and the reward is dropped.
  if (!IsShown() || !isChoseTheme) return;
  if (anim) anim->SetEnabled(false);
  StopRoutine(countDownCou);
  screens::SetText(countDownTxt, "");
  isChoseTheme = false;
  SetInteractable(switchThemeBtn, false);
  MapManager& map = *MapManager::ins;
  // The old fill is stopped before the theme changes, or it would run on beside the new one. The
  // roulette then starts before the new fill, so currentTheme is already the new one when Setup
  // begins.
  map.StopRoutine(startCou);
  StartRoutine(ie_SwitchTheme(true));
  startCou = map.StartRoutine(map.Setup());
}

void CanvasStart::OnclickBounsGame() {
  GAManager::LogEvent("total_play_bouns_game");
  PlayerData& save = links::Save();
  // A process of 0 or 1 gives a free show and resets the process; from 2 on the show costs a
  // rewarded ad.
  if (save.currentProcess <= 1) {
    GAManager::LogEvent("play_bouns_game_free");
    if (GameManager* game = GameManager::ins.Get(); game && game->data) game->data->ResetCurrentProcess();
    StartBounsGame();
    return;
  }
  MirelAdController::Instance().ShowRewardedAd("click_start_bouns_game_now", WhileAlive(*this, [this] {
                                                 // A level or another show may have been launched
                                                 // while the ad was up; starting here as well would
                                                 // count and fill twice.
                                                 if (!IsShown() || isLaunching_) return;
                                                 GAManager::LogEvent("play_bouns_game_ads");
                                                 StartBounsGame();
                                               }));
}

void CanvasStart::StartBounsGameAfter(float delay) {
  // The timer belongs to this screen, so hiding the screen before the delay is over drops the
  // call.
  Timer::Schedule(this, delay, [this] { OnclickBounsGame(); });
}

void CanvasStart::StartBounsGame() {
  isLaunching_ = true;
  if (const UIManager* registry = UIManager::ins.Get(); registry && registry->canvasGameplay)
    registry->canvasGameplay->currentTime = kIdleShopClock;
  CanvasCabin::isIdolMode = true;
  Show(btnBounsGame, false);
  links::Click();

  PlayerData& save = links::Save();
  // The show is counted before its song is chosen, because SetDanceConfig reads the new number:
  // the first show is 1 and takes entry 0. OnClickStart does the reverse and chooses its theme
  // from the old count.
  save.playTimeDance += 1;
  GameManager::ins->isPlayDancing = true;
  links::WriteSave();
  // A scene without a screen registry counts as having its music on.
  if (const LevelScreens* screens = LevelScreens::Find(); !screens || screens->IsMusicOn()) {
    if (FeelingManager* feeling = FeelingManager::ins.Get()) {
      feeling->StopBgMusic();
      feeling->PlayBackgroundSound(feeling->bgMusicDance, true);
    }
  }
  // The count is already raised, so the first show is 1 here, where OnClickStart tests for 0.
  if (save.playTimeDance == 1) {
    MirelAdController::Instance().SetCustomTimeInterAd(links::Settings().inter_ad_first_delay);
  } else {
    MirelAdController::Instance().SetTimeInterAd();
  }

  Show(startBtn, false);
  Show(switchThemeBtn, false);
  Show(switchThemeSongBtn, true);
  SetInteractable(switchThemeSongBtn, false);
  // The song comes before the fill because choosing it also sets the map's currentTheme.
  StartRoutine(ie_SwitchSong());
  if (MapManager* map = MapManager::ins.Get()) startCou = map->StartRoutine(map->Setup());
  PrepareFloor();
  if (const int checkpoint = DanceCheckpoint(save.playTimeDance)) GAManager::Checkpoint(3, checkpoint);
}

ThemePool CanvasStart::DanceTheme(std::string_view keyDance) {
  constexpr std::string_view kPrefix = "Dance_";
  if (keyDance.size() == kPrefix.size() + 1 && keyDance.starts_with(kPrefix)) {
    // "Dance_3" gives Dance_1 + 2. "Dance_9" and "Dance_12" fall back to Dance_1, the first by its
    // number and the second by its length. The sum needs the seven dance themes to stay
    // consecutive in ThemePool.
    const int number = keyDance.back() - '0';
    if (number >= 1 && number <= 7) return static_cast<ThemePool>(static_cast<int>(ThemePool::Dance_1) + number - 1);
  }
  return ThemePool::Dance_1;
}

void CanvasStart::SetDanceConfig() {
  DancingManager* director = DancingManager::instance.Get();
  const int count = director ? static_cast<int>(director->listThemeSongs.size()) : 0;
  if (count == 0) return Log::Error("CanvasStart: the dance show has no songs to choose from");
  const int show = links::Save().playTimeDance;
  // The first shows take the songs in order: show 3 takes index 2. Past the end of the list, or
  // once a roulette has finished and set isSwichSong, the song is random.
  const int chosen = show >= 1 && show <= count && !isSwichSong ? show - 1 : Random::Range(0, count);
  themeSong = director->listThemeSongs[static_cast<std::size_t>(chosen)];
  ShowSongOf(themeSong);
  // The dance theme carries no picture, so links::ShowTheme leaves an image as it is.
  if (MapManager* map = MapManager::ins.Get()) map->currentTheme = ThemeData(DanceTheme(themeSong.keyDance), nullptr);
  director->themeSongCurrent = themeSong;
}

void CanvasStart::ShowSongOf(const ThemeSong& song) {
  screens::SetText(themeTxt, song.nameSong);
  if (themeIcon && song.spriteIcon.texture) themeIcon->sprite = song.spriteIcon;
}

// SetDanceConfig fixes the song first; the rolls change only the label and the icon, and the
// chosen song is shown again after them.
Routine CanvasStart::ie_SwitchSong() {
  for (const Ref<Object>& label : listThemeTxt) Show(label, false);
  Show(themeTxt, true);
  SetDanceConfig();
  Ref<DancingManager> director = DancingManager::instance;
  if (!director || director->listThemeSongs.empty()) co_return;
  for (int roll = 0; roll < kRollCount; ++roll) {
    const auto& pool = director->listThemeSongs;
    ShowSongOf(pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))]);
    co_await Seconds{kRollStep};
    if (!director) co_return;
  }
  ShowSongOf(themeSong);
  countDownCou = StartRoutine(ie_CountDown());
  countDown = kLaunchTime;
  isChoseSong = true;
  isSwichSong = true;
  SetInteractable(switchThemeSongBtn, true);
}

void CanvasStart::OnClickSwitchThemeSong() {
  links::Click();
  GAManager::LogEvent("switch_theme_song");
  MirelAdController::Instance().ShowRewardedAd("click_switch_theme_song",
                                               WhileAlive(*this, [this] { OnSwitchSongRewarded(); }));
}

void CanvasStart::OnSwitchSongRewarded() {
  // Follows the same rules as OnSwitchThemeRewarded, with isChoseSong as the gate.
  if (!IsShown() || !isChoseSong) return;
  if (anim) anim->SetEnabled(false);
  StopRoutine(countDownCou);
  screens::SetText(countDownTxt, "");
  isChoseSong = false;
  SetInteractable(switchThemeSongBtn, false);
  MapManager* map = MapManager::ins.Get();
  if (map) map->StopRoutine(startCou);
  StartRoutine(ie_SwitchSong());
  if (map) startCou = map->StartRoutine(map->Setup());
}

void CanvasStart::Launch() {
  // Read before anything is closed: a settled theme means a level, a settled song alone means a
  // dance show.
  const bool isDance = isChoseSong && !isChoseTheme;
  OnClose();
  ShowCameraSticks(true);
  links::Open(isDance ? CanvasID::CanvasNewConcept : CanvasID::CanvasGameplay);
  if (MapManager* map = MapManager::ins.Get(); map && map->door) {
    // The tween moves the door, not this hidden screen, and its end comes 1 s later, so the
    // callback captures nothing and looks both managers up afresh.
    Tweens::Move(*map->door, Axis::Y, kDoorHeight, 1).OnComplete([] {
      if (MapManager* floor = MapManager::ins.Get()) floor->CheckAllCircle();
      if (EnemyManager* enemies = EnemyManager::ins.Get()) enemies->ActivateEnemy();
    });
  }
  // The tutorial's first step comes with the tutorial, which this scene does not have yet.
}

void CanvasStart::OnClose() {
  UICanvas::OnClose();
  Show(nativeAdPanel, false);
  screens::SetText(countDownTxt, "");
  const PlayerData& save = links::Save();
  // The count already includes the level that begins: playTime 2 is the second level and sends
  // checkpoint 12.
  if (const int checkpoint = LevelCheckpoint(save.playTime)) GAManager::Checkpoint(1, checkpoint);
  GAManager::LogEvent("level_start", "curent_gold", std::to_string(save.coin));
}

}  // namespace sashay
