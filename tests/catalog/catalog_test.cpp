/*
 * Feeds catalog text, one JSON record to a line, through parsing, indexing and lookup, and then
 * through the load at boot. Parse turns the text into a list and logs what it refuses, and Init
 * builds each record's score table from its mapping list. In the boot test ScriptableData loads
 * the files the test has written, and GameConfig then takes over the same catalogs. The order
 * there matters: files are written before StartLoading or Retry asks for them, and the config
 * loads once every catalog is present.
 */
#include "catalog/dancing_songs.h"
#include "catalog/game_config.h"
#include "catalog/scriptable_data.h"
#include "wardrobe_fixture.h"

namespace sashay {
namespace {

using test::WardrobeTest;

// The values that are stored in saves and packs: a member's value is its place, never the number in its name.
TEST(ItemTypes, ValuesFollowTheRunsOfTheirTables) {
  // Dress18 is 46 while Dress19 is 18, and Emotion33 is 34 because EmotionBase sits at 33. A
  // member inserted or moved within a run shifts those after it, so that stored values would name
  // other items; the pinned numbers here catch that.
  const std::vector<std::pair<int, int>> values{
      {static_cast<int>(FullDressType::Dress18), 46}, {static_cast<int>(FullDressType::Dress19), 18},
      {static_cast<int>(FullDressType::Dress59), 59}, {static_cast<int>(EmotionType::EmotionBase), 33},
      {static_cast<int>(EmotionType::Emotion33), 34}, {static_cast<int>(EmotionType::Emotion44), 45},
      {static_cast<int>(HatType::Bow5), 39},          {static_cast<int>(HatType::Hat39), 137},
      {static_cast<int>(SkirtType::Swim1), 19},       {static_cast<int>(SkirtType::Skirt29), 100},
      {static_cast<int>(ShirtType::Coat1), 46},       {static_cast<int>(ShirtType::Swim69), 187},
      {static_cast<int>(NeckType::Scarf1), 11},       {static_cast<int>(NeckType::Necklace30), 60},
      {static_cast<int>(ThemePool::Dance_7), 14},     {static_cast<int>(Currency::SPECIALEVENT), 5},
  };
  for (const auto& [value, expected] : values) EXPECT_EQ(value, expected);
  // The table's counts are those of the enumerations: the last member is the last value, and one more is none.
  ForEachCategory([]<class E>(E) {
    // With typeCount members the last value is typeCount - 1, which must have a name. The value
    // typeCount itself must give an empty one, so a count that is too small or too large fails for
    // the category named.
    EXPECT_FALSE(EnumName(static_cast<E>(kCategory<E>.typeCount - 1)).empty()) << kCategory<E>.name;
    EXPECT_TRUE(EnumName(static_cast<E>(kCategory<E>.typeCount)).empty()) << kCategory<E>.name;
  });
  EXPECT_EQ(ItemCatalog<FullDressType>::Address(), "catalogs/dress.json");
}

constexpr const char* kHats =
    R"({"type": "None", "itemId": 9000, "currency": "FREE", "price": -1, "typeGroup": 0, "mappingList": [], "afDeco": "d0.glb", "afItem": "i0.glb"}
{"type": "Hat3", "itemId": 121, "currency": "COIN", "price": 120, "typeGroup": 2, "mappingList": [{"theme": "Beach", "score": 5}, {"theme": "Universe", "score": 0}, {"theme": "Beach", "score": 1}], "afDeco": "d3.glb", "afItem": "i3.glb"}

{"type": "Hat4", "itemId": "122", "currency": "COIN", "price": 80, "typeGroup": 2, "mappingList": [], "afDeco": "d4.glb", "afItem": "i4.glb"}
{"type": "Hat40", "itemId": 140, "currency": "FREE", "price": 0, "typeGroup": 1, "mappingList": [], "afDeco": "", "afItem": ""}
not json
{"type": "Hat3", "itemId": 999, "currency": "ADS", "price": 0, "typeGroup": 3, "mappingList": [], "afDeco": "x.glb", "afItem": "y.glb"}
)";

TEST_F(WardrobeTest, ACatalogKeepsWhatItCanReadAndNamesTheRest) {
  ScriptableHat hats = ScriptableHat::Parse(kHats, "catalogs/hat.json");
  // Three of the six non-blank lines survive: None, Hat3 and the repeated Hat3. Index 1 below is
  // therefore the first Hat3.
  ASSERT_EQ(hats.list.size(), 3u);
  EXPECT_EQ(hats.list[1].itemId, 121);
  EXPECT_EQ(hats.list[1].typeGroup, 2);
  EXPECT_EQ(hats.list[1].currency, Currency::COIN);
  // Bad records are named by file, line and field, and left out; repeats and gaps are named and kept.
  EXPECT_TRUE(Logged("catalogs/hat.json:4: itemId: must be a whole number"));
  EXPECT_TRUE(Logged("catalogs/hat.json:5: type: \"Hat40\" names no HatType"));
  EXPECT_TRUE(Logged("catalogs/hat.json:6: the line is no JSON object"));
  EXPECT_TRUE(Logged("catalogs/hat.json:2: mappingList: Hat3 names Beach more than once"));
  EXPECT_TRUE(Logged("catalogs/hat.json:7: type: Hat3 is listed again"));

  hats.Init();
  hats.Init();  // Rebuilds rather than adds up.
  const HatData& hat = *hats.Find(HatType::Hat3);
  EXPECT_EQ(hat.itemId, 121);  // The first of a repeated type.
  // Three mappings give two entries: the second Beach is dropped, while Universe keeps its entry
  // although its score is 0.
  EXPECT_EQ(hat.mappingDict.size(), 2u);
  EXPECT_EQ(hat.Score(ThemePool::Beach), 5);   // The first score of a repeated theme.
  EXPECT_EQ(hat.Score(ThemePool::Modern), 0);  // A theme it misses.
  EXPECT_TRUE(hats.list[0].mappingDict.empty());
  // Hat1 is a valid type without a record here, and the lookup answers null, so callers must check
  // before they use the result.
  EXPECT_EQ(hats.Find(HatType::Hat1), nullptr);
}

// A shoe record without typeGroup is accepted, while the same gap in a neck record gets it
// refused.
TEST_F(WardrobeTest, CategoriesWithoutGroupsNeedNone) {
  const ScriptableShoe shoes = ScriptableShoe::Parse(
      R"({"type": "Shoe2", "itemId": 7302, "currency": "ADS", "price": 0, "mappingList": [], "afDeco": "a", "afItem": "b"})",
      "catalogs/shoe.json");
  ASSERT_EQ(shoes.list.size(), 1u);
  // A first record other than None is only reported: the Shoe2 record stays in the list.
  EXPECT_TRUE(Logged("catalogs/shoe.json: the first record must be that of None"));
  const ScriptableNeck necks = ScriptableNeck::Parse(
      R"({"type": "None", "itemId": 9010, "currency": "FREE", "price": -1, "mappingList": [], "afDeco": "a", "afItem": "b"})",
      "catalogs/neck.json");
  EXPECT_TRUE(necks.list.empty());
  EXPECT_TRUE(Logged("catalogs/neck.json:1: typeGroup: missing"));
}

TEST(DancingSongs, LooksUpSongsByKeyAndRowsById) {
  // Keys and values are paired by position, so the second key, Dance_2, gets the second file.
  const ScriptableDancing table = ScriptableDancing::Parse(
      R"({"DancingSongs": {"keys": ["Dance_1", "Dance_2"], "values": ["music/d1.ogg", "music/d2.ogg"]},
          "audioDatas": [{"id": "Dance_2", "timeBeat": 0.5, "audioClip": "music/d2.ogg"}]})",
      "catalogs/dancing.json");
  ASSERT_NE(table.GetAudioByKeyValuer("Dance_2"), nullptr);
  EXPECT_EQ(*table.GetAudioByKeyValuer("Dance_2"), "music/d2.ogg");
  // The two lookups fail differently: an unknown key gives null, but an id without a row throws.
  // Dance_1 shows the difference, being listed as a song with no row in audioDatas.
  EXPECT_EQ(table.GetAudioByKeyValuer("Dance_9"), nullptr);
  EXPECT_FLOAT_EQ(table.GetAudioDataById("Dance_2").timeBeat, 0.5f);
  EXPECT_THROW((void)table.GetAudioDataById("Dance_1"), std::out_of_range);
  // Unlike a bad item record, which is logged and left out, a table without DancingSongs stops the
  // parse with an exception.
  EXPECT_THROW(ScriptableDancing::Parse(R"({"audioDatas": []})", "catalogs/dancing.json"), std::invalid_argument);
}

