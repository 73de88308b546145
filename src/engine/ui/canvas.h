#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace sashay {

class CanvasLayer;
class Graphic;

// Clips what its object and everything below it draw, and what they take of touches, to its rectangle.
class RectMask : public Component {};

// A graphic as its canvas found it: in drawing order, with what the groups and masks above it make of it.
struct UiNode {
  Graphic* graphic = nullptr;
  Mat4 toCanvas{1};                // From the graphic's own space to the canvas's.
  Area clip = Area::Everything();  // Canvas units.
  float alpha = 1;
  bool blocksRaycasts = true;
};

// The root of a tree of UI objects, and itself the rectangle at its top.
//
// A screen canvas covers the window: its rectangle is Screen::CanvasSize() with its origin at the bottom left, so
// the world positions below it are canvas units. Screen canvases draw over the 3D view from the lowest sort order
// up; a canvas placed within another draws and takes touches as its own, with its own sort order, and it escapes
// the masks above it (a drop-down list that opens above the rest). A world canvas is a rectangle of `SizeDelta`
// units that the object's transform places in the scene, drawn by the cameras with the rest of the scene; the
// cameras that see its object's layer draw it.
//
// Each canvas lays itself out again and draws in one batched pass when the renderer draws, if one runs.
class Canvas : public Listed<Canvas, UiRect> {
 public:
  enum class Space { Screen, World };

  explicit Canvas(Space space = Space::Screen, int sortOrder = 0);
  ~Canvas() override;

  Space space;  // Chosen before the canvas is first enabled.
  int sortOrder;

  // Places every rectangle below it, arranges the layouts and finds the graphics. Dispatch and drawing call it.
  void Refresh();
  // What the last Refresh found, bottom first.
  const std::vector<UiNode>& Nodes() const { return nodes_; }
  // Adds the triangles of what the last Refresh found.
  void Paint(UiMesh& mesh) const;
  // The top-most raycast target under a point in the canvas's own units, or none.
  Object* Raycast(Vec2 canvasPoint) const;
  // From world space to the canvas's own units: the identity for a screen canvas at the top.
  Mat4 WorldToCanvas() const;

  // Running screen canvases, the one drawn first first; nested ones after the canvas that holds them when equal.
  static std::vector<Canvas*> ScreenCanvases();
  static std::vector<Canvas*> WorldCanvases();

  // Enlisted with the renderer's screen layers (ordered by sortOrder) or world layers while running.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool IsLayoutRoot() const override { return space == Space::Screen; }
  Vec2 RootSize() const override;

 private:
  void Visit(Object& object, GroupState groups, Area clip, const Mat4& worldToCanvas);

  std::vector<UiNode> nodes_;
  std::unique_ptr<CanvasLayer> layer_;
};

// The canvas that draws `object`: the nearest above it, or none.
Canvas* CanvasOf(const Object& object);

}  // namespace sashay
