#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gpu_program.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shaders.h"
#include "engine/render/skin_batch.h"
#include "engine/render/sprite_renderer.h"

namespace sashay {
namespace {

std::uint64_t nextPlace = 1;
std::vector<ScreenLayer*>& ScreenLayers() {
  static std::vector<ScreenLayer*> layers;
  return layers;
}
std::vector<WorldLayer*>& WorldLayers() {
  static std::vector<WorldLayer*> layers;
  return layers;
}

// A layer joins the end of its line once, taking the next place; `place` is 0 while it is out.
template <class Layer>
void JoinLine(std::vector<Layer*>& line, Layer* layer, std::uint64_t& place) {
  if (place) return;
  place = nextPlace++;
  line.push_back(layer);
}
template <class Layer>
void LeaveLine(std::vector<Layer*>& line, Layer* layer, std::uint64_t& place) {
  if (!place) return;
  std::erase(line, layer);
  place = 0;
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A mesh's vertex as the GPU reads it: one interleaved buffer.
struct MeshVertex {
  Vec3 position, normal;
  Vec2 uv;
  std::array<std::uint8_t, 4> color;
  std::array<std::uint8_t, 2> joints;
  std::array<std::uint8_t, 2> padding;
  Vec2 weights;
};

struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  std::array<std::uint8_t, 4> color;
};

std::array<std::uint8_t, 4> Bytes(Color color) {
  const Vec4 scaled = glm::round(glm::clamp(color, 0.f, 1.f) * 255.f);
  return {static_cast<std::uint8_t>(scaled.r), static_cast<std::uint8_t>(scaled.g), static_cast<std::uint8_t>(scaled.b),
          static_cast<std::uint8_t>(scaled.a)};
}

struct FrameBlock {
  Mat4 viewProjection;
  Vec4 eye, towardsLight, lightColor;
};

// The six planes of a view volume, pointing inwards.
struct Frustum {
  std::array<Vec4, 6> planes;

  explicit Frustum(const Mat4& viewProjection) {
    const Mat4 m = glm::transpose(viewProjection);
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  }

  bool Sees(const Bounds& bounds) const {
    if (bounds.IsEmpty()) return false;
    for (const Vec4& plane : planes) {
      const Vec3 farthest = glm::mix(bounds.min, bounds.max, glm::step(Vec3(0), Vec3(plane)));
      if (glm::dot(Vec3(plane), farthest) + plane.w < 0) return false;
    }
    return true;
  }
};

// A program with the uniforms it is set through each draw, and what they hold now.
struct Program {
  Program(std::string name, const std::string& vertex, const std::string& fragment, const std::string& defines)
      : program(std::move(name), defines + shaders::kFrame + vertex, defines + shaders::kFrame + fragment),
        model(program.Uniform("model")),
        normalMatrix(program.Uniform("normalMatrix")),
        baseColor(program.Uniform("baseColor")),
        cutoff(program.Uniform("cutoff")),
        arc(program.Uniform("arc")),
        rim(program.Uniform("rim")),
        specular(program.Uniform("specular")),
        isAdditive(program.Uniform("isAdditive")),
        outlineWidth(program.Uniform("outlineWidth")),
        inkBase(program.Uniform("inkBase")),
        baseTexture(program.Uniform("baseTexture")) {}

  GpuProgram program;
  int model, normalMatrix, baseColor, cutoff, arc, rim, specular, isAdditive, outlineWidth, inkBase, baseTexture;
  // Whose material and placement the uniforms hold; forgotten each frame, since materials may change between.
  const Material* material = nullptr;
  const MeshRendererBase* placed = nullptr;
};

enum class BlendState { None, Alpha, Additive };
enum class CullState { None, Back, Front };

}  // namespace

void ScreenLayer::Enlist() { JoinLine(ScreenLayers(), this, enlisted_); }
void ScreenLayer::Withdraw() { LeaveLine(ScreenLayers(), this, enlisted_); }
void WorldLayer::Enlist() { JoinLine(WorldLayers(), this, enlisted_); }
void WorldLayer::Withdraw() { LeaveLine(WorldLayers(), this, enlisted_); }

struct Renderer::Impl {
  struct GpuMesh {
    std::weak_ptr<const ModelData> owner;
    GLuint vao = 0, vertices = 0, indices = 0;
    // Per part, whether all its normals point one way, so that its light may be worked out per vertex.
    std::vector<bool> isPartFlat;
  };

