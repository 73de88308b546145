/*
 * Credits and saves a coin reward at once, and separately animates labels from the old balance to
 * the new one.
 */
#include "screens/gold_count.h"

#include <string>

#include "level/game_manager.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "services/analytics/ga_manager.h"

namespace sashay::screens {
namespace {

constexpr int kSteps = 50;

void ShowAll(const std::vector<Ref<Text>>& labels, int coins) {
  for (const Ref<Text>& label : labels) SetText(label, std::to_string(coins));
}

}  // namespace

int CreditGold(int value) {
  GameManager* game = GameManager::ins.Get();
  if (!game || !game->data || !game->data->playerData) return 0;
  // Read before the change, since the count-up starts from it.
  const int before = game->data->playerData->coin;
  game->data->ChangeGold(value);
  game->data->SaveData();
  Orvik::Firebase::Analytics::GAManager::VirtualCurrencyEarn("Coin", value, "End_Reward");
  return before;
}

Routine ie_CountUpGold(int from, int value, std::vector<Ref<Text>> labels) {
  co_await Seconds{1};
  for (int i = 0; i < kSteps; ++i) {
    // The division drops the remainder: 120 coins step by 2 and reach +98, and the last line jumps
    // to the balance. Below 50 coins the labels stand still until then.
    ShowAll(labels, from + i * (value / kSteps));
    if (i % 5 == 0) links::Play(&FeelingManager::addGoldSound);
    co_await Seconds{0.01f};
  }
  ShowAll(labels, links::Save().coin);
}

}  // namespace sashay::screens
