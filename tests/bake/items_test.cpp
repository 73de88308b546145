// The item bake as the game sees its output: the shipped recipes baked into a folder, then read back through
// the game's own catalog parser and file readers.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/items/registry.h"
#include "bake/recipe.h"
#include "catalog/item.h"
#include "catalog/item_record.h"
#include "clip_poses.h"
#include "engine/assets/image.h"
#include "engine/assets/model_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/model_instance.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay::bake {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Undoes Lines: every element gets a newline back, the last one too, so a file that ended in a
// newline comes back byte for byte.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every file below the folder, by its path relative to it.
std::map<std::string, std::string> Files(const fs::path& folder) {
  // An ordered map, so comparing two of them checks the set of paths and the bytes of each file at
  // once. Keys are relative, so that folders in different places can be equal.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
  return files;
}

// A content folder of its own: the shipped figure, styles and glass recipe, which a test may change.
class Scratch {
 public:
  // Per test and process, since tests may run side by side; `part` tells apart two of one test.
  explicit Scratch(std::string_view part = "")
      : root_(fs::temp_directory_path() / fmt::format("sashay-items-{}-{}{}", getpid(),
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                                      part)) {
    // Clears what an earlier run that died with the same process id may have left; a folder that
    // does not exist is no error here.
    fs::remove_all(root_);
    // Glass is the one category with a recipe here, so a bake that names no category makes 28
    // items: None and Glass1 to Glass27.
    for (const char* file : {"recipes/figure.json", "recipes/items/styles.json", "recipes/items/glass.json"})
      Write(root_ / "content" / file, Read(kContent / file));
  }
  ~Scratch() { fs::remove_all(root_); }

  fs::path Content() const { return root_ / "content"; }
  fs::path Out() const { return root_ / "out"; }
  fs::path Glass() const { return Content() / "recipes/items/glass.json"; }

 private:
  fs::path root_;
};

// The shipped recipes, baked once for the suite.
class Items : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The tests read the shared output and must not
  // change it, since later tests see the same files.
  static void SetUpTestSuite() {
    // The process id keeps two runs of the program out of each other's folder.
    out_ = new fs::path(fs::temp_directory_path() / fmt::format("sashay-items-shipped-{}", getpid()));
    fs::remove_all(*out_);
    report_ =
        new ItemBakeReport(BakeItems(kContent, *out_, {.only = {"glass", "bag"}, .jobs = 4, .toolStamp = "test"}));
  }
  // The folder goes first, because its path is read through out_, which is deleted last.
  static void TearDownTestSuite() {
    fs::remove_all(*out_);
    delete report_;
    delete out_;
  }

  // The catalog through the game's parser, with the errors it logged.
  template <ItemTypeEnum E>
  static ItemCatalog<E> Catalog(std::vector<std::string>& errors) {
    // The listener lives until the function returns, so it hears errors from both Parse and Init.
    // It appends to the caller's vector without clearing it, so one vector can gather the errors
    // of several catalogs.
    Log::Listener listener([&](Log::Level level, const std::string& line) {
      if (level == Log::Level::Error) errors.push_back(line);
    });
    std::string address = ItemCatalog<E>::Address();
    ItemCatalog<E> catalog = ItemCatalog<E>::Parse(Read(*out_ / address), address);
    catalog.Init();
    return catalog;
  }

  static inline fs::path* out_ = nullptr;
  static inline ItemBakeReport* report_ = nullptr;
};

