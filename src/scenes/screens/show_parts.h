#pragma once

// The pieces that the fitting room, the salons, the catwalk and the result screens share: the header of the
// dressing phase as the HUD shows it (the theme plate at the top left, the clock at the top centre, the coins at
// the top right), a round colour swatch, a plain pill, and the gallery's late set-up.

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace sashay::layout {

// A plate at the top left: a picture and a title, named `iconName` and `titleName`.
struct ThemePlate {
  UiImage* icon;
  Text* title;
};
ThemePlate AddThemePlate(Object& parent, const std::string& iconName, const std::string& titleName);
// The clock's pill at the top centre; returns its label, named `labelName`.
Text& AddTimerPill(Object& parent, const std::string& labelName);
// The coins at the top right; returns the balance, named `name`.
Text& AddGold(Object& parent, const std::string& name);

// A white pill without text.
UiImage& AddPlainPill(Object& parent, std::string name, Vec2 size, Color color = kWhite);
// A round button of a plain colour, with a white rim.
Button& AddSwatch(Object& parent, std::string name, Color color, float diameter = 112);

// Runs `action` on the frame after the scene's creation steps: a gallery shot's set-up that needs the game's
// managers registered, which they are only once the scene is wired.
void AfterWiring(std::function<void()> action);

}  // namespace sashay::layout
