#include "engine/ui/canvas_layer.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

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

// Textures hold plain colour; the vertex colour comes premultiplied, and so does what this writes. Only batches that
// reach past their clip rectangle use the CLIPS variant: a fragment program that may discard costs every fragment.
// A mipmapped picture is read from one level, the least detailed one still at least as fine as the screen (the bias
// turns the nearest level into the next finer one): as sharp as blending two levels, at half the reads.
constexpr const char* kFragment = R"(
uniform sampler2D picture;
uniform vec4 clip;
in vec2 vUv;
in vec4 vColor;
in vec2 vCanvas;
out vec4 fragColor;
void main() {
#ifdef CLIPS
  if (vCanvas.x < clip.x || vCanvas.y < clip.y || vCanvas.x > clip.z || vCanvas.y > clip.w) discard;
#endif
  vec4 texel = texture(picture, vUv, -0.5);
  fragColor = vec4(texel.rgb * texel.a, texel.a) * vColor;
}
)";

// Points a vertex array at the layout of UiVertex in `vertices`, with `indices` for its elements.
void DescribeVertices(GLuint vertexArray, GLuint vertices, GLuint indices) {
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

// The programs that every canvas shares, made in the context that is current when first needed.
struct Gpu {
  struct Program {
    explicit Program(const std::string& defines)
        : program(defines.empty() ? "ui" : "ui clipping", kVertex, defines + kFragment),
          canvasToClip(program.Uniform("canvasToClip")),
          clip(program.Uniform("clip")) {
      program.Use();
      program.Set("picture", 0);
    }

    GpuProgram program;
    int canvasToClip, clip;
  };

  Gpu() : open(""), clipping("#define CLIPS\n"), context(GlContext::Current()) {
    Image white{{1, 1}, {255, 255, 255, 255}};
    blank = Texture::FromImage(std::move(white), Texture::Filter::Nearest);
    glGenSamplers(1, &oneLevel);
    glSamplerParameteri(oneLevel, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(oneLevel, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(oneLevel, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(oneLevel, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  ~Gpu() {
    if (context == GlContext::Current()) glDeleteSamplers(1, &oneLevel);
  }
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;

  Program open, clipping;
  std::uint64_t context;
  TexturePtr blank;
  // Stands in for the filter of mipmapped pictures that clamp, which are most of what canvases draw.
  GLuint oneLevel = 0;
};

Gpu& SharedGpu() {
  static std::unique_ptr<Gpu> gpu;
  if (!gpu || gpu->context != GlContext::Current()) {
    gpu.reset();
    gpu = std::make_unique<Gpu>();
  }
  return *gpu;
}

// The six planes of what a camera sees, pointing inwards.
bool IsInView(const Mat4& viewProjection, const Bounds& bounds) {
  const Mat4 m = glm::transpose(viewProjection);
  const std::array<Vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const Vec4& plane : planes) {
    const Vec3 farthest = glm::mix(bounds.min, bounds.max, glm::step(Vec3(0), Vec3(plane)));
    if (glm::dot(Vec3(plane), farthest) + plane.w < 0) return false;
  }
  return true;
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

CanvasLayer::~CanvasLayer() { Release(); }

void CanvasLayer::Release() {
  // Buffers of a context that is gone went with it.
  if (buffers_.context != 0 && buffers_.context == GlContext::Current()) {
    glDeleteVertexArrays(1, &buffers_.vertexArray);
    glDeleteBuffers(1, &buffers_.vertices);
    glDeleteBuffers(1, &buffers_.indices);
  }
  buffers_ = {};
}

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

void CanvasLayer::Paint() const {
  canvas_.Refresh();
  mesh_.Clear();
  canvas_.Paint(mesh_);
  bounds_ = {};
  for (const UiVertex& vertex : mesh_.vertices) bounds_.Include(Vec3(vertex.position, 0));
}

void CanvasLayer::DrawOnScreen(Int2 /*windowPixels*/) {
  Paint();
  const Vec2 size = Screen::Find() ? Screen::CanvasSize() : Screen::kReferenceSize;
  Submit(glm::ortho(0.f, size.x, 0.f, size.y, -1.f, 1.f));
}

void CanvasLayer::DrawInWorld(const WorldView& view) {
  if (!isPainted_) Paint();
  isPainted_ = false;
  Submit(view.viewProjection * canvas_.Owner().WorldMatrix());
}

Vec3 CanvasLayer::SortPoint() const { return canvas_.Owner().Position(); }

bool CanvasLayer::IsSeenBy(const Camera& camera) const {
  isPainted_ = false;
  if (!canvas_.Owner().IsInLayers(camera.cullingMask)) return false;
  Paint();
  isPainted_ = true;
  return !mesh_.batches.empty() &&
         IsInView(camera.ViewProjection(), Transformed(bounds_, canvas_.Owner().WorldMatrix()));
}

void CanvasLayer::Upload() {
  if (buffers_.context != GlContext::Current()) {
    Release();
    buffers_.context = GlContext::Current();
    glGenVertexArrays(1, &buffers_.vertexArray);
    glGenBuffers(1, &buffers_.vertices);
    glGenBuffers(1, &buffers_.indices);
    DescribeVertices(buffers_.vertexArray, buffers_.vertices, buffers_.indices);
  }
  glBindVertexArray(buffers_.vertexArray);
  if (SameBytes(buffers_.sentVertices, mesh_.vertices) && SameBytes(buffers_.sentIndices, mesh_.indices)) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffers_.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices.size() * sizeof(UiVertex)),
               mesh_.vertices.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.indices.size() * sizeof(std::uint32_t)),
               mesh_.indices.data(), GL_DYNAMIC_DRAW);
  buffers_.sentVertices = mesh_.vertices;
  buffers_.sentIndices = mesh_.indices;
  ++uploads_;
}

void CanvasLayer::Submit(const Mat4& canvasToClip) {
  if (mesh_.batches.empty()) return;
  // Pages of glyph atlases take in the glyphs added while painting.
  for (const UiBatch& batch : mesh_.batches) {
    if (batch.texture.texture) batch.texture.texture->Bind(0);
  }
  Gpu& gpu = SharedGpu();
  for (const Gpu::Program* program : {&gpu.open, &gpu.clipping}) {
    program->program.Use();
    program->program.Set(program->canvasToClip, canvasToClip);
  }
  const Gpu::Program* used = &gpu.clipping;
  Upload();
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  GLuint sampler = 0;
  for (const UiBatch& batch : mesh_.batches) {
    Texture& texture = batch.texture.texture ? *batch.texture.texture : *gpu.blank;
    texture.Bind(0);
    const GLuint wanted = texture.IsMipmapped() && texture.GetWrap() == Texture::Wrap::Clamp ? gpu.oneLevel : 0;
    if (wanted != sampler) glBindSampler(0, sampler = wanted);
    // A batch that lies within its clip rectangle loses nothing to it.
    const Area clip = batch.clip;
    const Gpu::Program& program = clip.Intersection(batch.bounds) == batch.bounds ? gpu.open : gpu.clipping;
    if (&program != used) {
      program.program.Use();
      used = &program;
    }
    if (&program == &gpu.clipping) {
      program.program.Set(program.clip, Vec4(glm::max(clip.min, Vec2(-1e30f)), glm::min(clip.max, Vec2(1e30f))));
    }
    glDrawElements(
        GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    if (Renderer* renderer = Renderer::Find()) renderer->CountDraw(batch.indexCount / 3);
  }
  if (sampler) glBindSampler(0, 0);
  glBindVertexArray(0);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace sashay