// The base is what a category adds to a type's number to make its item id: 800 for glass, 400 for
// bags. An ASSERT in here ends this function alone; the calling test goes on.
template <ItemTypeEnum E>
void CheckCatalog(const ItemCatalog<E>& catalog, const fs::path& out, int base) {
  const auto& info = kCategory<E>;
  // Fatal, because the loop below indexes the list up to typeCount.
  ASSERT_EQ(int(catalog.list.size()), info.typeCount) << info.name;
  std::set<int> ids;
  for (int value = 0; value < info.typeCount; ++value) {
    const ItemRecord<E>& record = catalog.list[std::size_t(value)];
    SCOPED_TRACE(EnumName(record.type));
    // One record of each member, in the enumeration's order.
    EXPECT_EQ(int(record.type), value);
    // insert reports false for an id that is already in the set, so a duplicate fails at the
    // second record that uses it.
    EXPECT_TRUE(ids.insert(record.itemId).second);
    std::string name(EnumName(record.type));
    // The number is read from the name, not taken from the enum value: "Glass15" gives 15, so its
    // id must be 815. None has no digit, and substr would throw on the npos that the search
    // returns, hence the case for 0.
    int number = value == 0 ? 0 : std::stoi(name.substr(name.find_first_of("0123456789")));
    EXPECT_EQ(record.itemId, value == 0 ? 9000 + int(info.itemType) : base + number);
    EXPECT_EQ(record.mappingDict.size(), std::size_t(kThemeCount));
    // Each address loads with the game's readers; None's models are empty but load.
    ModelData item = DecodeGlb(Read(out / record.afItem), record.afItem);
    ModelData deco = DecodeGlb(Read(out / record.afDeco), record.afDeco);
    // Fatal, because the first node is read on the next line. The item's identity is stored in
    // that node's extras.
    ASSERT_FALSE(item.nodes.empty());
    const auto& extras = item.nodes[0].extras.at("item");
    EXPECT_EQ(extras.at("itemType"), std::string(EnumName(info.itemType)));
    EXPECT_EQ(extras.at("type"), name);
    EXPECT_EQ(extras.at("itemId"), record.itemId);
    // Three indices to a triangle, summed over the shelf model's meshes; the limits below hold for
    // the item together with its stand.
    std::size_t triangles = 0;
    for (const MeshData& mesh : deco.meshes) triangles += mesh.indices.size() / 3;
    EXPECT_LT(triangles, 600u);
    if (value == 0) {
      EXPECT_TRUE(item.meshes.empty());
      EXPECT_TRUE(deco.meshes.empty());
      EXPECT_EQ(record.price, -1);
      for (const auto& [theme, score] : record.mappingDict) EXPECT_EQ(score, 0);
    } else {
      EXPECT_FALSE(item.meshes.empty());
      EXPECT_GT(triangles, 60u);  // More than the stand.
    }
  }
}

TEST_F(Items, GlassAndBagCatalogsHoldEveryTypeOnceWithItsIdAndLoadableFiles) {
  std::vector<std::string> errors;
  CheckCatalog(Catalog<GlassType>(errors), *out_, 800);
  CheckCatalog(Catalog<BagType>(errors), *out_, 400);
  EXPECT_THAT(errors, ::testing::IsEmpty());
  // 28 glasses and 30 bags, None counted in each.
  EXPECT_EQ(report_->baked, 58);
  // The ids that the daily and online rewards give are there, and only a reward gives them.
  std::vector<std::string> ignored;
  // Parsed a second time only to look items up; the errors were already checked above, so these
  // are dropped.
  auto glass = Catalog<GlassType>(ignored);
  auto bag = Catalog<BagType>(ignored);
  // The cast from id to type holds because CheckCatalog has shown that value and number agree: 815
  // - 800 is Glass15.
  for (int id : {815, 820}) EXPECT_EQ(glass.Find(GlassType(id - 800))->currency, Currency::Event) << id;
  for (int id : {408, 421, 422, 423, 424}) EXPECT_EQ(bag.Find(BagType(id - 400))->currency, Currency::Event) << id;
}

// What the shelves and the offers rely on.
TEST_F(Items, CatalogsKeepTheShopsPromises) {
  // The argument serves only to choose the enum type E; its value is not used.
  auto check = [&]<class E>(E) {
    std::vector<std::string> errors;
    auto catalog = Catalog<E>(errors);
    int free = 0, ads = 0;
    // Starts at 1 to pass over None, whose scores are all 0 and would fail the check that some
    // theme wants the item.
    for (std::size_t i = 1; i < catalog.list.size(); ++i) {
      const auto& record = catalog.list[i];
      SCOPED_TRACE(EnumName(record.type));
      int best = 0;
      for (const auto& [theme, score] : record.mappingDict) best = std::max(best, score);
      EXPECT_GT(best, 0);
      // The same range, ends included, that the bake names when it refuses a COIN price of 5000.
      if (record.currency == Currency::COIN) {
        EXPECT_GE(record.price, 50);
        EXPECT_LE(record.price, 600);
      }
      if (record.currency == Currency::FREE) ++free;
      if (record.currency == Currency::ADS) {
        ++ads;
        EXPECT_EQ(best, 5);  // Worth watching an advertisement for.
      }
    }
    // None is left out of the total. Of 27 glasses 7 to 12 may be free, of 29 bags 8 to 13; adding
    // or repricing an item can move a category over either bound.
    double share = double(free) / double(catalog.list.size() - 1);
    EXPECT_GT(share, 0.25) << kCategory<E>.name;
    EXPECT_LT(share, 0.45) << kCategory<E>.name;
    EXPECT_GT(ads, 0) << kCategory<E>.name;
  };
  check(GlassType{});
  check(BagType{});
}