  // One thing to draw: a part of a mesh, or a batch of quads, or a world layer.
  struct Item {
    enum class Kind { Mesh, Quads, Layer };
    Kind kind = Kind::Mesh;
    int queue = Material::kOpaqueQueue;
    const Material* material = nullptr;
    // The opaque queue's order: front to back by how far from the eye its bounds reach, so that the depth test
    // spares what lies hidden and large rooms come last; then by program variant and by material in the order they
    // first came, never by address, so that equal scenes draw alike. The variant names the lit program; the outline
    // pass draws with OutlineVariant() of it.
    float reach = 0;
    // How far across the mesh part itself is, in the world: what its outline is judged by.
    float span = 0;
    int variant = 0, materialRank = 0;
    const GpuMesh* mesh = nullptr;
    const MeshRendererBase* renderer = nullptr;
    const MeshData::Part* part = nullptr;
    float distance = 0;
    std::ptrdiff_t joints = -1;  // Byte offset into the joint buffer, for skinned meshes.
    Texture* texture = nullptr;
    BlendState blend = BlendState::Alpha;
    int firstQuad = 0, quadCount = 0;
    WorldLayer* layer = nullptr;
  };

  struct State {
    GLuint program = ~0u, vao = ~0u, texture = ~0u;
    BlendState blend = BlendState::None;
    CullState cull = CullState::Back;
    bool depthWrite = true;
    std::ptrdiff_t joints = -1;
  };

