/*
 * Checks the analytics log, a file with one JSON object per line, by writing events and reading
 * the file back. The clock is pinned so that time stamps can be compared exactly, and every test
 * writes into a folder of its own. Covered are the form of a line, the move to a second file at
 * the size limit, and a write that fails.
 */
#include "platform/desktop/desktop_analytics.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "support/test_folder.h"

namespace sashay {
namespace {

using nlohmann::json;

// A missing file gives an empty list. A line that is not whole JSON makes parse throw, so a torn
// line fails the test.
std::vector<json> Lines(const Path& file) {
  std::vector<json> lines;
  std::istringstream stream(std::filesystem::exists(file) ? ReadFile(file) : "");
  for (std::string line; std::getline(stream, line);) lines.push_back(json::parse(line));
  return lines;
}

class DesktopAnalyticsTest : public testing::Test {
 protected:
  DesktopAnalyticsTest() { WallClock::Set(WallClock::Moment(std::chrono::milliseconds(1'700'000'000'123))); }
  // The clock is shared by the whole process, so the pinned time must not leak into later tests.
  ~DesktopAnalyticsTest() override { WallClock::Set(std::nullopt); }

  // data_ is built from folder_ and has to stay below it.
  test::TestFolder folder_{"analytics", {"data"}};
  Path data_ = folder_.Root() / "data";
};

TEST_F(DesktopAnalyticsTest, EachEventAndPropertyIsOneStampedLineWithTypedValues) {
  DesktopAnalytics analytics(data_);
  analytics.LogEvent("level_start", {});
  analytics.LogEvent("earn_virtual_currency",
                     {{"virtual_currency_name", std::string("gold")}, {"value", 25.5}, {"level", std::int64_t{3}}});
  analytics.SetUserProperty("days", "4");

  const std::vector<json> lines = Lines(data_ / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], json::parse(R"({"time": 1700000000123, "event": "level_start", "parameters": {}})"));
  EXPECT_EQ(lines[1]["parameters"], json::parse(R"({"virtual_currency_name": "gold", "value": 25.5, "level": 3})"));
  // JSON numbers compare by value, so 3 and 3.0 would pass the line above alike; only the type
  // shows that the integer was kept.
  EXPECT_TRUE(lines[1]["parameters"]["level"].is_number_integer());
  EXPECT_EQ(lines[2], json::parse(R"({"time": 1700000000123, "user_property": "days", "value": "4"})"));
}

TEST_F(DesktopAnalyticsTest, TheFileMovesAsideBeforeALinePassesTheLimit) {
  constexpr std::uintmax_t kLimit = 400;
  DesktopAnalytics analytics(data_, kLimit);
  // A line takes about sixty characters or more, so 40 of them far exceed the 400 bytes and the
  // file moves aside several times.
  for (int i = 0; i < 40; ++i) analytics.LogEvent("tap", {{"index", std::int64_t{i}}});

  const Path current = data_ / "analytics.jsonl", older = data_ / "analytics.1.jsonl";
  EXPECT_LE(std::filesystem::file_size(current), kLimit);
  EXPECT_LE(std::filesystem::file_size(older), kLimit);
  const std::vector<json> newest = Lines(current), before = Lines(older);
  ASSERT_FALSE(newest.empty());
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(newest.back()["parameters"]["index"], 39);
  // The older file must end just where the current one begins, for example at 35 if the current
  // one starts with 36.
  EXPECT_EQ(before.back()["parameters"]["index"].get<int>() + 1, newest.front()["parameters"]["index"])
      << "no line is lost between the two files";
}

TEST_F(DesktopAnalyticsTest, AFailedWriteIsLoggedAndTheGameGoesOn) {
  std::vector<std::string> warnings;
  const Log::Listener listener([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Warning) warnings.push_back(line);
  });
  // With a plain file at this path, nothing can be created beneath it, so the write is bound to
  // fail.
  ReplaceFile(folder_.Root() / "blocked", "a file where the data folder should be");
  DesktopAnalytics analytics(folder_.Root() / "blocked");
  EXPECT_NO_THROW(analytics.LogEvent("level_start", {}));
  EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("cannot write")));
}

}  // namespace
}  // namespace sashay
