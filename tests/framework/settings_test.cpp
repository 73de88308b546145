/*
 * Checks how the two settings classes load, overlay, save and report bad input. GameSettings has
 * three layers: class defaults, the authored asset under content/config, and a file in the data
 * folder, each replacing only the fields it names. Instance keeps the object it loaded, so a test
 * writes its files first and calls Unload when it wants them read again.
 */
#include <unistd.h>

#include "engine/core/files.h"
#include "frame_fixture.h"
#include "framework/build_settings.h"
#include "framework/game_settings.h"

namespace sashay {
namespace {

using Orvik::BuildSettings;
using Orvik::GameSettings;
using testing::HasSubstr;

class SettingsTest : public FrameTest {
 protected:
  // The loaded settings are static and could carry one test's values into the next. This body runs
  // before FrameTest's members are destroyed, so the folder and the log still stand.
  ~SettingsTest() override {
    GameSettings::Unload();
    BuildSettings::Unload();
  }
  void Write(const Path& file, const std::string& text) { ReplaceFile(file, text); }
  Path Authored(const char* type) { return Folder() / "content" / "config" / (std::string(type) + ".json"); }
  Path Persisted() { return Folder() / "data" / "GameSettings.json"; }
};

TEST_F(SettingsTest, WithoutAnAssetThereIsNoInstanceUntilOneShips) {
  EXPECT_EQ(GameSettings::Instance(), nullptr);
  Write(Authored("GameSettings"), "{}");
  ASSERT_NE(GameSettings::Instance(), nullptr) << "a missing asset is looked for again";
  // An empty object names no field, so the class default of 150 shows through.
  EXPECT_EQ(GameSettings::Instance()->gameplay_countdown, 150);
}

TEST_F(SettingsTest, TheFileOverlaysTheAuthoredValuesWhichOverlayTheDefaults) {
  Write(Authored("GameSettings"), R"({"gameplay_countdown": 120, "player_default_gold": 300})");
  Write(Persisted(), R"({"gameplay_countdown": 90, "OPEN_AD_ID": "unit-7", "no_such_field": 1})");
  const GameSettings& settings = *GameSettings::Instance();
  // Both files name this field, and 90 from the data folder beats the authored 120. Gold stands in
  // the asset alone and stays 300; inter_ad_countdown stands in neither and keeps its default, 20.
  // The unknown field is skipped without an error.
  EXPECT_EQ(settings.gameplay_countdown, 90);
  EXPECT_EQ(settings.player_default_gold, 300);
  EXPECT_EQ(settings.open_ad_id, "unit-7") << "a key that differs in case still names its field";
  EXPECT_EQ(settings.inter_ad_countdown, 20);
  EXPECT_TRUE(Lines(Log::Level::Error).empty());
}

TEST_F(SettingsTest, AFirstRunReadsNoFileAndWritesNone) {
  Write(Authored("GameSettings"), "{}");
  GameSettings::Instance();
  EXPECT_FALSE(std::filesystem::exists(Persisted()));
  // Lines is asked for all levels, as the test leaves open at which one this is logged.
  EXPECT_THAT(Lines(), testing::Contains(HasSubstr("LoadFromPersistentData: File not found")));
}

TEST_F(SettingsTest, BadFilesAreReportedAndReadAsFarAsTheyCan) {
  struct Case {
    const char* text;
    const char* errorNames;  // What the error line must name, besides the file.
    int countdown, gold;
  };
  // 150 and 100 are the defaults, left where a value was refused. A bad field loses only itself:
  // "lots" leaves gold at 100 while the countdown still becomes 90. 1e3 is refused although it is
  // whole, and 99999999999 exceeds a 32-bit int. A flag is not taken for a number. The last two
  // texts fail as a whole, so even the 90 in them is lost.
  const Case cases[] = {
      {R"({"gameplay_countdown": 90, "player_default_gold": "lots"})", "player_default_gold", 90, 100},
      {R"({"gameplay_countdown": 1e3, "player_default_gold": 7})", "gameplay_countdown", 150, 7},
      {R"({"gameplay_countdown": 99999999999, "player_default_gold": 7})", "gameplay_countdown", 150, 7},
      {R"({"gameplay_countdown": true, "remove_ads_banner": 1})", "remove_ads_banner", 150, 100},
      {R"({"gameplay_countdown": 90,)", "not valid JSON", 150, 100},
      {R"([90])", "no JSON object", 150, 100},
  };
  for (const Case& test : cases) {
    lines.clear();
    // Otherwise the previous row's instance would answer and the new text would not be read.
    GameSettings::Unload();
    Write(Authored("GameSettings"), "{}");
    Write(Persisted(), test.text);
    const GameSettings* settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr) << test.text;
    EXPECT_EQ(settings->gameplay_countdown, test.countdown) << test.text;
    EXPECT_EQ(settings->player_default_gold, test.gold) << test.text;
    const std::vector<std::string> errors = Lines(Log::Level::Error);
    // An ASSERT, since errors[0] below must exist.
    ASSERT_FALSE(errors.empty()) << test.text;
    EXPECT_THAT(errors[0], HasSubstr(Persisted().string()));
    EXPECT_THAT(errors[0], HasSubstr(test.errorNames));
  }
}

TEST_F(SettingsTest, SavingWritesEveryFieldCompactlyAndReadsBackTheSame) {
  Write(Authored("GameSettings"), "{}");
  GameSettings& settings = *GameSettings::Instance();
  settings.gameplay_countdown = 45;
  settings.remove_ads_rewarded = true;
  // The inner quotes have to be escaped on writing and restored on reading.
  settings.mrec_ad_id = "mrec \"quoted\"";
  settings.SaveToPersistentData();

  const std::string saved = ReadFile(Persisted());
  EXPECT_EQ(saved.find('\n'), std::string::npos);
  const auto written = nlohmann::json::parse(saved);
  // Fields are written whether changed or not. A field added to GameSettings alters this count and
  // the one for the shipped asset.
  EXPECT_EQ(written.size(), 50u);
  EXPECT_EQ(written["gameplay_countdown"], 45);

  // With the object in memory dropped, the values below can only come from the file.
  GameSettings::Unload();
  const GameSettings& reloaded = *GameSettings::Instance();
  EXPECT_EQ(reloaded.gameplay_countdown, 45);
  EXPECT_TRUE(reloaded.remove_ads_rewarded);
  EXPECT_EQ(reloaded.mrec_ad_id, "mrec \"quoted\"");
  // An unchanged save must give the same bytes, so field order and formatting have to be stable.
  reloaded.SaveToPersistentData();
  EXPECT_EQ(ReadFile(Persisted()), saved);
}

TEST_F(SettingsTest, AFailedSaveThrowsAndKeepsTheOldFile) {
  Write(Authored("GameSettings"), "{}");
  Write(Persisted(), R"({"gameplay_countdown": 90})");
  GameSettings& settings = *GameSettings::Instance();
  // The folder is locked, not the file: without write permission on it, no file can be created,
  // renamed or replaced inside.
  std::filesystem::permissions(Folder() / "data",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  settings.gameplay_countdown = 10;
  // Root is not held back by permission bits, so the save would succeed and neither check would
  // apply.
  if (geteuid() != 0) EXPECT_THROW(settings.SaveToPersistentData(), std::system_error);
  // Write permission has to return before anything can delete or create files here again.
  std::filesystem::permissions(Folder() / "data", std::filesystem::perms::owner_all);
  if (geteuid() != 0) EXPECT_EQ(ReadFile(Persisted()), R"({"gameplay_countdown": 90})");
}

TEST_F(SettingsTest, ASecondLoadedAssetGivesWayToTheFirst) {
  Write(Authored("GameSettings"), "{}");
  GameSettings* first = GameSettings::Instance();
  // 12 marks the first object; one freshly read from the empty asset would show 150.
  first->gameplay_countdown = 12;
  EXPECT_EQ(GameSettings::LoadAsset(), first);
  EXPECT_EQ(GameSettings::Instance()->gameplay_countdown, 12);
}

TEST_F(SettingsTest, BuildSettingsReadTheEnvironmentAndPersistNothing) {
  struct Case {
    const char* text;
    bool isDevelopment;
  };
  // The environment may be given by name or number, 0 being Development. The undefined 7 does not
  // count as Development.
  for (const Case test :
       {Case{R"({"runtimeEnvironment": "Development"})", true}, Case{R"({"runtimeEnvironment": 0})", true},
        Case{R"({"runtimeEnvironment": "Production"})", false}, Case{R"({"runtimeEnvironment": 7})", false}}) {
    BuildSettings::Unload();
    Write(Authored("BuildSettings"), test.text);
    EXPECT_EQ(BuildSettings::IsDevelopment(), test.isDevelopment) << test.text;
    EXPECT_EQ(GameSettings::RemoteKey("inter_ad_countdown"),
              test.isDevelopment ? "dev_inter_ad_countdown" : "inter_ad_countdown");
  }
  EXPECT_THROW(BuildSettings::Instance()->SaveToPersistentData(), std::logic_error);
}

// The shipped assets parse cleanly: authored values equal to the class defaults, and a Production build.
TEST_F(SettingsTest, ShippedAssetsAreComplete) {
  const Path shipped = Path(SASHAY_SOURCE_DIR) / "content" / "config";
  for (const char* type : {"GameSettings", "BuildSettings"}) {
    // Loading works on copies in the test's folder, so the source tree stays untouched.
    std::filesystem::copy_file(shipped / (std::string(type) + ".json"), Authored(type));
  }
  const GameSettings defaults;
  // Comparing the JSON covers all fields at once. A field absent from the asset would take its
  // default and pass, so the count of 50 below is needed to show that the asset names them all.
  EXPECT_EQ(Orvik::Utilities::JsonUtils::ToJson(*GameSettings::Instance()),
            Orvik::Utilities::JsonUtils::ToJson(defaults));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(Authored("GameSettings"))).size(), 50u);
  EXPECT_FALSE(BuildSettings::IsDevelopment());
  EXPECT_EQ(BuildSettings::Instance()->androidBundleVersionCode, "1");
  EXPECT_TRUE(Lines(Log::Level::Error).empty());
}

}  // namespace
}  // namespace sashay
