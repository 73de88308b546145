// Draws small scenes with a real, hidden GL context and reads the pixels back.

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/render/gpu_program.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "support/gl_suite.h"
#include "test_models.h"

namespace sashay {
namespace {

constexpr Color kBackground{1.0f, 0.86f, 0.93f, 1};

class Drawing : public test::GlSuite<256, 256> {
 protected:
  void SetUp() override {
    GlSuite::SetUp();
    if (IsSkipped()) return;
    renderer.emplace(Context());
  }

  Camera& MakeCamera(Vec3 position, std::string name = "Camera") {
    Object& object = Object::Create(std::move(name));
    object.SetPosition(position);
    auto& camera = object.Add<Camera>();
    camera.clearColor = kBackground;
    return camera;
  }

  MeshRendererBase& Place(std::shared_ptr<const ModelData> model, Vec3 position, MaterialPtr material) {
    Object& top = InstantiateModel(std::move(model));
    top.SetPosition(position);
    auto* drawn = top.GetInChildren<MeshRendererBase>();
    for (auto& slot : drawn->materials) slot = material;
    return *drawn;
  }

  Image Draw() {
    renderer->Draw();
    return renderer->Shot();
  }

  // The pixel at a screen point, from the bottom left.
  static Color At(const Image& image, Vec2 point) {
    const Int2 pixel = glm::clamp(Int2(glm::floor(point)), Int2(0), image.size - 1);
    const std::size_t offset = (static_cast<std::size_t>(image.size.y - 1 - pixel.y) * image.size.x + pixel.x) * 4;
    return Color(image.pixels[offset], image.pixels[offset + 1], image.pixels[offset + 2], image.pixels[offset + 3]) /
           255.f;
  }
  static bool IsBackground(Color color) { return glm::all(glm::lessThan(glm::abs(color - kBackground), Vec4(0.02f))); }
  static float Luminance(Color color) { return glm::dot(Vec3(color), Vec3(0.3f, 0.59f, 0.11f)); }

