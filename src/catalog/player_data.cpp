/*
 * Moves the player's progress between PlayerData and a JSON text in Preferences, and changes it
 * while the game runs. LoadData comes first: it fills playerData from the stored text or starts a
 * first run, and until then ChangeGold and the process methods throw on the empty optional.
 * Reading is lenient, so a bad field costs only itself and is listed as a problem. Changes live in
 * memory until SaveData writes the whole record; the process methods and RewardManager's stamp
 * call it themselves, ChangeGold does not.
 */
#include "catalog/player_data.h"

#include <algorithm>
#include <cstdint>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "framework/game_helper.h"

namespace sashay {
namespace {

// Good elements are kept around bad ones: [3, "x", 7] under listItemOwned adds 3 and 7 and notes
// "listItemOwned[1]: must be a whole number". A missing or null list is no problem and adds
// nothing.
template <class Row, class ReadRow>
void ReadList(JsonFields& fields, std::string_view key, std::vector<Row>& into, ReadRow&& readRow) {
  const Json* list = fields.Find(key);
  if (!list || list->is_null()) return;
  if (!list->is_array()) return fields.problems.push_back(fmt::format("{}: must be a list", key));
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string why;
    if (std::optional<Row> row = readRow((*list)[i], why)) {
      into.push_back(std::move(*row));
    } else {
      fields.problems.push_back(fmt::format("{}[{}]: {}", key, i, why));
    }
  }
}

// Reads a list element that is an object of two numbered fields.
template <class Row, class First, class Second>
auto TwoFields(const char* firstKey, First Row::*first, const char* secondKey, Second Row::*second) {
  // The closure copies the key pointers, not their text, so the keys must outlive it, as literals
  // do.
  return [=](const Json& value, std::string& why) -> std::optional<Row> {
    JsonFields pair(value, JsonFields::Enums::ByNumber);
    Row row;
    if (value.is_object() && pair.Read(firstKey, row.*first) && pair.Read(secondKey, row.*second)) return row;
    // No noted problem means the element was no object, since both reads were then skipped.
    // Otherwise the first bad field is named; the second is not tried after it.
    why = pair.problems.empty() ? fmt::format("must be an object of {} and {}", firstKey, secondKey)
                                : fmt::format("{}", fmt::join(pair.problems, "; "));
    return std::nullopt;
  };
}

// The fields of PlayerData that are plain values, in stored order; lists and packs are handled apart.
template <class Self, class Visitor>
void PlainFields(Self& self, Visitor&& field) {
  // ToJson and FromJson both walk this list, so a field added here is written and read alike. The
  // key is the stored name: after a renaming, older saves lack the new key and the field silently
  // keeps its default.
  field("isFirstPlay", self.isFirstPlay);
  field("playTime", self.playTime);
  field("playTimeDance", self.playTimeDance);
  field("playCompleteDance", self.playCompleteDance);
  field("dailyRwCount", self.dailyRwCount);
  field("onlineRwCount", self.onlineRwCount);
  field("firstTimeLogin", self.firstTimeLogin);
  field("onlineRwTrack", self.onlineRwTrack);
  field("onlineQuitTrack", self.onlineQuitTrack);
  field("starEarn", self.starEarn);
  field("loginDay", self.loginDay);
  field("playerTitle", self.playerTitle);
  field("isDoneWearTuto", self.isDoneWearTuto);
  field("isDoneStyleTuto", self.isDoneStyleTuto);
}
template <class Self, class Visitor>
void LastFields(Self& self, Visitor&& field) {
  field("isNoAd", self.isNoAd);
  field("isDefaultPreset", self.isDefaultPreset);
  field("ratePopupTime", self.ratePopupTime);
  field("currentProcess", self.currentProcess);
  field("playToEndTime", self.playToEndTime);
}

// An absent pack is written as null, which ReadPack takes back as absent without a problem.
Json PackJson(const std::optional<StyleData>& pack) { return pack ? pack->ToJson() : Json(); }

std::optional<StyleData> ReadPack(JsonFields& fields, std::string_view key) {
  const Json* value = fields.Find(key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_object()) {
    fields.problems.push_back(fmt::format("{}: must be an object", key));
    return std::nullopt;
  }
  JsonFields pack(*value, JsonFields::Enums::ByNumber);
  StyleData style = StyleData::Read(pack);
  // The pack's own problems get its key in front, as in "curOutfit." and the field. The pack is
  // still returned with whatever could be read.
  for (const std::string& problem : pack.problems) fields.problems.push_back(fmt::format("{}.{}", key, problem));
  return style;
}

const Orvik::GameSettings& DefaultSettings() {
  // Built at the first call and kept to the end of the run, so the returned reference stays valid.
  static const Orvik::GameSettings defaults;
  return defaults;
}

}  // namespace

Json PlayerData::ToJson() const {
  Json json = Json::object();
  json["coin"] = coin;
  json["listItemOwned"] = listItemOwned;
  json["listStyleOwned"] = listStyleOwned;
  json["listRemindNoti"] = listRemindNoti;
  json["listDailyReceived"] = listDailyReceived;
  json["listWinTrack"] = Json::array();
  // Themes go out as numbers because FromJson reads enumerations by number: Beach is stored as 7.
  for (const WinTrack& track : listWinTrack)
    json["listWinTrack"].push_back({{"theme", static_cast<int>(track.theme)}, {"count", track.count}});
  json["listEventCount"] = Json::array();
  for (const EventCount& count : listEventCount)
    json["listEventCount"].push_back({{"id", count.id}, {"count", count.count}});
  PlainFields(*this, [&](const char* key, const auto& field) { json[key] = field; });
  json["curOutfit"] = PackJson(curOutfit);
  json["curEffect"] = PackJson(curEffect);
  LastFields(*this, [&](const char* key, const auto& field) { json[key] = field; });
  return json;
}

