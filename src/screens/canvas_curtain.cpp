/*
 * Runs the curtain's timeline from a single opening: one coroutine judges, opens the leaderboard,
 * lifts the curtain and closes the screen, while a separate timer shows the waiting label.
 */
#include "screens/canvas_curtain.h"

#include "framework/timer.h"
#include "level/map_manager.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"

namespace sashay {

namespace {

void PlayArt(const Ref<FrameArt>& art, const char* animation) {
  if (art) art->Play(animation);
}

}  // namespace

void CanvasCurtain::OnOpen() {
  UICanvas::OnOpen();
  links::Play(&FeelingManager::drumSound);
  StartRoutine(ie_Hide());
  PlayArt(sklAnim, "animation2");
  if (waitTxt) waitTxt->SetActive(false);
  Timer::Schedule(this, kWaitLabel, [label = waitTxt] {
    if (label) label->SetActive(true);
  });
}

Routine CanvasCurtain::ie_Hide() {
  // The ranking is ready before the leaderboard reads it.
  if (MapManager* map = MapManager::ins.Get()) map->JudgeAll();
  // Each wait counts from the previous step: 1.5 s, then 1.5 more makes 3, then 2 more makes 5.
  co_await Seconds{kLeaderBoard};
  links::Open(CanvasID::CanvasLeaderBoard);
  co_await Seconds{kLift};
  if (waitTxt) waitTxt->SetActive(false);
  PlayArt(sklAnim, "animation3");
  co_await Seconds{kGone};
  OnClose();
}

}  // namespace sashay
