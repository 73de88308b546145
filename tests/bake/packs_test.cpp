// The pack bake as the game sees its output: the shipped packs and effects baked against catalogs that hold what
// the shipped item recipes make, then read back through the game's pack list and model loader.

#include "bake/packs.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/bake.h"
#include "bake/glb_writer.h"
#include "bake/items/registry.h"
#include "bake/recipe.h"
#include "catalog/item.h"
#include "catalog/style_data.h"
#include "clip_poses.h"
#include "engine/assets/image.h"
#include "engine/assets/model_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/model_instance.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay::bake {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

// Blank lines are dropped, so a position in the result counts only lines with text. It matches the
// file's own line number as long as no blank line comes before it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The categories a pack dresses, by catalog name.
const std::vector<std::string> kPackCategories{"hat",  "skirt", "shirt", "shoe", "emotion",
                                               "hair", "dress", "glass", "neck"};

// A content folder with the shipped figure, packs and effects, and an output folder holding the baked figure and a
// catalog per category with every type that the shipped item recipes make, each worn as an empty stand-in model
// (so that the icons are quick to draw).
class Bench {
 public:
  // The process id and the name keep benches of parallel runs in separate folders. The recipes are
  // copied first, because the figure is then baked from the copy and not from the shipped file.
  explicit Bench(std::string_view name)
      : root_(fs::temp_directory_path() / fmt::format("sashay-packs-{}-{}", getpid(), name)) {
    // Clears what an earlier run under the same id and name may have left, since a stale catalog
    // or icon would upset the tests that look for absent files or count what was kept.
    fs::remove_all(root_);
    for (const char* file : {"recipes/figure.json", "packs/packs.json", "packs/effects.json"})
      Write(Content() / file, Read(kContent / file));
    Baked figure = BakeRecipe(Content() / "recipes/figure.json");
    Write(Out() / figure.address, figure.bytes);
    BakedModel standIn;
    standIn.nodes.push_back({"StandIn", -1, {}, -1, {{"item", {{"itemType", "Hat"}, {"type", "None"}}}}});
    Write(Out() / "models/items/standin.glb", WriteGlb(standIn));
    // A category gets its catalog file even when no recipe matches it; the file is then empty.
    for (const std::string& category : kPackCategories) {
      std::string catalog;
      for (const auto& entry : fs::directory_iterator(kContent / "recipes/items")) {
        std::string stem = entry.path().stem().string();
        // A category's recipes may be split over several files: the name counts only up to its
        // first dot, so the stems "hat" and "hat.more" both belong to "hat". Without a dot, find
        // gives npos and substr takes the whole stem.
        if (stem.substr(0, stem.find('.')) != category) continue;
        for (const std::string& line : Lines(Read(entry.path())))
          catalog += Json{{"type", Json::parse(line).at("type")}, {"afItem", "models/items/standin.glb"}}.dump() + "\n";
      }
      Write(Out() / "catalogs" / (category + ".json"), catalog);
    }
  }
  ~Bench() { fs::remove_all(root_); }

  fs::path Content() const { return root_ / "content"; }
  fs::path Out() const { return root_ / "out"; }

  // Replaces line `number` (from 1) of a recipe.
  void SetLine(const std::string& recipe, std::size_t number, const std::string& text) const {
    // The file is rewritten whole, without blank lines and with a newline after each line. The
    // bounds check in at() throws for a number past the end, and also for 0, which wraps round to
    // a huge index.
    std::vector<std::string> lines = Lines(Read(Content() / "packs" / recipe));
    lines.at(number - 1) = text;
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    Write(Content() / "packs" / recipe, joined);
  }

 private:
  fs::path root_;
};

