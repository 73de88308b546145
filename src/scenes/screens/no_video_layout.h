#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_no_video.h"

namespace sashay {

// The notice that no video is ready: a small popup that only closes.
CanvasNoVideo& BuildCanvasNoVideo(Object& parent);

}  // namespace sashay
