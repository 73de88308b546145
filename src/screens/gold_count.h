#pragma once

// The coin count-up that the home screen and the coin offer share. The coins are credited and saved when they are
// given, whatever is shown; the count-up only animates the labels towards the new balance, and may be cut short
// by hiding its host without losing a coin.

#include <vector>

#include "engine/scene/routine.h"
#include "engine/ui/text.h"

namespace sashay::screens {

// Credits `value` coins, saves, and logs the earning. Returns the balance before; 0 when there is no save.
int CreditGold(int value);

// After 1 s, fifty steps of 0.01 s: each label shows `from` + i × (value / 50) in whole coins, with the add-gold
// sound on every fifth step; then the balance as it is. Labels that are gone are passed over.
Routine ie_CountUpGold(int from, int value, std::vector<Ref<Text>> labels);

}  // namespace sashay::screens
