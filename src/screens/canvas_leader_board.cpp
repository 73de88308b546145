/*
 * Fills the ranking from the map's candidate list and saves the player's result on the way. OnOpen
 * runs Setup and then schedules Next, which the button reaches too; Next closes the board and
 * opens the end screen. Setup adds the player's stars to the save each time it runs, so it belongs
 * to one opening per show.
 */
#include "screens/canvas_leader_board.h"

#include <algorithm>
#include <array>

#include "engine/core/color.h"
#include "framework/timer.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {

namespace {

Text* Row(const std::vector<Ref<Text>>& list, std::size_t i) { return i < list.size() ? list[i].Get() : nullptr; }

void Paint(Text* label, const char* hex) {
  // The parsed colour is dereferenced untested, so `hex` must be a valid colour, as the two
  // constants are.
  if (label) label->color = *ParseColor(hex);
}

// A win for the theme, counted up to kMostWins.
void CountWin(PlayerData& save, ThemePool theme) {
  const auto entry = std::ranges::find(save.listWinTrack, theme, &WinTrack::theme);
  if (entry == save.listWinTrack.end()) {
    save.listWinTrack.emplace_back(theme, 1);
  } else if (entry->count < CanvasLeaderBoard::kMostWins) {
    // Four wins of one theme count 1, 2, 3, 3. Only the save in memory changes here; the caller
    // writes it.
    ++entry->count;
  }
}

}  // namespace

int CanvasLeaderBoard::RewardForPlace(int rank) {
  const Orvik::GameSettings& settings = links::Settings();
  const std::array rewards{settings.top1_reward, settings.top2_reward, settings.top3_reward,
                           settings.top4_reward, settings.top5_reward, settings.top6_reward};
  // The six rewards have indices 0 to 5: rank 8 is clamped to 5 and a negative rank to 0.
  return rewards[static_cast<std::size_t>(std::clamp(rank, 0, static_cast<int>(rewards.size()) - 1))];
}

void CanvasLeaderBoard::OnOpen() {
  UICanvas::OnOpen();
  MirelAdController::Instance().ShowMRECAd(false);
  Setup();
  if (MapManager* map = MapManager::ins.Get(); map && map->currentStage) map->currentStage->StopBackground();
  // Dropped when the board closes first, through its button.
  Timer::Schedule(this, kShowTime, [this] { Next(); });
}

void CanvasLeaderBoard::Setup() {
  const MapManager* map = MapManager::ins.Get();
  if (!map) return;
  for (std::size_t i = 0; i < map->candidateList.size(); ++i) {
    const Candidate& candidate = map->candidateList[i];
    const int coins = RewardForPlace(static_cast<int>(i));
    Text* name = Row(nameList, i);
    Text* place = Row(placeList, i);
    // Each row goes back to the plain colour first, since the player may have held another place
    // when the board was last filled.
    Paint(name, kRowColor);
    Paint(place, kRowColor);
    if (name) name->text = candidate.name;
    links::SetNumber(Row(startList, i), candidate.score);
    links::SetNumber(Row(coinList, i), coins);
    // The player's row is known by its name alone; the other rows are finished here.
    if (candidate.name != kPlayerCandidateName) continue;

    if (PlayerController* player = PlayerController::ins()) {
      player->reward = coins;
      player->starGet = candidate.score;
    }
    PlayerData& save = links::Save();
    save.starEarn += candidate.score;
    links::WriteSave();
    Paint(name, kPlayerColor);
    Paint(place, kPlayerColor);
    if (i == 0) {
      CountWin(save, map->currentTheme.theme);
      links::WriteSave();
    }
  }
}

void CanvasLeaderBoard::OnClickNext() {
  links::Click();
  Next();
}

void CanvasLeaderBoard::Next() {
  // The button and the 6 s call each come here; only the first finds the board shown.
  if (!IsShown()) return;
  OnClose();
  links::Open(CanvasID::CanvasEnd);
}

}  // namespace sashay