  Time time;
  Scheduler scheduler;
  Scene scene{std::vector<Action>{}};
  std::optional<Renderer> renderer;
};

TEST_F(Drawing, CubeIsWhereTheCameraSaysAndCulledOnesCostNoDraw) {
  Camera& camera = MakeCamera({0, 0, -5});
  const Vec3 spot{1, 0.5f, 0};
  Place(test::Box(Vec3(1), kWhite), spot, Material::Make(Rgb(0x2FA8F0)));
  MeshRendererBase& behind = Place(test::Box(Vec3(1), kWhite), {0, 0, -9}, Material::Make(Rgb(0x3DBE3A)));

  Image shot = Draw();
  const Color middle = At(shot, Vec2(camera.WorldToScreenPoint(spot)));
  EXPECT_GT(middle.b, middle.r + 0.2f) << "the blue cube, lit";
  EXPECT_TRUE(IsBackground(At(shot, Vec2(camera.WorldToScreenPoint({-1.5f, -1, 0})))));
  EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
  EXPECT_EQ(renderer->LastFrame().culled, 1);

  // Brought into view, it costs its draw again and shows.
  behind.Owner().Parent()->SetPosition({-1.2f, -0.8f, 0});
  shot = Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
  EXPECT_EQ(renderer->LastFrame().culled, 0);
  const Color green = At(shot, Vec2(camera.WorldToScreenPoint({-1.2f, -0.8f, -0.5f})));
  EXPECT_GT(green.g, green.r + 0.2f);

  // Off the camera's layers, it costs nothing either.
  behind.Owner().layer = 3;
  camera.cullingMask = ~(1u << 3);
  Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
}

TEST_F(Drawing, TransparentDrawsAfterOpaqueAndBehindItIsHidden) {
  Camera& camera = MakeCamera({0, 0, -5});
  // Made first, so that drawing in the order of making would put it under the cube.
  auto glass = Material::Make(Color(1, 0, 0, 0.5f));
  glass->blend = Material::Blend::Transparent;
  Place(test::Box({2, 2, 0.1f}), {0, 0, -1}, glass);
  auto hidden = glass->Clone();
  hidden->color = Color(0, 1, 0, 0.9f);
  Place(test::Box({3, 3, 0.1f}), {0, 0, 2}, hidden);
  Place(test::Box(Vec3(1), kWhite), {0, 0, 0.5f}, Material::Make(Color(0, 0, 1, 1)));

  const Image shot = Draw();
  const Color middle = At(shot, Vec2(camera.WorldToScreenPoint({0, 0, 0})));
  EXPECT_GT(middle.r, 0.3f) << "the glass in front";
  EXPECT_GT(middle.b, 0.25f) << "the cube seen through it";
  EXPECT_LT(middle.g, 0.1f) << "the green pane behind the cube";
  // Around the cube, both panes blend over the background.
  const Color side = At(shot, Vec2(camera.WorldToScreenPoint({0.8f, 0.8f, -1})));
  EXPECT_GT(side.r, side.b);
  EXPECT_FALSE(IsBackground(side));
}

TEST_F(Drawing, CameraIntoTextureDrawsBeforeTheWindowCameras) {
  // The window's camera comes first by depth, and shows the target on a sprite: the target must already hold
  // this frame's picture.
  Camera& window = MakeCamera({0, 0, -3}, "Window");
  window.cullingMask = 1u << 0;
  auto target = Texture::RenderTarget({64, 64});
  Camera& preview = MakeCamera({20, 0, -3}, "Preview");
  preview.target = target;
  preview.depth = -10;
  preview.depth = 10;
  preview.cullingMask = 1u << 1;
  preview.clearColor = Color(1, 1, 1, 1);
  MeshRendererBase& cube = Place(test::Box(Vec3(1), kWhite), {20, 0, 0}, Material::Make(Rgb(0x3DBE3A)));
  cube.Owner().layer = 1;

  auto& sprite = Object::Create("Screen").Add<SpriteRenderer>();
  sprite.texture = target;
  sprite.size = {2, 2};

  const Image shot = Draw();
  const Color middle = At(shot, {128, 128});
  EXPECT_GT(middle.g, middle.r + 0.2f) << "the preview's cube on the sprite";
  EXPECT_EQ(renderer->LastFrame().cameras, 2);

  const Image picture = renderer->Shot(*target);
  ASSERT_EQ(picture.size, Int2(64, 64));
  const Color inside = At(picture, {32, 32}), corner = At(picture, {1, 1});
  EXPECT_GT(inside.g, inside.r + 0.2f);
  EXPECT_EQ(corner, Color(1, 1, 1, 1));
}

TEST_F(Drawing, EmptyMaterialSlotDrawsNothing) {
  Camera& camera = MakeCamera({0, 0, -5});
  MeshData mesh;
  test::AddBox(mesh, {-1, 0, 0}, Vec3(0.8f), kWhite);
  const auto half = static_cast<std::uint32_t>(mesh.indices.size());
  test::AddBox(mesh, {1, 0, 0}, Vec3(0.8f), kWhite);
  mesh.parts = {{0, half, -1}, {half, half, -1}};
  MeshRendererBase& both = Place(test::SingleMesh(std::move(mesh)), Vec3(0), Material::Make(Rgb(0x8257F0)));
  both.SetMaterial(1, nullptr);

  const Image shot = Draw();
  EXPECT_FALSE(IsBackground(At(shot, Vec2(camera.WorldToScreenPoint({-1, 0, -0.4f})))));
  EXPECT_TRUE(IsBackground(At(shot, Vec2(camera.WorldToScreenPoint({1, 0, -0.4f})))));
  EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
}

// A flat ring runs down clockwise from the top of its picture, which here is the top of the screen.
TEST_F(Drawing, RingArcDropsWhatLiesBeyondIt) {
  Camera& camera = MakeCamera({0, 0, -5});
  MeshData quad;
  for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
    quad.positions.emplace_back(corner, 0);
    quad.normals.push_back(-kForward);
    quad.uvs.emplace_back((corner.x + 1) / 2, (1 - corner.y) / 2);
  }
  quad.indices = {0, 1, 2, 0, 2, 3};
  test::Finish(quad);
  auto ring = Material::Make(Rgb(0x4FFF00));
  ring->isUnlit = ring->isDoubleSided = true;
  Place(test::SingleMesh(std::move(quad)), Vec3(0), ring);

