#pragma once

#include <stdexcept>

#include "engine/host/engine.h"

namespace sashay {

// There is no display to open a window on.
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Plays the game in a resizable window until the player closes it or the process is asked to end (SIGINT,
// SIGTERM), then quits cleanly. While the player is away (the window lost the focus or was minimised) the game
// is paused and no frames run. Frames follow the real clock, at most `Application::targetFrameRate` a second.
// Throws NoDisplay when no window can be opened.
void PlayInWindow(EngineSetup setup);

}  // namespace sashay
