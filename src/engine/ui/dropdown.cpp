/*
 * Opens a pop-up list by building a tree of objects and closes it by destroying them. Show puts a
 * blocker on the outermost canvas and, one sort order above it, the list with a button for each
 * option. A tap on the blocker ends in Hide; a tap on an option first passes its index to
 * SetValue. The reference to the list doubles as the open state, which Show and OnClick test and
 * Hide clears.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace sashay {
namespace {

Object& AddCanvas(Object& parent, std::string name, int sortOrder) {
  Object& object = parent.AddChild(std::move(name));
  object.Add<Canvas>(Canvas::Space::Screen, sortOrder);
  return object;
}

}  // namespace

void Dropdown::SetValue(int value, bool notify) {
  // Without options the value is 0, since std::clamp must not get an upper bound of -1. With three
  // options, 7 becomes 2 and -4 becomes 0.
  value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
  const bool changed = value != value_;
  value_ = value;
  RefreshCaption();
  if (changed && notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshCaption() const {
  // The options are public and may shrink after a choice; the caption then keeps its old text.
  if (caption && value_ < static_cast<int>(options.size()))
    caption->text = options[static_cast<std::size_t>(value_)].text;
}

void Dropdown::OnClick(const PointerEvent& /*event*/) {
  if (!IsInteractable()) return;
  if (IsShown()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnDisable() {
  // The blocker hangs under the outermost canvas, which may lie above this object, so it has to be
  // closed explicitly.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Show() {
  if (IsShown() || options.empty()) return;
  // The blocker covers the whole screen canvas that holds the drop-down, just under the list.
  Object* top = &Owner();
  // Climbs to the root without stopping, so the last canvas found is the outermost.
  for (Object* at = &Owner(); at; at = at->Parent()) {
    if (at->Get<Canvas>()) top = at;
  }
  Object& blocker = AddCanvas(*top, "dropdownBlocker", kListSortOrder - 1);
  blocker.Get<Canvas>()->Fill();
  blocker.Add<UiImage>().color = kClear;
  blocker.Add<Button>().onClick.AddListener(WhileAlive(*this, [this] { Hide(); }));
  blocker_ = &blocker;

  const int shown = std::min(mostShown, static_cast<int>(options.size()));
  const float padding = 8;
  Object& list = AddCanvas(Owner(), "dropdownList", kListSortOrder);
  Canvas& listRect = *list.Get<Canvas>();
  listRect.SetPivot({0.5f, 1});
  listRect.SetAnchors({0, 0}, {1, 0});
  // Eight options with the default sizes give 5 * 88 + 16 = 456 units; the rest is reached by
  // scrolling.
  listRect.SetSizeDelta({0, static_cast<float>(shown) * itemHeight + 2 * padding});
  listRect.SetAnchoredPosition({0, -4});
  // Tests the rectangle as placed below, so the placement above has to come first.
  if (listRect.WorldRect().min.y < 0) {
    // No room below: open upwards.
    listRect.SetPivot({0.5f, 0});
    listRect.SetAnchors({0, 1}, {1, 1});
    listRect.SetAnchoredPosition({0, 4});
  }
  UiImage& background =
      list.Add<UiImage>(listSprite, listSprite.border == Vec4(0) ? UiImage::Kind::Simple : UiImage::Kind::Sliced);
  background.color = listColor;
  list_ = &list;

  UiRect& viewport = AddUiObject(list, "viewport");
  viewport.Fill(padding);
  viewport.Owner().Add<RectMask>();
  viewport.Owner().Add<UiImage>().color = kClear;
  UiRect& content = AddUiObject(viewport.Owner(), "content");
  content.SetPivot({0.5f, 1});
  content.SetAnchors({0, 1}, {1, 1});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  RowLayout& rows = content.Owner().Add<RowLayout>();
  rows.vertical = true;
  rows.stretchAcross = true;
  rows.fitContent = true;
  ScrollView& scroll = list.Add<ScrollView>();
  scroll.viewport = &viewport;
  scroll.content = &content;

  for (std::size_t i = 0; i < options.size(); ++i) {
    UiRect& item = AddUiObject(content.Owner(), "option" + std::to_string(i));
    item.SetSizeDelta({0, itemHeight});
    item.Owner().Add<UiImage>().color = static_cast<int>(i) == value_ ? chosenColor : kClear;
    Button& button = item.Owner().Add<Button>();
    button.pressedTint = Color(0.9f, 0.9f, 0.9f, 1);
    // Captures the index by value, as the loop is over when a tap comes.
    button.onClick.AddListener(WhileAlive(*this, [this, i] {
      SetValue(static_cast<int>(i));
      Hide();
    }));
    // Where the label starts. With rows of 88, an icon is 72 wide, centred at 20 + 36 = 56, and
    // moves the label to 108.
    float left = 20;
    if (options[i].icon.texture) {
      UiRect& icon = AddUiObject(item.Owner(), "icon");
      icon.SetAnchors({0, 0.5f});
      icon.SetSizeDelta(Vec2(itemHeight - 16));
      icon.SetAnchoredPosition({left + (itemHeight - 16) / 2, 0});
      icon.Owner().Add<UiImage>(options[i].icon).preserveAspect = true;
      icon.Owner().Get<UiImage>()->raycastTarget = false;
      left += itemHeight;
    }
    UiRect& label = AddUiObject(item.Owner(), "label");
    label.Fill();
    // The label fills the row less `left` on one side and 20 on the other: after an icon it is 128
    // narrower and its centre moves right by 44.
    label.SetSizeDelta({-left - 20, 0});
    label.SetAnchoredPosition({(left - 20) / 2, 0});
    Text& text = label.Owner().Add<Text>(options[i].text, textSize);
    text.font = font;
    text.color = textColor;
    text.alignment = Align::Left;
    text.wrap = false;
    text.bestFit = true;
    text.raycastTarget = false;
  }
}

void Dropdown::Hide() {
  // With nothing open both references are empty and this does nothing, so OnDisable can call it at
  // any time.
  for (Ref<Object>* part : {&list_, &blocker_}) {
    if (Object* object = part->Get()) {
      object->SetActive(false);
      object->Destroy();
    }
    *part = nullptr;
  }
}

}  // namespace sashay