  const Vec3 upperRight{0.5f, 0.5f, 0}, lowerRight{0.5f, -0.5f, 0}, lowerLeft{-0.5f, -0.5f, 0},
      upperLeft{-0.5f, 0.5f, 0};
  struct Case {
    float arc;
    std::array<bool, 4> drawn;  // Upper right, lower right, lower left, upper left: the clock's order.
  };
  for (const Case& test : {Case{360, {true, true, true, true}}, Case{270, {true, true, true, false}},
                           Case{90, {true, false, false, false}}, Case{0, {false, false, false, false}}}) {
    ring->arc = test.arc;
    const Image shot = Draw();
    const std::array<Vec3, 4> quarters{upperRight, lowerRight, lowerLeft, upperLeft};
    for (std::size_t i = 0; i < quarters.size(); ++i) {
      EXPECT_EQ(!IsBackground(At(shot, Vec2(camera.WorldToScreenPoint(quarters[i])))), test.drawn[i])
          << "arc " << test.arc << ", quarter " << i;
    }
  }
}

TEST_F(Drawing, FloorSpritesOfOnePictureDrawAsOneUnderTheRest) {
  Camera& camera = MakeCamera({0, 4, 0});
  camera.Owner().SetEulerAngles({90, 0, 0});
  const TexturePtr plain = Texture::FromImage(Image{{1, 1}, {255, 255, 255, 255}});
  const TexturePtr other = Texture::FromImage(Image{{1, 1}, {255, 255, 255, 255}});
  // Made in turns, as the markers make them: a circle of the lower layer, then one of the upper.
  const auto floorSprite = [&](Vec3 at, const TexturePtr& texture, Color color, int layer) {
    Object& object = Object::Create("mark");
    object.SetPosition(at);
    object.SetEulerAngles({90, 0, 0});
    SpriteRenderer& sprite = object.Add<SpriteRenderer>();
    sprite.texture = texture;
    sprite.color = color;
    sprite.liesOnFloor = true;
    sprite.sortOffset = layer;
  };
  const Color blue = Rgb(0x2060F0), green = Rgb(0x20C040);
  for (const float x : {-1.f, 0.f, 1.f}) {
    floorSprite({x, 0, 0}, plain, blue, -3);
    if (x == 0) floorSprite({x, 0.001f, 0}, other, green, -2);
  }
  // A sprite standing nearer the camera than the floor draws over it, whatever its layer.
  Object& standing = Object::Create("standing");
  standing.SetPosition({1, 1, 0});
  standing.SetEulerAngles({90, 0, 0});
  SpriteRenderer& over = standing.Add<SpriteRenderer>();
  over.size = Vec2(0.4f);
  over.color = Rgb(0xF02020);
  over.sortOffset = -3;

  const Image shot = Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, 3) << "the blue circles, the green one, the standing sprite";
  EXPECT_GT(At(shot, Vec2(camera.WorldToScreenPoint({-1, 0, 0}))).b, 0.8f);
  EXPECT_GT(At(shot, Vec2(camera.WorldToScreenPoint({0, 0, 0}))).g, 0.6f) << "the upper layer over the lower";
  EXPECT_GT(At(shot, Vec2(camera.WorldToScreenPoint({1, 1, 0}))).r, 0.8f);
}

