#pragma once

// A game for a screen that the gallery shows alone: a save, the registry, and nothing else, so that the screen's
// own code shows it as a player would see it. The game manager is there only to hold the save: it never starts.

#include <functional>

#include "catalog/player_data.h"
#include "screens/ui_manager.h"

namespace sashay::layout {

// A player a few levels in, with coins to spend and the bonus show two thirds of the way.
PlayerData SamplePlayer();

// Makes the game's objects at the top of the scene and returns the registry, whose screens the caller registers.
UIManager& GalleryGame(PlayerData save = SamplePlayer());

// Runs `step` once the scene is wired and its managers have registered: where a gallery page opens its screen.
void WhenWired(std::function<void()> step);

}  // namespace sashay::layout