TEST(PackBakeErrors, ABadLineNamesFileLineAndFieldAndWritesNothing) {
  // Left without its closing brace so that a case can append one more field. When the appended
  // field repeats a key, the later value wins: adding "shirtType": "Shirt999" replaces Shirt1 and
  // leaves the rest of the outfit valid.
  const std::string pack0 =
      R"({"styleId": 0, "type": "OutfitPack", "currency": "FREE", "name": "Start", "emoType": "Emotion1", )"
      R"("shirtType": "Shirt1", "skirtType": "Skirt1", "hairType": "Hair1", "shoeType": "Shoe1")";
  // The line counts from 1, as in the error message, and the expected text is a part of that
  // message, not the whole of it.
  struct Case {
    std::string recipe;
    std::size_t line;
    std::string text, expected;
  };
  const std::vector<Case> cases{
      {"packs.json", 1, pack0 + R"(, "shirtType": "Shirt999"})", "packs.json:1: shirtType: \"Shirt999\" has no record"},
      {"packs.json", 1, pack0 + R"(, "hatType": "Hat1"})", "packs.json:1: hatType: the start outfit wears"},
      {"packs.json", 1, pack0 + R"(, "currency": "GEMS"})", "packs.json:1: currency: \"GEMS\" names no Currency"},
      {"packs.json", 1, pack0 + R"(, "colour": "#FFFFFF"})", "packs.json:1: colour: no such field"},
      {"packs.json", 1, pack0 + R"(, "skinColorCode": 40})", "packs.json:1: skinColorCode"},
      {"packs.json", 2, R"({"styleId": 5, "type": "Effect", "currency": "ADS", "name": "X", "effect": "glitter"})",
       "packs.json:2: effect: no effect \"glitter\""},
      {"packs.json", 2, R"({"styleId": 0, "type": "Title", "currency": "Event", "name": "X", "titTxt": "X"})",
       "packs.json:2: styleId: 0 is taken already at"},
      {"effects.json", 1,
       R"({"name": "hearts", "isTop": false, "sprite": "heart", "emitters": [{"particles": {"rate": "lots"}}]})",
       "effects.json:1: hearts: emitters[0].particles.rate: must be a number"},
      {"effects.json", 1, R"({"name": "hearts", "isTop": false, "sprite": "cloud", "emitters": []})",
       "effects.json:1: sprite: no sprite \"cloud\""},
  };
  // Each case gets a fresh bench, removed at the end of its turn, so neither an edited line nor
  // any output carries over to the next.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    Bench bench("errors");
    // With the shipped list's first line, every case but the one it tests would pass.
    if (each.recipe == "packs.json" && each.line != 1) bench.SetLine("packs.json", 1, pack0 + "}");
    bench.SetLine(each.recipe, each.line, each.text);
    // Only a RecipeError counts as the right refusal. Any other exception leaves the test body and
    // fails the test.
    try {
      BakePacks(bench.Content(), bench.Out());
      ADD_FAILURE() << "the bake took the line";
    } catch (const RecipeError& error) {
      EXPECT_THAT(error.what(), AllOf(HasSubstr((bench.Content() / "packs").string()), HasSubstr(each.expected)));
    }
    EXPECT_FALSE(fs::exists(bench.Out() / "catalogs/packs.json"));
    EXPECT_FALSE(fs::exists(bench.Out() / "icons/packs"));
  }
}

// The shipped list, baked once for the suite.
class ShippedPacks : public testing::Test {
 protected:
  // Runs once before the suite's first test. The tests share this folder, so a change one of them
  // makes to the recipes or the output is seen by those that run after it, while first_ keeps the
  // report of the first bake.
  static void SetUpTestSuite() {
    bench_ = new Bench("shipped");
    first_ = BakePacks(bench_->Content(), bench_->Out(), {.toolStamp = "test", .sheets = {}, .progress = {}});
  }
  static void TearDownTestSuite() {
    delete bench_;
    bench_ = nullptr;
  }

  // Reads the catalog afresh on each call, so it reflects the latest bake. The listener is set up
  // before the parse to catch what is logged during it, and a single line at Warning or above
  // fails the calling test, though the list is still returned.
  static StyleList Parsed() {
    std::vector<std::string> problems;
    Log::Listener listener([&](Log::Level level, const std::string& line) {
      if (level >= Log::Level::Warning) problems.push_back(line);
    });
    StyleList list = StyleList::Parse(Read(bench_->Out() / StyleList::kAddress), StyleList::kAddress);
    EXPECT_THAT(problems, ::testing::IsEmpty());
    return list;
  }

