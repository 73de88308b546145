/*
 * Drives a whole engine frame by frame, without sound, and checks what the scene and the disk see
 * of it. A Recorder component in a small scene appends a word to the global steps list from its
 * hooks, a repeating call, a tween and two routines, so the order of a frame can be compared as a
 * list. It also sets preferences in its pause and quit hooks, which shows whether the engine saves
 * after telling the scene.
 */
#include "engine/host/engine.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/audio/audio.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"

namespace sashay {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr double kFrame = 1.0 / 60;

// Global, so that it can still be read after the engine and its Recorder are gone; SetUp empties
// it for the next test.
std::vector<std::string> steps;

// Writes down each of the frame's steps that reaches it.
class Recorder : public Component {
 public:
  void Start() override {
    CallRepeatedly("call", 0, 0, [] { steps.push_back("call"); });
    Tweens::To<float>(
        *this, [] { return 0.f; }, [](float) { steps.push_back("tween"); }, 1, 100);
    StartRoutine(ie_EachFrame());
    StartRoutine(ie_EachFrameEnd());
  }
  void Update() override { steps.push_back("update"); }
  void LateUpdate() override { steps.push_back("late"); }
  void OnTriggerStay(Collider&) override { steps.push_back("fixed"); }
  void OnDestroy() override { steps.push_back("destroy"); }
  void OnPause(bool isPaused) override {
    steps.push_back(isPaused ? "pause" : "resume");
    // Counts pauses and resumes alike, so one pause and one resume leave 2.
    Preferences::SetInt("pauses", Preferences::GetInt("pauses") + 1);
  }
  void OnQuit() override {
    steps.push_back("quit");
    Preferences::SetString("farewell", "bye");
  }

 private:
  static Routine ie_EachFrame() {
    for (;;) {
      co_await NextFrame{};
      steps.push_back("routine");
    }
  }
  static Routine ie_EachFrameEnd() {
    for (;;) {
      co_await EndOfFrame{};
      steps.push_back("end");
    }
  }
};

// A figure standing in a trigger, so that every fixed step reports a stay.
void BuildRecorderScene() {
  Object& figure = Object::Create("figure");
  figure.Add<CapsuleCollider>();
  Object& box = Object::Create("box");
  box.Add<BoxCollider>(Bounds{Vec3(-1), Vec3(1)}, true);
  box.Add<Recorder>();
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    steps.clear();
    data_ = std::filesystem::path(::testing::TempDir()) /
            ("engine-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removed before a test but not between launches within one, so a second Launch finds the
    // first one's preferences.
    std::filesystem::remove_all(data_);
  }

  EngineSetup Launch() const {
    return {.version = "test", .dataDirectory = data_, .scenes = {BuildRecorderScene}, .isSilent = true};
  }

  std::string SavedText() const { return ReadFile(data_ / Engine::kPreferencesFile); }

  std::filesystem::path data_;
};

TEST_F(EngineTest, RunsTheStepsOfAFrameInOrder) {
  Engine engine(Launch());
  engine.RunFrame(kFrame);  // Loads the scene, starts it, and gets the first steps of its routines out of the way.
  engine.RunFrame(kFrame);
  steps.clear();

  // The clock stands at 0.033 s, one fixed step done; at 0.063 s two more are due, and both come first.
  engine.RunFrame(0.03);
  EXPECT_THAT(steps, ElementsAre("fixed", "fixed", "update", "routine", "call", "tween", "late", "end"));

  steps.clear();
  // The clock goes from 0.063 s to 0.08 s, where the fourth fixed step falls due, hence a single
  // "fixed". Destruction waits for the end of the frame, after the end-of-frame routine.
  Scene::FindFirst<Recorder>()->Destroy();
  engine.RunFrame(kFrame);
  EXPECT_THAT(steps, ElementsAre("fixed", "update", "routine", "call", "tween", "late", "end", "destroy"))
      << "a component destroyed during a frame sees the rest of it";
}

TEST_F(EngineTest, CountsALongStallAsAThirdOfASecond) {
  Engine engine(Launch());
  engine.RunFrame(kFrame);
  const double before = Time::Now();
  steps.clear();

  // Uncapped, 30 s would call for 1500 fixed steps of 0.02 s in one frame. Both the scaled clock
  // and the unscaled delta are cut to kLongestFrame.
  engine.RunFrame(30);
  EXPECT_NEAR(Time::Now() - before, Time::kLongestFrame, 1e-9);
  EXPECT_FLOAT_EQ(Time::UnscaledDelta(), static_cast<float>(Time::kLongestFrame));
  EXPECT_EQ(std::ranges::count(steps, "fixed"), 16) << "1/3 s holds 16 whole fixed steps of 0.02 s";
}

TEST_F(EngineTest, PauseResumeAndQuitAreToldToTheSceneAndSaved) {
  {
    Engine engine(Launch());
    engine.RunFrame(kFrame);
    steps.clear();

    engine.Pause(true);
    EXPECT_THAT(SavedText(), HasSubstr(R"("pauses":1)")) << "the pause reaches the disk before it returns";
    EXPECT_TRUE(Audio::Get().IsPaused());
    // Were this call passed on to the scene, the resume below would store 3 instead of 2.
    engine.Pause(true);  // Already paused: nothing new.
    engine.Pause(false);
    EXPECT_THAT(SavedText(), HasSubstr(R"("pauses":2)"));
    EXPECT_FALSE(Audio::Get().IsPaused());
    engine.Quit();
    EXPECT_THAT(SavedText(), HasSubstr(R"("farewell":"bye")"));
    EXPECT_THAT(steps, ElementsAre("pause", "resume", "quit"));
  }
  // The engine's end adds only the destruction, since the quit was told already.
  EXPECT_THAT(steps, ElementsAre("pause", "resume", "quit", "destroy")) << "going away after a quit quits no more";
}

TEST_F(EngineTest, GoingAwayIsAQuitAndThePreferencesOutliveTheLaunch) {
  {
    Engine engine(Launch());
    engine.RunFrame(kFrame);
    Preferences::SetInt("coins", 250);
    engine.RunFrame(kFrame);
    EXPECT_THAT(SavedText(), HasSubstr(R"("coins":250)")) << "saved right after the frame that changed it";
  }
  EXPECT_THAT(steps, ::testing::Contains("quit"));

  Engine again(Launch());
  EXPECT_EQ(Preferences::GetInt("coins"), 250);
  // Set in OnQuit, with no call to Quit in this test: the end of the first engine must tell the
  // scene and then save, before the scene goes.
  EXPECT_EQ(Preferences::GetString("farewell"), "bye");
}

TEST_F(EngineTest, ContentWithoutItsFontsIsRefusedByName) {
  EngineSetup setup = Launch();
  setup.contentDirectory = data_ / "content";
  // The directory exists but is empty, so the missing fonts are what stops the engine.
  std::filesystem::create_directories(setup.contentDirectory);
  try {
    Engine engine(std::move(setup));
    FAIL() << "an engine started without fonts";
  } catch (const std::exception& error) {
    EXPECT_THAT(error.what(), HasSubstr("fonts/"));
  }
  EXPECT_EQ(Scene::Find(), nullptr) << "the systems made before the failure are gone again";
}

}  // namespace
}  // namespace sashay