TEST_F(Drawing, SkinnedArmFollowsItsElbow) {
  Camera& camera = MakeCamera({0.3f, 1.1f, -2});
  Object& figure = InstantiateModel(test::Figure());
  const Vec3 tip{0.66f, 1.0f, 0}, raised{0.45f, 1.21f, 0};
  const auto seen = [&](const Image& shot, Vec3 point) {
    return !IsBackground(At(shot, Vec2(camera.WorldToScreenPoint(point))));
  };

  Image shot = Draw();
  EXPECT_TRUE(seen(shot, tip));
  EXPECT_FALSE(seen(shot, raised));

  figure.Find("Elbow")->SetLocalEulerAngles({0, 0, 90});
  shot = Draw();
  EXPECT_FALSE(seen(shot, tip));
  EXPECT_TRUE(seen(shot, raised));

  // Moving the whole figure moves the skinned mesh with its joints.
  figure.SetPosition({-0.3f, 0, 0});
  shot = Draw();
  EXPECT_TRUE(seen(shot, raised + Vec3(-0.3f, 0, 0)));
  EXPECT_FALSE(seen(shot, raised + Vec3(0.1f, 0, 0)));
}

// The skinned pieces of one skeleton share a palette and draw each material once, as they looked one by one.
class SkinnedPieces : public Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    if (IsSkipped()) return;
    camera = &MakeCamera({0.3f, 1.0f, -2});
    figure = &InstantiateModel(test::TorsoAndSleeve());
    torso = figure->Find("Torso")->Get<SkinnedMeshRenderer>();
    sleeve = figure->Find("Sleeve")->Get<SkinnedMeshRenderer>();
    torso->SetMaterial(0, look);
    sleeve->SetMaterial(0, look);
  }

  bool Seen(const Image& shot, Vec3 point) const {
    return !IsBackground(At(shot, Vec2(camera->WorldToScreenPoint(point))));
  }
  int Triangles(const SkinnedMeshRenderer& renderer) const {
    return static_cast<int>(renderer.Mesh()->indices.size() / 3);
  }

  const Vec3 middle{0, 0.9f, -0.1f}, forearm{0.62f, 1.0f, -0.08f}, raised{0.45f, 1.17f, -0.08f};
  MaterialPtr look = Material::Make(Rgb(0x2FA8F0));
  Camera* camera = nullptr;
  Object* figure = nullptr;
  SkinnedMeshRenderer *torso = nullptr, *sleeve = nullptr;
};

TEST_F(SkinnedPieces, OneMaterialDrawsOnceAndLooksAsApart) {
  // Equal looks in two materials keep the pieces apart: the picture to match.
  sleeve->SetMaterial(0, look->Clone());
  const Image apart = Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
  sleeve->SetMaterial(0, look);
  const Image merged = Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
  EXPECT_EQ(renderer->LastFrame().triangles, Triangles(*torso) + Triangles(*sleeve));
  EXPECT_EQ(merged.pixels, apart.pixels);
  EXPECT_TRUE(Seen(merged, middle));
  EXPECT_TRUE(Seen(merged, forearm));

  // The sleeve's own joint numbering is kept through the shared palette: it follows the elbow alone.
  figure->Find("Elbow")->SetLocalEulerAngles({0, 0, 90});
  Image shot = Draw();
  EXPECT_FALSE(Seen(shot, forearm));
  EXPECT_TRUE(Seen(shot, raised));
  EXPECT_TRUE(Seen(shot, middle));

  // Outlined, the merged draw is drawn once more, as the outline.
  look->hasOutline = true;
  Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, 2);

  // Out of view, the group costs nothing and counts both.
  figure->SetPosition({0, 10, 0});
  Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, 0);
  EXPECT_EQ(renderer->LastFrame().culled, 2);
}