TEST_F(Items, TheWearableBecomesTheGamesItem) {
  // Locals are destroyed in reverse order, so the scene goes before the scheduler and the time.
  Time time;
  Scheduler scheduler;
  Scene scene{std::vector<Action>{}};
  RegisterCatalogExtras();
  auto model =
      std::make_shared<const ModelData>(DecodeGlb(Read(*out_ / "models/items/glass/Glass3.glb"), "Glass3.glb"));
  Object& top = InstantiateModel(model, nullptr, "Glass3");
  scene.FinishLoad();
  Item* item = top.GetInChildren<Item>();
  // Fatal, because the lines below read through the pointer.
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemType, ItemType::Glass);
  EXPECT_EQ(item->wearType, WearType::ModelType);
  EXPECT_EQ(item->Type<GlassType>(), GlassType::Glass3);
  EXPECT_EQ(item->itemId, 803);
}

TEST_F(Items, IconsAreDrawnAndListed) {
  for (const char* category : {"glass", "bag"}) {
    std::vector<std::string> rows = Lines(Read(*out_ / fmt::format("catalogs/{}_icons.json", category)));
    // One row for each type but None, which has no icon: 27 of the 28 glasses and 29 of the 30
    // bags.
    EXPECT_EQ(rows.size(), std::string_view(category) == "glass" ? 27u : 29u);
    for (const std::string& row : rows) {
      std::string address = nlohmann::json::parse(row).at("icon");
      Image icon = DecodePng(Read(*out_ / address), address);
      EXPECT_EQ(icon.size, Int2(256, 256));
      // Something is drawn in the middle, and the corners are clear.
      std::size_t covered = 0;
      // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits the
      // alphas alone; above 128 counts as covered.
      for (std::size_t i = 3; i < icon.pixels.size(); i += 4) covered += icon.pixels[i] > 128;
      // At least a fortieth of the picture must be covered: 262144 bytes are 65536 pixels, so the
      // count has to pass 1638.
      EXPECT_GT(covered, icon.pixels.size() / 4 / 40) << address;
      EXPECT_EQ(icon.pixels[3], 0) << address;
    }
  }
}

TEST(ItemBake, TheSameOnAnyNumberOfThreadsAndRedoesOnlyWhatChanged) {
  Scratch scratch;
  // Appending to the string makes a sibling, "out-single", inside the same scratch folder, so the
  // destructor would clear it as well if the test stopped early.
  fs::path other = scratch.Out().string() + "-single";
  BakeItems(scratch.Content(), scratch.Out(), {.jobs = 6, .toolStamp = "a"});
  BakeItems(scratch.Content(), other, {.jobs = 1, .toolStamp = "a"});
  // Compares everything below the two folders, so nothing written there may depend on the number
  // of jobs, the order in which threads finish or the folder's own path.
  EXPECT_EQ(Files(scratch.Out()), Files(other));
  fs::remove_all(other);

  // Same recipe and same stamp: all 28 items are kept and none is made again.
  auto again = BakeItems(scratch.Content(), scratch.Out(), {.toolStamp = "a"});
  EXPECT_EQ(again.baked, 0);
  EXPECT_EQ(again.kept, 28);

  // A new price reaches the catalog alone; a new measure remakes that item alone; a new program remakes all.
  std::vector<std::string> lines = Lines(Read(scratch.Glass()));
  // A reference into the vector, so both edits below build on each other and reach the file
  // through Joined. The vector must not grow or shrink while it is in use.
  std::string& glass2 = lines[2];
  ASSERT_THAT(glass2, HasSubstr("\"price\": 250"));
  // 12 is the length of the text "price": 250 with its quotes. The assertion above makes sure that
  // it is found, since replace throws when given npos.
  glass2.replace(glass2.find("\"price\": 250"), 12, "\"price\": 260");
  Write(scratch.Glass(), Joined(lines));
  auto repriced = BakeItems(scratch.Content(), scratch.Out(), {.toolStamp = "a"});
  EXPECT_EQ(repriced.baked, 0);
  // The catalog is written without the space after the colon that the recipe has.
  EXPECT_THAT(Read(scratch.Out() / "catalogs/glass.json"), HasSubstr("\"price\":260"));

  std::string before = Read(scratch.Out() / "models/items/glass/Glass2.glb");
  // Replacing zero characters inserts the new field in front of "silhouette". The price stays at
  // 260, so the measure is the one change since the last bake.
  glass2.replace(glass2.find("\"silhouette\""), 0, "\"measures\": {\"rim\": 0.004}, ");
  Write(scratch.Glass(), Joined(lines));
  EXPECT_EQ(BakeItems(scratch.Content(), scratch.Out(), {.toolStamp = "a"}).baked, 1);
  EXPECT_NE(Read(scratch.Out() / "models/items/glass/Glass2.glb"), before);
  // The recipe is untouched here; the stamp alone makes all 28 stale.
  EXPECT_EQ(BakeItems(scratch.Content(), scratch.Out(), {.toolStamp = "b"}).baked, 28);
}