// Gives nothing only when the text is no JSON object. Any other save yields a record, and
// `problems` is replaced by the list of what was skipped.
std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::vector<std::string>& problems) {
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  PlayerData data;
  JsonFields fields(json, JsonFields::Enums::ByNumber);
  // The false makes the field optional: missing or null keeps the default without a note, while a
  // value of the wrong kind keeps it and is noted.
  fields.Read("coin", data.coin, false);
  const auto number = [&](const Json& value, std::string& why) { return fields.Convert<int>(value, why); };
  ReadList(fields, "listItemOwned", data.listItemOwned, number);
  ReadList(fields, "listStyleOwned", data.listStyleOwned, number);
  ReadList(fields, "listRemindNoti", data.listRemindNoti, number);
  ReadList(fields, "listDailyReceived", data.listDailyReceived, number);
  ReadList(fields, "listWinTrack", data.listWinTrack, TwoFields("theme", &WinTrack::theme, "count", &WinTrack::count));
  ReadList(fields, "listEventCount", data.listEventCount,
           TwoFields("id", &EventCount::id, "count", &EventCount::count));
  PlainFields(data, [&](const char* key, auto& field) { fields.Read(key, field, false); });
  data.curOutfit = ReadPack(fields, "curOutfit");
  data.curEffect = ReadPack(fields, "curEffect");
  LastFields(data, [&](const char* key, auto& field) { fields.Read(key, field, false); });
  problems = std::move(fields.problems);
  return data;
}

void DataManager::LoadData() {
  const std::string text = Preferences::GetString(kKey, "");
  if (text.empty()) return StartFirstRun();
  std::vector<std::string> problems;
  std::optional<PlayerData> read = PlayerData::FromJson(text, problems);
  if (!read) {
    // The raw text is set aside first, because the next SaveData writes the new game over kKey.
    Preferences::SetString(kUnreadableKey, text);
    Log::Error("DataManager: the save under {} is no readable record; it is kept under {} and a new game starts", kKey,
               kUnreadableKey);
    return StartFirstRun();
  }
  if (!problems.empty())
    Log::Warning("DataManager: the save keeps the constructor's values of what it could not read: {}",
                 fmt::join(problems, "; "));
  playerData = std::move(read);
  Repair(playerData->curOutfit);
  Repair(playerData->curEffect);
}

// Nothing is stored here, so a run that ends before any SaveData starts as a first run again.
void DataManager::StartFirstRun() {
  const Orvik::GameSettings& settings = config && config->rmtConfig ? *config->rmtConfig : DefaultSettings();
  PlayerData& data = playerData.emplace();
  data.listStyleOwned = {0};
  data.coin = settings.player_default_gold;
  data.ratePopupTime = settings.level_show_rate;
  data.isFirstPlay = true;
  data.currentProcess = 0;
  if (data.onlineRwCount == 0) data.onlineRwCount = 2;
}

void DataManager::Repair(std::optional<StyleData>& pack) const {
  if (!pack) return;
  const CustomStyleManager* styles = CustomStyleManager::ins.Get();
  // The pack list is the authority on a pack's assets; what the save wrote serves while the list lacks it.
  if (const StyleData* authored = styles ? styles->GetStyleData(pack->styleId) : nullptr) {
    // Just these two are taken from the pack list; the rest of the pack stays as saved.
    pack->icon = authored->icon;
    pack->effectPrefab = authored->effectPrefab;
  }
  // Without a config or with an empty skin list the upper limit is unknown, and only negative
  // codes are reset. With 5 skins the codes 0 to 4 stay and 5 becomes 0.
  const std::size_t skins = config ? config->listSkinMat.size() : 0;
  if (pack->skinColorCode < 0 || (skins > 0 && static_cast<std::size_t>(pack->skinColorCode) >= skins)) {
    Log::Warning("DataManager: the saved pack {} has skin code {}, which counts as 0", pack->styleId,
                 pack->skinColorCode);
    pack->skinColorCode = 0;
  }
}

void DataManager::SaveData() {
  if (!playerData) return Log::Error("DataManager: SaveData before LoadData; nothing is written");
  Preferences::SetString(kKey, sashay::ToText(playerData->ToJson()));
}

void DataManager::ChangeGold(int value) {
  PlayerData& data = playerData.value();
  // Added in 64 bits so that the sum cannot overflow before it is clamped: 50 coins and -80 give
  // 0, and a sum above INT_MAX stops there.
  const std::int64_t sum = static_cast<std::int64_t>(data.coin) + value;
  data.coin = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

// A positive value lowers the process: 100 less 60 leaves 40, and 39.5 more leaves 0.5, which
// becomes 0. The limit of 1 also catches results below zero.
void DataManager::ChangeCurrentProcess(float value) {
  float& process = playerData.value().currentProcess;
  process -= value;
  if (process <= 1) process = 0;
  SaveData();
}

void DataManager::ResetCurrentProcess() {
  playerData.value().currentProcess = 100;
  SaveData();
}

// Stamps on the way into a pause, not on the way out, so a run that ends while paused, without
// OnQuit, has still left its time.
void RewardManager::OnPause(bool isPaused) {
  if (!isPaused || !isActivated) return;
  Log::Info("RW manager called");
  Stamp();
}

void RewardManager::OnQuit() {
  if (isActivated) Stamp();
}

void RewardManager::Stamp() {
  if (!data || !data->playerData) return Log::Error("RewardManager: there is no loaded save to stamp");
  data->playerData->onlineQuitTrack = GameHelper::CurrentTimeInSecond();
  // Saves the whole record, so coin changes not yet stored are written along with the stamp.
  data->SaveData();
}

}  // namespace sashay