  Impl() : quads("quads", shaders::kQuadVertex, shaders::kQuadFragment, "") {
    Prepare(quads.program);
    quads.program.Set(quads.cutoff, 0.002f);  // Drops what a quad's picture leaves clear.
    glGenBuffers(1, &frameBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &jointBuffer);
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    jointStride = (sizeof(Mat4) * SkinnedMeshRenderer::kMaxJoints + static_cast<std::size_t>(alignment) - 1) /
                  static_cast<std::size_t>(alignment) * static_cast<std::size_t>(alignment);

    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVertices);
    glGenBuffers(1, &quadIndices);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(0));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, color)));
    glBindVertexArray(0);

    white = Texture::FromImage(Image{{1, 1}, {255, 255, 255, 255}}, Texture::Filter::Linear);
    softDot = Texture::FromImage(SoftDot(), Texture::Filter::Linear);
  }

  ~Impl() {
    for (auto& [data, gpu] : meshes) Free(gpu);
    glDeleteBuffers(1, &frameBuffer);
    glDeleteBuffers(1, &jointBuffer);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteBuffers(1, &quadVertices);
    glDeleteBuffers(1, &quadIndices);
  }

  static Image SoftDot() {
    constexpr int kSize = 64;
    Image image{{kSize, kSize}, std::vector<std::uint8_t>(kSize * kSize * 4, 255)};
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float r = glm::length((Vec2(x, y) + 0.5f) / (kSize / 2.f) - 1.f);
        const float alpha = glm::smoothstep(1.f, 0.15f, r);
        image.pixels[static_cast<std::size_t>(y * kSize + x) * 4 + 3] =
            static_cast<std::uint8_t>(std::round(alpha * 255));
      }
    }
    return image;
  }

  static void Prepare(GpuProgram& program) {
    program.BindBlock("Frame", shaders::kFrameBlock);
    program.BindBlock("Joints", shaders::kJointBlock);
    program.Use();
    program.Set("baseTexture", 0);
  }

  // The mesh programs, by variant: the flags below, or-ed. Each is made when first drawn with.
  static constexpr int kSkinned = 1, kOutline = 2, kDiscards = 4, kTextured = 8, kUnlit = 16, kRim = 32, kSpecular = 64,
                       kAdditive = 128, kVertexLit = 256, kMeshVariants = 512;

  // What a material draws with; an outline keeps only what changes its hull and its ink. A flat part is lit per
  // vertex when nothing else it shows depends on the view, and it never shows its back, whose light is another.
  static int LitVariant(const Material& material, bool isSkinned, bool isFlat) {
    const bool isLit = !material.isUnlit;
    const bool isVertexLit =
        isLit && isFlat && !isSkinned && material.rim <= 0 && material.specular <= 0 && !material.isDoubleSided;
    return (isSkinned ? kSkinned : 0) | (isVertexLit ? kVertexLit : 0) |
           (material.blend == Material::Blend::Cutout || material.arc < 360 ? kDiscards : 0) |
           (material.texture ? kTextured : 0) | (isLit ? 0 : kUnlit) | (isLit && material.rim > 0 ? kRim : 0) |
           (isLit && material.specular > 0 ? kSpecular : 0) |
           (material.blend == Material::Blend::Additive ? kAdditive : 0);
  }
  // Outlined parts narrower than this on screen are drawn without their line.
  static constexpr float kOutlineMinPixels = 24;

  static int OutlineVariant(int lit) {
    const int kept = lit & kDiscards ? kSkinned | kDiscards | kTextured : kSkinned;
    return (lit & kept) | kOutline;
  }

  Program& MeshProgram(int variant) {
    std::optional<Program>& slot = meshPrograms[static_cast<std::size_t>(variant)];
    if (slot) return *slot;
    static constexpr std::array<std::pair<int, const char*>, 9> kNames{{{kSkinned, "SKINNED"},
                                                                        {kOutline, "OUTLINE"},
                                                                        {kDiscards, "DISCARDS"},
                                                                        {kTextured, "TEXTURED"},
                                                                        {kUnlit, "UNLIT"},
                                                                        {kRim, "RIM"},
                                                                        {kSpecular, "SPECULAR"},
                                                                        {kAdditive, "ADDITIVE"},
                                                                        {kVertexLit, "VERTEX_LIT"}}};
    std::string name = variant & kOutline ? "outline" : "toon", defines;
    for (const auto& [flag, define] : kNames) {
      if (!(variant & flag) || flag == kOutline) continue;
      name += fmt::format(" {}", define);
      defines += fmt::format("#define {}\n", define);
    }
    if (variant & kOutline) defines += "#define OUTLINE\n";
    const std::string shared = shaders::kMeshShared;
    slot.emplace(
        std::move(name), shared + shaders::kMeshVertex,
        shared + shaders::kMeshSurface + (variant & kOutline ? shaders::kOutlineFragment : shaders::kToonFragment),
        defines);
    Prepare(slot->program);
    state.program = ~0u;  // Preparing it put it in use.
    return *slot;
  }

  static void Free(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
  }

  const GpuMesh& MeshOf(const std::shared_ptr<const ModelData>& model, const MeshData& data) {
    GpuMesh& gpu = meshes[&data];
    const auto owner = gpu.owner.lock();
    if (gpu.vao && owner == model) return gpu;
    if (gpu.vao) Free(gpu);
    gpu.owner = model;

    std::vector<MeshVertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      MeshVertex& vertex = vertices[i];
      vertex.position = data.positions[i];
      vertex.normal = i < data.normals.size() ? data.normals[i] : kUp;
      vertex.uv = i < data.uvs.size() ? data.uvs[i] : Vec2(0);
      vertex.color = Bytes(i < data.colors.size() ? data.colors[i] : kWhite);
      vertex.joints = i < data.joints.size() ? data.joints[i] : std::array<std::uint8_t, 2>{0, 0};
      vertex.padding = {0, 0};
      vertex.weights = i < data.weights.size() ? data.weights[i] : Vec2(1, 0);
    }
    gpu.isPartFlat.assign(data.parts.size(), false);
    for (std::size_t p = 0; p < data.parts.size() && data.normals.size() == data.positions.size(); ++p) {
      const MeshData::Part& part = data.parts[p];
      const auto end = std::min<std::size_t>(part.firstIndex + part.indexCount, data.indices.size());
      bool isFlat = part.firstIndex < end;
      for (std::size_t i = part.firstIndex; isFlat && i < end; ++i)
        isFlat = data.indices[i] < data.normals.size() &&
                 data.normals[data.indices[i]] == data.normals[data.indices[part.firstIndex]];
      gpu.isPartFlat[p] = isFlat;
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    glBindVertexArray(gpu.vao);
    state.vao = gpu.vao;
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, type, normalized, sizeof(MeshVertex), Offset(offset));
    };
    attribute(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, position));
    attribute(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, normal));
    attribute(shaders::kUv, 2, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, uv));
    attribute(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(MeshVertex, color));
    glEnableVertexAttribArray(shaders::kJoints);
    glVertexAttribIPointer(shaders::kJoints, 2, GL_UNSIGNED_BYTE, sizeof(MeshVertex),
                           Offset(offsetof(MeshVertex, joints)));
    attribute(shaders::kWeights, 2, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, weights));
    return gpu;
  }

  // Drops the buffers of meshes whose models are gone.
  void Sweep() {
    for (auto entry = meshes.begin(); entry != meshes.end();) {
      if (!entry->second.owner.expired()) {
        ++entry;
        continue;
      }
      Free(entry->second);
      entry = meshes.erase(entry);
    }
  }

  void Reset() {
    state = State{};
    for (std::optional<Program>& program : meshPrograms) {
      if (program) program->material = nullptr, program->placed = nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A model's triangles turn clockwise seen from the front, and the projection keeps that on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
  }

  void SetBlend(BlendState blend) {
    if (blend == state.blend) return;
    if (blend == BlendState::None) {
      glDisable(GL_BLEND);
    } else {
      if (state.blend == BlendState::None) glEnable(GL_BLEND);
      if (blend == BlendState::Alpha)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      else
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    }
    state.blend = blend;
  }

  void SetCull(CullState cull) {
    if (cull == state.cull) return;
    if (cull == CullState::None) {
      glDisable(GL_CULL_FACE);
    } else {
      if (state.cull == CullState::None) glEnable(GL_CULL_FACE);
      glCullFace(cull == CullState::Back ? GL_BACK : GL_FRONT);
    }
    state.cull = cull;
  }

  void SetDepthWrite(bool isOn) {
    if (isOn == state.depthWrite) return;
    glDepthMask(isOn ? GL_TRUE : GL_FALSE);
    state.depthWrite = isOn;
  }

  void BindTexture(Texture* texture) {
    Texture& chosen = texture ? *texture : *white;
    const GLuint handle = chosen.Handle();
    if (handle == state.texture) return;
    glBindTexture(GL_TEXTURE_2D, handle);
    state.texture = handle;
  }

  bool UseProgram(const GpuProgram& program, FrameStats& stats) {
    if (program.Handle() == state.program) return false;
    program.Use();
    state.program = program.Handle();
    ++stats.programChanges;
    return true;
  }

  void BindVao(GLuint vao) {
    if (vao == state.vao) return;
    glBindVertexArray(vao);
    state.vao = vao;
  }

  void PrepareJoints();
  void DrawCamera(const Camera& camera, Int2 window, FrameStats& stats);
  void Collect(const Camera& camera, const Frustum& frustum, Vec3 eye, const Mat4& view, FrameStats& stats);
  void AddQuad(const std::array<Vec3, 4>& corners, Color color);
  void PackAndUploadQuads(std::vector<Item>::iterator first, std::vector<Item>::iterator last);
  void DrawMesh(const Item& item, Program& program, FrameStats& stats);
  void DrawQuads(const Item& item, FrameStats& stats);
  void EnterLayerState();
  void LeaveLayerState();

  std::array<std::optional<Program>, kMeshVariants> meshPrograms;
  Program quads;
  std::unordered_map<const MeshData*, GpuMesh> meshes;
  GLuint frameBuffer = 0, jointBuffer = 0;
  std::size_t jointStride = 0;
  GLuint quadVao = 0, quadVertices = 0, quadIndices = 0;
  int quadCapacity = 0;  // Quads that the index buffer covers.
  TexturePtr white, softDot;
  State state;
  std::int64_t frames = 0;

  // Reused from frame to frame.
  std::vector<Item> items;
  std::vector<const Item*> outlined;
  std::unordered_map<const Material*, int> materialRanks;
  std::vector<QuadVertex> quadData, packedQuads;
  std::vector<std::uint8_t> jointData;
  SkinBatches skins;
};

