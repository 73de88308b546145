// The render components are plain data and arithmetic: none of these tests makes a GL context.

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/skin_batch.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "test_models.h"

namespace sashay {
namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Renderer::Find(), nullptr); }

  Time time;
  Scheduler scheduler;
  Scene scene{std::vector<Action>{}};
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Headless, CameraMapsPointsBothWays) {
  Object& object = Object::Create("Camera");
  object.SetPosition({1, 2, -6});
  object.SetEulerAngles({10, 20, 0});
  auto& camera = object.Add<Camera>();
  camera.target = Texture::RenderTarget({400, 200});

  // Straight ahead lands in the middle, at its distance.
  const Vec3 ahead = object.Position() + object.Forward() * 4.f;
  ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 4});
  ExpectNear(camera.WorldToScreenPoint(ahead), {200, 100, 4});

  for (const bool isOrthographic : {false, true}) {
    camera.isOrthographic = isOrthographic;
    for (const Vec3& point : {Vec3(0, 0, 0), Vec3(2.5f, 3, 1), Vec3(-1, 1.5f, -2)}) {
      const Vec3 screen = camera.WorldToScreenPoint(point);
      const Ray ray = camera.ScreenPointToRay(Vec2(screen));
      const float along = glm::dot(point - ray.origin, ray.direction);
      ExpectNear(ray.At(along), point);
    }
  }
  // Up on screen is up in the world; right is right.
  camera.isOrthographic = false;
  const Vec3 middle = camera.WorldToScreenPoint(ahead);
  EXPECT_GT(camera.WorldToScreenPoint(ahead + object.Up()).y, middle.y);
  EXPECT_GT(camera.WorldToScreenPoint(ahead + object.Right()).x, middle.x);
}

TEST_F(Headless, MainCameraIsTheFirstRunningOneTaggedSo) {
  Object::Create("Plain").Add<Camera>();
  Object& hidden = Object::Create("Hidden");
  hidden.tag = Camera::kMainTag;
  hidden.Add<Camera>();
  hidden.SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  Object& main = Object::Create("Main");
  main.tag = Camera::kMainTag;
  auto& camera = main.Add<Camera>();
  EXPECT_EQ(Camera::Main(), &camera);
}

TEST_F(Headless, ParticlesComeByRateAndBurstAndAge) {
  Object& object = Object::Create("Sparkles");
  auto& system = object.Add<ParticleSystem>();
  system.Seed(7);
  system.rate = 10;
  system.lifetime = {1.45f, 1.45f};
  system.bursts = {{0.25f, 5}};
  system.duration = 1;
  EXPECT_TRUE(system.IsPlaying());  // It plays once enabled.

  for (int i = 0; i < 10; ++i) system.Simulate(0.1f);
  EXPECT_EQ(system.Particles().size(), 15u);  // A second of the rate, and one burst.
  for (int i = 0; i < 5; ++i) system.Simulate(0.1f);
  EXPECT_EQ(system.Particles().size(), 25u);  // The burst came again in the second cycle.
  system.Simulate(0.1f);
  EXPECT_EQ(system.Particles().size(), 25u);  // The first particle died at 1.45 s, as one more came.

  system.Stop();
  EXPECT_FALSE(system.IsPlaying());
  system.Simulate(1.6f);
  EXPECT_TRUE(system.Particles().empty());

  system.isLooping = false;
  system.Play();
  for (int i = 0; i < 12; ++i) system.Simulate(0.1f);
  EXPECT_FALSE(system.IsPlaying());  // One cycle, then it stops by itself.
  EXPECT_FALSE(system.Particles().empty());
  system.Clear();
  EXPECT_TRUE(system.Particles().empty());
}

TEST_F(Headless, ParticlesFallAndKeepToTheirSpace) {
  Object& object = Object::Create("Fountain");
  object.SetPosition({5, 0, 0});
  auto& system = object.Add<ParticleSystem>();
  system.rate = 0;
  system.startSpeed = {2, 2};
  system.spread = 0;
  system.gravity = {0, -10, 0};
  system.lifetime = {5, 5};
  system.Emit(1);
  system.Simulate(0.5f);
  // Up at 2 a second against gravity: 2 * 0.5 - 10 * 0.5 * 0.5 in a symplectic step.
  ASSERT_EQ(system.Particles().size(), 1u);
  ExpectNear(system.Particles()[0].position, {5, 2 * 0.5f - 10 * 0.5f * 0.5f, 0});

  object.SetPosition({0, 0, 0});
  EXPECT_NEAR(system.WorldBounds().Center().x, 5, 1e-3f);  // World particles stay behind.
  system.space = ParticleSystem::Space::Local;
  system.Clear();
  system.Emit(1);
  object.SetPosition({-3, 0, 0});
  EXPECT_NEAR(system.WorldBounds().Center().x, -3, 1e-3f);  // Local ones go along.
}

TEST_F(Headless, UpdateStepsParticlesByTheScaledClock) {
  auto& system = Object::Create("Sparkles").Add<ParticleSystem>();
  system.rate = 20;
  time.BeginFrame(0.25);
  scene.Update();
  EXPECT_EQ(system.Particles().size(), 5u);
}