TEST_F(SkinnedPieces, SwitchedOffEmptiedOrUnjointedPiecesChangeTheMergedDraw) {
  const Image both = Draw();
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  const std::vector<Case> cases{
      {"switched off", [&] { sleeve->Owner().SetActive(false); }, [&] { sleeve->Owner().SetActive(true); }},
      {"component off", [&] { sleeve->SetEnabled(false); }, [&] { sleeve->SetEnabled(true); }},
      {"slot emptied", [&] { sleeve->SetMaterial(0, nullptr); }, [&] { sleeve->SetMaterial(0, look); }},
      {"slot past the end", [&] { sleeve->materials.clear(); }, [&] { sleeve->SetMaterial(0, look); }},
  };
  for (const Case& step : cases) {
    step.change();
    Image shot = Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1) << step.what;
    EXPECT_EQ(renderer->LastFrame().triangles, Triangles(*torso)) << step.what;
    EXPECT_TRUE(Seen(shot, middle)) << step.what;
    EXPECT_FALSE(Seen(shot, forearm)) << step.what;
    step.undo();
    shot = Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1) << step.what;
    EXPECT_EQ(shot.pixels, both.pixels) << step.what;
  }

  // A transparent sleeve leaves the merged draw and is drawn by itself after it.
  auto glass = look->Clone();
  glass->blend = Material::Blend::Transparent;
  sleeve->SetMaterial(0, glass);
  Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, 2);

  // A joint that is gone leaves the sleeve where it was bound, though the elbow had turned it up.
  sleeve->SetMaterial(0, look);
  Object* elbow = figure->Find("Elbow");
  elbow->SetLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(Seen(Draw(), forearm));
  elbow->DestroyImmediately();
  const Image shot = Draw();
  EXPECT_TRUE(Seen(shot, forearm));
  EXPECT_FALSE(Seen(shot, raised));
  EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
}

TEST_F(Drawing, OutlineRingsTheMeshInItsDarkenedColour) {
  MakeCamera({0, 0, -3});
  MeshData mesh;
  test::AddEllipsoid(mesh, Vec3(0), Vec3(0.5f), kWhite, 24, 36);
  auto material = Material::Make(Rgb(0xFFE9A0));
  material->outlineWidth = 0.03f;
  MeshRendererBase& ball = Place(test::SingleMesh(std::move(mesh)), Vec3(0), material);

  const auto darkAcross = [&](const Image& shot) {
    int dark = 0;
    for (int x = 0; x < shot.size.x; ++x) dark += Luminance(At(shot, {x, 128})) < 0.45f;
    return dark;
  };
  EXPECT_EQ(darkAcross(Draw()), 0);
  const int drawsWithout = renderer->LastFrame().drawCalls;

  material->hasOutline = true;
  const Image shot = Draw();
  EXPECT_GE(darkAcross(shot), 4) << "a line on each side";
  EXPECT_EQ(renderer->LastFrame().drawCalls, drawsWithout + 1);
  // The middle stays the base colour.
  EXPECT_GT(Luminance(At(shot, {128, 128})), 0.7f);

  // A picture's colours tint the line as a whole: the same ball under a picture of red and green halves.
  Image halves{{2, 1}, {255, 0, 0, 255, 0, 255, 0, 255}};
  material->texture = Texture::FromImage(std::move(halves), Texture::Filter::Nearest);
  const Color tinted = [&] {
    const Image picture = Draw();
    for (int x = 0; x < picture.size.x; ++x) {
      if (Luminance(At(picture, {x, 128})) < 0.45f) return At(picture, {x, 128});
    }
    return kBackground;
  }();
  EXPECT_GT(tinted.r, 0.1f) << "both halves";
  EXPECT_GT(tinted.g, 0.1f);

  // Far off, the ball is a few pixels across and goes without its line.
  material->texture.reset();
  ball.Owner().Parent()->SetPosition({0, 0, 60});
  Draw();
  EXPECT_EQ(renderer->LastFrame().drawCalls, drawsWithout);
}

