/*
 * Rewrites an item's model in place. One pass builds a shorter material list and points the pieces
 * at it; the other, independent of it, simplifies each piece's shape.
 */
#include "bake/items/lighter.h"

#include <map>
#include <tuple>

namespace sashay::bake {
namespace {

// Opaque blending is not enough: a colour with alpha below 1 also keeps its material apart.
bool IsJoinable(const ItemModel& model, const BakedMaterial& material) {
  return material.blend == BakedMaterial::Blend::Opaque && material.image < 0 && material.color.a >= 1 &&
         material.name != model.mate && material.name != model.mateClose && material.extras.value("part", "") != "hair";
}

}  // namespace

void JoinColours(ItemModel& model) {
  if (model.pieces.empty()) return;  // A material-mode item: its materials are what it is.
  // What tells one kind of surface from another, colour aside.
  using Kind = std::tuple<int, bool, std::string>;
  std::map<Kind, int> joined;  // Kind to its material in the new list.
  std::vector<BakedMaterial> materials;
  // Old index to new; stays -1 for a material no piece uses.
  std::vector<int> into(model.materials.size(), -1);
  std::vector<bool> isPainted(model.materials.size(), false);
  auto used = [&](std::size_t material) {
    for (const ItemModel::Piece& piece : model.pieces)
      if (piece.material == int(material)) return true;
    return false;
  };
  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    const BakedMaterial& material = model.materials[i];
    if (!used(i)) continue;
    if (!IsJoinable(model, material)) {
      into[i] = int(materials.size());
      materials.push_back(material);
      continue;
    }
    // Extras are compared as text, so a differing specular value keeps two materials apart.
    Kind kind{material.image, material.isDoubleSided, material.extras.dump()};
    // The first of a kind supplies the shared entry: red, blue, then a picture map to 0, 0 and 1.
    auto [at, isNew] = joined.try_emplace(kind, int(materials.size()));
    if (isNew) {
      materials.push_back(material);
      materials.back().color = kWhite;
    }
    into[i] = at->second;
    isPainted[i] = true;
  }
  for (ItemModel::Piece& piece : model.pieces) {
    if (piece.material < 0 || std::size_t(piece.material) >= into.size()) continue;  // Merge names the fault.
    std::size_t was = std::size_t(piece.material);
    if (isPainted[was]) {
      // Needs the old list, so the new one replaces it only after this loop.
      Color colour = model.materials[was].color;
      // Multiplied, so shading already in the vertices survives.
      for (Vertex& vertex : piece.shape.vertices) vertex.color *= colour;
    }
    piece.material = into[was];
  }
  model.materials = std::move(materials);
}

void ThinPieces(ItemModel& model, float error) {
  for (ItemModel::Piece& piece : model.pieces) Thin(piece.shape, error);
}

}  // namespace sashay::bake
