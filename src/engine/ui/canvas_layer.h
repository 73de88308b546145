#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/ui_mesh.h"

namespace sashay {

class Canvas;

// Draws one canvas through the renderer: as a screen layer ordered by its sort order, or as a world layer.
// GL work happens only inside the renderer's Draw.
class CanvasLayer final : public ScreenLayer, public WorldLayer {
 public:
  explicit CanvasLayer(Canvas& canvas) : canvas_(canvas) {}

  void Enlist();
  void Withdraw();

  void DrawOnScreen(Int2 windowPixels) override;
  void DrawInWorld(const WorldView& view) override;
  Vec3 SortPoint() const override;
  bool IsSeenBy(const Camera& camera) const override;

 private:
  void Submit(const Mat4& canvasToClip);

  Canvas& canvas_;
  UiMesh mesh_;
};

}  // namespace sashay
