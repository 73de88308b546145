#include <chrono>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "catalog/scriptable_data.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/preferences.h"
#include "screens/first_loading.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay {
namespace {

// The boot scene alone, with the loader that reads the catalogs and a game scene that only says it was loaded.
class BootTest : public testing::Test {
 protected:
  struct Boot : test::World {
    Boot(const Path& content, bool& loaded) : World({[] {}, [&loaded] { loaded = true; }}), assets(content, 1) {}
    Assets assets;
    Tweens tweens;

   protected:
    void BeforeFixedSteps() override { assets.FinishLoads(); }
    void AfterRoutines() override { tweens.Step(); }
  };

  BootTest() {
    Object& screen = Object::Create("FirstLoading");
    boot.fillImg = &Part(screen, "fillImg").Add<UiImage>();
    boot.messageTxt = &Part(screen, "loadingTxt").Add<Text>(FirstLoading::kLoadingText);
    boot.retryBtn = &Part(screen, "retryBtn").Add<Button>();
  }

  static Object& Part(Object& parent, std::string name) {
    Object& part = parent.AddChild(std::move(name));
    part.Add<UiRect>();
    return part;
  }

  // One record of None per catalog, scoring in every theme, as the shipped ones do; none for bags when asked.
  void WriteCatalogs(bool withBags) {
    std::string scores;
    for (int theme = 0; theme < kThemeCount; ++theme)
      scores += fmt::format(R"({}{{"theme": "{}", "score": 0}})", theme ? ", " : "", EnumName(ThemePool(theme)));
    ForEachCategory([&]<class E>(E) {
      if (!withBags && kCategoryOf<E> == ItemType::Bag) return;
      ReplaceFile(folder_.Root() / "content" / ItemCatalog<E>::Address(),
                  fmt::format(R"({{"type": "None", "itemId": {}, "currency": "FREE", "price": -1, "typeGroup": 0, )"
                              R"("mappingList": [{}], "afDeco": "d", "afItem": "i"}})",
                              9000 + int(kCategoryOf<E>), scores));
    });
  }

  // Frames of a sixtieth of a second, each giving the loader's worker a moment of real time.
  void Run(double seconds) {
    for (double run = 0; run < seconds - 1e-9; run += 1.0 / 60) {
      world_.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  test::TestFolder folder_{"screens", {"content", "data"}};
  Application application_{"1.0", folder_.Root() / "content", folder_.Root() / "data"};
  Preferences preferences_{folder_.Root() / "data" / "prefs.json"};
  bool isGameLoaded = false;
  Boot world_{folder_.Root() / "content", isGameLoaded};
  ScriptableData& catalogs = Object::Create("ScriptableData").Add<ScriptableData>();
  FirstLoading& boot = Object::Create("Boot").Add<FirstLoading>();
};

TEST_F(BootTest, TheBarRunsItsStepsAndTheGameLoadsOnceEveryCatalogIsThere) {
  WriteCatalogs(true);
  world_.Frame();
  Run(0.5);
  EXPECT_NEAR(boot.fillImg->fillAmount, 0.25f, 0.02f);
  Run(2.5);
  EXPECT_TRUE(catalogs.AllPresent());
  EXPECT_FALSE(isGameLoaded);
  EXPECT_FALSE(boot.retryBtn->Owner().IsActiveSelf());
  Run(0.2);
  EXPECT_TRUE(isGameLoaded);
}

TEST_F(BootTest, ACatalogThatFailsAsksThePlayerToTryAgain) {
  WriteCatalogs(false);
  world_.Frame();
  Run(4);
  EXPECT_FALSE(isGameLoaded);
  EXPECT_TRUE(boot.retryBtn->Owner().IsActiveSelf());
  EXPECT_EQ(boot.messageTxt->text, FirstLoading::kFailedText);

  Run(5);  // It does not come back by itself.
  EXPECT_FALSE(isGameLoaded);

  WriteCatalogs(true);
  boot.OnClickRetry();
  EXPECT_FALSE(boot.retryBtn->Owner().IsActiveSelf());
  EXPECT_EQ(boot.messageTxt->text, FirstLoading::kLoadingText);
  Run(0.5);
  EXPECT_TRUE(isGameLoaded);
}

}  // namespace
}  // namespace sashay
