/*
 * Loads small files from a temporary folder through Assets and checks when a load completes, who
 * shares it and how it fails. Completion depends on the frame: a load stays open in the frame that
 * asked for it, until FinishLoads runs in a later one, so the tests advance a clock of their own.
 * Files are read on other threads in real time, so a test that needs a result waits for it within
 * a bound, or uses lockstep to have it in the next frame.
 */
#include "engine/assets/assets.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sashay {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

class AssetsTest : public ::testing::Test {
 protected:
  AssetsTest() {
    // A run that was broken off may have left files behind.
    std::filesystem::remove_all(content_);
    ReplaceFile(content_ / "catalogs/hat.json", R"({"items": [1, 2, 3]})");
    ReplaceFile(content_ / "catalogs/bad.json", "{ not json");
    ReplaceFile(content_ / "icons/dot.png", EncodePng(Image{{1, 1}, {1, 2, 3, 4}}));
    assets_ = std::make_unique<Assets>(content_, 2);
  }
  ~AssetsTest() override {
    // The loader goes before its folder, since loads in flight may still be reading there.
    assets_.reset();
    std::filesystem::remove_all(content_);
  }

  void NextFrame() {
    // The clock comes first: FinishLoads leaves a load open in the frame that asked for it.
    time_.BeginFrame(1.0 / 60);
    assets_->FinishLoads();
  }
  // Frames until the workers have done their part; bounded, so that a fault fails instead of hanging.
  template <class T>
  void FramesUntilDone(const AssetHandle<T>& handle) {
    for (auto start = std::chrono::steady_clock::now(); !handle.IsDone();) {
      // A failed ASSERT returns from this helper alone; the test itself goes on. The limit uses
      // the steady clock because `time_` moves 1/60 s a frame, whatever the real time.
      ASSERT_LT(std::chrono::steady_clock::now() - start, 10s) << handle.Address() << " never finished";
      std::this_thread::sleep_for(1ms);
      NextFrame();
    }
  }

  // The test's name keeps tests that run at the same time out of each other's folder.
  Path content_ = std::filesystem::temp_directory_path() /
                  ("sashay-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Time time_;
  std::unique_ptr<Assets> assets_;
};

TEST_F(AssetsTest, LoadCompletesOnlyInALaterFrame) {
  NextFrame();
  auto hat = assets_->Load<Json>("catalogs/hat.json");
  bool isCalledBack = false;
  hat.OnDone([&](const AssetHandle<Json>& done) { isCalledBack = done.IsLoaded(); });
  // However long this frame lasts, and however often it finishes loads, the load stays open.
  for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < 200ms;) {
    assets_->FinishLoads();
    ASSERT_FALSE(hat.IsDone());
    std::this_thread::sleep_for(5ms);
  }
  Until whenDone = hat.WhenDone();
  EXPECT_FALSE(whenDone.condition());
  // The 200 ms above gave the file time to be read, so one new frame is enough.
  NextFrame();
  EXPECT_TRUE(hat.IsLoaded());
  EXPECT_TRUE(isCalledBack);
  EXPECT_TRUE(whenDone.condition());
  EXPECT_EQ((*hat.Get())["items"][2], 3);
}

TEST_F(AssetsTest, InLockstepEveryEarlierLoadCompletesInTheNextFrameInTheOrderAsked) {
  assets_->SetLockstep(true);
  NextFrame();
  std::vector<std::string> completed;
  const std::vector<std::string> addresses{"catalogs/bad.json", "icons/dot.png", "catalogs/hat.json", "missing.json"};
  for (const std::string& address : addresses) {
    // The handle is dropped at once, and the load goes on and calls back all the same. A missing
    // file counts as completed too, and bad.json is mere text here.
    assets_->Load<std::string>(address).OnDone([&, address](const auto&) { completed.push_back(address); });
  }
  assets_->FinishLoads();  // Still the frame that asked.
  EXPECT_TRUE(completed.empty());
  NextFrame();
  EXPECT_EQ(completed, addresses);
}

