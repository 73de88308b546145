// The platform file: the shipped defaults, the overlay of --platform, and secrets that never reach the log.

#include <future>
#include <mutex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/desktop/desktop_platform.h"
#include "support/test_folder.h"

namespace sashay {
namespace {

class PlatformConfigTest : public testing::Test {
 protected:
  // Writes the shipped file before a test body runs. Each test then lays its own overlay over
  // these values.
  PlatformConfigTest() {
    ReplaceFile(folder_.Root() / "content" / PlatformConfig::kShippedFile, R"({
      "network": "auto",
      "ads": {"mediation_key": "shipped-key-123", "units": {"banner": "b1", "rewarded": "r1"}},
      "attribution": {"developer_key": "dev-key-456"},
      "services": {"http": {"delay": 0.5}}})");
  }
  Path Overlay(const std::string& text) {
    const Path file = folder_.Root() / "overlay.json";
    ReplaceFile(file, text);
    return file;
  }

  test::TestFolder folder_{"platform", {"content/config", "data"}};
};

TEST_F(PlatformConfigTest, TheOverlayReplacesOnlyWhatItNames) {
  // Objects merge key by key at each depth: naming units.banner turns b1 into b2, while its
  // neighbour units.rewarded stays r1.
  const PlatformConfig config(folder_.Root() / "content",
                              Overlay(R"({"network": "offline", "ads": {"units": {"banner": "b2"}},
                                          "services": {"mediation": {"fail": true, "delay": 2}, "consent": {"silent": true}}})"));
  EXPECT_EQ(config.Text("/ads/units/banner"), "b2");
  EXPECT_EQ(config.Text("/ads/units/rewarded"), "r1");
  EXPECT_EQ(config.ForcedNetwork(), false);
  const PlatformConfig::Behaviour mediation = config.BehaviourOf("mediation");
  EXPECT_TRUE(mediation.isFailing);
  EXPECT_EQ(mediation.delay, std::chrono::seconds(2));
  EXPECT_TRUE(config.BehaviourOf("consent").isSilent);
  // Delays are written in seconds, so 0.5 reads as 500 ms. This one comes from the shipped file,
  // since the overlay names other services only; "review" is in neither file and gets the default.
  EXPECT_EQ(config.BehaviourOf("http").delay, std::chrono::milliseconds(500));
  EXPECT_FALSE(config.BehaviourOf("review").isFailing);
}

TEST_F(PlatformConfigTest, ABadOverlayIsAClearErrorNamingTheFile) {
  // The first text breaks off and can't be parsed. The second is valid JSON but an array, where
  // the settings need an object.
  for (const char* text : {"{\"network\": ", "[1, 2]"}) {
    const Path file = Overlay(text);
    try {
      PlatformConfig config(folder_.Root() / "content", file);
      ADD_FAILURE() << "no error for " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(file.string()));
    }
  }
}

TEST_F(PlatformConfigTest, KeysAndTokensNeverReachTheLog) {
  std::vector<std::string> lines;
  // Services answer through callbacks that may run on other threads, so a line can be logged while
  // the test is still working.
  std::mutex mutex;
  const Log::Listener listener([&](Log::Level, const std::string& line) {
    const std::scoped_lock lock(mutex);
    lines.push_back(line);
  });
  {
    // The platform lives in this inner block only, so it is gone before the attribution file is
    // read below.
    DesktopPlatform platform({.content = folder_.Root() / "content",
                              .data = folder_.Root() / "data",
                              .platformFile = Overlay(R"({"messaging": {"api_token": "tok-789"}})")});
    platform.mediation.SetKey(platform.config.Text("/ads/mediation_key"));
    platform.mediation.Initialize(nullptr);
    platform.mediation.DrainForTest();
    std::promise<bool> started;
    platform.attribution.Start(platform.config.Text("/attribution/developer_key"), true,
                               [&](bool isStarted) { started.set_value(isStarted); });
    EXPECT_TRUE(started.get_future().get());
    platform.attribution.LogEvent("af_inters_call_show", {});
    std::promise<std::string> token;
    platform.messaging.Subscribe({.onToken = [&](const std::string& value) { token.set_value(value); }});
    // This token is issued during the run, so it joins the three configured secrets in the search
    // only once it has arrived.
    const std::string issued = token.get_future().get();
    EXPECT_EQ(issued.size(), 32u);
    // Taken after both futures are ready: held earlier, it would block a worker that logs before
    // it answers, and the test would wait forever. Being declared after the platform, it is
    // released before the platform is destroyed.
    const std::scoped_lock lock(mutex);
    // With no lines at all, the search below would pass without checking anything.
    ASSERT_FALSE(lines.empty()) << "the overlay is logged, redacted";
    for (const std::string& line : lines) {
      for (const std::string& secret :
           {std::string("shipped-key-123"), std::string("dev-key-456"), std::string("tok-789"), issued}) {
        EXPECT_THAT(line, testing::Not(testing::HasSubstr(secret)));
      }
    }
  }
  // The event's name proves that the file was written, which gives the missing key a meaning.
  const std::string attribution = ReadFile(folder_.Root() / "data" / DesktopAttribution::kFileName);
  EXPECT_THAT(attribution, testing::HasSubstr("af_inters_call_show"));
  EXPECT_THAT(attribution, testing::Not(testing::HasSubstr("dev-key-456")));
}

}  // namespace
}  // namespace sashay
