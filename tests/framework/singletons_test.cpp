/*
 * Checks three ways of holding a single instance, two for components and one for plain classes,
 * and the components that carry an object across scene loads. Scene loads and Destroy are followed
 * by a frame before the tests look at the result. A Ref turns false once its target is gone, which
 * is how the tests see what was destroyed.
 */
#include "framework/singletons.h"

#include "frame_fixture.h"

namespace sashay {
namespace {

struct GameManagerLike : SingletonComponent<GameManagerLike> {};
struct Passenger : Component {};

struct KitManager : Orvik::Utilities::SingletonComponent<KitManager> {
  // The default argument lets Instance create one by itself. The flag is set during construction,
  // so it stands before the creation step reads it.
  explicit KitManager(bool keep = false) { keepOnSceneLoad = keep; }
};

// Two scenes, each with a copy of the game's manager; the first copy may be kept across loads.
bool keepGameManager = false;
void BuildManagerScene() {
  Object& object = Object::Create("Manager");
  // The flag is set after Add has returned and is still honoured, so it must be read later than
  // the component's construction.
  object.Add<GameManagerLike>().isDontDestroy = keepGameManager;
  object.Add<Passenger>();
}

class SingletonsTest : public FrameTest {
 protected:
  // Both scenes use the same builder, so going from 0 to 1 brings in a second manager to compete
  // with a kept one.
  SingletonsTest() : FrameTest({BuildManagerScene, BuildManagerScene}) {}
};

TEST_F(SingletonsTest, FirstGameManagerWinsAndLaterCopiesDestroyTheirWholeObject) {
  EXPECT_FALSE(GameManagerLike::Exists());
  EXPECT_FALSE(GameManagerLike::ins);

  Object& first = Object::Create("First");
  GameManagerLike& registered = first.Add<GameManagerLike>();
  Object& second = Object::Create("Second");
  second.Add<Passenger>();
  Ref<Passenger> passenger = second.Get<Passenger>();
  second.Add<GameManagerLike>();
  RunFrame();

  EXPECT_EQ(GameManagerLike::ins.Get(), &registered);
  EXPECT_TRUE(GameManagerLike::Exists());
  EXPECT_FALSE(passenger) << "the losing copy's object goes with every component on it";
  EXPECT_EQ(Scene::FindAll<GameManagerLike>().size(), 1u);
}

TEST_F(SingletonsTest, SceneReloadKeepsOrReplacesTheGameManager) {
  for (const bool keep : {true, false}) {
    keepGameManager = keep;
    Scene::Load(0);
    RunFrame();
    // Holds this round's first manager, so that after the load it can be compared with the
    // registered one or found gone.
    Ref<GameManagerLike> before = GameManagerLike::ins;
    ASSERT_TRUE(before);

    Scene::Load(1);
    RunFrame();
    EXPECT_EQ(Scene::FindAll<GameManagerLike>().size(), 1u) << "keep " << keep;
    if (keep) {
      EXPECT_EQ(GameManagerLike::ins, before) << "the survivor stays registered";
    } else {
      EXPECT_FALSE(before) << "the old manager went with its scene";
      EXPECT_TRUE(GameManagerLike::ins) << "the reloaded copy registered itself";
    }
    // The next round starts from nothing.
    if (before) before->Owner().DestroyImmediately();
  }
  // A global that BuildManagerScene reads, so it goes back to its starting value for the other
  // tests.
  keepGameManager = false;
}

TEST_F(SingletonsTest, KitInstanceCreatesFindsAndForgets) {
  // No KitManager exists yet, so Instance makes an object, named after the type, and adds the
  // component to it.
  KitManager& created = KitManager::Instance();
  EXPECT_EQ(created.Owner().name, "KitManager");
  EXPECT_EQ(&KitManager::Instance(), &created);

  // A losing copy leaves the registration alone as it goes.
  Object::Create("Copy").Add<KitManager>();
  RunFrame();
  EXPECT_EQ(&KitManager::Instance(), &created);
  EXPECT_EQ(Scene::FindAll<KitManager>().size(), 1u);

  created.Owner().Destroy();
  RunFrame();
  // The destroyed manager must be forgotten, or Instance would return a dead component. From here
  // on created refers to an object that is gone and must not be used.
  KitManager& fresh = KitManager::Instance();
  EXPECT_NE(fresh.Owner().name, "Copy");
  EXPECT_EQ(Scene::FindAll<KitManager>().size(), 1u);
}

TEST_F(SingletonsTest, KitInstanceFindsAnInactiveCopyThatRegistersOnActivation) {
  Object& holder = Object::Create("Holder");
  holder.SetActive(false);
  KitManager& inactive = holder.Add<KitManager>(true);
  // While its holder is inactive the component has not registered itself, so Instance has to
  // search for it and must not create a second.
  EXPECT_EQ(&KitManager::Instance(), &inactive);

  // Activation registers the very component that Instance already returned; it must not take
  // itself for a losing copy and destroy its object.
  holder.SetActive(true);
  RunFrame();
  EXPECT_TRUE(inactive.IsAlive());
  EXPECT_EQ(&KitManager::Instance(), &inactive);

  // keepOnSceneLoad applied in the creation step: a scene load leaves it.
  Scene::Load(0);
  RunFrame();
  EXPECT_TRUE(inactive.IsAlive());
}

TEST_F(SingletonsTest, KeepersSurviveSceneLoads) {
  // The control: it goes through the same load without a keeper and has to vanish.
  Ref<Object> plain = Object::Create("Plain");
  Ref<Object> dontDestroy = Object::Create("DontDestroy");
  dontDestroy->Add<DontDestroy>();
  Ref<Object> keep = Object::Create("Keep");
  keep->Add<Orvik::Utilities::KeepOnSceneLoad>();
  Scene::Load(0);
  RunFrame();
  EXPECT_FALSE(plain);
  EXPECT_TRUE(dontDestroy);
  EXPECT_TRUE(keep);
}

struct Counter : Singleton<Counter> {
  int value = 0;
};

// A plain TEST, since Counter is no component and needs neither world nor frames.
TEST(Singleton, InstanceIsLazyAndResetKeyReplacesIt) {
  Counter::ResetKey();  // Before any Instance: creates one.
  Counter::Instance().value = 5;
  EXPECT_EQ(Counter::Instance().value, 5);
  // Drops the object that held 5. Instance is called afresh each time, as a reference kept from
  // before the reset could be stale.
  Counter::ResetKey();
  EXPECT_EQ(Counter::Instance().value, 0);
}

}  // namespace
}  // namespace sashay
