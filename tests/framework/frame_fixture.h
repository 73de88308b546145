#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay {

// The systems that the framework stands on, in a fresh folder of their own, and frames to run them by.
class FrameTest : public testing::Test {
 protected:
  explicit FrameTest(std::vector<Action> scenes = {[] {}})
      : folder_("framework", {"content/config", "data"}),
        application_("1.2.3", folder_.Root() / "content", folder_.Root() / "data"),
        preferences_(folder_.Root() / "data" / "prefs.json"),
        world_(std::move(scenes)),
        logs_([this](Log::Level level, const std::string& line) {
          lines.push_back({level, line});
        }) {}

  // The frame's steps that the framework takes part in.
  void RunFrame(double seconds = 1.0 / 60) { world_.Frame(seconds); }
  void RunSeconds(double seconds) { world_.Seconds(seconds); }

  std::vector<std::string> Lines(std::optional<Log::Level> level = std::nullopt) const {
    std::vector<std::string> found;
    for (const auto& [lineLevel, line] : lines) {
      if (!level || lineLevel == *level) found.push_back(line);
    }
    return found;
  }

  const std::filesystem::path& Folder() const { return folder_.Root(); }

  std::vector<std::pair<Log::Level, std::string>> lines;

 private:
  test::TestFolder folder_;
  Application application_;
  Preferences preferences_;
  test::World world_;
  Log::Listener logs_;
};

}  // namespace sashay