TEST_F(AssetsTest, LoadsOfOneAddressShareAndReleaseCounts) {
  auto first = assets_->Load<Image>("icons/dot.png");
  auto second = assets_->Load<Image>("icons/dot.png");
  auto asText = assets_->Load<std::string>("icons/dot.png");  // Another type is another entry.
  EXPECT_EQ(assets_->CachedCount(), 2u);
  FramesUntilDone(first);
  FramesUntilDone(asText);
  ASSERT_TRUE(second.IsLoaded());
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(first.Get()->pixels, (std::vector<std::uint8_t>{1, 2, 3, 4}));

  // Once loaded, another load of it is done at once and calls back before it returns.
  auto third = assets_->Load<Image>("icons/dot.png");
  bool isCalledBack = false;
  third.OnDone([&](const AssetHandle<Image>& done) { isCalledBack = done.Get() == first.Get(); });
  EXPECT_TRUE(isCalledBack);

  std::shared_ptr<const Image> kept = first.Get();
  // The image entry has three counts: first, second and third. Releasing `first` twice takes one,
  // and `second` with its copy another, so the entry lives until `third` lets go and only the text
  // is left.
  first.Release();
  first.Release();
  AssetHandle<Image> copy = second;
  second.Release();
  copy.Release();  // The same load as `second`: no second count.
  EXPECT_EQ(assets_->CachedCount(), 2u);
  third.Release();
  EXPECT_EQ(assets_->CachedCount(), 1u);
  EXPECT_EQ(kept->pixels.size(), 4u);

  // Forgotten: the next load reads the file again.
  auto again = assets_->Load<Image>("icons/dot.png");
  EXPECT_FALSE(again.IsDone());
  FramesUntilDone(again);
  // `kept` still owns the old picture, so its address cannot have been reused, and a different
  // pointer proves a new read.
  EXPECT_NE(again.Get(), kept);
}

TEST_F(AssetsTest, MissingAndMalformedFilesFailAndAreLoggedByName) {
  std::vector<std::string> errors;
  Log::Listener listener([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  });
  auto missing = assets_->Load<ModelData>("models/hat_3.glb");
  auto malformed = assets_->Load<Json>("catalogs/bad.json");
  FramesUntilDone(missing);
  FramesUntilDone(malformed);
  for (const auto& [handle, address] :
       {std::pair{missing.Failed(), "models/hat_3.glb"}, std::pair{malformed.Failed(), "catalogs/bad.json"}}) {
    EXPECT_TRUE(handle) << address;
    // Exactly one line for each address, however many frames the waiting took. `handle` is the
    // result of Failed() here, not a handle.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [address](const std::string& line) { return line.find(address) != line.npos; }),
              1)
        << address;
  }
  EXPECT_EQ(missing.Get(), nullptr);
  EXPECT_THAT(missing.Error(), HasSubstr("hat_3.glb"));
  EXPECT_TRUE(missing.WhenDone().condition());
}

TEST_F(AssetsTest, ReleasingALoadInFlightEndsItsWait) {
  auto hat = assets_->Load<Json>("catalogs/hat.json");
  hat.Release();
  EXPECT_TRUE(hat.Failed());
  EXPECT_EQ(assets_->CachedCount(), 0u);
  // The read may still finish during these frames; its result must not reach the released handle.
  NextFrame();
  NextFrame();
  EXPECT_EQ(hat.Get(), nullptr);
}

TEST_F(AssetsTest, ShutdownWithLoadsInFlightIsClean) {
  // Each picture is 1 MiB of pixels, and 24 of them make it likely that loads are still waiting or
  // running when the loader goes.
  Image big{{512, 512}, std::vector<std::uint8_t>(512 * 512 * 4, 77)};
  std::string png = EncodePng(big);
  std::vector<AssetHandle<Image>> handles;
  for (int i = 0; i < 24; ++i) {
    auto address = "icons/big_" + std::to_string(i) + ".png";
    ReplaceFile(content_ / address, png);
    handles.push_back(assets_->Load<Image>(address));
    handles.back().OnDone([](const AssetHandle<Image>&) {});
  }
  NextFrame();
  assets_.reset();
  for (auto& handle : handles) {
    EXPECT_TRUE(handle.IsDone());
    handle.Release();  // Harmless once the loader is gone.
  }
}

TEST_F(AssetsTest, LoadNowReadsOnTheCallingThread) {
  EXPECT_EQ(assets_->LoadNow<Image>("icons/dot.png")->size, Int2(1, 1));
  // As text, a malformed file loads normally: "{ not json" has ten characters.
  EXPECT_EQ(assets_->LoadNow<std::string>("catalogs/bad.json")->size(), 10u);
  try {
    assets_->LoadNow<Json>("catalogs/none.json");
    ADD_FAILURE() << "loaded a missing file";
  } catch (const std::exception& error) {
    EXPECT_THAT(error.what(), HasSubstr("catalogs/none.json"));
  }
  EXPECT_THROW(assets_->LoadNow<Json>("catalogs/bad.json"), std::runtime_error);
}

}  // namespace
}  // namespace sashay
