#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/ui_mesh.h"

namespace sashay {

class Canvas;

// Draws one canvas through the renderer: as a screen layer ordered by its sort order, or as a world layer.
// GL work happens only inside the renderer's Draw.
//
// Each draw lays the canvas out and paints it again, but its triangles go up to the GPU only when they differ
// from those it holds already. A world canvas is seen by a camera only where its triangles lie in the camera's
// view: the renderer asks just before it draws with that camera, so the mesh painted for the question is the
// one drawn.
class CanvasLayer final : public ScreenLayer, public WorldLayer {
 public:
  explicit CanvasLayer(Canvas& canvas) : canvas_(canvas) {}
  ~CanvasLayer();
  CanvasLayer(const CanvasLayer&) = delete;
  CanvasLayer& operator=(const CanvasLayer&) = delete;

  void Enlist();
  void Withdraw();

  void DrawOnScreen(Int2 windowPixels) override;
  void DrawInWorld(const WorldView& view) override;
  Vec3 SortPoint() const override;
  bool IsSeenBy(const Camera& camera) const override;

  // The triangles painted last, in the canvas's own units.
  const UiMesh& Mesh() const { return mesh_; }
  // How often the triangles have gone up to the GPU.
  int Uploads() const { return uploads_; }

 private:
  // The canvas's own copy of its triangles on the GPU, in the context that made them.
  struct Buffers {
    std::uint64_t context = 0;
    std::uint32_t vertexArray = 0, vertices = 0, indices = 0;
    std::vector<UiVertex> sentVertices;
    std::vector<std::uint32_t> sentIndices;
  };

  void Paint() const;
  void Upload();
  void Submit(const Mat4& canvasToClip);
  void Release();

  Canvas& canvas_;
  mutable UiMesh mesh_;
  mutable Bounds bounds_;           // Of the mesh, in canvas units.
  mutable bool isPainted_ = false;  // By IsSeenBy, for the draw that follows it.
  Buffers buffers_;
  int uploads_ = 0;
};

}  // namespace sashay
