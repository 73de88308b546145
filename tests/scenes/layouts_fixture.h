#pragma once

// Screen layouts on the canvas of each window shape, in each state that shows different parts at once: every text
// is large enough and fits its box, every target is large enough for a finger, and no control lies under the banner,
// under the MREC, on another control, or off the canvas.

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/ui/ui_world.h"
#include "scenes/widget_kit.h"

namespace sashay::test {

struct Shape {
  const char* name;
  Int2 pixels;
};

// A screen in one of its states: built under `root`, then shown as that state shows it.
struct State {
  const char* name;
  std::function<void(Object& root)> show;
};

// The window shapes, for INSTANTIATE_TEST_SUITE_P, with ShapeName naming the tests by them.
inline auto LayoutShapes() {
  return ::testing::Values(Shape{"wide", {1920, 1080}}, Shape{"small", {1280, 720}}, Shape{"ultrawide", {2560, 1080}},
                           Shape{"square", {1440, 1080}});
}

inline std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) { return info.param.name; }

inline bool Overlap(const Area& a, const Area& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline std::string Describe(const Area& area) {
  return fmt::format("({}, {})-({}, {})", area.min.x, area.min.y, area.max.x, area.max.y);
}

class LayoutsTest : public ::testing::TestWithParam<Shape> {
 protected:
  // Lays out each state on the canvas of the test's shape, one at a time, and checks what it shows.
  void CheckStates(const std::vector<State>& states) {
    Screen::Resize(GetParam().pixels);
    const Vec2 canvas = Screen::CanvasSize();
    // The ads' places: the banner at the bottom centre, the MREC at the left, halfway up.
    const Area banner{{canvas.x / 2 - 320, 0}, {canvas.x / 2 + 320, 90}};
    const Area mrec{{0, canvas.y / 2 - 187.5f}, {450, canvas.y / 2 + 187.5f}};
    const Area whole{{0, 0}, canvas};
    for (const State& state : states) {
      SCOPED_TRACE(state.name);
      Object& root = Object::Create(state.name);
      state.show(root);
      world_.Frame();

      for (const Text* text : root.GetAllInChildren<Text>()) {
        if (!text->Owner().IsActiveInHierarchy() || text->PlainText().empty()) continue;
        const Vec2 box = text->Rect().Size(), content = text->ContentSize();
        SCOPED_TRACE(fmt::format("{} \"{}\": {}x{} in {}x{}", text->Owner().name, text->PlainText(), content.x,
                                 content.y, box.x, box.y));
        EXPECT_GE(text->SizeUsed(), kit::kMinText);
        EXPECT_FALSE(text->Overflows());
        EXPECT_TRUE(whole.Contains(text->Rect().WorldRect().min) && whole.Contains(text->Rect().WorldRect().max));
      }
      std::vector<const Button*> controls;
      for (const Button* button : root.GetAllInChildren<Button>()) {
        if (button->Owner().IsActiveInHierarchy()) controls.push_back(button);
      }
      for (const Button* button : controls) {
        const Area rect = button->Owner().Get<UiRect>()->WorldRect();
        SCOPED_TRACE(button->Owner().name + " at " + Describe(rect));
        EXPECT_GE(rect.Size().x, kit::kMinTarget - 0.5f);
        EXPECT_GE(rect.Size().y, kit::kMinTarget - 0.5f);
        EXPECT_FALSE(Overlap(rect, banner));
        EXPECT_FALSE(Overlap(rect, mrec));
        EXPECT_TRUE(whole.Contains(rect.min) && whole.Contains(rect.max));
        for (const Button* other : controls) {
          if (other == button || other->Owner().IsWithin(button->Owner()) || button->Owner().IsWithin(other->Owner()))
            continue;
          EXPECT_FALSE(Overlap(rect, other->Owner().Get<UiRect>()->WorldRect())) << "with " << other->Owner().name;
        }
      }
      root.DestroyImmediately();
    }
  }

 private:
  testing::UiWorld world_;
  Assets assets_{testing::ContentDirectory(), 1};
  Fonts fonts_{testing::ContentDirectory()};
};

}  // namespace sashay::test