Renderer::Renderer(GlContext& context) : context_(context), impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() = default;

void Renderer::CountDraw(int triangles) {
  ++frame_.drawCalls;
  frame_.triangles += triangles;
}

// One palette per group of skinned renderers, the group's index apart.
void Renderer::Impl::PrepareJoints() {
  // A merged mesh that is gone takes its buffers with it.
  if (skins.Gather()) Sweep();
  jointData.assign(skins.Groups().size() * jointStride, 0);
  for (std::size_t g = 0; g < skins.Groups().size(); ++g) {
    const std::vector<Mat4>& palette = skins.Groups()[g].palette;
    std::memcpy(jointData.data() + g * jointStride, palette.data(), palette.size() * sizeof(Mat4));
  }
  if (jointData.empty()) return;
  glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(jointData.size()), jointData.data(), GL_STREAM_DRAW);
}

void Renderer::Impl::AddQuad(const std::array<Vec3, 4>& corners, Color color) {
  static constexpr std::array<Vec2, 4> kUvs{Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
  const auto bytes = Bytes(color);
  for (int i = 0; i < 4; ++i) quadData.push_back({corners[i], kUvs[i], bytes});
}

void Renderer::Impl::Collect(const Camera& camera, const Frustum& frustum, Vec3 eye, const Mat4& view,
                             FrameStats& stats) {
  items.clear();
  quadData.clear();
  const auto sees = [&](const Object& object) { return object.IsInLayers(camera.cullingMask); };
  const auto quadCount = [&] { return static_cast<int>(quadData.size() / 4); };
  // What lies outside the view is skipped, and counted.
  const auto isCulled = [&](const Bounds& bounds) {
    if (frustum.Sees(bounds)) return false;
    ++stats.culled;
    return true;
  };

  const auto addPart = [&](const Material* material, const GpuMesh& gpu, const MeshData::Part& part,
                           const MeshRendererBase* renderer, const Bounds& bounds, float span, bool isSkinned,
                           std::ptrdiff_t joints, bool isFlat) {
    Item item;
    item.queue = material->Queue();
    item.variant = LitVariant(*material, isSkinned, isFlat);
    item.material = material;
    item.mesh = &gpu;
    item.renderer = renderer;
    item.part = &part;
    item.distance = glm::length(bounds.Center() - eye);
    item.reach = item.distance + glm::length(bounds.Size()) / 2;
    item.span = span;
    item.joints = joints;
    item.blend = material->blend == Material::Blend::Additive ? BlendState::Additive : BlendState::Alpha;
    items.push_back(item);
  };
  const auto addMesh = [&](const MeshRendererBase& renderer) {
    const MeshData* data = renderer.Mesh();
    if (!data || !sees(renderer.Owner())) return;
    const Bounds bounds = renderer.WorldBounds();
    if (isCulled(bounds)) return;
    const GpuMesh& gpu = MeshOf(renderer.model, *data);
    for (std::size_t p = 0; p < data->parts.size(); ++p) {
      const Material* material = renderer.Material(static_cast<int>(p)).get();
      if (material && data->parts[p].indexCount > 0)
        addPart(material, gpu, data->parts[p], &renderer, bounds, glm::length(bounds.Size()), false, -1,
                gpu.isPartFlat[p]);
    }
  };
  MeshRenderer::ForEachRunning([&](MeshRenderer& renderer) { addMesh(renderer); });
  SkinnedMeshRenderer::ForEachRunning([&](SkinnedMeshRenderer& renderer) {
    if (renderer.joints.empty()) addMesh(renderer);
  });
  // A group of skinned renderers is culled as one, and draws each opaque material once from its merged mesh;
  // a transparent part keeps its renderer's bounds, to be culled and sorted by.
  for (std::size_t g = 0; g < skins.Groups().size(); ++g) {
    const SkinBatches::Group& group = skins.Groups()[g];
    if (!(camera.cullingMask >> group.layer & 1)) continue;
    if (!frustum.Sees(group.bounds)) {
      stats.culled += static_cast<int>(group.members.size());
      continue;
    }
    const SkinBatches::Batch& batch = *group.batch;
    const GpuMesh& gpu = MeshOf(batch.model, batch.Mesh());
    const auto joints = static_cast<std::ptrdiff_t>(g * jointStride);
    // From bind space to the world, as far as sizes go.
    const float scale = group.palette.empty() ? 1.f : glm::length(Vec3(group.palette.front()[0]));
    for (std::size_t p = 0; p < batch.Mesh().parts.size(); ++p) {
      const SkinnedMeshRenderer* owner =
          batch.owners[p] >= 0 ? group.members[static_cast<std::size_t>(batch.owners[p])] : nullptr;
      const Bounds bounds = owner ? owner->WorldBounds() : Bounds{};
      if (owner && isCulled(bounds)) continue;
      addPart(batch.materials[p], gpu, batch.Mesh().parts[p], owner, owner ? bounds : group.bounds,
              glm::length(batch.partBounds[p].Size()) * scale, true, joints, false);
    }
  }

  const Vec3 cameraRight = glm::row(view, 0), cameraUp = glm::row(view, 1);
  const auto addQuads = [&](int first, Texture* texture, BlendState blend, float distance, int queue) {
    Item item;
    item.kind = Item::Kind::Quads;
    item.queue = queue;
    item.firstQuad = first;
    item.quadCount = quadCount() - first;
    item.texture = texture;
    item.blend = blend;
    item.distance = distance;
    if (item.quadCount > 0) items.push_back(item);
  };
  // A quad by its corners, unless it lies outside the view. It sorts among the transparent things by `distance`,
  // or by its middle's distance from the eye when none is given.
  const auto addLoneQuad = [&](const std::array<Vec3, 4>& corners, Color color, Texture* texture, BlendState blend,
                               int queue, std::optional<float> distance) {
    Bounds bounds;
    for (const Vec3& corner : corners) bounds.Include(corner);
    if (isCulled(bounds)) return;
    const int first = quadCount();
    AddQuad(corners, color);
    addQuads(first, texture, blend, distance.value_or(glm::length(bounds.Center() - eye)), queue);
  };

  SpriteRenderer::ForEachRunning([&](SpriteRenderer& sprite) {
    const Object& object = sprite.Owner();
    if (!sees(object)) return;
    const Vec2 low = -sprite.pivot * sprite.size, high = (1.f - sprite.pivot) * sprite.size;
    std::array<Vec3, 4> corners;
    if (sprite.facesCamera) {
      const Vec3 center = object.Position(), scale = object.Scale();
      const auto at = [&](float x, float y) { return center + cameraRight * x * scale.x + cameraUp * y * scale.y; };
      corners = {at(low.x, low.y), at(low.x, high.y), at(high.x, high.y), at(high.x, low.y)};
    } else {
      const Mat4& world = object.WorldMatrix();
      const auto at = [&](float x, float y) { return TransformPoint(world, Vec3(x, y, 0)); };
      corners = {at(low.x, low.y), at(low.x, high.y), at(high.x, high.y), at(high.x, low.y)};
    }
    const BlendState blend = sprite.blend == Material::Blend::Additive ? BlendState::Additive : BlendState::Alpha;
    addLoneQuad(corners, sprite.color, sprite.texture.get(), blend, Material::kTransparentQueue + sprite.sortOffset,
                sprite.liesOnFloor ? std::optional(kInfinity) : std::nullopt);
  });

  ParticleSystem::ForEachRunning([&](ParticleSystem& system) {
    if (system.Particles().empty() || !sees(system.Owner())) return;
    const Bounds bounds = system.WorldBounds();
    if (isCulled(bounds)) return;
    const bool isLocal = system.space == ParticleSystem::Space::Local;
    const Mat4& world = system.Owner().WorldMatrix();
    const int first = quadCount();
    for (const ParticleSystem::Particle& particle : system.Particles()) {
      const float life = glm::clamp(particle.age / particle.lifetime, 0.f, 1.f);
      const float half = particle.size * glm::mix(1.f, system.endSize, life) / 2;
      const Vec3 center = isLocal ? TransformPoint(world, particle.position) : particle.position;
      const Vec3 right = cameraRight * half, up = cameraUp * half;
      AddQuad({center - right - up, center - right + up, center + right + up, center + right - up},
              glm::mix(system.startColor, system.endColor, life));
    }
    addQuads(first, system.texture ? system.texture.get() : softDot.get(),
             system.isAdditive ? BlendState::Additive : BlendState::Alpha, glm::length(bounds.Center() - eye),
             Material::kTransparentQueue);
  });

  BlobShadow::ForEachRunning([&](BlobShadow& shadow) {
    const Object& object = shadow.Owner();
    if (!sees(object)) return;
    const Vec3 center = object.Position() + Vec3(0, shadow.lift, 0);
    const Vec3 forward = object.Forward();
    const Vec3 along = NormalizeOrZero(Vec3(forward.x, 0, forward.z));
    const Vec3 depthAxis = (along == Vec3(0) ? kForward : along) * (shadow.size.y / 2);
    const Vec3 across = Vec3(depthAxis.z, 0, -depthAxis.x) * (shadow.size.x / shadow.size.y);
    const std::array<Vec3, 4> corners{center - across - depthAxis, center - across + depthAxis,
                                      center + across + depthAxis, center + across - depthAxis};
    // Shadows lie on the floor, under whatever else is transparent.
    addLoneQuad(corners, Color(0.26f, 0.12f, 0.32f, shadow.opacity), softDot.get(), BlendState::Alpha,
                Material::kTransparentQueue - 1, kInfinity);
  });

  for (WorldLayer* layer : WorldLayers()) {
    if (!layer->IsSeenBy(camera)) continue;
    Item item;
    item.kind = Item::Kind::Layer;
    item.queue = Material::kTransparentQueue;
    item.layer = layer;
    item.distance = glm::length(layer->SortPoint() - eye);
    items.push_back(item);
  }
}

// Lays the quads out in the order they draw, so that neighbours with the same texture, blend and queue (a row of floor
// marks, the shadows, a particle system after a sprite of its picture) become one draw.
void Renderer::Impl::PackAndUploadQuads(std::vector<Item>::iterator first, std::vector<Item>::iterator last) {
  if (quadData.empty()) return;
  packedQuads.clear();
  Item* previous = nullptr;
  for (auto item = first; item != last; ++item) {
    if (item->kind != Item::Kind::Quads) {
      previous = nullptr;
      continue;
    }
    const auto from = quadData.begin() + static_cast<std::ptrdiff_t>(item->firstQuad) * 4;
    const int packedAt = static_cast<int>(packedQuads.size() / 4);
    packedQuads.insert(packedQuads.end(), from, from + static_cast<std::ptrdiff_t>(item->quadCount) * 4);
    if (previous && previous->texture == item->texture && previous->blend == item->blend &&
        previous->queue == item->queue) {
      previous->quadCount += item->quadCount;
      item->quadCount = 0;
      continue;
    }
    item->firstQuad = packedAt;
    previous = &*item;
  }
  const int count = static_cast<int>(packedQuads.size() / 4);
  BindVao(quadVao);
  if (count > quadCapacity) {
    quadCapacity = std::max(count, quadCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(quadCapacity) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(quadCapacity); ++q) {
      for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packedQuads.size() * sizeof(QuadVertex)), packedQuads.data(),
               GL_STREAM_DRAW);
}

void Renderer::Impl::DrawMesh(const Item& item, Program& program, FrameStats& stats) {
  UseProgram(program.program, stats);
  if (item.joints >= 0) {
    if (state.joints != item.joints) {
      glBindBufferRange(GL_UNIFORM_BUFFER, shaders::kJointBlock, jointBuffer, item.joints,
                        static_cast<GLsizeiptr>(jointStride));
      state.joints = item.joints;
    }
  } else if (program.placed != item.renderer) {
    const Mat4& world = item.renderer->Owner().WorldMatrix();
    program.program.Set(program.model, world);
    if (program.normalMatrix >= 0) program.program.Set(program.normalMatrix, glm::inverseTranspose(glm::mat3(world)));
    program.placed = item.renderer;
  }
  // Only what the variant reads goes up.
  const Material& material = *item.material;
  const auto set = [&](int location, const auto& value) {
    if (location >= 0) program.program.Set(location, value);
  };
  if (program.material != &material) {
    set(program.baseColor, material.color);
    set(program.cutoff, material.blend == Material::Blend::Cutout ? material.cutoff : -1.f);
    set(program.arc, material.arc);
    set(program.rim, material.rim);
    set(program.specular, material.specular);
    set(program.outlineWidth, material.outlineWidth);
    if (program.inkBase >= 0) {
      const Color average = material.texture ? material.texture->Average() : kWhite;
      program.program.Set(program.inkBase, Vec3(material.color) * Vec3(average));
    }
    program.material = &material;
  }
  if (program.baseTexture >= 0) BindTexture(material.texture.get());
  BindVao(item.mesh->vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.part->indexCount), GL_UNSIGNED_INT,
                 Offset(item.part->firstIndex * sizeof(std::uint32_t)));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(item.part->indexCount / 3);
}

