#pragma once

// Ogg Vorbis through libsndfile, made deterministic: the stream's serial number, which libsndfile draws at random,
// is set to a fixed one on every page and each page's checksum is made again.

#include <string>

#include "bake/sound/render.h"

namespace sashay::bake {

// Throws std::runtime_error when the encoder refuses the sound.
std::string EncodeOgg(const Audio& audio, double quality = 0.45);

}  // namespace sashay::bake