// The two other wear modes, with generators of this test's own: an animated sock skinned to the legs, and a
// shirt that is only a material for the figure's upper layer.
ItemModel TestSock(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  int cloth = model.Material("Sock", item.Colour(0));
  // The right leg lies at positive x, the left at negative x; the bone names below follow the same
  // sign.
  for (float side : {1.f, -1.f}) {
    std::vector<Knot> knots{{{side * 0.072f, 0.22f, 0}, 0.045f}, {{side * 0.072f, 0.05f, 0.03f}, 0.042f}};
    Shape sock = Tube(knots);
    std::string bone = side > 0 ? "Right" : "Left";
    std::string lower = bone + "LowerLeg", foot = bone + "Foot";
    // The views point into lower and foot, which therefore have to be named strings that outlive
    // Bind. Views of the sums themselves would dangle.
    std::vector<std::string_view> bones{lower, foot};
    rig.Bind(sock, bones);
    // The shape is moved away here, so it must be bound to the bones before this.
    model.Add(std::move(sock), cloth);
  }
  // The recipe written by the test below gives every line this trim, and the worn item is expected
  // to show the flag.
  model.isHideLowerArm = item.HasTrim("hidesArms");
  return model;
}

// Adds no shape, only a material, and names it as the mate; the two names must match. This is what
// makes the baked shirt a MaterialType item without meshes.
ItemModel TestPrint(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  model.Material("Print", item.Colour(0));
  model.mate = "Print";
  return model;
}

// Statics of the test program, built before the tests run, so that a recipe's silhouette can name
// them.
const ItemGenerators kTestShoes("shoe", {{"testSock", TestSock}});
const ItemGenerators kTestShirts("shirt", {{"testPrint", TestPrint}});

