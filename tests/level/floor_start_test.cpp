// The game scene's start-up and the return home after a level.

#include <fmt/format.h>

#include "catalog/scriptable_data.h"
#include "engine/core/preferences.h"
#include "level/enemy.h"
#include "level/feeling_manager.h"
#include "level/floor_fixture.h"

namespace sashay::test {
namespace {

// The base fixture leaves the game manager disabled and makes neither registry nor floor. Each
// case adds them when it wants them, which lets the first one hold some managers back.
class FloorStart : public FloorTest {
 protected:
  // Catalog files for the boot's loader: each holds the record of None, and the hairs Hair2 as well.
  void WriteCatalogs() {
    // Every record shares this list, which gives each theme a score of 1.
    Json themes = Json::array();
    for (int theme = 0; theme < kThemeCount; ++theme)
      themes.push_back({{"theme", EnumName(static_cast<ThemePool>(theme))}, {"score", 1}});
    // The lambda runs once per category. Its argument serves only to deduce the enum type E.
    ForEachCategory([&]<class E>(E) {
      const auto line = [&](E type) {
        Json record = {{"type", EnumName(type)},
                       {"itemId", IdOf(type)},
                       {"currency", "FREE"},
                       {"price", 0},
                       {"mappingList", themes},
                       {"afDeco", "deco.glb"},
                       {"afItem", "items/" + Name(type) + ".glb"}};
        if (kCategory<E>.hasGroup) record["typeGroup"] = 1;
        // A catalog file holds one JSON object per line, so each record ends with a newline.
        return record.dump() + "\n";
      };
      std::string text = line(E::None);
      // It has to be `if constexpr`: `line` takes an E, so for any other category the call with a
      // HairType would not compile.
      if constexpr (std::same_as<E, HairType>) text += line(HairType::Hair2);
      Write(ItemCatalog<E>::Address(), text);
    });
    Write("items/hair_Hair2.glb", ItemGlb(ItemJson(HairType::Hair2)));
  }

  // Picks the start-up's reports on missing managers out of all logged problems, so that other
  // messages do not upset the count.
  std::vector<std::string> WaitReports() const {
    std::vector<std::string> reports;
    for (const std::string& line : problems) {
      if (line.find("still has no") != std::string::npos) reports.push_back(line);
    }
    return reports;
  }
};

TEST_F(FloorStart, WaitsForTheManagersThenLoadsTheGameInOrder) {
  WriteCatalogs();
  ScriptableData& boot = Object::Create("ScriptableData").Add<ScriptableData>();
  boot.StartLoading();
  ASSERT_TRUE(RunUntil([&] { return boot.AllPresent(); }));
  // The base fixture has already put a save in place. It is removed so that its return shows that
  // the start-up has done its loading.
  data->playerData.reset();
  Object::Create("FeelingManager").Add<FeelingManager>();
  Object::Create("EnemyManager").Add<EnemyManager>();
  RewardManager& reward = Object::Create("RewardManager").Add<RewardManager>();
  MakeRegistry();

  game->SetEnabled(true);
  // Half a second beyond the wait, so the report is due. The floor and the screens are the two
  // still missing, and the report names them as MapManager and UIManager.
  RunSeconds(GameManager::kManagerWait + 0.5);
  EXPECT_FALSE(data->playerData) << "nothing is loaded while a manager is missing";
  ASSERT_EQ(WaitReports().size(), 1u);
  EXPECT_THAT(WaitReports()[0], testing::HasSubstr("MapManager, UIManager"));
  RunSeconds(5);
  EXPECT_EQ(WaitReports().size(), 1u) << "reported once";

  MakeFloor();
  // Registering the recorder supplies the last missing manager, and a single frame is then enough
  // for the start-up to go on.
  RecordingScreens screens;
  RunFrame();
  ASSERT_TRUE(data->playerData) << "the first run's record";
  EXPECT_TRUE(config->Catalog<HairType>());
  EXPECT_EQ(config->stageMapParent.Get(), map->stageZone.Get());
  EXPECT_THAT(screens.opened, testing::ElementsAre(CanvasID::CanvasLoading));
  EXPECT_FALSE(Preferences::HasKey(DataManager::kKey)) << "no save is written before the loading screen";
  EXPECT_TRUE(reward.isActivated);

  // The Hair2 sample is the game's own, and outlives the registry's releases.
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(config->hair2Sample); }));
  // Empties the registry first, so the item made below can only come from the sample that the
  // config keeps.
  live->Release();
  RunFrame();
  ASSERT_TRUE(config->hair2Sample);
  Object* worn = config->EnumToItem(HairType::Hair2);
  ASSERT_TRUE(worn);
  worn->Destroy();
}

TEST_F(FloorStart, ReloadOpensTheDailyRewardOnlyOnceTheFirstLevelAndShowAreBehind) {
  MakeRegistry();
  MakeFloor();
  struct Case {
    int playTime, playTimeDance;
    bool opensDaily;
  };
  // Only 1 and 1 open the daily reward. Each other row breaks one side or both: no show yet, a
  // second level already played, or nothing played at all.
  for (const Case test : {Case{1, 1, true}, Case{1, 0, false}, Case{2, 1, false}, Case{0, 0, false}}) {
    // A new recorder each round starts with empty lists, and the previous one has unregistered at
    // the end of its scope.
    RecordingScreens screens;
    screens.moveStick = &Object::Create("moveJoystick");
    screens.rotStick = &Object::Create("rotJoystick");
    // The stick and the shop zone are hidden beforehand, so finding them active afterwards is the
    // reload's doing.
    screens.moveStick->SetActive(false);
    map->shopZone->SetActive(false);
    Save().playTime = test.playTime;
    Save().playTimeDance = test.playTimeDance;

    game->ReloadLevel();
    const auto what = testing::Message() << "play times " << test.playTime << ", " << test.playTimeDance;
    EXPECT_EQ(screens.WasOpened(CanvasID::CanvasDailyReward), test.opensDaily) << what;
    EXPECT_THAT(screens.closed, testing::ElementsAre(CanvasID::CanvasEnd)) << what;
    // Only the first entry is compared, because the daily reward may be opened as well.
    EXPECT_EQ(screens.opened.front(), CanvasID::CanvasStart) << what;
    EXPECT_EQ(screens.inventoryRefreshes, 1) << what;
    EXPECT_TRUE(screens.moveStick->IsActiveSelf()) << what;
    EXPECT_TRUE(map->shopZone->IsActiveSelf()) << what << ": a new fill has started";
  }
}

}  // namespace
}  // namespace sashay::test
