/*
 * Makes the stand-alone game state that gallery pages run against: a sample save held by a
 * disabled GameManager, plus a UIManager. WhenWired delays a page's step through a component whose
 * Start calls it.
 */
#include "scenes/screens/gallery_game.h"

#include "framework/game_helper.h"
#include "level/game_manager.h"

namespace sashay::layout {
namespace {

class WiredStep : public Component {
 public:
  explicit WiredStep(std::function<void()> step) : step_(std::move(step)) {}
  void Start() override { step_(); }

 private:
  std::function<void()> step_;
};

}  // namespace

PlayerData SamplePlayer() {
  PlayerData save;
  save.isFirstPlay = false;
  save.coin = 1250;
  save.playTime = 6;
  save.playTimeDance = 2;
  save.currentProcess = 34;
  // Times are set relative to now, here three days back in seconds, so the sample looks the same
  // whenever the gallery runs.
  save.firstTimeLogin = GameHelper::CurrentTimeInSecond() - 3 * 86400;
  save.dailyRwCount = 3;
  save.loginDay = 3;
  save.onlineRwTrack = GameHelper::CurrentTimeInSecond() - 18;
  save.ratePopupTime = -1;
  return save;
}

UIManager& GalleryGame(PlayerData save) {
  Object& game = Object::Create("GameManager");
  DataManager& data = game.Add<DataManager>();
  data.playerData = std::move(save);
  GameManager& manager = game.Add<GameManager>();
  manager.data = &data;
  manager.SetEnabled(false);  // It holds the save; the level's start-up does not run.
  return Object::Create("UIManager").Add<UIManager>();
}

}  // namespace sashay::layout

namespace sashay::layout {

// The step runs once, from the new component's Start.
void WhenWired(std::function<void()> step) { Object::Create("GalleryStep").Add<WiredStep>(std::move(step)); }

}  // namespace sashay::layout
