// How a canvas reaches the GPU: batches that keep overlapping triangles in order, world canvases seen only where a
// camera looks, and triangles uploaded only when they change.

#include "engine/ui/canvas_layer.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/gl_suite.h"
#include "ui_world.h"

namespace sashay {
namespace {

// A quad of `area` in `texture`, straight into a mesh, as a painter adds one.
void AddQuad(UiMesh& mesh, Texture* texture, const Area& area) {
  const std::array<UiVertex, 4> corners{UiVertex{area.min}, UiVertex{Vec2(area.max.x, area.min.y)}, UiVertex{area.max},
                                        UiVertex{Vec2(area.min.x, area.max.y)}};
  static constexpr std::array<std::uint32_t, 6> kIndices{0, 1, 2, 0, 2, 3};
  mesh.Add({texture}, Area::Everything(), corners, kIndices);
}

TEST(UiMeshTest, TrianglesJoinAnEarlierBatchOnlyOverWhatTheyDoNotCover) {
  const TexturePtr plate = Texture::FromImage({{1, 1}, {255, 255, 255, 255}});
  const TexturePtr glyphs = Texture::FromImage({{1, 1}, {255, 255, 255, 255}});
  UiMesh mesh;
  AddQuad(mesh, plate.get(), {{0, 0}, {100, 40}});      // 0: a plate
  AddQuad(mesh, glyphs.get(), {{10, 10}, {90, 30}});    // 1: its label
  AddQuad(mesh, plate.get(), {{200, 0}, {300, 40}});    // 2: another plate, clear of the label: with the first
  AddQuad(mesh, glyphs.get(), {{210, 10}, {290, 30}});  // 3: its label, with the first label
  AddQuad(mesh, plate.get(), {{50, 20}, {150, 60}});    // 4: a plate over the first label: after it
  AddQuad(mesh, plate.get(), {{90, 30}, {95, 35}});     // 5: touching the label's corner counts as covering it

  ASSERT_EQ(mesh.batches.size(), 3u);
  const auto quadsOf = [&](const UiBatch& batch) {
    std::vector<std::uint32_t> quads;
    for (int i = 0; i < batch.indexCount; i += 6) quads.push_back(mesh.indices[std::size_t(batch.firstIndex + i)] / 4);
    return quads;
  };
  EXPECT_EQ(mesh.batches[0].texture.texture, plate.get());
  EXPECT_EQ(quadsOf(mesh.batches[0]), (std::vector<std::uint32_t>{0, 2}));
  EXPECT_EQ(quadsOf(mesh.batches[1]), (std::vector<std::uint32_t>{1, 3}));
  EXPECT_EQ(quadsOf(mesh.batches[2]), (std::vector<std::uint32_t>{4, 5}));
  EXPECT_EQ(mesh.batches[2].firstIndex, 24);
  EXPECT_EQ(mesh.batches[0].bounds, Area({0, 0}, {300, 40}));
  // Every triangle is drawn once, the batches end to end.
  EXPECT_EQ(mesh.indices.size(), 36u);
  EXPECT_EQ(mesh.batches[1].firstIndex, mesh.batches[0].indexCount);
}

class CanvasLayerTest : public ::testing::Test {
 protected:
  CanvasLayerTest() {
    Object& eye = Object::Create("eye");
    camera = &eye.Add<Camera>();
  }

  // A world canvas of 100 units, a metre across, with an image at `at` (canvas units from its middle).
  static Canvas& WorldCanvas(Vec3 position, Vec2 at = {0, 0}) {
    Object& object = Object::Create("label");
    Canvas& canvas = object.Add<Canvas>(Canvas::Space::World);
    canvas.SetSizeDelta({100, 100});
    object.SetPosition(position);
    object.SetLocalScale(Vec3(0.01f));
    testing::UiWorld::NewImage(object, "image", {0.5f, 0.5f}, at, {40, 40});
    return canvas;
  }