// Each way a surface is shaded, on a ball lit from the upper left: what it adds shows against a matte ball.
TEST_F(Drawing, ShadingVariantsEachAddTheirOwnPart) {
  Camera& camera = MakeCamera({0, 0, -3});
  MeshData mesh;
  test::AddEllipsoid(mesh, Vec3(0), Vec3(0.5f), kWhite, 32, 48);
  MeshRendererBase& ball = Place(test::SingleMesh(std::move(mesh)), Vec3(0), nullptr);
  const Color base = Rgb(0x8060C0);
  const Vec2 middle(camera.WorldToScreenPoint({0, 0, 0})), litEdge(camera.WorldToScreenPoint({-0.485f, 0, 0}));
  const auto drawWith = [&](const std::function<void(Material&)>& change) {
    auto material = Material::Make(base);
    material->rim = 0;
    change(*material);
    ball.SetMaterial(0, material);
    return Draw();
  };
  // Over the ball alone.
  const auto brightest = [&](const Image& shot) {
    float most = 0;
    for (int y = -40; y <= 40; ++y) {
      for (int x = -40; x <= 40; ++x) {
        if (x * x + y * y <= 40 * 40) most = std::max(most, Luminance(At(shot, middle + Vec2(x, y))));
      }
    }
    return most;
  };
  const Image matte = drawWith([](Material&) {});

  const Image unlit = drawWith([](Material& material) { material.isUnlit = true; });
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(At(unlit, middle)[c], base[c], 0.02f) << "unlit: the base colour";
  const Image pictured = drawWith([](Material& material) {
    material.isUnlit = true;
    material.texture = Texture::FromImage(Image{{1, 1}, {255, 128, 0, 255}}, Texture::Filter::Nearest);
  });
  EXPECT_NEAR(At(pictured, middle).r, base.r, 0.02f) << "times its picture";
  EXPECT_NEAR(At(pictured, middle).g, base.g * 128 / 255, 0.02f);
  EXPECT_LT(At(pictured, middle).b, 0.02f);

  const Image rimmed = drawWith([](Material& material) { material.rim = 1; });
  EXPECT_GT(Luminance(At(rimmed, litEdge)), Luminance(At(matte, litEdge)) + 0.05f) << "a rim lights the edge";
  EXPECT_NEAR(Luminance(At(rimmed, middle)), Luminance(At(matte, middle)), 0.02f) << "and not the middle";

  const Image shiny = drawWith([](Material& material) { material.specular = 1; });
  EXPECT_GT(brightest(shiny), brightest(matte) + 0.05f) << "a highlight";

  // Added, it only brightens what lies behind: the background's green stays.
  const Image added = drawWith([](Material& material) {
    material.color = Color(0.5f, 0, 0, 0.5f);
    material.blend = Material::Blend::Additive;
  });
  EXPECT_NEAR(At(added, middle).g, kBackground.g, 0.02f);
  EXPECT_GT(At(added, middle).r, 0.99f);
}

// A part whose normals all point one way is lit per vertex; it must look as lit per fragment does. A card with one
// normal nudged a hair's breadth takes the per-fragment way, beside its flat twin, for several slants to the light.
TEST_F(Drawing, FlatPartLitPerVertexLooksAsLitPerFragment) {
  Camera& camera = MakeCamera({0, 0, -3});
  const auto card = [](Vec3 normal, bool isNudged) {
    MeshData mesh;
    const float h = 0.4f;
    mesh.positions = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
    mesh.normals.assign(4, glm::normalize(normal));
    if (isNudged) mesh.normals[2] = glm::normalize(normal + Vec3(1e-4f, 0, 0));
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return test::SingleMesh(std::move(mesh));
  };
  for (const Vec3& normal : {Vec3(0, 0, -1), Vec3(-0.4f, 0.3f, -1), Vec3(0.5f, -0.6f, -1), Vec3(-0.3f, 1, -0.4f)}) {
    SCOPED_TRACE(testing::Message() << "normal " << normal.x << ", " << normal.y << ", " << normal.z);
    for (const bool isAdditive : {false, true}) {
      auto material = Material::Make(isAdditive ? Color(0.5f, 0.4f, 0.3f, 0.6f) : Rgb(0x8060C0));
      material->rim = 0;
      if (isAdditive) material->blend = Material::Blend::Additive;
      MeshRendererBase& flat = Place(card(normal, false), {-0.5f, 0, 0}, material);
      MeshRendererBase& nudged = Place(card(normal, true), {0.5f, 0, 0}, material);
      const Image shot = Draw();
      const Color left = At(shot, Vec2(camera.WorldToScreenPoint({-0.5f, 0.1f, 0})));
      const Color right = At(shot, Vec2(camera.WorldToScreenPoint({0.5f, 0.1f, 0})));
      EXPECT_FALSE(IsBackground(left)) << "the flat card faces the camera";
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(left[c], right[c], 1.5f / 255) << "channel " << c;
      flat.Owner().Destroy();
      nudged.Owner().Destroy();
      Scene::Get().DestroyDoomed();
    }
  }
}

