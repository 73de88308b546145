/*
 * Checks the life of objects and components in a scene: the order of their steps, activation,
 * destruction and scene loads. Components write their steps into a shared journal or count them,
 * and the tests compare the result after each stage. Some stages are whole frames, while others
 * call single phases of the scene to look between them. Scene 0 calls a function that each test
 * may replace, so a test decides what a load creates.
 */
#include "engine/scene/scene.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/object_template.h"
#include "engine/scene/world.h"

namespace sashay {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Writes each step it takes into the journal, under its name.
class Recorder : public Component {
 public:
  // The journal is held by reference and must outlive the component, as its last entries come at
  // destruction.
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool isPaused) override { Note(isPaused ? "pause" : "resume"); }
  void OnQuit() override { Note("quit"); }

 private:
  void Note(const std::string& step) { journal_.push_back(name_ + " " + step); }

  Journal& journal_;
  std::string name_;
};

// Takes a per-frame step from its base class.
class Counter : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};
// Declares no Update of its own, so it is only counted if inherited steps are found too.
class DerivedCounter : public Counter {};

class SceneTest : public ::testing::Test {
 protected:
  // Before the world, which tells its components of their end.
  Journal journal;
  // Read at each load and not copied into the world, so a test may assign it after the world is
  // made.
  Action level = [] {};
  // Scene 0 runs whatever the test puts in `level`.
  testing::World world{{[this] { level(); }}};
};

TEST_F(SceneTest, StepsRunInTheirOrderThroughALife) {
  Object& object = Object::Create("a");
  object.Add<Recorder>(journal, "a");
  // Creation and enabling run at once; start waits for the first update.
  EXPECT_THAT(journal, ElementsAre("a create", "a enable"));

  world.Frame();
  world.Frame();
  object.SetActive(false);
  world.Frame();
  object.SetActive(true);
  world.Frame();
  // Switching the object off and on again repeats the enable step but not create or start, and the
  // frame spent inactive leaves no entry.
  EXPECT_THAT(journal, ElementsAre("a create", "a enable", "a start", "a update", "a late", "a update", "a late",
                                   "a disable", "a enable", "a update", "a late"));

  journal.clear();
  world.scene.NotifyPause(true);
  world.scene.NotifyPause(false);
  world.scene.NotifyQuit();
  // Destroy only marks the object: the journal gains nothing until the next frame, in which it
  // still updates once before it is disabled and destroyed.
  object.Destroy();
  EXPECT_THAT(journal, ElementsAre("a pause", "a resume", "a quit"));
  world.Frame();
  EXPECT_THAT(journal, ElementsAre("a pause", "a resume", "a quit", "a update", "a late", "a disable", "a destroy"));
}

// The child is active itself but its parent is not, so its steps are held back, creation included.
// Its components can already be found, written to and switched without setting off a step.
TEST_F(SceneTest, AComponentOfAnInactiveObjectWorksAndWaitsForItsSteps) {
  Object& object = Object::Create("a");
  object.SetActive(false);
  Object& child = object.AddChild("child");
  auto& counter = child.Add<Counter>();
  child.Add<Recorder>(journal, "child");
  counter.updates = 5;
  counter.SetEnabled(false);
  counter.SetEnabled(true);
  world.Frame();
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(counter.updates, 5);
  EXPECT_FALSE(counter.IsRunning());

  // Its calls wait in the scheduler like those of any other.
  bool isCalled = false;
  // A call is not a step of the component, so it comes even while the object is inactive.
  counter.CallAfter("later", 0, [&] { isCalled = true; });
  world.Frame();
  EXPECT_TRUE(isCalled);

  object.SetActive(true);
  // Creation and enabling are made up for within SetActive; start waits for the next frame.
  EXPECT_THAT(journal, ElementsAre("child create", "child enable"));
  world.Frame();
  EXPECT_EQ(counter.updates, 6);

  // An object that never became active is destroyed without its destruction step.
  Object& never = Object::Create("never");
  never.SetActive(false);
  never.Add<Recorder>(journal, "never");
  // Its creation step never ran, so no destruction step may follow, and the journal below has no
  // entry from it.
  never.DestroyImmediately();
  EXPECT_THAT(journal, ElementsAre("child create", "child enable", "child start", "child update", "child late"));
}

