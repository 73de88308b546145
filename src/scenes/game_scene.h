#pragma once

namespace sashay {

// The game: the managers, the boutique with its waiting room, the stage and the podium, the player and five
// opponents, the camera rig, the sticks and every screen, wired as the level expects.
void BuildGameScene();

// The list of outfit packs, loaded from the boot on and kept for the whole run.
void KeepPackList();

}  // namespace sashay
