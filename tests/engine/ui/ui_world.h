#pragma once

// The systems that screens run on, and the steps of a frame that concern them, in the host's order.

#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_image.h"
#include "support/gl_suite.h"
#include "support/world.h"

namespace sashay::testing {

struct UiWorld : test::World {
  void Report(Touch::Phase phase, Vec2 position, int finger = 0) {
    input.ReportTouch({.phase = phase, .finger = finger, .position = position});
  }
  void Tap(Vec2 position, int finger = 0) {
    Report(Touch::Phase::Down, position, finger);
    Frame();
    Report(Touch::Phase::Up, position, finger);
    Frame();
  }
  // A finger pressed at `from` and moved to `to` in `steps` frames, left down.
  void Drag(Vec2 from, Vec2 to, int steps, int finger = 0) {
    Report(Touch::Phase::Down, from, finger);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Report(Touch::Phase::Move, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)), finger);
      Frame();
    }
  }

  // A screen canvas, and a plain image with a rectangle below a parent.
  static Canvas& NewCanvas(const std::string& name, int sortOrder = 0) {
    return Object::Create(name).Add<Canvas>(Canvas::Space::Screen, sortOrder);
  }
  static UiRect& NewImage(Object& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    UiRect& rect = AddUiObject(parent, name);
    rect.SetAnchors(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    rect.Owner().Add<UiImage>();
    return rect;
  }

  Screen screen;
  Input input;
  UiEvents events;

 protected:
  void BeforeFixedSteps() override {
    input.BeginFrame();
    events.Dispatch();
  }
};

// A UI world drawn through a hidden GL context of `Width` x `Height` pixels, the screen sized to it.
template <int Width, int Height>
class UiGlSuite : public test::GlSuite<Width, Height> {
 protected:
  void SetUp() override {
    test::GlSuite<Width, Height>::SetUp();
    if (this->IsSkipped()) return;
    renderer.emplace(this->Context());
    Screen::Resize(this->Context().DrawableSize());
  }

  UiWorld world;
  std::optional<Renderer> renderer;
};

// The content folder that the build fills beside the test program's folder.
inline Path ContentDirectory() {
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  self.resize(static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
  return Path(self).parent_path().parent_path() / "content";
}

}  // namespace sashay::testing
