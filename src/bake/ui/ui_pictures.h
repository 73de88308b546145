#pragma once

// The pictures of the screens, each a name, a size and a painter. They are drawn at twice their size on screen,
// and every picture that stretches as a nine-slice says its borders.

#include <functional>
#include <string>
#include <vector>

#include "bake/ui/ui_paint.h"
#include "engine/core/math.h"

namespace sashay::bake::ui {

struct Picture {
  std::string name;  // The file is ui/<name>.png.
  int width = 256, height = 256;
  Vec4 border{0};  // Pixels: left, bottom, right, top; zero for a picture that only scales.
  std::function<void(Surface&)> paint;
};

// The coin and the play mark of an ad, drawn in a box of 100 units at the surface's current transform, for the
// pictures that carry them.
void DrawCoin(Surface& surface);
void DrawAdMark(Surface& surface);

// Buttons, panels, cards, pills, dots, the dimmer, the loading bar and the boot screen's sky.
std::vector<Picture> WidgetPictures();
// Coins, stars and the other small marks, and one drawing per item category.
std::vector<Picture> IconPictures();
// One illustration per level theme, and the card of a theme yet to be drawn.
std::vector<Picture> ThemePictures();
// The shop floor's circles and marks, the sticks, the rating badges, the podium's dial and the curtains.
std::vector<Picture> StagePictures();
// The seven songs' tiles, and the dance show's reaction bubble and faces.
std::vector<Picture> DancePictures();
// The gift box, the burst of light it opens in, and the bonus show's disco ball.
std::vector<Picture> GiftPictures();

}  // namespace sashay::bake::ui
