#include "engine/ui/canvas_layer.h"

#include <memory>

#include <GLES3/gl3.h>

#include "engine/core/screen.h"
#include "engine/render/gpu_program.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"

namespace sashay {
namespace {

constexpr const char* kVertex = R"(
uniform mat4 canvasToClip;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
out vec2 vCanvas;
void main() {
  vUv = uv;
  vColor = color;
  vCanvas = position;
  gl_Position = canvasToClip * vec4(position, 0.0, 1.0);
}
)";

// Textures hold plain colour; the vertex colour comes premultiplied, and so does what this writes.
constexpr const char* kFragment = R"(
uniform sampler2D picture;
uniform vec4 clip;
in vec2 vUv;
in vec4 vColor;
in vec2 vCanvas;
out vec4 fragColor;
void main() {
  if (vCanvas.x < clip.x || vCanvas.y < clip.y || vCanvas.x > clip.z || vCanvas.y > clip.w) discard;
  vec4 texel = texture(picture, vUv);
  fragColor = vec4(texel.rgb * texel.a, texel.a) * vColor;
}
)";

// The program and buffers that every canvas shares, made in the context that is current when first needed.
struct Gpu {
  Gpu()
      : program("ui", kVertex, kFragment),
        canvasToClip(program.Uniform("canvasToClip")),
        clip(program.Uniform("clip")),
        picture(program.Uniform("picture")),
        context(GlContext::Current()) {
    Image white{{1, 1}, {255, 255, 255, 255}};
    blank = Texture::FromImage(std::move(white), Texture::Filter::Nearest);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
  }
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;
  ~Gpu() {
    if (GlContext::Current() != context) return;  // The context that owned them is gone, and they with it.
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
  }

  GpuProgram program;
  int canvasToClip, clip, picture;
  std::uint64_t context;
  TexturePtr blank;
  GLuint vertexArray = 0, vertices = 0, indices = 0;
};

Gpu& SharedGpu() {
  static std::unique_ptr<Gpu> gpu;
  if (!gpu || gpu->context != GlContext::Current()) {
    gpu.reset();
    gpu = std::make_unique<Gpu>();
  }
  return *gpu;
}

}  // namespace

void CanvasLayer::Enlist() {
  if (canvas_.space == Canvas::Space::Screen) {
    order = canvas_.sortOrder;
    ScreenLayer::Enlist();
  } else {
    WorldLayer::Enlist();
  }
}

void CanvasLayer::Withdraw() {
  ScreenLayer::Withdraw();
  WorldLayer::Withdraw();
}

void CanvasLayer::DrawOnScreen(Int2 /*windowPixels*/) {
  const Vec2 size = Screen::Find() ? Screen::CanvasSize() : Screen::kReferenceSize;
  Submit(glm::ortho(0.f, size.x, 0.f, size.y, -1.f, 1.f));
}

void CanvasLayer::DrawInWorld(const WorldView& view) { Submit(view.viewProjection * canvas_.Owner().WorldMatrix()); }

Vec3 CanvasLayer::SortPoint() const { return canvas_.Owner().Position(); }

bool CanvasLayer::IsSeenBy(const Camera& camera) const { return canvas_.Owner().IsInLayers(camera.cullingMask); }

void CanvasLayer::Submit(const Mat4& canvasToClip) {
  canvas_.Refresh();
  mesh_.Clear();
  canvas_.Paint(mesh_);
  if (mesh_.batches.empty()) return;
  // Pages of glyph atlases take in the glyphs added while painting.
  for (const UiBatch& batch : mesh_.batches) {
    if (batch.texture.texture) batch.texture.texture->Bind(0);
  }
  Gpu& gpu = SharedGpu();
  gpu.program.Use();
  gpu.program.Set(gpu.canvasToClip, canvasToClip);
  gpu.program.Set(gpu.picture, 0);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices.size() * sizeof(UiVertex)),
               mesh_.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.indices.size() * sizeof(std::uint32_t)),
               mesh_.indices.data(), GL_STREAM_DRAW);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : mesh_.batches) {
    (batch.texture.texture ? *batch.texture.texture : *gpu.blank).Bind(0);
    const Area clip = batch.clip;
    gpu.program.Set(gpu.clip, Vec4(glm::max(clip.min, Vec2(-1e30f)), glm::min(clip.max, Vec2(1e30f))));
    glDrawElements(
        GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    if (Renderer* renderer = Renderer::Find()) renderer->CountDraw(batch.indexCount / 3);
  }
  glBindVertexArray(0);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace sashay