TEST_F(SceneTest, AStepInheritedFromABaseClassIsVisited) {
  auto& counter = Object::Create("a").Add<DerivedCounter>();
  world.Frames(3);
  EXPECT_EQ(counter.updates, 3);
}

// Sees at its creation whether another object's wiring has already happened.
class Reader : public Component {
 public:
  // Takes a reference to the caller's pointer, not its value, so an assignment made after the
  // component was added is still seen. The argument must be a variable that lives until the
  // creation step.
  explicit Reader(const Object* const& other) : other_(other) {}
  void OnCreate() override { sawOther = other_ && other_->tag == "wired"; }
  bool sawOther = false;

 private:
  const Object* const& other_;
};

TEST_F(SceneTest, AWholeSceneIsWiredBeforeAnyCreationStepRuns) {
  const Object* second = nullptr;
  Reader* reader = nullptr;
  // The reader is added while the pointer is still null. Were its creation step to run right then,
  // it would see nothing; it must wait until the whole function has finished.
  level = [&] {
    reader = &Object::Create("first").Add<Reader>(second);
    Object& made = Object::Create("second");
    made.tag = "wired";
    second = &made;
  };
  Scene::Load(0);
  world.Frame();
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->sawOther);

  // A template's object is wired just as completely.
  const ObjectTemplate recipe("made", [&](Object& object) {
    // Cleared first, or the object left from the scene load would satisfy the check.
    second = nullptr;
    reader = &object.Add<Reader>(second);
    Object& child = object.AddChild("child");
    child.tag = "wired";
    second = &child;
  });
  recipe.Instantiate();
  // No frame has run since, so the creation step must have come within Instantiate, after the
  // recipe ended.
  EXPECT_TRUE(reader->sawOther);
}

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildren) {
  Object& parent = Object::Create("parent");
  Object& child = parent.AddChild("child");
  child.Add<Recorder>(journal, "child");
  const Ref<Object> parentRef = parent, childRef = child;
  const Ref<Recorder> component = *child.Get<Recorder>();

  parent.Destroy();
  // Destroying twice must be harmless, with one disable and one destroy step in the journal.
  parent.Destroy();
  EXPECT_TRUE(parentRef && childRef && component);
  EXPECT_EQ(Scene::FindFirst<Recorder>(), component.Get());
  // The two phases are run by hand, without the late update, so the journal has no "child late".
  // The doomed child still starts and updates before it goes.
  world.scene.Update();
  world.scene.DestroyDoomed();
  EXPECT_FALSE(parentRef || childRef || component);
  EXPECT_EQ(Scene::FindFirst<Recorder>(), nullptr);
  EXPECT_THAT(journal, ElementsAre("child create", "child enable", "child start", "child update", "child disable",
                                   "child destroy"));
  EXPECT_THROW(*parentRef, std::logic_error);
}

TEST_F(SceneTest, KeptObjectsSurviveASceneLoad) {
  std::vector<Ref<Object>> levels;
  level = [&] { levels.emplace_back(Object::Create("level")); };
  Scene::Load(0);
  world.Frame();
  Object& manager = levels.at(0)->AddChild("manager");
  manager.Add<Recorder>(journal, "manager");
  manager.SetPosition({1, 2, 3});
  // The manager hangs below an object that the next load removes, so it must leave its parent, and
  // it keeps its world position in doing so.
  manager.KeepAcrossScenes();
  const Ref<Object> kept = manager;
  world.Frame();

  Scene::Load(0);
  world.Frame();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_FALSE(levels[0]);
  EXPECT_TRUE(levels[1]);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Parent(), nullptr);
  EXPECT_EQ(kept->Position(), Vec3(1, 2, 3));
  // The load adds no disable, destroy or second start: the manager just goes on updating, once in
  // each of the two frames.
  EXPECT_THAT(journal, ElementsAre("manager create", "manager enable", "manager start", "manager update",
                                   "manager late", "manager update", "manager late"));
  // The world was given a single scene, so index 1 is out of range.
  EXPECT_THROW(Scene::Load(1), std::out_of_range);
}

}  // namespace
}  // namespace sashay
