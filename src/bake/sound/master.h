#pragma once

// What happens to a piece between the synthesizer and the file:
// - a loop is cut at its end and what rang past it is added onto its start, so that it joins without a seam;
// - a song keeps its start (its beats are counted from second 0) and ends where its last note has died away;
// - a short sound starts at its first sound, so that it answers the moment it is played;
// - the loudness is brought to the score's level and a look-ahead limiter keeps the peaks 1.5 dB below full scale;
// - an end that is cut is faded over a few milliseconds, so that it does not click.

#include "bake/sound/render.h"
#include "bake/sound/score.h"

namespace sashay::bake {

void Master(const Score& score, Audio& audio);

// The mean power of the louder stretches, in dB of full scale: blocks of 0.4 s, those within 10 dB of the
// loudest part counted (a simple form of the broadcasters' gated loudness, without their weighting).
double Loudness(const std::vector<float>& samples, int rate);

}  // namespace sashay::bake
