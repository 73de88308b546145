#pragma once

// The whole saved game, and its owner. The record is stored whole as one JSON text under the preference key
// "PLAYER_DATA": an object with every field below by name, in this order, enumerations as numbers and the two
// packs as nested objects (or null). The game changes the record in place and saves it right after most
// changes.
//
// Reading is forgiving: a key that an older save lacks, or that holds a value of the wrong kind, keeps the
// constructor's value (a wrong kind is logged); an item type or skin code out of range counts as None or 0; a
// stored pack takes its icon and effect back from the pack list by its id. A text that cannot be read at all
// is kept aside under "PLAYER_DATA_UNREADABLE", logged, and a first run starts.

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "catalog/game_config.h"
#include "catalog/style_data.h"
#include "framework/singletons.h"

namespace sashay {

struct WinTrack {
  WinTrack() = default;
  WinTrack(ThemePool t, int i) : theme(t), count(i) {}

  ThemePool theme = ThemePool::Modern;
  int count = 0;
};

// Rewarded ads watched for one special-event pack.
struct EventCount {
  EventCount() = default;
  EventCount(int t, int i) : id(t), count(i) {}

  int id = 0;  // The pack's style id.
  int count = 0;
};

struct PlayerData {
  int coin = 0;
  std::vector<int> listItemOwned;   // Item ids of every category.
  std::vector<int> listStyleOwned;  // Style ids.
  std::vector<int> listRemindNoti;
  std::vector<int> listDailyReceived;
  std::vector<WinTrack> listWinTrack;
  std::vector<EventCount> listEventCount;
  bool isFirstPlay = true;
  int playTime = 0;
  int playTimeDance = 0;
  int playCompleteDance = 0;
  int dailyRwCount = 0;
  int onlineRwCount = 2;
  int firstTimeLogin = 0;  // Local-clock seconds.
  int onlineRwTrack = 0;
  int onlineQuitTrack = 0;
  int starEarn = 0;
  int loginDay = 0;
  std::string playerTitle = "BEGINNER";
  bool isDoneWearTuto = false;
  bool isDoneStyleTuto = false;
  // Absent, or a Title, means the default pack; absent, or anything but an Effect, means no effect.
  std::optional<StyleData> curOutfit;
  std::optional<StyleData> curEffect;
  bool isNoAd = false;
  bool isDefaultPreset = false;
  int ratePopupTime = 0;
  float currentProcess = 100;  // Percent points of the bonus-show countdown.
  int playToEndTime = 0;

  Json ToJson() const;
  // None when the text is no JSON object; otherwise what could be read, with the problems noted.
  static std::optional<PlayerData> FromJson(std::string_view text, std::vector<std::string>& problems);
};

class DataManager : public Component {
 public:
  static constexpr const char* kKey = "PLAYER_DATA";
  static constexpr const char* kUnreadableKey = "PLAYER_DATA_UNREADABLE";

  // The settings, skin materials and the default gold come from here; defaults when it is absent.
  Ref<GameConfig> config;
  // None until LoadData.
  std::optional<PlayerData> playerData;

  // Reads the save, or makes the first run's record; writes nothing.
  void LoadData();
  // Writes the whole record.
  void SaveData();
  // Saturates at 0 and at the largest int. Does not save.
  void ChangeGold(int value);
  // Lowers the bonus-show countdown, to 0 once it would be 1 or less; then saves.
  void ChangeCurrentProcess(float value);
  void ResetCurrentProcess();

 private:
  void StartFirstRun();
  // What the save cannot vouch for: pack assets, skin codes.
  void Repair(std::optional<StyleData>& pack) const;
};

// Stamps the time of a pause or quit for the online reward, and saves, once the game start has activated it.
class RewardManager : public SingletonComponent<RewardManager> {
 public:
  bool isActivated = false;
  Ref<DataManager> data;

  void Activated(bool bu) { isActivated = bu; }

  void OnPause(bool isPaused) override;
  void OnQuit() override;

 private:
  void Stamp();
};

}  // namespace sashay
