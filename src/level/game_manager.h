#pragma once

// Starts the game scene and brings every level back to the home screen: engine settings, the wait for the scene's
// managers, the registry, the catalogs, the save, and the first level; after each level a fresh shop, and the
// player, the camera and the opponents reset.

#include "catalog/game_config.h"
#include "catalog/player_data.h"
#include "framework/singletons.h"

namespace sashay {

class GameManager : public SingletonComponent<GameManager> {
 public:
  Ref<GameConfig> config;
  Ref<DataManager> data;
  bool isPlayDancing = false;

  // How long the start-up waits for the scene's managers before it reports the missing ones.
  static constexpr float kManagerWait = 5;

  void Start() override;
  void LoadLevel();
  void ReloadLevel();

  // The save, which exists from the start routine on.
  PlayerData& Save() { return *data->playerData; }

 private:
  Routine ie_Start();
};

}  // namespace sashay
