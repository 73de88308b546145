#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_leader_board.h"

namespace sashay {

// The leaderboard: a panel in the middle with a row for each of the six figures (place, name, stars and the
// coins for the place) and the button that goes on to the podium.
CanvasLeaderBoard& BuildCanvasLeaderBoard(Object& parent);

}  // namespace sashay
