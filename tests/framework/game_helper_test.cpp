/*
 * Exercises static helpers for lists, child objects, time, preferences, enums and geometry, plus a
 * dictionary stored as JSON, by comparing their results with values worked out by hand. Child
 * removal takes effect only when a frame ends, so that case drives RunFrame between its steps; the
 * others read their results at once. The shuffle seed and the wall clock are static state behind
 * the calls, so a case that depends on one sets it first.
 */
#include "framework/game_helper.h"

#include <array>
#include <chrono>
#include <numeric>

#include "engine/core/wall_clock.h"
#include "frame_fixture.h"
#include "framework/serializable_dictionary.h"
#include "platform/reachability.h"

namespace sashay {
namespace {

using testing::ElementsAre;

class GameHelperTest : public FrameTest {};

TEST_F(GameHelperTest, ShuffleIsAPermutationThatASeedRepeats) {
  std::vector<int> none, one{7};
  GameHelper::SeedShuffle(3);
  GameHelper::Shuffle(none);
  GameHelper::Shuffle(one);
  std::vector<int> list(20);
  std::iota(list.begin(), list.end(), 0);
  GameHelper::Shuffle(list);
  EXPECT_THAT(one, ElementsAre(7));

  // Lists of fewer than two draw nothing, so the same seed gives the same order without them.
  GameHelper::SeedShuffle(3);
  // A std::array this time: the same order as the vector shows that the draws depend on seed and
  // length, not on the container.
  std::array<int, 20> array;
  std::iota(array.begin(), array.end(), 0);
  GameHelper::Shuffle(array);
  EXPECT_TRUE(std::ranges::equal(list, array));
  EXPECT_TRUE(std::ranges::is_permutation(list, array));
  // The two checks above compare the shuffled ranges only with each other. This ties them to the
  // starting values: 0 to 19, once sorted, must end in 19.
  std::ranges::sort(list);
  EXPECT_EQ(list[19], 19);
}

TEST_F(GameHelperTest, RemovingChildrenTwiceInAFrameLeavesOnlyTheLastModel) {
  Object& holder = Object::Create("Holder");
  for (const char* name : {"a", "b", "c"}) holder.AddChild(name);
  GameHelper::RemoveAllChild(holder);
  holder.AddChild("first model");
  // This call meets a, b and c, already removed once but still attached, along with the first
  // model, so removing a child twice has to be harmless.
  GameHelper::RemoveAllChild(holder);
  GameHelper::RemoveChildren(holder);
  EXPECT_EQ(holder.ChildCount(), 4) << "nothing goes before the frame ends";
  // Added after the last removal call, so no call covered it. The end of the frame takes the other
  // four and leaves this one at index 0.
  holder.AddChild("last model");
  RunFrame();
  ASSERT_EQ(holder.ChildCount(), 1);
  EXPECT_EQ(holder.Child(0).name, "last model");

  holder.AddChild("second");
  // Disabling turns children off but leaves them attached, so GetAllChilds still returns both.
  GameHelper::DisableAllChild(holder);
  EXPECT_FALSE(holder.Child(1).IsActiveSelf());
  EXPECT_EQ(GameHelper::GetAllChilds(holder).size(), 2u);
  GameHelper::RemoveAllChildOnEditor(holder);
  EXPECT_EQ(holder.ChildCount(), 0) << "at once";
}

TEST_F(GameHelperTest, TheLocalClockFollowsTheWallClock) {
  using namespace std::chrono;
  // The extra 999 ms must be cut off, not rounded up to another second.
  const WallClock::Moment moment = sys_days(2024y / 3 / 1) + hours(12) + milliseconds(999);
  WallClock::Set(moment);
  // Local time minus noon on the same date leaves the zone's offset from UTC, so the expectation
  // follows the zone of the machine that runs the test.
  const auto offset = duration_cast<seconds>(WallClock::LocalNow() - local_days(2024y / 3 / 1) - hours(12));
  const int expected = static_cast<int>(duration_cast<seconds>(moment.time_since_epoch()).count() + offset.count());
  EXPECT_EQ(GameHelper::CurrentTimeInSecond(), expected);
  // Days are counted in local seconds, 86400 to a day, so the number changes at local midnight.
  EXPECT_EQ(GameHelper::GetDayNow(), expected / 86400);
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), expected);
  WallClock::Set(moment + hours(25));
  EXPECT_EQ(GameHelper::CurrentTimeInSecond() - expected, 25 * 3600);
  WallClock::Set(std::nullopt);
}

TEST_F(GameHelperTest, TimeFormats) {
  // Minutes are padded to two digits and never folded into hours: 6000 s is 100 minutes and reads
  // 100:00.
  const std::pair<int, const char*> mmss[] = {{9, "00:09"},   {65, "01:05"},    {599, "09:59"},
                                              {600, "10:00"}, {6000, "100:00"}, {0, "00:00"}};
  for (const auto& [second, text] : mmss) EXPECT_EQ(GameHelper::FormatTimeMMSS(second), text) << second;
  // 3725 s is one hour with 125 s over, which is 2 minutes and 5 seconds. Hours may outgrow two
  // digits: 360000 / 3600 = 100.
  const std::pair<int, const char*> hhmmss[] = {
      {3725, "01:02:05"}, {35999, "09:59:59"}, {36000, "10:00:00"}, {360000, "100:00:00"}, {59, "00:00:59"}};
  for (const auto& [second, text] : hhmmss) EXPECT_EQ(GameHelper::FormatTimeHHMMSS(second), text) << second;
}

