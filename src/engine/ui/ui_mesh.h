#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace sashay {

class Texture;

// What a batch samples; none is plain white. Glyph atlases are textures too.
struct UiTexture {
  Texture* texture = nullptr;

  bool operator==(const UiTexture&) const = default;
};

// A corner of a UI triangle, in the canvas's own units. The colour is premultiplied.
struct UiVertex {
  Vec2 position{0};
  Vec2 uv{0};
  Color color{1};
};

// A run of triangles that share a texture and a clip rectangle (canvas units; everything when unclipped).
struct UiBatch {
  UiTexture texture;
  Area clip = Area::Everything();
  int firstIndex = 0;
  int indexCount = 0;
  Area bounds;  // Of its corners, canvas units.
};

// The triangles of one canvas, drawn batch after batch. Triangles join the latest batch of their texture and clip
// when nothing in the batches after it lies under them: where nothing overlaps, the order changes no pixel, and a
// row of plates with a label and an icon on each draws its plates together. Otherwise a new batch begins.
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiBatch> batches;

  void Clear();
  // Vertices go in as given; the indices count from the first of them. Triangles keep their order among those
  // they overlap.
  void Add(const UiTexture& texture, const Area& clip, std::span<const UiVertex> corners,
           std::span<const std::uint32_t> triangleIndices);
};

// What a graphic uses to add its triangles: it works in the graphic's own space, and the painter takes them to
// the canvas, multiplies in a tint (the alpha of the groups above, a pressed button's shade), premultiplies and
// clips.
class UiPainter {
 public:
  UiPainter(UiMesh& mesh, const Mat4& toCanvas, Color tint, const Area& clip)
      : mesh_(mesh), toCanvas_(toCanvas), tint_(tint), clip_(clip) {}

  // Corners counter-clockwise from the bottom left, with their texture coordinates.
  void Quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color, UiTexture texture = {});
  // A quad upright in local space, its texture coordinates spread over `uv`.
  void Rect(const Area& rect, const Area& uv, Color color, UiTexture texture = {});
  // A convex polygon, as a fan from its first corner.
  void Polygon(std::span<const Vec2> corners, std::span<const Vec2> uvs, Color color, UiTexture texture = {});

 private:
  UiVertex Corner(Vec2 position, Vec2 uv, Color premultiplied) const;

  UiMesh& mesh_;
  Mat4 toCanvas_;
  Color tint_;
  Area clip_;
};

}  // namespace sashay