void Renderer::Impl::DrawQuads(const Item& item, FrameStats& stats) {
  if (UseProgram(quads.program, stats)) state.texture = ~0u;
  quads.program.Set(quads.isAdditive, item.blend == BlendState::Additive ? 1.f : 0.f);
  BindTexture(item.texture);
  SetBlend(item.blend);
  SetCull(CullState::None);
  BindVao(quadVao);
  glDrawElements(GL_TRIANGLES, item.quadCount * 6, GL_UNSIGNED_INT,
                 Offset(static_cast<std::size_t>(item.firstQuad) * 6 * sizeof(std::uint32_t)));
  ++stats.drawCalls;
  stats.triangles += item.quadCount * 2;
}

void Renderer::Impl::EnterLayerState() {
  SetBlend(BlendState::Alpha);
  SetCull(CullState::None);
  SetDepthWrite(false);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::Impl::LeaveLayerState() {
  // The layer may have changed any binding and the blend function.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  state.program = state.vao = state.texture = ~0u;
  state.joints = -1;
  glBindBufferBase(GL_UNIFORM_BUFFER, shaders::kFrameBlock, frameBuffer);
}

void Renderer::Impl::DrawCamera(const Camera& camera, Int2 window, FrameStats& stats) {
  Texture* target = camera.target.get();
  const GLuint framebuffer = target ? target->Framebuffer() : 0;
  state.texture = ~0u;  // Making a target binds its texture.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const Vec2 surface(target ? target->Size() : window);
  const Int2 low(glm::round(camera.viewport.min * surface)), high(glm::round(camera.viewport.max * surface));
  const Int2 size = glm::max(high - low, Int2(1));
  glViewport(low.x, low.y, size.x, size.y);

  GLbitfield clear = 0;
  if (camera.clearColor) {
    const Color color = *camera.clearColor;
    glClearColor(color.r, color.g, color.b, color.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (camera.clearsDepth) clear |= GL_DEPTH_BUFFER_BIT;
  if (clear) {
    SetDepthWrite(true);
    glEnable(GL_SCISSOR_TEST);
    glScissor(low.x, low.y, size.x, size.y);
    glClear(clear);
    glDisable(GL_SCISSOR_TEST);
  }

  const Mat4 view = camera.View();
  const Mat4 projection = camera.Projection();
  FrameBlock block;
  block.viewProjection = projection * view;
  const Vec3 eye = camera.Owner().Position();
  block.eye = Vec4(eye, 1);
  Vec3 lightDirection = glm::normalize(Vec3(0.45f, -0.75f, 0.5f));
  Color lightColor = kWhite;
  bool hasLight = false;
  Light::ForEachRunning([&](Light& light) {
    if (hasLight) return;
    hasLight = true;
    lightDirection = NormalizeOrZero(light.Direction());
    lightColor = Color(Vec3(light.color) * light.intensity, 1);
  });
  block.towardsLight = Vec4(-lightDirection, 0);
  block.lightColor = lightColor;
  glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
  // New storage for each camera: rewriting what the last camera's queued draws still read would wait for them.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), &block, GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, shaders::kFrameBlock, frameBuffer);
  state.joints = -1;

  Collect(camera, Frustum(block.viewProjection), eye, view, stats);

  materialRanks.clear();
  for (Item& item : items) {
    if (item.material) item.materialRank = materialRanks.try_emplace(item.material, materialRanks.size()).first->second;
  }
  const auto split = std::stable_partition(items.begin(), items.end(), [](const Item& item) {
    return item.kind == Item::Kind::Mesh && item.queue < Material::kTransparentQueue;
  });
  std::stable_sort(items.begin(), split, [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.reach != b.reach) return a.reach < b.reach;
    if (a.variant != b.variant) return a.variant < b.variant;
    return a.materialRank < b.materialRank;
  });
  std::stable_sort(split, items.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.distance > b.distance;
  });
  PackAndUploadQuads(split, items.end());

  SetBlend(BlendState::None);
  SetDepthWrite(true);
  for (auto item = items.begin(); item != split; ++item) {
    SetCull(item->material->isDoubleSided ? CullState::None : CullState::Back);
    DrawMesh(*item, MeshProgram(item->variant), stats);
  }

  // Outlines: the back faces of a slightly grown hull, in one pass with front faces culled throughout.
  SetCull(CullState::Front);
  // A part too small on screen for a line to read goes without: its hull would only speckle its edge. The rest
  // draw by program and material, since the lit surfaces already hold the depth that hides most of each hull.
  const float pixelsPerUnit = projection[1][1] * static_cast<float>(size.y) / 2;
  const bool isPerspective = projection[3][3] == 0;
  outlined.clear();
  for (auto item = items.begin(); item != split; ++item) {
    if (!item->material->hasOutline) continue;
    const float distance = isPerspective ? std::max(item->distance, camera.nearClip) : 1.f;
    if (item->span * pixelsPerUnit / distance >= kOutlineMinPixels) outlined.push_back(&*item);
  }
  std::stable_sort(outlined.begin(), outlined.end(), [](const Item* a, const Item* b) {
    const int variantA = OutlineVariant(a->variant), variantB = OutlineVariant(b->variant);
    return variantA != variantB ? variantA < variantB : a->materialRank < b->materialRank;
  });
  for (const Item* item : outlined) DrawMesh(*item, MeshProgram(OutlineVariant(item->variant)), stats);

  SetDepthWrite(false);
  const WorldView worldView{camera, view, projection, block.viewProjection, eye, size};
  for (auto item = split; item != items.end(); ++item) {
    switch (item->kind) {
      case Item::Kind::Mesh:
        SetBlend(item->blend);
        SetCull(item->material->isDoubleSided ? CullState::None : CullState::Back);
        DrawMesh(*item, MeshProgram(item->variant), stats);
        break;
      case Item::Kind::Quads:
        if (item->quadCount > 0) DrawQuads(*item, stats);
        break;
      case Item::Kind::Layer:
        EnterLayerState();
        item->layer->DrawInWorld(worldView);
        LeaveLayerState();
        break;
    }
  }
  SetDepthWrite(true);
  SetCull(CullState::Back);
  SetBlend(BlendState::None);
  ++stats.cameras;
}

void Renderer::Draw() {
  frame_ = {};
  Impl& impl = *impl_;
  if (++impl.frames % 300 == 0) impl.Sweep();
  impl.Reset();

  std::vector<const Camera*> cameras;
  Camera::ForEachRunning([&](Camera& camera) { cameras.push_back(&camera); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (static_cast<bool>(a->target) != static_cast<bool>(b->target)) return static_cast<bool>(a->target);
    return a->depth < b->depth;
  });
  impl.PrepareJoints();
  const Int2 window = WindowPixels();
  for (const Camera* camera : cameras) {
    Log::Failures(camera->Owner().name, [&] { impl.DrawCamera(*camera, window, frame_); });
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
  glDisable(GL_DEPTH_TEST);
  impl.EnterLayerState();
  std::vector<ScreenLayer*> layers = ScreenLayers();
  std::stable_sort(layers.begin(), layers.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
    return a->order != b->order ? a->order < b->order : a->enlisted_ < b->enlisted_;
  });
  for (ScreenLayer* layer : layers) {
    if (layer->IsEnlisted()) layer->DrawOnScreen(window);
  }
  impl.LeaveLayerState();
  glEnable(GL_DEPTH_TEST);
  last_ = frame_;
}

namespace {

Image ReadFramebuffer(GLuint framebuffer, Int2 size) {
  Image image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads from the bottom row up.
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < size.y / 2; ++y) {
    std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = image.pixels.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return image;
}

}  // namespace

Image Renderer::Shot() const { return ReadFramebuffer(0, WindowPixels()); }

Image Renderer::Shot(Texture& target) const {
  if (!target.IsRenderTarget()) return target.Pixels();
  const GLuint framebuffer = target.Framebuffer();
  impl_->state.texture = ~0u;
  return ReadFramebuffer(framebuffer, target.Size());
}

}  // namespace sashay
