#pragma once

// The game services that the screens reach on every other line: a sound slot, the screen registry, the save, the
// settings and the level's theme. Each is quiet when the scene lacks what it calls, so that a screen can be shown
// on its own (the gallery, a test); only the save must be there.

#include <string>

#include "catalog/player_data.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/game_settings.h"
#include "level/canvas_id.h"
#include "level/feeling_manager.h"

namespace sashay::links {

// A one-shot of the sound manager, if there is one.
void Play(SoundInfor FeelingManager::*slot);
inline void Click() { Play(&FeelingManager::clickSound); }

// The registry's operations, if there is one.
void Open(CanvasID id);
void Close(CanvasID id);
bool IsShown(CanvasID id);
void Toast(const std::string& text);
// Shows or hides both sticks.
void ShowSticks(bool isShown);

// The running game's save, which exists from the game start on; std::logic_error before it.
PlayerData& Save();
// Whether the save is there yet.
bool HasSave();
void WriteSave();

// The remote settings as the game holds them, or their defaults when it has none.
const Orvik::GameSettings& Settings();

// The name of the level's theme ("Modern") and its picture into a label and an image; an image keeps its
// picture when the theme has none.
void ShowTheme(Text* label, UiImage* icon);

// Writes a number into a label, if there is one.
void SetNumber(Text* label, long long value);

}  // namespace sashay::links
