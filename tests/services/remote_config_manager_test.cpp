/*
 * Checks a settings fetch from start to end: the manager and the desktop client are the real ones,
 * and only the web request is held back until the test answers it. The answer arrives on another
 * thread, so its effects show only after frames have run, which is why the tests step the world
 * until a status changes. Each outcome is read from the settings object, the saved file, the error
 * log and two callback counters. The last test does the same for the Firebase service, whose
 * library check is answered directly on the test's own thread.
 */
#include "services/remote_config/remote_config_manager.h"

#include <deque>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "framework/build_settings.h"
#include "framework/main_thread_dispatcher.h"
#include "platform/cloud_app.h"
#include "platform/desktop/desktop_remote_config.h"
#include "services/firebase/firebase_manager.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay {
namespace {

using Orvik::BuildSettings;
using Orvik::GameSettings;
using Orvik::Firebase::FirebaseManager;
using Orvik::Firebase::RemoteConfig::RemoteConfigManager;
using Orvik::Utilities::ManagerStatus;
using testing::Contains;
using testing::HasSubstr;

// Web requests that wait until the test answers them, from a thread of their own as the real client does.
class HeldHttp final : public Http {
 public:
  void Get(Request, std::function<void(Response)> done) override {
    const std::scoped_lock lock(mutex_);
    waiting_.push_back(std::move(done));
  }
  bool IsWaiting() {
    const std::scoped_lock lock(mutex_);
    return !waiting_.empty();
  }
  void Answer(Response response) {
    // The callbacks are swapped out under the lock but run without it. A callback that called Get
    // again would otherwise wait for a mutex this thread holds while it sits in join.
    std::deque<std::function<void(Response)>> answered;
    {
      const std::scoped_lock lock(mutex_);
      answered.swap(waiting_);
    }
    // Joining at once keeps the captured references valid and means every callback has returned
    // when Answer does. All waiting requests get the same response; with none waiting, nothing
    // happens.
    std::thread([&] {
      for (auto& done : answered) done(response);
    }).join();
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void(Response)>> waiting_;
};

Http::Response Body(std::string body) {
  return {.result = Http::Response::Result::Success, .status = 200, .body = body};
}

// Settings from a server that HeldHttp stands in for.
nlohmann::json ServerConfig() {
  return nlohmann::json::parse(R"({"remote_config": {"source": "http://127.0.0.1:9/settings.json"}})");
}

// Member order matters here. The application needs the folder's path, the client needs its config
// and the held requests, and the log listener writes to the mutex and list declared above it. The
// world comes last, so it is destroyed first, while everything its objects may still use exists.
class RemoteConfigManagerTest : public testing::Test {
 protected:
  RemoteConfigManagerTest() {
    // Each source has its own countdown, so a check tells which one won: 150 from the asset, 77
    // from the saved file, 40 from the server.
    ReplaceFile(folder_.Root() / "content/config/GameSettings.json", R"({"gameplay_countdown": 150})");
    // Under Production the plain key names are read; the development test overrides this before it
    // starts the service.
    ReplaceFile(folder_.Root() / "content/config/BuildSettings.json", R"({"runtimeEnvironment": "Production"})");
    // What the last good fetch left.
    ReplaceFile(SettingsFile(), R"({"gameplay_countdown": 77})");
  }
  ~RemoteConfigManagerTest() override {
    // The settings are reached through static calls, so without this one test's values, such as
    // the Development environment, could carry over into the next.
    GameSettings::Unload();
    BuildSettings::Unload();
  }

  Path SettingsFile() const { return folder_.Root() / "data" / "GameSettings.json"; }

  // The service as the scene has it, started as the Firebase service's success starts it; until the request is
  // out with the server.
  RemoteConfigManager& Start() {
    Orvik::Utilities::MainThreadDispatcher::Instance();
    Object& object = Object::Create("RemoteConfigManager");
    object.SetActive(false);
    RemoteConfigManager& manager = object.Add<RemoteConfigManager>();
    // Both callbacks are attached before the fetch begins, so no outcome can go uncounted.
    manager.OnRemoteConfigUpdated([this] { ++succeeded_; });
    manager.OnRemoteConfigUnavailable([this] { ++failed_; });
    manager.OnFirebaseAvailable();
    // This is an EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // time-out the test is marked failed but still gets its manager.
    EXPECT_TRUE(world_.FramesUntil([&] { return http_.IsWaiting(); }));
    return manager;
  }

  // Returns a copy made under the lock, since a line may be logged from the answering thread.
  std::vector<std::string> Errors() {
    const std::scoped_lock lock(mutex_);
    return errors_;
  }

  test::TestFolder folder_{"remote-config", {"content/config", "data"}};
  Application application_{"test", folder_.Root() / "content", folder_.Root() / "data"};
  HeldHttp http_;
  PlatformConfig config_{ServerConfig()};
  DesktopRemoteConfig client_{config_, http_};
  std::mutex mutex_;
  std::vector<std::string> errors_;
  Log::Listener listener_{[this](Log::Level level, const std::string& line) {
    const std::scoped_lock lock(mutex_);
    if (level == Log::Level::Error) errors_.push_back(line);
  }};
  test::World world_;
  int succeeded_ = 0, failed_ = 0;
};

TEST_F(RemoteConfigManagerTest, ServerValuesReachTheSettingsAndTheFileWhileFramesRunOn) {
  RemoteConfigManager& manager = Start();
  // The reference is taken before the fetch and read after it, so the checks also show that the
  // values change in place, in the same object.
  const GameSettings& settings = *GameSettings::Instance();
  EXPECT_EQ(settings.gameplay_countdown, 77) << "the last fetch's file is in force before the fetch";
  // The server is slow: frames go on meanwhile, and nothing is applied yet.
  world_.Frames(30);
  EXPECT_EQ(manager.GetManagerStatus(), ManagerStatus::Starting);

  http_.Answer(Body(R"({"gameplay_countdown": 40, "remove_ads_inter": false, "open_ad_id": "house-7",
                        "inter_ad_countdown": 5000000000, "level_show_rate": "12",
                        "top1_reward": "lots", "enable_gdpr": "maybe", "unknown_key": 3})"));
  ASSERT_TRUE(world_.FramesUntil([&] { return manager.GetManagerStatus() == ManagerStatus::Finished; }));
  EXPECT_TRUE(manager.IsInitialized());
  EXPECT_EQ(succeeded_, 1);
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(settings.gameplay_countdown, 40);
  EXPECT_FALSE(settings.remove_ads_inter);
  EXPECT_EQ(settings.open_ad_id, "house-7");
  // 5000000000 - 4294967296 (2 to the 32nd) = 705032704.
  EXPECT_EQ(settings.inter_ad_countdown, 705032704) << "the 64-bit value narrowed to 32 bits";
  EXPECT_EQ(settings.level_show_rate, 12) << "a number sent as text";
  // What does not convert is logged, and keeps its value.
  EXPECT_EQ(settings.top1_reward, 150);
  EXPECT_TRUE(settings.enable_gdpr);
  EXPECT_THAT(Errors(), Contains(HasSubstr("\"top1_reward\" is not a whole number")));
  EXPECT_THAT(Errors(), Contains(HasSubstr("\"enable_gdpr\" is not true or false")));
  // Exactly two errors: the unknown key, the narrowed number and the number sent as text log none.
  EXPECT_EQ(Errors().size(), 2u);
  // Keys the server did not send keep the file's and the asset's values; the file now holds them all.
  EXPECT_EQ(settings.show_rate_interval, 5);
  const Json saved = Json::parse(ReadFile(SettingsFile()));
  EXPECT_EQ(saved["gameplay_countdown"], 40);
  EXPECT_EQ(saved["top1_reward"], 150);
  // The fixture's file held a single key, so 50 shows that the whole settings object is written,
  // not just what the server sent.
  EXPECT_EQ(saved.size(), 50u);
}

// The plain countdown of 40 is passed over and the file's 77 stays, while dev_top1_reward lands in
// top1_reward without its prefix.
TEST_F(RemoteConfigManagerTest, ADevelopmentBuildReadsOnlyTheDevKeys) {
  BuildSettings::Instance()->runtimeEnvironment = BuildSettings::RuntimeEnvironment::Development;
  RemoteConfigManager& manager = Start();
  http_.Answer(Body(R"({"gameplay_countdown": 40, "dev_top1_reward": 9})"));
  ASSERT_TRUE(world_.FramesUntil([&] { return manager.IsInitialized(); }));
  EXPECT_EQ(GameSettings::Instance()->gameplay_countdown, 77);
  EXPECT_EQ(GameSettings::Instance()->top1_reward, 9);
}

TEST_F(RemoteConfigManagerTest, AFailedFetchKeepsTheSettingsAndTheFile) {
  using Result = Http::Response::Result;
  // The first two arrive as successes with status 200 and fail only on their content. The HTTP
  // error carries a usable body, to show that its 40 is not applied.
  const struct {
    const char* what;
    Http::Response response;
  } kFailures[] = {
      {"a body that is no JSON object", Body("[1, 2]")},
      {"a body that is no JSON at all", Body("<html>busy</html>")},
      {"an HTTP error", {.result = Result::HttpError, .status = 500, .body = R"({"gameplay_countdown": 40})"}},
      {"a time-out", {.result = Result::TimedOut, .error = "timed out"}},
      {"no server", {.result = Result::ConnectionError, .error = "refused"}},
  };
  for (const auto& failure : kFailures) {
    SCOPED_TRACE(failure.what);
    const std::string before = ReadFile(SettingsFile());
    RemoteConfigManager& manager = Start();
    http_.Answer(failure.response);
    // Finished is reached on failure too; only IsInitialized tells the two outcomes apart.
    ASSERT_TRUE(world_.FramesUntil([&] { return manager.GetManagerStatus() == ManagerStatus::Finished; }));
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(failed_, 1);
    EXPECT_EQ(succeeded_, 0);
    EXPECT_EQ(GameSettings::Instance()->gameplay_countdown, 77);
    EXPECT_EQ(ReadFile(SettingsFile()), before);
    // Destroy takes effect at the end of a frame, so one is run before the next round creates
    // another manager. The failure count is then reset, so each round expects exactly 1.
    manager.Owner().Destroy();
    world_.Frame();
    failed_ = 0;
  }
}

TEST_F(RemoteConfigManagerTest, AnAnswerAfterQuitReachesNothing) {
  Start();
  world_.scene.NotifyQuit();
  Scene::FindFirst<RemoteConfigManager>()->Owner().Destroy();
  world_.Frame();
  // The request is still held although its manager is gone, so this runs a callback that has
  // outlived the object that asked for it.
  http_.Answer(Body(R"({"gameplay_countdown": 40})"));
  client_.DrainForTest();
  world_.Frames(3);
  EXPECT_EQ(GameSettings::Instance()->gameplay_countdown, 77);
  // Neither counter ever goes down, so a sum of 0 means neither callback ran.
  EXPECT_EQ(succeeded_ + failed_, 0);
}

// The client library's answer, given when the test says.
struct HeldCloudApp final : CloudApp {
  void CheckDependencies(std::function<void(Dependencies)> done) override { answer = std::move(done); }
  std::function<void(Dependencies)> answer;
};

TEST(FirebaseManagerTest, OnlyAnAvailableLibraryInitialisesTheService) {
  using Status = CloudApp::Dependencies;
  for (const Status status : {Status::Available, Status::Missing, Status::UpdateRequired}) {
    SCOPED_TRACE(DependenciesName(status));
    std::vector<std::string> errors;
    const Log::Listener listener([&](Log::Level level, const std::string& line) {
      if (level == Log::Level::Error) errors.push_back(line);
    });
    // Nothing passes this to the manager, which finds it by itself, as the check on the stored
    // answer proves. Declared before the world, it also outlives it.
    HeldCloudApp app;
    test::World world;
    FirebaseManager& firebase = Object::Create("FirebaseManager").Add<FirebaseManager>();
    world.Frame();
    EXPECT_EQ(firebase.GetManagerStatus(), ManagerStatus::Starting);
    ASSERT_TRUE(app.answer);
    // Runs the callback on this thread, so the results are checked with no frame in between.
    app.answer(status);
    const bool isAvailable = status == Status::Available;
    EXPECT_EQ(firebase.IsInitialized(), isAvailable);
    EXPECT_EQ(FirebaseManager::IsReady(), isAvailable);
    EXPECT_EQ(firebase.GetManagerStatus(), ManagerStatus::Finished);
    if (!isAvailable) {
      EXPECT_THAT(errors, testing::ElementsAre("FirebaseManager: Could not resolve all Firebase dependencies: " +
                                               std::string(DependenciesName(status))));
    }
    firebase.Owner().Destroy();
    world.Frame();
    EXPECT_FALSE(FirebaseManager::IsReady());
  }
}

}  // namespace
}  // namespace sashay