TEST(ItemBake, AnimatedItemsCarryTheSkeletonAndMaterialItemsTheirMaterial) {
  Scratch scratch;
  // The counts include None, so the loop writes lines for 49 shoes and 187 shirts after the one
  // for None. Each member needs its line, because a type without one stops the bake. A type added
  // to either enumeration means raising its count here.
  for (auto [category, silhouette, count] : {std::tuple{"shoe", "testSock", 50}, {"shirt", "testPrint", 188}}) {
    std::string recipe = "{\"type\": \"None\"}\n";
    // Calls the lambda with the category's own enum type, so that a plain number can be turned
    // into the member's name. The doubled braces in the format below stand for single ones in the
    // JSON.
    VisitCategory(std::string_view(category) == "shoe" ? ItemType::Shoe : ItemType::Shirt, [&]<class E>(E) {
      for (int value = 1; value < count; ++value)
        recipe += fmt::format(
            R"({{"type": "{}", "silhouette": "{}", "palette": ["#3DBE3A"], "trims": ["hidesArms"], "styles": ["sporty"], "currency": "FREE"}})"
            "\n",
            EnumName(E(value)), silhouette);
    });
    Write(scratch.Content() / fmt::format("recipes/items/{}.json", category), recipe);
  }
  // Names the two categories because the scratch folder holds the glass recipe too.
  BakeItems(scratch.Content(), scratch.Out(), {.only = {"shoe", "shirt"}, .toolStamp = "a"});

  Time time;
  Scheduler scheduler;
  Scene scene{std::vector<Action>{}};
  RegisterCatalogExtras();
  auto load = [&](const std::string& address) {
    return std::make_shared<const ModelData>(DecodeGlb(Read(scratch.Out() / address), address));
  };
  auto sock = load("models/items/shoe/Shoe7.glb");
  ModelData figure = DecodeGlb(BakeRecipe(scratch.Content() / "recipes/figure.json").bytes, "figure.glb");
  ASSERT_EQ(sock->skins.size(), 1u);
  // Fatal, because the loop indexes both joint lists by the same j.
  ASSERT_EQ(sock->skins[0].joints.size(), figure.skins.at(0).joints.size());
  for (std::size_t j = 0; j < figure.skins[0].joints.size(); ++j) {
    // Joints are indices into their own file's nodes, and the two files number their nodes apart,
    // so each side is looked up through its own list.
    const NodeData& ours = sock->nodes[std::size_t(sock->skins[0].joints[j])];
    const NodeData& body = figure.nodes[std::size_t(figure.skins[0].joints[j])];
    EXPECT_EQ(ours.name, body.name);  // The body's clips move it by these names.
    EXPECT_NEAR(glm::distance(ours.pose.position, body.pose.position), 0, 1e-5f) << ours.name;
  }
  Object& shoe = InstantiateModel(sock, nullptr, "Shoe7");
  auto print = load("models/items/shirt/Shirt3.glb");
  Object& shirt = InstantiateModel(print, nullptr, "Shirt3");
  scene.FinishLoad();
  Item* worn = shoe.GetInChildren<Item>();
  ASSERT_NE(worn, nullptr);
  // The three wear modes follow from what the generator returned: a skinned shape gives
  // AdvancedType, a mate without shapes MaterialType, and the unskinned glasses ModelType.
  EXPECT_EQ(worn->wearType, WearType::AdvancedType);
  EXPECT_TRUE(worn->anim);
  EXPECT_TRUE(worn->isHideLowerArm);
  // The skeleton's nodes become objects below the shoe.
  EXPECT_NE(shoe.Find("LeftFoot"), nullptr);

  Item* painted = shirt.GetInChildren<Item>();
  ASSERT_NE(painted, nullptr);
  EXPECT_EQ(painted->wearType, WearType::MaterialType);
  ASSERT_TRUE(painted->mate);
  EXPECT_TRUE(print->meshes.empty());
  // On the shelf the print is shown on a form of the figure's own layer, and its icon worn.
  ModelData shelf = DecodeGlb(Read(scratch.Out() / "models/shelf/shirt/Shirt3.glb"), "Shirt3 shelf");
  ASSERT_EQ(shelf.meshes.size(), 1u);
  EXPECT_EQ(shelf.materials.at(std::size_t(shelf.meshes[0].parts.at(0).material)).name, "Print");
  Image icon = DecodePng(Read(scratch.Out() / "icons/shirt/Shirt3.png"), "Shirt3 icon");
  EXPECT_EQ(icon.size, Int2(256, 256));
}

// An artist's file stands in for a baked one, once it is checked to be that item.
TEST(ItemBake, ShipsTheFilesThatALineNames) {
  Scratch scratch;
  BakeItems(scratch.Content(), scratch.Out(), {.toolStamp = "a"});
  // Glass3's own baked model passes the identity check when it is named as Glass3's wearable. The
  // shelf file is Glass2's on purpose: it differs from what Glass3 would get by baking, so finding
  // it in Glass3's place shows that the named file was shipped.
  std::string glass3 = Read(scratch.Out() / "models/items/glass/Glass3.glb");
  std::string shelf2 = Read(scratch.Out() / "models/shelf/glass/Glass2.glb");
  Write(scratch.Content() / "art/mine.glb", glass3);
  Write(scratch.Content() / "art/stand.glb", shelf2);
  std::vector<std::string> lines = Lines(Read(scratch.Glass()));
  // Position 1 is just behind the opening brace, so the inserted field ends in a comma to lead on
  // to the rest of the line.
  lines[3].insert(1, R"("files": {"wearable": "art/mine.glb", "shelf": "art/stand.glb"}, )");
  Write(scratch.Glass(), Joined(lines));
  // Naming files changes the line, so Glass3 counts as made anew and the others are kept.
  EXPECT_EQ(BakeItems(scratch.Content(), scratch.Out(), {.toolStamp = "a"}).baked, 1);
  EXPECT_EQ(Read(scratch.Out() / "models/shelf/glass/Glass3.glb"), shelf2);

  // Glass3's model is not Glass4's.
  lines[4].insert(1, R"("files": {"wearable": "art/mine.glb"}, )");
  Write(scratch.Glass(), Joined(lines));
  // The inner catch checks the message and throws the same error on, so that EXPECT_THROW still
  // sees its type. An error of another type passes the inner catch by and fails the test.
  EXPECT_THROW(
      try { BakeItems(scratch.Content(), scratch.Out(), {.toolStamp = "a"}); } catch (const RecipeError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("glass.json:5: Glass4: files.wearable"),
                                        HasSubstr("the \"item\" extras of the glass Glass4")));
        throw;
      },
      RecipeError);
}

