/*
 * Checks that a key-value store saved as JSON keeps its values through restarts, damaged files,
 * failed writes and sudden kills. The store is used through static calls while a local object
 * naming the file is alive, so the tests use scopes to stand for separate runs of a program.
 * Values set in memory reach the disk in SaveChanges or Save; the fixture then parses the file on
 * its own through Stored, and its log listener collects error lines to be counted.
 */
#include "engine/core/preferences.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace sashay {
namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  // The process id and test name in the path keep tests that run side by side apart.
  PreferencesTest() {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~PreferencesTest() override {
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
  }

  static void Write(const Path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

  // What the disk holds.
  nlohmann::json Stored() const { return nlohmann::json::parse(ReadFile(file)); }

  std::vector<std::string> errors;
  Log::Listener listener{[this](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  }};
  const Path folder = fs::temp_directory_path() / ("sashay-preferences-" + std::to_string(getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  const Path file = folder / "save" / "preferences.json";
};

TEST_F(PreferencesTest, ChangesReachTheDiskAfterTheirFrameAndReadBack) {
  {
    Preferences preferences(file);
    Preferences::SetInt("coin", 250);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetString("name", "Ann \xff");  // Not UTF-8, and yet it must not cost the save.
    // JSON has no NaN. The read below gives 0 and not its fallback 9, so the key is stored and
    // reads as zero.
    Preferences::SetFloat("broken", NAN);
    EXPECT_FALSE(fs::exists(file));
    Preferences::SaveChanges();
    EXPECT_EQ(Stored()["coin"], 250);

    // Unchanged values write nothing.
    fs::remove(file);
    // With the file removed, a write would bring it back, so its absence shows that setting an
    // equal value marks nothing as changed.
    Preferences::SetInt("coin", 250);
    Preferences::SaveChanges();
    EXPECT_FALSE(fs::exists(file));
    Preferences::SetInt("coin", 300);
    Preferences::SaveChanges();
  }
  Preferences again(file);
  EXPECT_EQ(Preferences::GetInt("coin"), 300);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.5f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("broken", 9), 0);
  EXPECT_THAT(Preferences::GetString("name"), HasSubstr("Ann "));
  // A key of another kind, or none, reads as the fallback.
  EXPECT_EQ(Preferences::GetInt("name", 7), 7);
  EXPECT_EQ(Preferences::GetString("missing", "none"), "none");
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideAndNeverOverwritten) {
  // In order: cut off, not an object, a value of a wrong kind, and empty. Further down, 3000000000
  // is above the int limit of 2147483647, and 1e39 above the float limit of about 3.4e38.
  const std::string contents[] = {"{ \"coin\": 25", "[1, 2]", "{\"coin\": [1]}", "",
                                  // Readable in part: none of it is taken.
                                  "{\"coin\": 25, \"name\": [1]}",
                                  // Numbers that no int or float can hold.
                                  "{\"coin\": 3000000000}", "{\"volume\": 1e39}"};
  fs::create_directories(file.parent_path());
  for (std::size_t i = 0; i < std::size(contents); ++i) {
    SCOPED_TRACE(contents[i]);
    Write(file, contents[i]);
    errors.clear();
    {
      Preferences preferences(file);
      EXPECT_EQ(errors.size(), 1u);
      EXPECT_FALSE(Preferences::HasKey("coin"));
      Preferences::SetInt("coin", 1);
      Preferences::SaveChanges();
    }
    EXPECT_EQ(Stored()["coin"], 1);
    // Every earlier one is still there as it was.
    for (std::size_t earlier = 0; earlier <= i; ++earlier) {
      // Set-aside files are numbered from 1 in the order they came: at i = 2 the loop expects
      // .unreadable-1 to .unreadable-3. Path(file) is a copy, so file itself keeps its name.
      const Path aside = Path(file) += ".unreadable-" + std::to_string(earlier + 1);
      ASSERT_TRUE(fs::exists(aside));
      EXPECT_EQ(ReadFile(aside), contents[earlier]);
    }
  }
}

TEST_F(PreferencesTest, AFailedWriteIsLoggedAndLeavesTheOldFile) {
  struct Case {
    const char* name;
    std::function<void(const Path& folder, const Path& file)> block, unblock;
    bool isRootBlocked;
  };
  // Without write permission on the directory the old file can be read but no new one made; a
  // directory named like the temporary file keeps that file from being opened, even for root.
  const Case cases[] = {
      {"read-only directory",
       [](const Path& folder, const Path&) {
         fs::permissions(folder / "save", fs::perms::owner_read | fs::perms::owner_exec);
       },
       [](const Path& folder, const Path&) { fs::permissions(folder / "save", fs::perms::owner_all); }, false},
      {"temporary file in the way", [](const Path&, const Path& file) { fs::create_directory(Path(file) += ".tmp"); },
       [](const Path&, const Path& file) { fs::remove(Path(file) += ".tmp"); }, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    errors.clear();
    Preferences preferences(file);
    Preferences::SetInt("coin", 1);
    Preferences::Save();
    test.block(folder, file);
    if (geteuid() == 0 && !test.isRootBlocked) {
      // Undone before moving on, since the next case saves in the same folder.
      test.unblock(folder, file);
      continue;  // Nothing is read-only to root.
    }

    Preferences::SetInt("coin", 2);
    Preferences::SaveChanges();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("preferences"));
    EXPECT_EQ(Stored()["coin"], 1);
    // It waits for the next change instead of failing in every frame.
    Preferences::SaveChanges();
    EXPECT_EQ(errors.size(), 1u);
    Preferences::SetInt("coin", 3);
    Preferences::SaveChanges();
    EXPECT_EQ(errors.size(), 2u);

    test.unblock(folder, file);
    // Save writes the 3 whose own write failed, without a new change to prompt it.
    Preferences::Save();
    EXPECT_EQ(Stored()["coin"], 3);
  }
}

// Saves a changing state as fast as it can, until it is killed. Each state holds one step in three places.
[[noreturn]] void SaveForever(const Path& file) {
  // An exception must not escape into the copy of the test runner that fork made; _exit ends the
  // child without running the parent's exit handlers or flushing its buffers.
  try {
    Preferences preferences(file);
    // Goes on from the stored step, or from 1 if there is none, so steps keep growing from round
    // to round.
    for (int step = Preferences::GetInt("step") + 1;; ++step) {
      Preferences::SetInt("step", step);
      // Length and letter both depend on the step: 27 gives 1027 times 'b'. A mix of two states
      // would therefore not match.
      Preferences::SetString("echo", std::string(1000 + step % 3000, static_cast<char>('a' + step % 26)));
      Preferences::SetInt("check", step);
      Preferences::SaveChanges();
    }
  } catch (...) {
  }
  _exit(1);
}

TEST_F(PreferencesTest, AWriterKilledAtAnyMomentLeavesAWholeOldOrNewState) {
  std::mt19937 random(20240611);
  int lastStep = 0;
  for (int round = 0; round < 30; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(file);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(2000, 30000)(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
    if (!fs::exists(file)) continue;  // Killed before its first save.

    const nlohmann::json stored = nlohmann::json::parse(ReadFile(file));
    const int step = stored.at("step");
    EXPECT_EQ(stored.at("check"), step) << "round " << round;
    EXPECT_EQ(stored.at("echo"), std::string(1000 + step % 3000, static_cast<char>('a' + step % 26)));
    // Equal when the child was killed before it finished a new save.
    EXPECT_GE(step, lastStep);
    lastStep = step;
  }
  EXPECT_GT(lastStep, 30);
  // A set-aside file would mean that a restarted writer had found a state it could not read.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("unreadable")));
  }
}

}  // namespace
}  // namespace sashay