TEST_F(Drawing, ProgramErrorNamesTheShader) {
  try {
    GpuProgram broken("wobbly", "void main() { gl_Position = vec4(0.0); }", "out vec4 c; void main() { c = nope; }");
    FAIL() << "a broken shader compiled";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("fragment shader of program \"wobbly\""), std::string::npos)
        << error.what();
  }
  const GpuProgram fine("fine", "uniform vec2 at; void main() { gl_Position = vec4(at, 0.0, 1.0); }",
                        "out vec4 c; void main() { c = vec4(1.0); }");
  EXPECT_GE(fine.Uniform("at"), 0);
  EXPECT_EQ(fine.Uniform("missing"), -1);
}

// A figure on a floor with its shadow and sparkles, drawn into a picture to look at.
TEST_F(Drawing, FigureShot) {
  auto target = Texture::RenderTarget({512, 640});
  Camera& camera = MakeCamera({0, 1.0f, -2.6f});
  camera.target = target;
  camera.Owner().SetEulerAngles({6, 0, 0});
  Object& sun = Object::Create("Sun");
  sun.SetEulerAngles({35, 25, 0});
  sun.Add<Light>();

  auto floor = Material::Make(Rgb(0xFFF4FA));
  Place(test::Box({3, 0.1f, 3}), {0, -0.05f, 0.5f}, floor);

  Object& figure = InstantiateModel(test::Figure());
  figure.Find("Elbow")->SetLocalEulerAngles({0, 0, 70});
  figure.Add<BlobShadow>();

  auto& sparkles = Object::Create("Sparkles").Add<ParticleSystem>();
  sparkles.Owner().SetPosition({-0.45f, 1.2f, 0});
  sparkles.Seed(3);
  sparkles.startColor = Rgb(0xFFB020);
  sparkles.endColor = Rgb(0xF5359B, 0);
  sparkles.spread = 60;
  sparkles.startSpeed = {0.2f, 0.5f};
  sparkles.gravity = {0, -0.4f, 0};
  sparkles.startSize = {0.04f, 0.09f};
  for (int i = 0; i < 30; ++i) sparkles.Simulate(1 / 30.f);

  renderer->Draw();
  const Image shot = renderer->Shot(*target);
  const auto file = std::filesystem::current_path() / "figure_shot.png";
  std::ofstream(file, std::ios::binary) << EncodePng(shot);
  std::cout << "figure shot: " << file.string() << "\n";

  // The shadow darkens the floor at the feet, and the sparkles glow beside the head.
  const auto pixel = [&](Vec3 point) {
    const Vec3 at = camera.WorldToScreenPoint(point);
    return At(shot, Vec2(at));
  };
  EXPECT_LT(Luminance(pixel({0.08f, 0.001f, -0.1f})), Luminance(pixel({0.9f, 0.001f, -0.5f})) - 0.05f);
  EXPECT_GE(renderer->LastFrame().drawCalls, 5);
}

}  // namespace
}  // namespace sashay