// A category's lines may lie in several files; the catalog is the same, and a type given twice names both places.
TEST(ItemBake, ACategorySpreadOverFamilyFilesBakesAsOne) {
  // Two folders in one test need their own suffixes: with the same name the second constructor
  // would wipe the first one's folder.
  Scratch whole("-whole"), split("-split");
  BakeItems(whole.Content(), whole.Out(), {.jobs = 2, .toolStamp = "test"});
  std::vector<std::string> lines = Lines(Read(split.Glass()));
  fs::path family = split.Content() / "recipes/items/glass.round.json";
  Write(family, lines[3] + "\n");
  // Taken out of the main file so that Glass3 is listed once overall.
  lines.erase(lines.begin() + 3);
  Write(split.Glass(), Joined(lines));
  BakeItems(split.Content(), split.Out(), {.jobs = 2, .toolStamp = "test"});
  // Glass3 now comes from another file and the catalog is still the same byte for byte, so the
  // records' order cannot depend on which file holds a line.
  EXPECT_EQ(Read(split.Out() / "catalogs/glass.json"), Read(whole.Out() / "catalogs/glass.json"));

  Write(split.Glass(), Read(whole.Glass()));
  try {
    BakeItems(split.Content(), split.Out(), {.jobs = 2, .toolStamp = "test"});
    ADD_FAILURE() << "no error";
  } catch (const RecipeError& error) {
    EXPECT_THAT(error.what(), HasSubstr("glass.round.json:1: Glass3: type: listed already in "));
    EXPECT_THAT(error.what(), HasSubstr("glass.json:4"));
  }
}

