#include "level/game_manager.h"

#include <string_view>
#include <vector>

#include <fmt/ranges.h>

#include "catalog/game_live_data.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "level/camera_controller.h"
#include "level/enemy.h"
#include "level/feeling_manager.h"
#include "level/level_screens.h"
#include "level/map_manager.h"
#include "level/player_controller.h"

namespace sashay {
namespace {

// The managers that the scene's objects register, in an order that the scene does not fix.
std::vector<std::string_view> MissingManagers() {
  std::vector<std::string_view> missing;
  if (!MapManager::ins) missing.push_back("MapManager");
  if (!LevelScreens::Find()) missing.push_back("UIManager");
  if (!FeelingManager::ins) missing.push_back("FeelingManager");
  if (!EnemyManager::ins) missing.push_back("EnemyManager");
  if (!GameLiveData::ins) missing.push_back("GameLiveData");
  return missing;
}

}  // namespace

void GameManager::Start() { StartRoutine(ie_Start()); }

Routine GameManager::ie_Start() {
  // Two bones a vertex, and no play while the window is in the background, are how the engine always runs;
  // its toon ramp lights the scene without an ambient term.
  if (Application* application = Application::Find()) application->targetFrameRate = 60;

  const double since = Time::UnscaledNow();
  bool isReported = false;
  for (auto missing = MissingManagers(); !missing.empty(); missing = MissingManagers()) {
    if (!isReported && Time::UnscaledNow() - since >= kManagerWait) {
      Log::Error("GameManager: after {} s the scene still has no {}; the game waits for them", kManagerWait,
                 fmt::join(missing, ", "));
      isReported = true;
    }
    co_await NextFrame{};
  }
  if (!config || !data) {
    Log::Error("GameManager: the scene gave it no {}; the game cannot start", config ? "DataManager" : "GameConfig");
    co_return;
  }

  GameLiveData::ins->Init();
  config->LoadConfigData();
  config->LoadHair2Sample();
  MapManager::ins->BindStageMaps(*config);
  data->LoadData();
  LoadLevel();
}

void GameManager::LoadLevel() {
  // The menu music starts whatever the music switch shows.
  if (FeelingManager* feeling = FeelingManager::ins.Get()) feeling->PlayBackgroundSound(feeling->bgSound, true);
  if (PlayerController* player = PlayerController::ins()) {
    player->SetupTitle();
    player->SetupPreset();
  }
  if (EnemyManager* enemies = EnemyManager::ins.Get()) enemies->SetupEnemy();
  if (LevelScreens* screens = LevelScreens::Find()) screens->OpenCanvas(CanvasID::CanvasLoading);
  // From now on pauses and quits save.
  if (RewardManager* reward = RewardManager::ins.Get()) reward->isActivated = true;
}

void GameManager::ReloadLevel() {
  LevelScreens* screens = LevelScreens::Find();
  FeelingManager* feeling = FeelingManager::ins.Get();
  if (feeling && (!screens || screens->IsMusicOn())) feeling->PlayBackgroundSound(feeling->bgSound, true);
  if (MapManager* map = MapManager::ins.Get()) {
    map->ReleaseAsset();
    map->StartRoutine(map->Setup());
  }
  if (PlayerController* player = PlayerController::ins()) {
    player->ResetPlayer();
    player->SetupTitle();
  }
  if (CameraController* rig = CameraController::ins.Get()) rig->SetCamMainPos();
  if (EnemyManager* enemies = EnemyManager::ins.Get()) enemies->ResetAllEnemy();
  if (!screens) return;
  screens->CloseCanvas(CanvasID::CanvasEnd);
  screens->OpenCanvas(CanvasID::CanvasStart);
  // The first shopping level and the first bonus show are both behind the player.
  const PlayerData* save = data && data->playerData ? &*data->playerData : nullptr;
  if (save && save->playTime == 1 && save->playTimeDance == 1) screens->OpenCanvas(CanvasID::CanvasDailyReward);
  screens->RefreshInventory();
  if (Object* stick = screens->MoveJoystick()) stick->SetActive(true);
  if (Object* stick = screens->RotJoystick()) stick->SetActive(true);
}

}  // namespace sashay