  static inline Bench* bench_ = nullptr;
  static inline PackBakeReport first_;
};

TEST_F(ShippedPacks, LoadInTheGameWithWhatTheScreensNeed) {
  StyleList list = Parsed();
  // One style per recipe line: a pack that was lost between the recipe and the parsed list would
  // show up here as a smaller count.
  ASSERT_EQ(list.styles.size(), Lines(Read(kContent / "packs/packs.json")).size());

  const StyleData* start = nullptr;
  std::map<int, std::string> titles;  // By stars.
  // Kept in list order and never sorted, so the comparison below also demands that the event
  // styles stand in the catalog by rising stars.
  std::vector<int> road;
  std::map<Currency, std::map<StyleType, int>> counts;
  std::set<int> ids;
  for (const StyleData& style : list.styles) {
    SCOPED_TRACE(style.name);
    EXPECT_TRUE(ids.insert(style.styleId).second);
    // Points into list.styles, which must not grow or be replaced while the pointer is in use.
    if (style.styleId == 0) start = &style;
    ++counts[style.currency][style.type];
    if (style.currency == Currency::Event) road.push_back(style.starRequired);
    // An event title's stars go into the road as well, so 5, 50, 100, 175, 275 and 500 are
    // expected in both. Two titles at the same stars would overwrite each other here, but would
    // show as a repeat in the road.
    if (style.currency == Currency::Event && style.type == StyleType::Title) titles[style.starRequired] = style.titTxt;
    Image icon = DecodePng(Read(bench_->Out() / style.icon), style.icon);
    EXPECT_EQ(icon.size, Int2(256, 256));
    // Holds in both directions: an effect must have a prefab, and a style of another type must
    // not.
    EXPECT_EQ(style.type == StyleType::Effect, !style.effectPrefab.empty());
    if (!style.effectPrefab.empty()) EXPECT_TRUE(fs::exists(bench_->Out() / style.effectPrefab));
  }

  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->type, StyleType::OutfitPack);
  // The tutorial shows the start outfit's face, hair, top, bottom and shoes; anything more skips a step.
  EXPECT_NE(start->emoType, EmotionType::None);
  EXPECT_NE(start->hairType, HairType::None);
  EXPECT_NE(start->shirtType, ShirtType::None);
  EXPECT_NE(start->skirtType, SkirtType::None);
  EXPECT_NE(start->shoeType, ShoeType::None);
  EXPECT_EQ(start->dressType, FullDressType::None);
  EXPECT_EQ(start->glassType, GlassType::None);
  EXPECT_EQ(start->neckType, NeckType::None);
  EXPECT_EQ(start->hatType, HatType::None);

  EXPECT_THAT(road, ::testing::ElementsAre(5, 30, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 325, 375, 450, 500));
  EXPECT_THAT(titles, ::testing::ElementsAre(::testing::Pair(5, "AMATEUR"), ::testing::Pair(50, "STYLISH"),
                                             ::testing::Pair(100, "ICON"), ::testing::Pair(175, "IDOL"),
                                             ::testing::Pair(275, "STAR"), ::testing::Pair(500, "QUEEN")));
  for (int id = 120; id <= 123; ++id) EXPECT_TRUE(ids.contains(id)) << id;
  // Indexing creates a missing entry as 0, so a kind of pack that is absent fails the comparison
  // and does not throw.
  EXPECT_EQ(counts[Currency::SPECIALEVENT][StyleType::OutfitPack], 4);
  EXPECT_GE(counts[Currency::ADS][StyleType::OutfitPack], 4);
  EXPECT_GE(counts[Currency::ADS][StyleType::Effect], 4);
  // One achievement pack per level theme (the themes before the songs).
  EXPECT_EQ(counts[Currency::ACHIEVEMENT][StyleType::OutfitPack], int(ThemePool::Dance_1));
}