// A bad line names the file, its line, the item and the field, and nothing is written.
TEST(ItemBake, ABadLineIsAnErrorNamingFileItemAndField) {
  struct Case {
    int line;  // Replaced, 1 for the first line; 0 removes line 4.
    std::string text;
    std::vector<std::string> expected;
  };
  // Left without its closing brace, so that each case can append a field before closing the
  // object.
  const std::string glass3 =
      R"({"type": "Glass3", "silhouette": "star", "palette": ["#FFC83D"], "styles": ["party"], "currency": "FREE")";
  const std::vector<Case> cases{
      {4, glass3 + R"(, "price": 5})", {"glass.json:4: Glass3: price: 5 is outside -1 to 0"}},
      {4,
       R"({"type": "Glass3", "silhouette": "star", "palette": ["#FFC83D"], "styles": ["party"], "currency": "COIN", "price": 5000})",
       {"glass.json:4: Glass3: price: 5000 is outside 50 to 600"}},
      {4,
       R"({"type": "Glass3", "silhouette": "star", "palette": ["red"], "styles": ["party"], "currency": "FREE"})",
       {"glass.json:4: Glass3: palette[0]: \"red\" is no colour"}},
      {4,
       R"({"type": "Glass3", "silhouette": "blob", "palette": ["#FFC83D"], "styles": ["party"], "currency": "FREE"})",
       {"glass.json:4: Glass3: silhouette: no glass silhouette \"blob\"", "known: aviator, catEye"}},
      {4,
       glass3 + R"(, "measures": {"width": 3}})",
       {"glass.json:4: Glass3: measures.width: 3 is outside 0.06 to 0.2"}},
      {4,
       R"({"type": "Glass3", "silhouette": "star", "palette": ["#FFC83D"], "styles": ["posh"], "currency": "FREE"})",
       {"glass.json:4: Glass3: styles[0]: no style \"posh\""}},
      {4, glass3 + R"(, "colour": "#FFFFFF"})", {"glass.json:4: Glass3: colour: no such field"}},
      {4,
       R"({"type": "Glass3", "silhouette": "star", "palette": ["#FFC83D"], "styles": ["party"], "currency": "GEMS"})",
       {"glass.json:4: Glass3: currency: \"GEMS\" is no currency"}},
      {4, glass3 + R"(, "wear": "AdvancedType"})", {"glass.json:4: Glass3: wear: a glass is always worn as ModelType"}},
      {4, R"({"type": "Glass99", "silhouette": "star"})", {"glass.json:4: type: \"Glass99\" is no member"}},
      {5, glass3 + "}", {"glass.json:5: Glass3: type: listed already on line 4"}},
      {0, "", {"glass.json: no line for Glass3"}},
      {4, "{\"type\": \"Glass3\",", {"glass.json:4: not JSON"}},
      {4,
       glass3 + R"(, "files": {"wearable": "art/none.glb"}})",
       {"glass.json:4: Glass3: files.wearable:", "cannot be read"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    // Every case uses the same path, as the test's name does not change; the destructor at the end
    // of each round empties it, so no case sees the output of the one before.
    Scratch scratch;
    std::vector<std::string> lines = Lines(Read(scratch.Glass()));
    if (test.line == 0) {
      lines.erase(lines.begin() + 3);
    } else {
      lines[std::size_t(test.line - 1)] = test.text;
    }
    Write(scratch.Glass(), Joined(lines));
    try {
      BakeItems(scratch.Content(), scratch.Out(), {.jobs = 2, .toolStamp = "test"});
      ADD_FAILURE() << "no error";
    } catch (const RecipeError& error) {
      // All fragments of a case must stand in the one message.
      for (const std::string& expected : test.expected) EXPECT_THAT(error.what(), HasSubstr(expected));
    }
    // Only catalogs are looked for: item files may already have been written when a bake stops,
    // which the next test is about.
    EXPECT_FALSE(fs::exists(scratch.Out() / "catalogs")) << "a catalog was written";
  }
}

// Items are written as they are made; a bake that stops at a bad line leaves none of them passing for current.
TEST(ItemBake, AStoppedBakeLeavesNothingThatPassesForCurrent) {
  Scratch scratch;
  std::string recipe = Read(scratch.Glass());
  BakeItems(scratch.Content(), scratch.Out(), {.jobs = 2, .toolStamp = "test"});
  std::string glass2 = Read(scratch.Out() / "models/items/glass/Glass2.glb");

  std::vector<std::string> lines = Lines(recipe);
  ASSERT_THAT(lines[2], HasSubstr("\"Glass2\""));
  // A valid line that differs from the shipped one, so Glass2 is made anew, while the last line
  // names an unknown silhouette and stops the bake.
  lines[2] =
      R"({"type": "Glass2", "silhouette": "star", "palette": ["#7FD8FF"], "styles": ["party"], "currency": "FREE"})";
  lines.back() =
      R"({"type": "Glass27", "silhouette": "blob", "palette": ["#FFC83D"], "styles": ["party"], "currency": "FREE"})";
  Write(scratch.Glass(), Joined(lines));
  // The check below needs Glass2, on the third line, to be written before the bake stops at
  // Glass27, on the last; hence a single job.
  EXPECT_THROW(BakeItems(scratch.Content(), scratch.Out(), {.jobs = 1, .toolStamp = "test"}), RecipeError);
  // Without this the last check would prove nothing, since an untouched file would match anyway.
  EXPECT_NE(Read(scratch.Out() / "models/items/glass/Glass2.glb"), glass2) << "the changed item was not written";

  // The line is again the one that the first, complete bake saw. Had the stopped bake left that
  // bake's record of Glass2 standing, the star model would now pass for current and be kept; the
  // original bytes show that it was made again.
  Write(scratch.Glass(), recipe);
  BakeItems(scratch.Content(), scratch.Out(), {.jobs = 2, .toolStamp = "test"});
  EXPECT_EQ(Read(scratch.Out() / "models/items/glass/Glass2.glb"), glass2);
}

}  // namespace
}  // namespace sashay::bake
