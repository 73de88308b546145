/*
 * Checks which trigger contacts objects hear of and which boxes rays hit. Listeners on both sides
 * of a contact write into one shared journal, so a test compares the whole sequence, order
 * included. Entering and staying are found by fixed steps, which the tests run one at a time,
 * while rays are cast right after the boxes are placed, with no step between.
 */
#include "engine/scene/physics.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace sashay {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Notes the contacts that its object hears of.
class Listener : public Component {
 public:
  // Holds the journal by reference, so the journal must outlive the listener.
  explicit Listener(Journal& journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, const Collider& other) {
    journal_.push_back(Owner().name + " " + what + " " + other.Owner().name);
  }
  Journal& journal_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The box reaches 1 from the shelf's position in each direction, so a shelf at z = 5 has its
  // front face at z = 4.
  Object& AddShelf(Vec3 position, int layer = 0) {
    Object& shelf = Object::Create("shelf");
    shelf.SetPosition(position);
    shelf.layer = layer;
    shelf.Add<BoxCollider>(Bounds::Around(Vec3(0), Vec3(2)), true);
    shelf.Add<Listener>(journal);
    return shelf;
  }

  Object& AddFigure(Vec3 position) {
    Object& figure = Object::Create("figure");
    figure.SetPosition(position);
    figure.Add<CapsuleCollider>();
    figure.Add<Listener>(journal);
    return figure;
  }

  // One fixed step.
  void Step() { world.Frame(Time::kFixedStep); }

  // Members are destroyed in reverse order, so the journal is still there for listeners that go
  // with the world.
  Journal journal;
  testing::World world;
};

// The first step of each case brings the enter pair and the second the stay pair; leaving must
// then bring one exit pair, with the shelf told first.
TEST_F(PhysicsTest, ATriggerReportsExitAlsoOnTeleportAndWhenEitherSideIsSwitchedOff) {
  struct Case {
    const char* name;
    std::function<void(Object& shelf, Object& figure)> leave;
    bool isAtOnce;  // Switching off reports before the next step.
  };
  const Case cases[] = {
      {"teleport",
       [](Object&, Object& figure) {
         figure.SetPosition({50, 0, 0});
       },
       false},
      {"figure off", [](Object&, Object& figure) { figure.SetActive(false); }, true},
      {"shelf off", [](Object& shelf, Object&) { shelf.SetActive(false); }, true},
      {"collider off", [](Object&, Object& figure) { figure.Get<CapsuleCollider>()->SetEnabled(false); }, true},
      {"figure destroyed", [](Object&, Object& figure) { figure.DestroyImmediately(); }, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    journal.clear();
    Object& shelf = AddShelf({0, 0, 0});
    Object& figure = AddFigure({0, -0.5f, 0});
    // One case destroys the figure, after which the plain reference must not be used; this one can
    // be asked.
    const Ref<Object> figureRef = figure;
    Step();
    Step();
    test.leave(shelf, figure);
    // A teleport only shows once the next step compares positions. The other cases must have
    // reported by now, so they get no step here.
    if (!test.isAtOnce) Step();
    EXPECT_THAT(journal, ElementsAre("shelf enter figure", "figure enter shelf", "shelf stay figure",
                                     "figure stay shelf", "shelf exit figure", "figure exit shelf"));
    // A further step must neither repeat the exit nor report another stay.
    journal.clear();
    Step();
    EXPECT_THAT(journal, IsEmpty());
    shelf.DestroyImmediately();
    if (figureRef) figureRef->DestroyImmediately();
  }
}

TEST_F(PhysicsTest, RaysHitTheNearestBoxInTheirLayers) {
  const Object& near = AddShelf({0, 0, 5}, 1);
  const Object& far = AddShelf({0, 0, 10}, 2);
  Object& hidden = AddShelf({0, 0, 2}, 1);
  // Its front face is only 1 away and it shares layer 1 with the near shelf, so it would win if
  // inactive objects counted.
  hidden.SetActive(false);
  struct Case {
    Vec3 origin;
    float maxDistance;
    std::uint32_t layers;
    const Object* hit;
    float distance;
  };
  const Case cases[] = {
      {{0, 0, 0}, 100, 1u << 1 | 1u << 2, &near, 4},
      {{0, 0, 0}, 100, 1u << 2, &far, 9},
      {{0, 0, 0}, 100, 1u << 3, nullptr, 0},
      {{0, 0, 0}, 3.9f, 1u << 1, nullptr, 0},
      // A ray that starts inside a box passes through it.
      {{0, 0, 5}, 100, 1u << 1 | 1u << 2, &far, 4},
  };
  for (const Case& test : cases) {
    // The direction has length 2, yet distances are expected in world units: the near face is 4
    // away, not 2, and a limit of 3.9 falls short of it.
    const RayHit hit = Physics::Raycast(test.origin, {0, 0, 2}, test.maxDistance, test.layers);
    EXPECT_EQ(hit.object.Get(), test.hit);
    // The distance of a miss is not checked; the 0 in those cases only fills the field.
    if (hit) EXPECT_NEAR(hit.distance, test.distance, 1e-4f);
  }
}

}  // namespace
}  // namespace sashay
