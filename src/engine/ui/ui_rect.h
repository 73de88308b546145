#pragma once

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace sashay {

// Where within a rectangle something sits: a fraction of its size from the bottom left corner.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
Vec2 AlignFraction(Align align);

// The layout transform of a UI object: a rectangle placed within the rectangle of the parent's UiRect.
//
// The anchors are fractions of the parent's rectangle; equal anchors pin a point, different ones stretch. The pivot
// is the fraction of this rectangle that sits at the anchors plus `anchoredPosition`, and it is the object's own
// origin, so rotating and scaling the object turn and grow the rectangle about the pivot. The size is the span of
// the anchors plus `sizeDelta`. Its world position is in canvas units (within a screen canvas).
//
// The object's local x and y follow from these settings: each setter places it at once, and the canvas places
// every rectangle again before touches are routed and before it draws, so that a resized window lays out anew.
// Code that moves the object itself (a tween, say) moves the anchored position along with it.
class UiRect : public Component {
 public:
  UiRect() = default;
  UiRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot = Vec2(0.5f));

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }

  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchors(Vec2 both) { SetAnchors(both, both); }
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 sizeDelta);
  // Stretches over the whole parent, less `inset` on every side.
  void Fill(float inset = 0);

  // The size it has now, in its own units; setting it keeps the anchors.
  Vec2 Size() const;
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }

  // The rectangle in the object's own space, where the pivot is the origin.
  Area LocalRect() const;
  // The smallest upright rectangle around this one in world space; canvas units within a screen canvas.
  Area WorldRect() const;
  Vec2 WorldCenter() const { return WorldRect().Center(); }
  // A world point (canvas units in a screen canvas) in this object's own plane, from the pivot.
  Vec2 ToLocal(Vec2 worldPoint) const;
  // Whether a world point lies within this rectangle, turned and scaled as the object is.
  bool Contains(Vec2 worldPoint) const;

  // Places the object from these settings and the parent's rectangle. The canvas calls it for every rectangle.
  void Place();

  // The UiRect of the parent object, if it has one.
  UiRect* ParentRect() const;

  void OnPlaced() override {
    isAttached_ = true;
    Place();
  }

 protected:
  // A rectangle with no UiRect above it takes its size from here: the screen for a screen canvas.
  virtual bool IsLayoutRoot() const { return false; }
  virtual Vec2 RootSize() const { return sizeDelta_; }

 private:
  Vec2 anchorMin_{0.5f}, anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0};
  Vec2 sizeDelta_{100};
  // The local x and y that Place wrote last; a difference means that someone else moved the object.
  Vec2 placed_{kInfinity};
  bool isAttached_ = false;  // Settings made before the object is known wait for it.
};

// A new active object under `parent` with a UiRect, centred and 100 units square.
UiRect& AddUiObject(Object& parent, std::string name);

}  // namespace sashay
