#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay {

// The systems that the framework stands on, in a fresh folder of their own, and frames to run them by.
class FrameTest : public testing::Test {
 protected:
  explicit FrameTest(std::vector<Action> scenes = {[] {}})
      : folder_(MakeFolder()),
        application_("1.2.3", folder_ / "content", folder_ / "data"),
        preferences_(folder_ / "data" / "prefs.json"),
        scene_(std::move(scenes)),
        logs_([this](Log::Level level, const std::string& line) {
          lines.push_back({level, line});
        }) {}

  ~FrameTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The frame's steps that the framework takes part in.
  void RunFrame(double seconds = 1.0 / 60) {
    scene_.FinishLoad();
    time_.BeginFrame(seconds);
    scene_.Update();
    scheduler_.RunCallsAndRoutines();
    scene_.LateUpdate();
    scheduler_.RunEndOfFrameRoutines();
    scene_.DestroyDoomed();
  }
  void RunSeconds(double seconds) {
    for (double run = 0; run < seconds - 1e-9; run += 1.0 / 60) RunFrame();
  }

  std::vector<std::string> Lines(std::optional<Log::Level> level = std::nullopt) const {
    std::vector<std::string> found;
    for (const auto& [lineLevel, line] : lines) {
      if (!level || lineLevel == *level) found.push_back(line);
    }
    return found;
  }

  const std::filesystem::path& Folder() const { return folder_; }

  std::vector<std::pair<Log::Level, std::string>> lines;

 private:
  static std::filesystem::path MakeFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::ranges::replace(name, '/', '-');
    auto folder = std::filesystem::temp_directory_path() / ("sashay-framework-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "content" / "config");
    std::filesystem::create_directories(folder / "data");
    return folder;
  }

  std::filesystem::path folder_;
  Application application_;
  Preferences preferences_;
  Time time_;
  Scheduler scheduler_;
  Scene scene_;
  Log::Listener logs_;
};

}  // namespace sashay
