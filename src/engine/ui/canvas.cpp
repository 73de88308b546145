/*
 * Turns a tree of UI objects into a flat list of graphics, which painting walks forwards and
 * touches walk backwards. Refresh arranges the layouts, then Visit places the rectangles and
 * records each graphic with its matrix, clip and group state. Paint and Raycast read only that
 * list, which holds plain pointers, so Refresh must run again after the tree changes and before
 * either is used.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace sashay {
namespace {

// Innermost first, so that a layout that fits its children knows their sizes.
void ArrangeLayouts(Object& object) {
  for (Object& child : object.Children()) {
    if (child.IsActiveSelf() && !child.Get<Canvas>()) ArrangeLayouts(child);
  }
  if (LayoutGroup* layout = object.Get<LayoutGroup>(); layout && layout->IsEnabled()) layout->Arrange();
}

int Depth(const Object& object) {
  int depth = 0;
  for (const Object* at = object.Parent(); at; at = at->Parent()) ++depth;
  return depth;
}

}  // namespace

Canvas::Canvas(Space canvasSpace, int order) : space(canvasSpace), sortOrder(order) {
  if (space == Space::Screen) SetPivot(Vec2(0));
}

Canvas::~Canvas() = default;

void Canvas::OnEnable() {
  Listed::OnEnable();
  // Made on the first enable and kept, so later enables only enlist it again.
  if (!layer_) layer_ = std::make_unique<CanvasLayer>(*this);
  layer_->Enlist();
}

void Canvas::OnDisable() {
  if (layer_) layer_->Withdraw();
  Listed::OnDisable();
}

Vec2 Canvas::RootSize() const {
  if (space == Space::World) return SizeDelta();
  // Without a Screen the reference size stands in, so layout still works.
  return Screen::Find() ? Screen::CanvasSize() : Screen::kReferenceSize;
}

Mat4 Canvas::WorldToCanvas() const {
  // Screen canvases, nested ones too, share the screen's units, which are world units.
  return space == Space::Screen ? Mat4(1) : glm::inverse(Owner().WorldMatrix());
}

void Canvas::Refresh() {
  nodes_.clear();
  if (layer_) layer_->order = sortOrder;
  Object& root = Owner();
  // The list is already empty here, so an inactive canvas paints nothing and takes no touches.
  if (!root.IsActiveInHierarchy()) return;
  ArrangeLayouts(root);
  GroupState groups;
  // Groups above a nested canvas still fade and block it, whereas the clip starts from everything,
  // which is how it escapes the masks.
  if (Object* parent = root.Parent()) groups = GroupsAbove(*parent);
  Visit(root, groups, Area::Everything(), WorldToCanvas());
}

// Groups and clip are passed by value, so what one child changes does not reach its siblings.
void Canvas::Visit(Object& object, GroupState groups, Area clip, const Mat4& worldToCanvas) {
  if (!object.IsActiveInHierarchy()) return;
  if (UiRect* rect = object.Get<UiRect>()) {
    // Placed before its matrix is read and before its children are visited, since both build on
    // its position.
    rect->Place();
    if (object.Get<RectMask>()) {
      const Mat4 toCanvas = worldToCanvas * object.WorldMatrix();
      // The clip is an upright box in canvas space, so a turned mask clips to the box around its
      // corners.
      const Bounds box = Transformed(rect->LocalRect(), toCanvas);
      clip = clip.Intersection({Vec2(box.min), Vec2(box.max)});
    }
  }
  groups.Enter(object);
  if (Graphic* graphic = object.Get<Graphic>(); graphic && graphic->IsEnabled()) {
    nodes_.push_back({graphic, worldToCanvas * object.WorldMatrix(), clip, groups.alpha, groups.blocksRaycasts});
  }
  for (Object& child : object.Children()) {
    // An enabled nested canvas lists its own graphics; visiting it here would draw them twice. A
    // disabled one is treated like any other object.
    if (Canvas* nested = child.Get<Canvas>(); nested && nested->IsEnabled()) continue;
    Visit(child, groups, clip, worldToCanvas);
  }
}

void Canvas::Paint(UiMesh& mesh) const {
  for (const UiNode& node : nodes_) {
    if (node.alpha <= 0 || node.clip.IsEmpty()) continue;
    // The group's alpha multiplies the tint's: 0.75 under a group at 0.5 gives 0.375.
    UiPainter painter(mesh, node.toCanvas, node.graphic->stateTint * Color(1, 1, 1, node.alpha), node.clip);
    node.graphic->Paint(painter, node.graphic->Rect().LocalRect());
  }
}

Object* Canvas::Raycast(Vec2 canvasPoint) const {
  // The last drawn lies on top, so it is asked first. Alpha plays no part here: a fully faded
  // graphic still takes touches unless its group lets them through.
  for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
    if (!node->graphic->raycastTarget || !node->blocksRaycasts || !node->clip.Contains(canvasPoint)) continue;
    // The point goes into the graphic's own space, so turned and scaled graphics are tested
    // against their plain rectangle.
    const Vec2 local = Vec2(glm::inverse(node->toCanvas) * Vec4(canvasPoint, 0, 1));
    if (node->graphic->Hits(local, node->graphic->Rect().LocalRect())) return &node->graphic->Owner();
  }
  return nullptr;
}

std::vector<Canvas*> Canvas::ScreenCanvases() {
  struct Entry {
    Canvas* canvas;
    int depth;
  };
  std::vector<Entry> entries;
  ForEachRunning([&](Canvas& canvas) {
    if (canvas.space == Space::Screen) entries.push_back({&canvas, Depth(canvas.Owner())});
  });
  // With equal sort orders the shallower canvas comes first, which puts a nested one after its
  // holder. Full ties keep the order in which they were visited.
  std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
    return a.canvas->sortOrder != b.canvas->sortOrder ? a.canvas->sortOrder < b.canvas->sortOrder : a.depth < b.depth;
  });
  std::vector<Canvas*> canvases;
  for (const Entry& entry : entries) canvases.push_back(entry.canvas);
  return canvases;
}

std::vector<Canvas*> Canvas::WorldCanvases() {
  std::vector<Canvas*> canvases;
  ForEachRunning([&](Canvas& canvas) {
    if (canvas.space == Space::World) canvases.push_back(&canvas);
  });
  return canvases;
}

Canvas* CanvasOf(const Object& object) { return object.GetInParents<Canvas>(); }

}  // namespace sashay
