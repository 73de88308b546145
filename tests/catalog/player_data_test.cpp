/*
 * Checks how DataManager turns the text stored in Preferences into playerData and back. LoadData
 * reads the text under kKey, falling back to first-run values when it is absent or cannot be
 * parsed, and SaveData writes it again. Stored text, the style list and the config have to be in
 * place before LoadData, because loading is when they are applied. Warnings gather in the
 * fixture's problems, which Logged searches.
 */
#include "catalog/player_data.h"

#include <nlohmann/json.hpp>

#include "wardrobe_fixture.h"

namespace sashay {
namespace {

using test::WardrobeTest;

std::string Fixture(const std::string& name) { return ReadFile(Path(SASHAY_CATALOG_FIXTURES) / name); }

class SaveTest : public WardrobeTest {
 protected:
  DataManager& data = Object::Create("DataManager").Add<DataManager>();
};

TEST_F(SaveTest, AFirstRunStartsFromTheSettingsAndWritesNothing) {
  data.LoadData();
  const PlayerData& player = *data.playerData;
  EXPECT_EQ(player.coin, 100);
  EXPECT_EQ(player.ratePopupTime, 3);
  EXPECT_EQ(player.listStyleOwned, std::vector<int>{0});
  // A first run sets 0, while a save that merely lacks this key gets 100, so the two fallbacks
  // must stay apart.
  EXPECT_EQ(player.currentProcess, 0);
  EXPECT_EQ(player.onlineRwCount, 2);
  EXPECT_EQ(player.playerTitle, "BEGINNER");
  EXPECT_TRUE(player.isFirstPlay);
  EXPECT_FALSE(Preferences::HasKey(DataManager::kKey));
}

TEST_F(SaveTest, TodaysSaveReadsBackWholeAndWritesTheSameText) {
  CustomStyleManager& styles = Object::Create("Styles").Add<CustomStyleManager>();
  StyleData picnic;
  // The saved outfit finds its pack by this id; a different number here would leave the icon check
  // below without a match.
  picnic.styleId = 3;
  picnic.icon = "icons/pack3.png";
  picnic.effectPrefab = "effects/hearts.glb";
  styles.styleList = {picnic};
  const std::string saved = Fixture("save.json");
  Preferences::SetString(DataManager::kKey, saved);
  data.LoadData();
  const PlayerData& player = *data.playerData;
  EXPECT_EQ(player.coin, 250);
  EXPECT_EQ(player.listItemOwned, (std::vector<int>{121, 7115, 1903}));
  ASSERT_EQ(player.listWinTrack.size(), 1u);
  EXPECT_EQ(player.listWinTrack[0].theme, ThemePool::Beach);
  EXPECT_EQ(player.listEventCount[0].id, 120);
  EXPECT_FLOAT_EQ(player.currentProcess, 42.5f);
  ASSERT_TRUE(player.curOutfit);
  EXPECT_EQ(player.curOutfit->hatType, HatType::Hat2);  // Value 20.
  EXPECT_EQ(player.curOutfit->hairColor, Color(1, 0, 0, 1));
  // The pack's assets come back from the pack list, by id.
  EXPECT_EQ(player.curOutfit->icon, "icons/pack3.png");
  EXPECT_FALSE(player.curEffect);
  EXPECT_TRUE(problems.empty()) << problems.front();

  data.SaveData();
  Json written = Json::parse(Preferences::GetString(DataManager::kKey));
  Json expected = Json::parse(saved);
  // Loading refills these two from the pack list, so the written text may differ from the fixture
  // in them; they are dropped from both sides to compare the rest.
  written["curOutfit"].erase("icon");
  written["curOutfit"].erase("effectPrefab");
  expected["curOutfit"].erase("icon");
  expected["curOutfit"].erase("effectPrefab");
  EXPECT_EQ(written, expected);  // Same keys, same order, same values.
}

TEST_F(SaveTest, AnOlderOrDamagedSaveKeepsWhatItCanRead) {
  Json old = Json::parse(Fixture("save.json"));
  old.erase("listEventCount");
  old.erase("playToEndTime");
  old.erase("currentProcess");
  old["starEarn"] = "twelve";
  old["playTime"] = UINT64_MAX;  // Not to be wrapped round into range.
  old["listItemOwned"] = {121, "x", 7115};
  old["curOutfit"]["hatType"] = 500;
  old["curOutfit"]["skinColorCode"] = 9;
  old["curOutfit"]["effectPrefab"] = "effects/hearts.glb";
  Preferences::SetString(DataManager::kKey, old.dump());
  GameConfig& config = Object::Create("Config").Add<GameConfig>();
  // Two materials make 0 and 1 the valid skin codes, so the saved 9 falls back to 0.
  config.listSkinMat = {Material::Make(), Material::Make()};
  data.config = &config;
  data.LoadData();
  const PlayerData& player = *data.playerData;
  EXPECT_TRUE(player.listEventCount.empty());
  EXPECT_EQ(player.playToEndTime, 0);
  EXPECT_FLOAT_EQ(player.currentProcess, 100);  // The constructor's, not the first run's.
  EXPECT_EQ(player.starEarn, 0);
  EXPECT_EQ(player.playTime, 0);
  EXPECT_EQ(player.listItemOwned, (std::vector<int>{121, 7115}));
  EXPECT_EQ(player.curOutfit->hatType, HatType::None);
  EXPECT_EQ(player.curOutfit->skinColorCode, 0);
  EXPECT_EQ(player.curOutfit->effectPrefab, "effects/hearts.glb");  // No pack list to take it from.
  EXPECT_EQ(player.coin, 250);
  EXPECT_TRUE(Logged("starEarn: must be a whole number"));
  EXPECT_TRUE(Logged("curOutfit.hatType: 500 is no HatType"));
}

TEST_F(SaveTest, AnUnreadableSaveIsKeptAsideAndAFirstRunStarts) {
  // The object is never closed, so parsing fails as a whole: the 12 is not salvaged and coin takes
  // the first run's 100.
  Preferences::SetString(DataManager::kKey, "{\"coin\": 12");
  data.LoadData();
  EXPECT_EQ(data.playerData->coin, 100);
  EXPECT_EQ(Preferences::GetString(DataManager::kUnreadableKey), "{\"coin\": 12");
  EXPECT_TRUE(Logged("kept under PLAYER_DATA_UNREADABLE"));
}

TEST_F(SaveTest, GoldAndTheBonusCountdownStayInRange) {
  data.LoadData();
  struct Case {
    int coin, change, expected;
  };
  // 30 - 50 would be -20 and stops at 0; INT_MAX - 5 + 10 would overflow int and stops at INT_MAX.
  for (const Case& c : {Case{30, -50, 0}, Case{30, 20, 50}, Case{INT_MAX - 5, 10, INT_MAX}, Case{5, INT_MIN, 0}}) {
    data.playerData->coin = c.coin;
    data.ChangeGold(c.change);
    EXPECT_EQ(data.playerData->coin, c.expected) << c.coin << " + " << c.change;
  }
  EXPECT_FALSE(Preferences::HasKey(DataManager::kKey));  // ChangeGold leaves saving to others.

  // The first run left this at 0, so the reset has to come first: it gives 100, and 100 - 10 is
  // the 90 expected.
  data.ResetCurrentProcess();
  data.ChangeCurrentProcess(10);
  EXPECT_FLOAT_EQ(data.playerData->currentProcess, 90);
  data.ResetCurrentProcess();
  // 100 - 99.5 leaves 0.5, which is brought down to 0 instead of lingering as a fraction.
  data.ChangeCurrentProcess(99.5f);
  EXPECT_FLOAT_EQ(data.playerData->currentProcess, 0);
  EXPECT_NE(Preferences::GetString(DataManager::kKey).find("\"currentProcess\":0"), std::string::npos);
}

// The saving case comes last because the key, once written, would hide whether an earlier call
// wrote it too.
TEST_F(SaveTest, OnlyAnActivatedRewardManagerStampsAPause) {
  data.LoadData();
  RewardManager& rewards = Object::Create("Rewards").Add<RewardManager>();
  rewards.data = &data;
  rewards.OnPause(true);
  EXPECT_FALSE(Preferences::HasKey(DataManager::kKey));
  rewards.Activated(true);
  rewards.OnPause(false);
  EXPECT_FALSE(Preferences::HasKey(DataManager::kKey));
  rewards.OnPause(true);
  EXPECT_GT(data.playerData->onlineQuitTrack, 0);
  EXPECT_TRUE(Preferences::HasKey(DataManager::kKey));
}

}  // namespace
}  // namespace sashay
