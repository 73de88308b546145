/*
 * Works out where a UI object's rectangle lies within its parent's and writes that into the
 * object's local x and y. The size is worked out on each request, up the chain of parents to a
 * rectangle without one, which takes it from RootSize. Setters change their fields and run Place,
 * which does nothing until OnPlaced has marked the rectangle as attached. Place also reads the
 * object's position back, so that a move made from outside ends up in the anchored position.
 */
#include "engine/ui/ui_rect.h"

#include <array>

namespace sashay {

Vec2 AlignFraction(Align align) {
  // In the order of Align, top row first; a value outside the enum makes at() throw.
  static constexpr std::array<Vec2, 9> kFractions{Vec2{0, 1},    Vec2{0.5f, 1},    Vec2{1, 1},
                                                  Vec2{0, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{1, 0.5f},
                                                  Vec2{0, 0},    Vec2{0.5f, 0},    Vec2{1, 0}};
  return kFractions.at(static_cast<std::size_t>(align));
}

UiRect::UiRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot)
    : anchorMin_(anchorMin),
      anchorMax_(anchorMax),
      pivot_(pivot),
      anchoredPosition_(anchoredPosition),
      sizeDelta_(sizeDelta) {}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Place();
}

void UiRect::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  Place();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
  Place();  // Takes in a move made meanwhile, which the new position then replaces.
  anchoredPosition_ = position;
  Place();
}

void UiRect::SetSizeDelta(Vec2 sizeDelta) {
  sizeDelta_ = sizeDelta;
  Place();
}

void UiRect::Fill(float inset) {
  anchorMin_ = Vec2(0);
  anchorMax_ = Vec2(1);
  // With an inset of 10 and the pivot at the bottom left, the position is (10, 10) and the size
  // delta -20, so a parent 200 wide holds it from 10 to 190.
  anchoredPosition_ = inset * (Vec2(1) - 2.f * pivot_);  // Centres the inset rectangle.
  sizeDelta_ = Vec2(-2 * inset);
  Place();
}

UiRect* UiRect::ParentRect() const {
  Object* parent = Owner().Parent();
  return parent ? parent->Get<UiRect>() : nullptr;
}

Vec2 UiRect::Size() const {
  const UiRect* parent = ParentRect();
  if (!parent) return RootSize();
  // A parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 10 give a width of 110.
  return parent->Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void UiRect::SetSize(Vec2 size) {
  const UiRect* parent = ParentRect();
  if (!parent) {
    SetSizeDelta(size);
    return;
  }
  SetSizeDelta(size - parent->Size() * (anchorMax_ - anchorMin_));
}

Area UiRect::LocalRect() const {
  const Vec2 size = Size();
  // A pivot of 0.25 on a width of 100 gives -25 to 75.
  return {-pivot_ * size, (Vec2(1) - pivot_) * size};
}

Area UiRect::WorldRect() const {
  const Bounds bounds = Transformed(LocalRect(), Owner().WorldMatrix());
  return {Vec2(bounds.min), Vec2(bounds.max)};
}

Vec2 UiRect::ToLocal(Vec2 worldPoint) const {
  // Through the object's plane: a UI object turns about z only, so the plane's z is its own.
  const Vec3 world = Owner().Position();
  return Vec2(Owner().ToLocal(Vec3(worldPoint, world.z)));
}

bool UiRect::Contains(Vec2 worldPoint) const { return LocalRect().Contains(ToLocal(worldPoint)); }

void UiRect::Place() {
  if (!isAttached_) return;
  Object& object = Owner();
  const Vec3 local = object.LocalPosition();
  const UiRect* parent = ParentRect();
  if (!parent) {
    // Only a layout root is held at the origin; other rectangles without a parent rectangle stay
    // where their object was put.
    if (IsLayoutRoot() && (local.x != 0 || local.y != 0)) object.SetLocalPosition({0, 0, local.z});
    return;
  }
  // Infinity means not placed yet, so the first call ignores where the object stood. Later, an
  // object placed at x = 30 and since moved to 50 adds 20 to its anchored position. This must come
  // before placed_ is overwritten.
  if (placed_.x != kInfinity) anchoredPosition_ += Vec2(local) - placed_;
  // Needs only the parent's size and pivot, not its position, so the parent need not be placed
  // first.
  const Area parentRect = parent->LocalRect();
  const Vec2 anchorSpan = anchorMax_ - anchorMin_;
  const Vec2 reference = parentRect.At(anchorMin_ + anchorSpan * pivot_);
  const Vec2 position = reference + anchoredPosition_;
  placed_ = position;
  if (position != Vec2(local)) object.SetLocalPosition({position, local.z});
}

UiRect& AddUiObject(Object& parent, std::string name) { return parent.AddChild(std::move(name)).Add<UiRect>(); }

}  // namespace sashay
