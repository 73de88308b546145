#include "engine/scene/object.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/scene/object_template.h"
#include "engine/scene/world.h"

namespace sashay {
namespace {

class Card : public Component {
 public:
  int paid = 0;
};

class ObjectTest : public ::testing::Test {
 protected:
  testing::World world;
};

TEST_F(ObjectTest, RefsAndCallbacksReadTheirTargetAsAbsentOnceItIsDestroyed) {
  Object& object = Object::Create("card");
  Card& card = object.Add<Card>();
  const Ref<Card> ref = card;
  const Ref<Component> asBase = ref;
  const Ref<Object> owner = object;

  // A payout that arrives after the card is gone, as from an ad network.
  Event<int> payout;
  payout.AddListener(WhileAlive(card, [&card](int coins) { card.paid += coins; }));
  std::function<void()> late = WhileAlive(card, [&card] { card.paid = -1; });
  payout.Raise(5);
  EXPECT_EQ(card.paid, 5);

  object.Destroy();
  world.Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(owner);
  EXPECT_EQ(ref, Ref<Card>());
  EXPECT_THROW(ref->paid++, std::logic_error);
  // Under the sanitizers, touching the freed card here would be caught.
  payout.Raise(7);
  late();

  // A new object in the same memory cell is not the old one.
  const Ref<Card> reborn = Object::Create("again").Add<Card>();
  EXPECT_TRUE(reborn);
  EXPECT_FALSE(ref);
}

class GoldCard : public Card {};

TEST_F(ObjectTest, GetAnswersForTheComponentsThatAreThereNow) {
  Object& object = Object::Create("wallet");
  EXPECT_EQ(object.Get<Card>(), nullptr);
  Card& plain = object.Add<Card>();
  GoldCard& gold = object.Add<GoldCard>();
  // The first that is one, a derived one too; asked twice, the same.
  EXPECT_EQ(object.Get<Card>(), &plain);
  EXPECT_EQ(object.Get<GoldCard>(), &gold);
  EXPECT_EQ(object.Get<Card>(), &plain);

  plain.Destroy();
  world.Frame();
  EXPECT_EQ(object.Get<Card>(), &gold);
  gold.Destroy();
  world.Frame();
  EXPECT_EQ(object.Get<Card>(), nullptr);
  EXPECT_EQ(object.Get<GoldCard>(), nullptr);
}

TEST_F(ObjectTest, AWorldRotationFollowsEveryParentThatTurns) {
  Object& top = Object::Create("top");
  Object& middle = top.AddChild("middle");
  Object& leaf = middle.AddChild("leaf");
  const Quat yaw = FromEuler({0, 90, 0}), pitch = FromEuler({30, 0, 0}), roll = FromEuler({0, 0, 45});
  top.SetLocalRotation(yaw);
  middle.SetLocalRotation(pitch);
  leaf.SetLocalRotation(roll);
  const auto near = [](Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; };
  EXPECT_TRUE(near(leaf.Rotation(), yaw * pitch * roll));

  // Read, then turned above: the leaf must not keep what it read.
  top.SetLocalRotation(roll);
  EXPECT_TRUE(near(leaf.Rotation(), roll * pitch * roll));
  EXPECT_LT(glm::distance(leaf.Forward(), roll * pitch * roll * kForward), 1e-5f);
  leaf.SetParent(&top);
  EXPECT_TRUE(near(leaf.Rotation(), roll * roll));
  leaf.SetRotation(yaw);
  EXPECT_TRUE(near(leaf.Rotation(), yaw));
}

TEST_F(ObjectTest, EulerAnglesTurnAboutZThenXThenYAndReadBackInRange) {
  // Each turn of 90 degrees shows the order: forward pitched down stays down under the yaw that follows.
  EXPECT_LT(glm::distance(FromEuler({90, 90, 0}) * kForward, Vec3(0, -1, 0)), 1e-5f);
  // Right rolled up, then pitched forward.
  EXPECT_LT(glm::distance(FromEuler({90, 0, 90}) * kRight, Vec3(0, 0, 1)), 1e-5f);
  // Yaw turns forward toward right, as in a left-handed space seen from above.
  EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, Vec3(1, 0, 0)), 1e-5f);

  struct Case {
    Vec3 set, read;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{-10, 370, 0}, {350, 10, 0}}, {{30, -90, 45}, {30, 270, 45}},
      {{0, 359.9f, 0}, {0, 359.9f, 0}}, {{-0.0001f, 0, 0}, {0, 0, 0}}, {{720, 180, -180}, {0, 180, 180}},
  };
  Object& object = Object::Create("turned");
  Object& child = object.AddChild("child");
  for (const Case& test : cases) {
    object.SetLocalEulerAngles(test.set);
    const Vec3 read = object.LocalEulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(read[axis], 0);
      EXPECT_LT(read[axis], 360);
      EXPECT_NEAR(read[axis], test.read[axis], 1e-2f) << axis;
    }
    // The world angles of a child compose with the parent's.
    child.SetLocalEulerAngles({0, 10, 0});
    EXPECT_LT(glm::distance(child.Forward(), FromEuler(test.set) * FromEuler({0, 10, 0}) * kForward), 1e-5f);
  }
}

TEST_F(ObjectTest, APoolReusesWhatWasDespawned) {
  int built = 0;
  const ObjectTemplate coin("coin", [&](Object& object) {
    ++built;
    object.SetLocalScale(Vec3(2));
    object.Add<Card>();
  });
  Object& first = ObjectPool::Spawn(coin, {1, 0, 0});
  first.SetLocalScale(Vec3(5));
  first.Get<Card>()->paid = 3;
  const Ref<Object> firstRef = first;

  ObjectPool::Despawn(first);
  ObjectPool::Despawn(first);
  EXPECT_FALSE(first.IsActiveSelf());
  world.Frame();
  ASSERT_TRUE(firstRef);

  Object& parent = Object::Create("parent");
  parent.SetPosition({10, 0, 0});
  Object& again = ObjectPool::Spawn(coin, {2, 0, 0}, kNoRotation, &parent);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(again.IsActiveInHierarchy());
  EXPECT_EQ(again.Parent(), &parent);
  EXPECT_EQ(again.Position(), Vec3(2, 0, 0));
  EXPECT_EQ(again.LocalScale(), Vec3(2));
  EXPECT_EQ(again.Get<Card>()->paid, 3);  // Otherwise as it was left.

  // Both spawned at once: a second object.
  Object& other = ObjectPool::Spawn(coin, {3, 0, 0});
  EXPECT_NE(&other, &again);
  EXPECT_EQ(built, 2);

  // An object from elsewhere is destroyed instead.
  const Ref<Object> stranger = Object::Create("stranger");
  ObjectPool::Despawn(*stranger);
  world.Frame();
  EXPECT_FALSE(stranger);
}

}  // namespace
}  // namespace sashay