TEST_F(Headless, ModelInstanceBuildsTheTreeAndBindsTheSkin) {
  std::weak_ptr<const ModelData> watch;
  std::vector<std::string> seen;
  RegisterExtrasBuilder("tagMe", [&](Object& node, const Json& value) {
    // The whole tree exists when builders run.
    seen.push_back(node.name + "=" + value.get<std::string>() + (node.Parent()->Find("Elbow") ? "+" : "-"));
  });
  {
    auto model = test::Figure();
    model->nodes[2].extras = Json{{"tagMe", "elbow"}, {"unknown", 1}};
    watch = model;
    Object& top = InstantiateModel(model, nullptr, "Doll");
    Object& again = InstantiateModel(model);
    model.reset();

    ASSERT_NE(top.Get<ModelInstance>(), nullptr);
    Object* elbow = top.Find("Elbow");
    ASSERT_NE(elbow, nullptr);
    EXPECT_EQ(elbow->Parent()->name, "Shoulder");
    ExpectNear(elbow->Position(), {0.45f, 1, 0});
    EXPECT_EQ(seen, std::vector<std::string>({"Elbow=elbow+", "Elbow=elbow+"}));

    auto* skinned = top.Find("Body")->Get<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    ASSERT_EQ(skinned->joints.size(), 3u);
    EXPECT_EQ(skinned->joints[2].Get(), elbow);
    ASSERT_EQ(skinned->materials.size(), 3u);
    EXPECT_TRUE(skinned->materials[2]->hasOutline);
    EXPECT_EQ(skinned->materials[2]->specular, 1);
    // Instances share their model's materials until one is cloned.
    auto* other = again.Find("Body")->Get<SkinnedMeshRenderer>();
    EXPECT_EQ(other->materials[0], skinned->materials[0]);

    // The bounds follow the joints: the forearm turned up no longer reaches out.
    const float reach = skinned->WorldBounds().max.x;
    EXPECT_NEAR(reach, 0.7f, 0.01f);
    elbow->SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(skinned->WorldBounds().max.x, 0.49f, 0.02f);

    EXPECT_FALSE(watch.expired());  // The instances keep the model.
    top.DestroyImmediately();
    again.DestroyImmediately();
  }
  scene.DestroyDoomed();
  EXPECT_TRUE(watch.expired());
  UnregisterExtrasBuilder("tagMe");
}

TEST_F(Headless, FileMaterialsReadTheirExtras) {
  const std::vector<TexturePtr> textures{Texture::FromImage(Image{{1, 1}, {1, 2, 3, 4}})};
  MaterialData data{.name = "Gold", .baseColor = Rgb(0xFFB020), .texture = 0};
  data.extras = Json{{"outline", 0.01}, {"rim", 0.3}, {"specular", 0.8}, {"additive", true}};
  const auto material = Material::FromData(data, textures);
  EXPECT_EQ(material->texture, textures[0]);
  EXPECT_TRUE(material->hasOutline);
  EXPECT_FLOAT_EQ(material->outlineWidth, 0.01f);
  EXPECT_FLOAT_EQ(material->rim, 0.3f);
  EXPECT_EQ(material->blend, Material::Blend::Additive);
  EXPECT_TRUE(material->IsTransparent());

  // A texture index past the list, and odd extras, are ignored.
  data.texture = 3;
  data.extras = Json{{"outline", "thick"}};
  const auto plain = Material::FromData(data, textures);
  EXPECT_EQ(plain->texture, nullptr);
  EXPECT_FALSE(plain->hasOutline);
  EXPECT_EQ(plain->Queue(), Material::kOpaqueQueue);
}

TEST_F(Headless, SkinBatchesGroupBySkeletonAndShareWhatIsMadeAlike) {
  const auto model = test::TorsoAndSleeve();
  Object& first = InstantiateModel(model);
  Object& second = InstantiateModel(model);
  SkinBatches batches;
  EXPECT_FALSE(batches.Gather());
  // One group per skeleton; the sleeve's two joints are entries the torso has already.
  ASSERT_EQ(batches.Groups().size(), 2u);
  for (const SkinBatches::Group& group : batches.Groups()) {
    EXPECT_EQ(group.members.size(), 2u);
    EXPECT_EQ(group.palette.size(), 3u);
    EXPECT_EQ(group.batch->Mesh().parts.size(), 1u) << "both share the model's default material";
  }
  EXPECT_EQ(batches.Groups()[0].batch, batches.Groups()[1].batch) << "alike figures share a merged mesh";
  ExpectNear(batches.Groups()[0].bounds.max, {0.7f, 1.2f, 0.13f});

  // The same joint bound otherwise is another entry; another layer is another group.
  auto* sleeve = second.Find("Sleeve")->Get<SkinnedMeshRenderer>();
  sleeve->inverseBindMatrices[0] = glm::translate(Mat4(1), Vec3(-0.5f, -1, 0));
  first.Find("Sleeve")->layer = 4;
  EXPECT_TRUE(batches.Gather()) << "the merged mesh of both pieces serves nobody now";
  ASSERT_EQ(batches.Groups().size(), 3u);
  EXPECT_EQ(batches.Groups()[1].palette.size(), 2u);
  EXPECT_EQ(batches.Groups()[2].palette.size(), 4u);
  EXPECT_EQ(batches.BatchCount(), 3u);

  // A joint that is gone is the sleeve's own placement.
  second.Find("Elbow")->DestroyImmediately();
  batches.Gather();
  EXPECT_EQ(batches.Groups()[2].palette.back(), sleeve->Owner().WorldMatrix());

  first.DestroyImmediately();
  second.DestroyImmediately();
  EXPECT_TRUE(batches.Gather()) << "merged meshes of groups that are gone are dropped";
  EXPECT_EQ(batches.BatchCount(), 0u);
}

}  // namespace
}  // namespace sashay
