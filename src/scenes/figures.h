#pragma once

// The figures of the game scene: the player and the opponents, each a dressable figure on its own root with its
// agent, shadow and floating labels.

#include <memory>

#include "catalog/game_config.h"
#include "engine/assets/model_data.h"
#include "level/enemy.h"
#include "level/player_controller.h"

namespace sashay {

// The figure's skin materials, by skin colour code, from the figure's own file.
std::vector<MaterialPtr> SkinMaterials(const std::shared_ptr<const ModelData>& figure);

// "Player", tagged so that the floor's triggers know it, at the origin until the level places it.
PlayerController& BuildPlayer(const std::shared_ptr<const ModelData>& figure, GameConfig& config);

// "Opponent<number>".
Enemy& BuildOpponent(const std::shared_ptr<const ModelData>& figure, GameConfig& config, int number);

}  // namespace sashay