// Reading a missing key stores the default given, so the first read decides: count stays 0 when 5
// is offered later, and volume stays 0.5 when 1 is.
TEST_F(GameHelperTest, PreferenceDefaultsAreWrittenOnce) {
  EXPECT_EQ(GameHelper::PlayerPref_int("count"), 0);
  EXPECT_TRUE(Preferences::HasKey("count"));
  EXPECT_EQ(GameHelper::PlayerPref_int("count", 5), 0);
  EXPECT_EQ(GameHelper::PlayerPref_float("volume", 0.5f), 0.5f);
  EXPECT_EQ(GameHelper::PlayerPref_float("volume", 1), 0.5f);
  EXPECT_EQ(GameHelper::PlayerPref_string("name"), "");
  EXPECT_TRUE(Preferences::HasKey("name"));
}

enum class Shade { None, Red, DeepBlue };

struct Record {
  int coins = 0;
  std::vector<std::string> owned;
};
// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in Record's
// namespace.
void to_json(nlohmann::json& json, const Record& record) { json = {{"coins", record.coins}, {"owned", record.owned}}; }
void from_json(const nlohmann::json& json, Record& record) {
  // at throws on a missing key, so an incomplete record fails to load instead of keeping its
  // defaults.
  json.at("coins").get_to(record.coins);
  json.at("owned").get_to(record.owned);
}

TEST_F(GameHelperTest, EnumsAndClones) {
  // Names match without regard to case and numbers match the enumerator's value, Red being 1. An
  // unknown name, or a number outside 0 to 2, throws.
  EXPECT_EQ(GameHelper::ToEnum<Shade>("deepblue"), Shade::DeepBlue);
  EXPECT_EQ(GameHelper::ToEnum<Shade>(1), Shade::Red);
  EXPECT_THROW(GameHelper::ToEnum<Shade>("green"), std::invalid_argument);
  EXPECT_THROW(GameHelper::ToEnum<Shade>(9), std::invalid_argument);

  const Record original{10, {"hat"}};
  Record clone = GameHelper::DeepClone(original);
  clone.owned.push_back("bag");
  EXPECT_EQ(clone.coins, 10);
  EXPECT_THAT(original.owned, ElementsAre("hat"));
}

TEST_F(GameHelperTest, Geometry) {
  // The functions measure from different directions: the two-point GetAngle reads +x as -90, while
  // the one-vector form reads +y as 90, as atan2 would.
  EXPECT_FLOAT_EQ(GameHelper::GetAngle(Vec3(0), Vec3(1, 0, 0)), -90);
  EXPECT_FLOAT_EQ(GameHelper::GetAngleZero(Vec3(0), Vec3(0, 1, 0)), 180);
  EXPECT_FLOAT_EQ(GameHelper::GetAngle(Vec2(0, 2)), 90);
  // Rows hold current value, goal, step and result. Lerp moves by a fixed step and stops at the
  // goal: 9 + 3 would pass 10 and gives 10, 10 - 4 gives 6, and 2 - 4 would pass 0 and gives 0.
  const std::array<std::array<float, 4>, 4> lerps{{{0, 10, 3, 3}, {9, 10, 3, 10}, {10, 0, 4, 6}, {2, 0, 4, 0}}};
  for (const auto& [t, b, s, expected] : lerps) EXPECT_EQ(GameHelper::Lerp(t, b, s), expected) << t << " " << b;
  // Flipping negates x, keeps y and sets z to 0.
  EXPECT_THAT(GameHelper::FlipList({{1, 2, 3}}), ElementsAre(Vec3(-1, 2, 0)));
  Object& sprite = Object::Create("Sprite");
  // Without a sign FlipX negates the current x scale; with one it sets that sign, whatever the
  // scale was.
  GameHelper::FlipX(sprite);
  EXPECT_EQ(sprite.LocalScale().x, -1);
  GameHelper::FlipX(sprite, 1);
  EXPECT_EQ(sprite.LocalScale().x, 1);
  GameHelper::FlipX(sprite, -1);
  EXPECT_EQ(sprite.LocalScale().x, -1);
}

// Creating one is enough for Utility to consult it, as the test passes it nowhere.
struct FakeNetwork : Reachability {
  bool isUp = false;
  int opened = 0;
  bool IsNetworkUp() override { return isUp; }
  void OpenNetworkSettings() override { ++opened; }
};

TEST_F(GameHelperTest, UtilityAsksThePlatform) {
  FakeNetwork network;
  EXPECT_FALSE(Utility::CheckInternetReal());
  network.isUp = true;
  EXPECT_TRUE(Utility::CheckInternetReal());
  Utility::OpenWiFiSettings();
  EXPECT_EQ(network.opened, 1);
}

TEST_F(GameHelperTest, SerializableDictionaryRoundTripsAndSurvivesBadLists) {
  SerializableDictionary<std::string, int> units(std::unordered_map<std::string, int>{{"banner", 1}, {"inter", 2}});
  const nlohmann::json stored = units;
  EXPECT_EQ(stored["keys"].size(), 2u);
  EXPECT_EQ((stored.get<SerializableDictionary<std::string, int>>().at("inter")), 2);

  // Three keys meet two values: the surplus key is dropped with an error line and the two full
  // pairs load. A repeated key, below, throws instead.
  const auto mismatched = nlohmann::json::parse(R"({"keys": ["a", "b", "c"], "values": [1, 2]})");
  const auto two = mismatched.get<SerializableDictionary<std::string, int>>();
  EXPECT_EQ(two.size(), 2u);
  EXPECT_THAT(Lines(Log::Level::Error), ElementsAre(testing::HasSubstr("the amount of keys (3)")));

  const auto twice = nlohmann::json::parse(R"({"keys": ["a", "a"], "values": [1, 2]})");
  EXPECT_THROW((twice.get<SerializableDictionary<std::string, int>>()), std::invalid_argument);
}

}  // namespace
}  // namespace sashay
