/*
 * Forwards a covering screen's clock, song and way back to the HUD that fits the phase, found
 * through the UI manager.
 */
#include "screens/hud_cover.h"

#include "engine/core/time.h"
#include "screens/canvas_gameplay.h"
#include "screens/level_links.h"
#include "screens/ui_manager.h"

namespace sashay {

namespace {

LevelHud* Hud(bool isDance) {
  const UIManager* screens = UIManager::ins.Get();
  if (!screens) return nullptr;
  // The two HUDs are different classes, so each return converts its own pointer to LevelHud.
  if (isDance) return screens->canvasNewConcept.Get();
  return screens->canvasGameplay.Get();
}

}  // namespace

void HudCover::RunHudClock(bool isDance, Text* label) {
  if (LevelHud* hud = Hud(isDance)) hud->RunClock(Time::Delta(), label, {this});
}

void HudCover::ShowSong(Text* label, UiImage* icon) { CanvasNewConcept::ShowSong(label, icon); }

void HudCover::OpenHud(bool isDance) { links::Open(isDance ? CanvasID::CanvasNewConcept : CanvasID::CanvasGameplay); }

}  // namespace sashay
