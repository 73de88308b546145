#pragma once

// The bonus dance show in the game scene: the club in a zone of its own with its key light, its markers and light
// rigs gathered into the room's lists, the director wired to the camera rig, the player, the three opponents who
// dance, the sticks and the seven songs, and a reaction holder with six bubbles over each dancer's spot. The zone
// starts hidden; the director shows it when a show begins.

#include <array>
#include <vector>

#include "level/camera_controller.h"
#include "level/dancing_manager.h"
#include "level/emo_holder.h"
#include "level/enemy.h"
#include "level/player_controller.h"
#include "scenes/preload.h"

namespace sashay {

struct DanceScene {
  DancingManager* director = nullptr;
  DancingWaitingRoom* club = nullptr;
  std::array<EmoHolder*, 4> holders{};  // By spot: the player's (id 4), then dancer i's (id i + 1).
};

inline constexpr int kDancers = 3;
inline constexpr Vec3 kClubAt{0, 0, 450};

// `opponents` are all of them; the first three dance. Throws naming the room when the club lacks a marker.
DanceScene BuildDanceScene(Preload& preload, CameraController& rig, PlayerController& player,
                           const std::vector<Ref<Enemy>>& opponents, Object& moveStick, Object& rotStick);

}  // namespace sashay
