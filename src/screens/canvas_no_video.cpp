/*
 * Plays the click sound and closes the notice, nothing more.
 */
#include "screens/canvas_no_video.h"

#include "screens/level_links.h"

namespace sashay {

void CanvasNoVideo::OnClickClose() {
  links::Play(&FeelingManager::clickSound);
  OnClose();
}

}  // namespace sashay