  testing::UiWorld world;
  Camera* camera = nullptr;
};

TEST_F(CanvasLayerTest, AWorldCanvasIsSeenWhereWhatItPaintsLiesInTheCameraView) {
  struct Case {
    const char* what;
    Vec3 position;
    Vec2 imageAt;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 5}, {0, 0}, true},
      {"behind", {0, 0, -5}, {0, 0}, false},
      {"far to the side", {20, 0, 5}, {0, 0}, false},
      {"beyond the far plane", {0, 0, 300}, {0, 0}, false},
      // The canvas's rectangle is out of view, but the image it holds reaches into it.
      {"out of view with its image in it", {-3.5f, 0, 5}, {300, 0}, true},
      {"in view with its image out of it", {0, 0, 5}, {1000, 0}, false},
  };
  for (const Case& c : cases) {
    Canvas& canvas = WorldCanvas(c.position, c.imageAt);
    world.Frame();
    CanvasLayer layer(canvas);
    EXPECT_EQ(layer.IsSeenBy(*camera), c.seen) << c.what;
    canvas.Owner().Destroy();
    world.Frame();
  }

  Canvas& canvas = WorldCanvas({0, 0, 5});
  world.Frame();
  CanvasLayer layer(canvas);
  camera->cullingMask = 0;
  EXPECT_FALSE(layer.IsSeenBy(*camera)) << "on a layer that the camera does not see";
  camera->cullingMask = ~0u;
  canvas.Owner().Children().front().SetActive(false);
  EXPECT_FALSE(layer.IsSeenBy(*camera)) << "with nothing to draw";
}

using CanvasLayerGlTest = testing::UiGlSuite<320, 180>;

TEST_F(CanvasLayerGlTest, TrianglesGoUpOnlyWhenTheyChange) {
  Object::Create("camera").Add<Camera>();
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
  UiImage& image =
      *testing::UiWorld::NewImage(canvas.Owner(), "image", {0.5f, 0.5f}, {0, 0}, {400, 400}).Owner().Get<UiImage>();
  image.color = Rgb(0xFF0000);
  world.Frame();
  CanvasLayer layer(canvas);
  const Int2 window = Context().DrawableSize();

  layer.DrawOnScreen(window);
  layer.DrawOnScreen(window);
  EXPECT_EQ(layer.Uploads(), 1);
  image.color = Rgb(0x00FF00);
  layer.DrawOnScreen(window);
  EXPECT_EQ(layer.Uploads(), 2);

  // What the renderer draws is the new colour.
  world.Frame();
  renderer->Draw();
  const Image shot = renderer->Shot();
  const std::size_t middle = (static_cast<std::size_t>(shot.size.y / 2) * shot.size.x + shot.size.x / 2) * 4;
  EXPECT_EQ(shot.pixels[middle], 0);
  EXPECT_EQ(shot.pixels[middle + 1], 255);
}

TEST_F(CanvasLayerGlTest, AMaskCutsOnlyWhatReachesPastIt) {
  Object::Create("camera").Add<Camera>().clearColor = kBlack;
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
  // A mask over the left half of the canvas; a red image within it, and a green one that reaches past it.
  UiRect& mask = AddUiObject(canvas.Owner(), "mask");
  mask.SetAnchors({0, 0}, {0.5f, 1});
  mask.SetSizeDelta({0, 0});
  mask.Owner().Add<RectMask>();
  const Vec2 size = Screen::CanvasSize();
  UiRect& inside = testing::UiWorld::NewImage(mask.Owner(), "inside", {0, 0.5f}, {size.x / 4, size.y / 4}, {200, 200});
  inside.Owner().Get<UiImage>()->color = Rgb(0xFF0000);
  UiRect& across = testing::UiWorld::NewImage(mask.Owner(), "across", {0, 0.5f}, {size.x / 2, -size.y / 4}, {400, 200});
  across.Owner().Get<UiImage>()->color = Rgb(0x00FF00);
  world.Frame();
  renderer->Draw();
  const Image shot = renderer->Shot();

  const auto at = [&](Vec2 canvasPoint) {
    const Int2 pixel(canvasPoint / size * Vec2(shot.size));
    const std::size_t offset = (static_cast<std::size_t>(shot.size.y - 1 - pixel.y) * shot.size.x + pixel.x) * 4;
    return Int2(shot.pixels[offset], shot.pixels[offset + 1]);
  };
  EXPECT_EQ(at({size.x / 4, size.y * 3 / 4}), Int2(255, 0)) << "the image within the mask";
  EXPECT_EQ(at({size.x / 2 - 20, size.y / 4}), Int2(0, 255)) << "the image across, inside the mask";
  EXPECT_EQ(at({size.x / 2 + 20, size.y / 4}), Int2(0, 0)) << "the image across, past the mask";
}

}  // namespace
}  // namespace sashay
