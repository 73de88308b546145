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

// The upper-body layer (bodyTopMesh slot 0) and the four arm layers take one material, so they share its picture,
// each piece in a band of v from the top down: the torso from its top at the neck to the waist, by height; the upper
// arms from the shoulder to the elbow and the lower arms from the elbow to the wrist, by distance along the bone
// (the round ends take the colour of the band's end). Across a band u runs once round: on the torso from the back
// through the figure's right side, the front (0.5) and its left side; on each arm from its outer side through the
// back, the inner side (0.5) and the front. The gaps between bands keep a band's colour from bleeding into the next.
struct LayerBand {
  float top, bottom;
};
inline constexpr LayerBand kTorsoBand{0.f, 0.49f}, kUpperArmBand{0.51f, 0.74f}, kLowerArmBand{0.76f, 0.99f};

// Throws RecipeError naming the recipe's file and field when a measure is missing or out of range.
BakedModel BakeFigure(const Field& recipe);

}  // namespace sashay::bake
