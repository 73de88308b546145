#pragma once

namespace sashay {

// The first thing the player sees: the game's title over a pastel sky, and the loading bar `fillImg`, on the
// screen canvas `FirstLoading`.
void BuildBootScene();

}  // namespace sashay