TEST_F(ShippedPacks, ABakeAgainRedoesOnlyWhatChanged) {
  // The output folder was new at the first bake, so there was nothing to keep.
  EXPECT_EQ(first_.kept, 0);
  // Takes a snapshot of the output folder, from relative path to full contents, so that two bakes
  // can be compared byte by byte.
  auto files = [] {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(bench_->Out()))
      if (entry.is_regular_file()) all[fs::relative(entry.path(), bench_->Out()).string()] = Read(entry.path());
    return all;
  };
  auto before = files();
  // The options are the same as in the first bake and no recipe has changed, so all that was baked
  // then must now be counted as kept.
  PackBakeReport again =
      BakePacks(bench_->Content(), bench_->Out(), {.toolStamp = "test", .sheets = {}, .progress = {}});
  EXPECT_EQ(again.baked, 0);
  EXPECT_EQ(again.kept, first_.baked);
  EXPECT_EQ(files(), before);

  // A pack's new skin tone redraws its icon alone.
  std::vector<std::string> lines = Lines(Read(bench_->Content() / "packs/packs.json"));
  Json start = Json::parse(lines[0]);
  start["skinColorCode"] = 3;
  // The edit stays in the shared folder after this test, and so does the output of the bake that
  // follows.
  bench_->SetLine("packs.json", 1, start.dump());
  PackBakeReport changed =
      BakePacks(bench_->Content(), bench_->Out(), {.toolStamp = "test", .sheets = {}, .progress = {}});
  EXPECT_EQ(changed.baked, 1);
  auto after = files();
  // Besides the icon, only the catalog and the manifest may differ. A file that is new after the
  // bake is compared with an empty string, so it fails too unless it is empty itself.
  for (const auto& [file, bytes] : after)
    if (file != "icons/packs/0.png" && file != "catalogs/packs.json" && file != "packs-manifest.json")
      EXPECT_EQ(bytes, before[file]) << file;
  // The count alone would not show that the new tone reached the picture, so the icon's bytes must
  // differ as well.
  EXPECT_NE(after["icons/packs/0.png"], before["icons/packs/0.png"]);
}

TEST_F(ShippedPacks, EffectsLoadAsWornEffectsWithPlayingParticles) {
  RegisterCatalogExtras();
  Time time;
  Scheduler scheduler;
  // Declared after the time and the scheduler, so it is destroyed before them.
  Scene scene(std::vector<Action>{});
  int effects = 0;
  for (const StyleData& style : Parsed().styles) {
    if (style.type != StyleType::Effect) continue;
    SCOPED_TRACE(style.effectPrefab);
    ++effects;
    auto model = std::make_shared<const ModelData>(DecodeGlb(Read(bench_->Out() / style.effectPrefab), "effect"));
    Object& top = InstantiateModel(model, nullptr, "Effect");
    // The load is finished before the checks, which expect the particle systems to be playing
    // already.
    scene.FinishLoad();
    // The mark sits on the model's own top node, the one the game's holders take.
    ASSERT_EQ(top.ChildCount(), 1);
    const PlayerEffect* mark = top.Child(0).Get<PlayerEffect>();
    ASSERT_NE(mark, nullptr);
    // The expected value comes from the model's raw extras, so the component is checked against
    // what the bake wrote into the file.
    EXPECT_EQ(mark->isTop, model->nodes[0].extras["effect"]["isTop"].get<bool>());
    std::vector<ParticleSystem*> systems = top.GetAllInChildren<ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    for (ParticleSystem* system : systems) {
      EXPECT_TRUE(system->IsPlaying());
      ASSERT_NE(system->texture, nullptr);
      EXPECT_EQ(system->texture->Size(), Int2(128, 128));
      // Moves the system on by 1.5 in a single step, so that particles can be expected without
      // running frames.
      system->Simulate(1.5f);
      EXPECT_FALSE(system->Particles().empty());
    }
    // Comes last in the turn because the mark and the systems belong to this object and must not
    // be used afterwards.
    top.DestroyImmediately();
  }
  // Without a lower bound, a list with no effects would skip the whole loop body and pass.
  EXPECT_GE(effects, 4);
}

}  // namespace
}  // namespace sashay::bake
