#pragma once

// The dressable figure: a toy doll on a skeleton, with the skin meshes, the clothing-layer meshes and the
// holders that the game binds by name, its materials (skin tones, leotard, faces, hair) and its clips.
//
// What the game finds in the file, by node extras:
//   {"field": NAME} on the node that the figure's field NAME refers to: the holders ("hatHolder" ...
//   "advancedScarf"), the foot bones ("leftFoot", "rightFoot") and the meshes ("headMesh", "bodyTopMesh",
//   "rightArmUpMesh" ... "rightLegDownMesh"); {"field": "listSkinMesh", "index": N} on each skin mesh.
//   The top node carries {"figure": {"animator": ...}}, naming the clip of each animator state.
// The material extras {"skinTone": N} mark the skin tones and {"face": "open" | "closed"} the two faces.
//
// Layers, from the skin out: skin; the lower-body layer (bodyTopMesh slot 1, so a painted bottom shows on the
// legs and never hides the leotard); the plain leotard over torso and hips, with cap sleeves under the arm
// layers and short legs over the leg layers; the upper-body layer (slot 0) and the limb layers. The figure faces
// the game's forward, +z. Its clips never put a sole through the floor at y = 0.

#include "bake/glb_writer.h"
#include "bake/recipe.h"

namespace sashay::bake {

// Throws RecipeError naming the recipe's file and field when a measure is missing or out of range.
BakedModel BakeFigure(const Field& recipe);

}  // namespace sashay::bake
