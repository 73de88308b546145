#pragma once

// Makes an item cheaper to draw while it looks the same: fewer parts, fewer triangles.

#include "bake/items/registry.h"

namespace sashay::bake {

// Plain opaque materials that differ only by their colour become one white material, the colours moved into the
// vertices of its pieces, so that the item draws one part for each kind of surface instead of one for each colour.
// Kept apart: materials that are pictures, transparent or cut out, those that a material-mode item names, and hair,
// whose material the game swaps for the player's chosen colour. Unused materials are dropped; images stay as they are.
void JoinColours(ItemModel& model);

// Thins every piece within `error`, in the item's units (see Thin).
void ThinPieces(ItemModel& model, float error);

}  // namespace sashay::bake