// Doubled braces are fmt's escape for literal ones. The record carries a typeGroup for the
// categories that demand it, and a Modern score of 2 that later proves the score tables were
// built.
std::string NoneRecord(int id) {
  return fmt::format(
      R"({{"type": "None", "itemId": {}, "currency": "FREE", "price": -1, "typeGroup": 0, "mappingList": [{{"theme": "Modern", "score": 2}}], "afDeco": "d", "afItem": "i"}})",
      id);
}

TEST_F(WardrobeTest, BootLoadsEveryCatalogAndCanAskAgainForOneThatFailed) {
  // Bag alone gets no file, so exactly one load fails.
  ForEachCategory([&]<class E>(E) {
    if (kCategoryOf<E> != ItemType::Bag) Write(ItemCatalog<E>::Address(), NoneRecord(9000 + int(kCategoryOf<E>)));
  });
  ScriptableData& data = Object::Create("ScriptableData").Add<ScriptableData>();
  data.StartLoading();
  EXPECT_FALSE(data.AllPresent());  // Never in the frame that asked.
  ASSERT_TRUE(RunUntil([&] { return !data.Failed().empty(); }));
  EXPECT_THAT(data.Failed(), testing::ElementsAre(ItemType::Bag));
  EXPECT_TRUE(Logged("The bag catalog could not be loaded"));
  // One failed catalog does not hold back the others: hats can already be read.
  EXPECT_NE(data.Catalog<HatType>(), nullptr);

  // The file must be in place before Retry asks again. Success then also has to clear the list of
  // failures.
  Write(ItemCatalog<BagType>::Address(), NoneRecord(9008));
  data.Retry();
  ASSERT_TRUE(RunUntil([&] { return data.AllPresent(); }));
  EXPECT_TRUE(data.Failed().empty());

  GameConfig& config = Object::Create("GameConfig").Add<GameConfig>();
  config.LoadConfigData();
  ASSERT_NE(config.GetBagData(BagType::None), nullptr);
  EXPECT_EQ(config.GetBagData(BagType::None)->itemId, 9008);
  // Shared and initialised: the scores are built.
  EXPECT_EQ(config.GetDressData(FullDressType::None)->Score(ThemePool::Modern), 2);
  // Pointer equality shows that the config shares the loaded catalog and holds no copy of its own.
  EXPECT_EQ(config.Catalog<HatType>(), data.Catalog<HatType>());
  // The wing catalog holds only None, so a type without a record gives null here too.
  EXPECT_EQ(config.GetWingData(WingType::Wing1), nullptr);
}

}  // namespace
}  // namespace sashay
