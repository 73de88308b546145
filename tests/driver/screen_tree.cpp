/*
 * Finds and lists what is on screen for the rest of the driver by walking the live object trees
 * anew on each call. TopCanvases gives the roots and VisitShown walks each one; lookup, button
 * list and printout differ only in the callback they pass. Returned pointers refer to the scene's
 * own objects, so they hold only as long as those objects exist.
 */
#include "screen_tree.h"

#include <charconv>
#include <functional>
#include <ranges>
#include <vector>

#include <fmt/core.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"

namespace sashay::playtest {
namespace {

// The parts are views into `path`, whose characters must outlive them. Empty parts are dropped:
// "/Shop//Buy/" gives "Shop" and "Buy".
std::vector<std::string_view> Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  for (const auto part : std::views::split(path, '/')) {
    if (!part.empty()) parts.emplace_back(part.begin(), part.end());
  }
  return parts;
}

// The name is tried first, so an object named "2" fits "2" wherever it stands among its siblings.
// As a place, the whole part must be a number ("2x" is none), and an object without a parent has
// no place.
bool IsNamed(const Object& object, std::string_view part) {
  if (object.name == part) return true;
  int index = -1;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
  if (error != std::errc() || end != part.data() + part.size() || !object.Parent()) return false;
  const Object& parent = *object.Parent();
  return index >= 0 && index < parent.ChildCount() && &parent.Child(index) == &object;
}

// The screen canvases that no other canvas holds, bottom first.
std::vector<Canvas*> TopCanvases() {
  // A nested canvas is left out because the walk from its holder reaches it; listing it too would
  // visit its objects twice.
  std::vector<Canvas*> top;
  for (Canvas* canvas : Canvas::ScreenCanvases()) {
    const Object* parent = canvas->Owner().Parent();
    if (!parent || !CanvasOf(*parent)) top.push_back(canvas);
  }
  return top;
}

// Visits what is shown, depth first; `visit` returns true to stop.
bool VisitShown(Object& object, int depth, const std::function<bool(Object&, int)>& visit) {
  // A hidden object ends the walk for everything below it.
  if (!UiEvents::IsShown(object)) return false;
  if (visit(object, depth)) return true;
  for (Object& child : object.Children()) {
    if (VisitShown(child, depth + 1, visit)) return true;
  }
  return false;
}

}  // namespace

// An empty path fits nothing. For "Shop/Buy" and an object at Canvas/Shop/Panel/Buy, Buy fits the
// last part, Panel is passed over, and Shop brings `left` to 0.
bool Matches(const Object& object, std::string_view path) {
  const std::vector<std::string_view> parts = Parts(path);
  if (parts.empty() || !IsNamed(object, parts.back())) return false;
  // The nearest ancestor that fits each part, from the last part up: a later fit could only leave fewer.
  std::size_t left = parts.size() - 1;
  for (const Object* above = object.Parent(); above && left > 0; above = above->Parent()) {
    if (IsNamed(*above, parts[left - 1])) --left;
  }
  return left == 0;
}

Object* FindShown(std::string_view path) {
  Object* found = nullptr;
  for (Canvas* canvas : TopCanvases()) {
    VisitShown(canvas->Owner(), 0, [&](Object& object, int) {
      if (Matches(object, path)) found = &object;
      return found != nullptr;
    });
    // Without this, the root of a later canvas that also fits would replace the object found
    // first.
    if (found) break;
  }
  return found;
}

std::vector<Object*> ShownButtons() {
  std::vector<Object*> buttons;
  for (Canvas* canvas : TopCanvases()) {
    VisitShown(canvas->Owner(), 0, [&](Object& object, int) {
      // The callback returns false even for a hit, so buttons nested below a button are listed as
      // well.
      if (const Button* button = object.Get<Button>(); button && button->interactable) buttons.push_back(&object);
      return false;
    });
  }
  return buttons;
}

std::string ShownTree() {
  std::string tree;
  for (Canvas* canvas : TopCanvases()) {
    VisitShown(canvas->Owner(), 0, [&](Object& object, int depth) {
      const Text* text = object.Get<Text>();
      tree += text ? fmt::format("{:{}}{} \"{}\"\n", "", 2 * depth, object.name, text->PlainText())
                   : fmt::format("{:{}}{}\n", "", 2 * depth, object.name);
      return false;
    });
  }
  return tree.empty() ? "(nothing)\n" : tree;
}

std::string TextOf(const Object& object) {
  const Text* text = object.GetInChildren<Text>();
  return text ? text->PlainText() : "";
}

// Built from names alone: siblings that share a name get the same path, and FindShown then returns
// the first of them.
std::string FullPath(const Object& object) {
  return object.Parent() ? FullPath(*object.Parent()) + "/" + object.name : object.name;
}

}  // namespace sashay::playtest
