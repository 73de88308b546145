/*
 * Gathers a canvas's triangles into shared vertex and index arrays, cut into batches by texture
 * and clip. The painter's shapes all end in UiMesh::Add, once their corners are in canvas units
 * and their colour is tinted and premultiplied. Add relies on the batches' index ranges lying back
 * to back in list order, so a batch that grows in the middle shifts all those after it.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>

namespace sashay {
namespace {

// How far back a triangle looks for a batch to join, which keeps long lists linear.
constexpr std::size_t kLookBack = 32;

}  // namespace

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

void UiMesh::Add(const UiTexture& texture, const Area& clip, std::span<const UiVertex> corners,
                 std::span<const std::uint32_t> triangleIndices) {
  if (corners.empty() || triangleIndices.empty()) return;
  Area box;
  for (const UiVertex& corner : corners) box.Include(Area{corner.position, corner.position});
  // Touching counts as overlapping, so that the pixels along a shared edge keep their order too.
  std::size_t into = batches.size();
  // Walks from the newest batch to older ones: with 40 batches it looks at 39 down to 8. The match
  // is tested before the overlap, because triangles may lie over those of the batch they join:
  // they go in at its end and still draw later.
  for (std::size_t i = batches.size(); i-- > 0 && batches.size() - i <= kLookBack;) {
    if (batches[i].texture == texture && batches[i].clip == clip) {
      into = i;
      break;
    }
    // This batch must stay beneath the new triangles, so none older than it may take them.
    if (batches[i].bounds.Overlaps(box)) break;
  }
  if (into == batches.size()) batches.push_back({texture, clip, static_cast<int>(indices.size()), 0, {}});
  UiBatch& batch = batches[into];
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  // With two batches of 6 indices each, a quad joining the first goes in at index 6, and the
  // second then starts at 12.
  const auto at = indices.begin() + batch.firstIndex + batch.indexCount;
  const auto added = indices.insert(at, triangleIndices.begin(), triangleIndices.end());
  // Only the inserted indices move by the base; those already there are absolute.
  std::for_each(added, added + static_cast<std::ptrdiff_t>(triangleIndices.size()),
                [base](std::uint32_t& index) { index += base; });
  const auto count = static_cast<int>(triangleIndices.size());
  batch.indexCount += count;
  batch.bounds.Include(box);
  for (std::size_t i = into + 1; i < batches.size(); ++i) batches[i].firstIndex += count;
}

UiVertex UiPainter::Corner(Vec2 position, Vec2 uv, Color premultiplied) const {
  return {Vec2(toCanvas_ * Vec4(position, 0, 1)), uv, premultiplied};
}

void UiPainter::Quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color,
                     UiTexture texture) {
  // The tint comes first, so a graphic faded out by its groups adds no triangles at all.
  color *= tint_;
  if (color.a <= 0) return;
  const Color premultiplied = Premultiplied(color);
  const std::array<UiVertex, 4> vertices{
      Corner(corners[0], uvs[0], premultiplied), Corner(corners[1], uvs[1], premultiplied),
      Corner(corners[2], uvs[2], premultiplied), Corner(corners[3], uvs[3], premultiplied)};
  static constexpr std::array<std::uint32_t, 6> kIndices{0, 1, 2, 0, 2, 3};
  mesh_.Add(texture, clip_, vertices, kIndices);
}

void UiPainter::Rect(const Area& rect, const Area& uv, Color color, UiTexture texture) {
  if (rect.IsEmpty()) return;
  Quad({rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)},
       {uv.min, Vec2(uv.max.x, uv.min.y), uv.max, Vec2(uv.min.x, uv.max.y)}, color, texture);
}

void UiPainter::Polygon(std::span<const Vec2> corners, std::span<const Vec2> uvs, Color color, UiTexture texture) {
  color *= tint_;
  if (color.a <= 0 || corners.size() < 3) return;
  const Color premultiplied = Premultiplied(color);
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (std::size_t i = 0; i < corners.size(); ++i) vertices.push_back(Corner(corners[i], uvs[i], premultiplied));
  // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4. There must be a texture coordinate for
  // each corner.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) indices.insert(indices.end(), {0, i, i + 1});
  mesh_.Add(texture, clip_, vertices, indices);
}

}  // namespace sashay
