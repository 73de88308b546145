#pragma once

// The figure's clips, made from a few named moves that a recipe strings together: the walk, the run and the
// idle that the `Move` blend mixes, the short reactions, sitting, and the dances, each on its own beat.
// Poses are sampled and then thinned to the keys that linear blending needs.

#include <span>
#include <vector>

#include "bake/glb_writer.h"
#include "bake/recipe.h"
#include "bake/skeleton.h"

namespace sashay::bake {

struct BakedClips {
  std::vector<BakedClip> clips;
  // How the game's animator plays them: {"entry": "Move", "move": [...], "states": [...]}.
  Json animator;
};

// `boneNodes` gives each of the skeleton's bones its node in the model; `sole` holds points under the right foot
// in the bind pose (the left one's are their mirror image). Every pose is raised where it would put a sole
// through the floor. Throws RecipeError naming the field of an unknown move, a beat out of range, or a clip
// that the figure must have and the recipe lacks.
BakedClips BakeClips(const Field& clips, const Skeleton& skeleton, std::span<const int> boneNodes,
                     std::span<const Vec3> sole);

// The states the figure's animator must have, beside `Move`.
std::span<const std::string_view> RequiredStates();

}  // namespace sashay::bake
