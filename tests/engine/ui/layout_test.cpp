#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "ui_world.h"

namespace sashay {
namespace {

class LayoutTest : public ::testing::Test {
 protected:
  testing::UiWorld world;
};

void ExpectArea(const Area& actual, const Area& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

TEST_F(LayoutTest, AnchoredElementsStayWholeFromFourThirdsToUltraWide) {
  Canvas& canvas = testing::UiWorld::NewCanvas("CanvasStart");
  // A button in the top right corner, a banner centred at the bottom, a bar stretched over the top.
  UiRect& corner = testing::UiWorld::NewImage(canvas.Owner(), "shopBtn", {1, 1}, {-120, -120}, {180, 180});
  UiRect& banner = testing::UiWorld::NewImage(canvas.Owner(), "banner", {0.5f, 0}, {0, 45}, {640, 90});
  UiRect& bar = AddUiObject(canvas.Owner(), "bar");
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({-40, 100});
  bar.SetAnchoredPosition({0, -20});

  for (const Int2& pixels : {Int2(1024, 768), Int2(1920, 1080), Int2(2560, 1080), Int2(3840, 1600)}) {
    SCOPED_TRACE(std::to_string(pixels.x) + " x " + std::to_string(pixels.y));
    Screen::Resize(pixels);
    world.Frame();
    const Vec2 size = Screen::CanvasSize();
    EXPECT_TRUE(size.x >= 1920 - 1e-3f && size.y >= 1080 - 1e-3f);
    ExpectArea(corner.WorldRect(), {size - Vec2(210), size - Vec2(30)});
    ExpectArea(banner.WorldRect(), {{size.x / 2 - 320, 0}, {size.x / 2 + 320, 90}});
    ExpectArea(bar.WorldRect(), {{20, size.y - 120}, {size.x - 20, size.y - 20}});
    EXPECT_EQ(world.events.HitTest(size - Vec2(120)), &corner.Owner());
  }
}

TEST_F(LayoutTest, PivotRotationAndOutsideMovesCarryTheRectangle) {
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
  UiRect& panel = testing::UiWorld::NewImage(canvas.Owner(), "panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  panel.SetPivot({0, 0});
  // The pivot sits at the anchor: the panel grows up and to the right from the centre.
  ExpectArea(panel.WorldRect(), {{960, 540}, {1360, 740}});

  // A quarter turn about the pivot, and a child stretched with an inset.
  panel.Owner().SetLocalEulerAngles({0, 0, 90});
  ExpectArea(panel.WorldRect(), {{760, 540}, {960, 940}});
  EXPECT_TRUE(panel.Contains({900, 600}));
  EXPECT_FALSE(panel.Contains({1000, 600}));
  panel.Owner().SetLocalEulerAngles({0, 0, 0});
  UiRect& inner = AddUiObject(panel.Owner(), "inner");
  inner.Fill(10);
  ExpectArea(inner.WorldRect(), {{970, 550}, {1350, 730}});

  // A tween that moves the object moves its anchored position, which a new layout keeps.
  panel.Owner().SetLocalPosition(panel.Owner().LocalPosition() + Vec3(50, 0, 0));
  world.Frame();
  EXPECT_EQ(panel.AnchoredPosition(), Vec2(50, 0));
  ExpectArea(panel.WorldRect(), {{1010, 540}, {1410, 740}});
}

TEST_F(LayoutTest, RowsAndGridsArrangeAndFitTheirChildren) {
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
  UiRect& row = AddUiObject(canvas.Owner(), "row");
  row.SetAnchors({0, 0});
  row.SetPivot({0, 0});
  row.SetAnchoredPosition({100, 100});
  RowLayout& layout = row.Owner().Add<RowLayout>();
  layout.padding = {10, 20, 5, 5};
  layout.spacing = 8;
  layout.childAlignment = Align::Center;
  layout.fitContent = true;
  std::vector<UiRect*> children;
  for (const float width : {100.f, 50.f, 70.f}) {
    children.push_back(&testing::UiWorld::NewImage(row.Owner(), "cell", {0.5f, 0.5f}, {0, 0}, {width, width}));
  }
  children[1]->Owner().SetActive(false);  // Inactive children take no room.
  world.Frame();
  EXPECT_EQ(row.Size(), Vec2(10 + 100 + 8 + 70 + 20, 5 + 100 + 5));
  ExpectArea(children[0]->WorldRect(), {{110, 105}, {210, 205}});
  ExpectArea(children[2]->WorldRect(), {{218, 120}, {288, 190}});

  // A grid of as many columns as fit, filling rows from the top left, growing to hold them.
  UiRect& grid = AddUiObject(canvas.Owner(), "grid");
  grid.SetAnchors({0, 1});
  grid.SetPivot({0, 1});
  grid.SetSizeDelta({330, 0});
  GridLayout& cells = grid.Owner().Add<GridLayout>();
  cells.cellSize = {100, 50};
  cells.spacing = {10, 10};
  cells.fitContent = true;
  std::vector<UiRect*> items;
  for (int i = 0; i < 7; ++i)
    items.push_back(&testing::UiWorld::NewImage(grid.Owner(), "item", {0, 0}, {0, 0}, {1, 1}));
  world.Frame();
  const float top = Screen::CanvasSize().y;
  EXPECT_EQ(cells.ColumnCount(), 3);
  EXPECT_EQ(grid.Size().y, 3 * 50 + 2 * 10);
  ExpectArea(items[0]->WorldRect(), {{0, top - 50}, {100, top}});
  ExpectArea(items[4]->WorldRect(), {{110, top - 110}, {210, top - 60}});
  ExpectArea(items[6]->WorldRect(), {{0, top - 170}, {100, top - 120}});
}

TEST_F(LayoutTest, GroupsFadeWhatLiesBelowThemAndOneTextureMakesOneBatch) {
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
  UiRect& popup = testing::UiWorld::NewImage(canvas.Owner(), "popup", {0.5f, 0.5f}, {0, 0}, {800, 600});
  popup.Owner().Add<AlphaGroup>().alpha = 0.5f;
  UiRect& card = testing::UiWorld::NewImage(popup.Owner(), "card", {0.5f, 0.5f}, {0, 0}, {200, 200});
  card.Owner().Add<AlphaGroup>().alpha = 0.5f;
  UiImage& badge = *testing::UiWorld::NewImage(card.Owner(), "badge", {1, 1}, {0, 0}, {40, 40}).Owner().Get<UiImage>();
  badge.color = Rgb(0xFF0000, 0.8f);
  UiRect& toast = testing::UiWorld::NewImage(popup.Owner(), "toast", {0.5f, 0}, {0, 0}, {300, 80});
  toast.Owner().Add<AlphaGroup>().ignoreParentGroups = true;
  world.Frame();

  UiMesh mesh;
  canvas.Paint(mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u * 4);
  EXPECT_EQ(mesh.vertices[0].color, Premultiplied(Color(1, 1, 1, 0.5f)));
  EXPECT_EQ(mesh.vertices[4].color, Premultiplied(Color(1, 1, 1, 0.25f)));
  EXPECT_EQ(mesh.vertices[8].color, Premultiplied(Color(1, 0, 0, 0.2f)));
  EXPECT_EQ(mesh.vertices[12].color, kWhite);
  // All plain white and unclipped: one batch.
  EXPECT_EQ(mesh.batches.size(), 1u);
  EXPECT_TRUE(UiEvents::IsShown(badge.Owner()));

  // A group at zero hides what is below it from the driver, but its touches still land.
  popup.Owner().Get<AlphaGroup>()->alpha = 0;
  world.Frame();
  EXPECT_FALSE(UiEvents::IsShown(badge.Owner()));
  EXPECT_FALSE(UiEvents::CanvasPointOf(card.Owner()));
  EXPECT_EQ(UiEvents::CanvasPointOf(toast.Owner()), toast.WorldCenter());
  EXPECT_EQ(UiEvents::HitTest(card.WorldCenter()), &card.Owner());
}

}  // namespace
}  // namespace sashay
