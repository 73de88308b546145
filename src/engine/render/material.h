#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/assets/model_data.h"
#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace sashay {

// How a surface looks: shared by every renderer that holds it, so change a Clone() to change one figure alone.
// Toon shaded unless unlit: base colour (texture x colour x vertex colour) times a soft two-step ramp from the
// violet shade to white by the key light, a faint rim, and on hair and metal a highlight.
class Material {
 public:
  enum class Blend { Opaque, Cutout, Transparent, Additive };

  // Render queues: lower first. Below kTransparentQueue a material draws in the opaque pass, front to back.
  static constexpr int kOpaqueQueue = 2000, kCutoutQueue = 2450, kTransparentQueue = 3000;
  static constexpr Color kShade{0.76f, 0.66f, 0.82f, 1};

  std::string name;
  Color color = kWhite;
  TexturePtr texture;
  Blend blend = Blend::Opaque;
  float cutoff = 0.5f;  // Cutout: alpha below this is not drawn.
  bool hasOutline = false;
  float outlineWidth = 0.006f;  // World units.
  float rim = 0.12f;            // 0 for none.
  float specular = 0;           // Strength of the highlight: hair and metal.
  bool isUnlit = false;
  bool isDoubleSided = false;
  int renderQueue = -1;  // -1 takes the blend's queue.
  // Degrees of a flat ring that are drawn, clockwise from the top of its picture about the picture's centre; the
  // rest is dropped. 360 draws everything. Floor rings run down by it while a figure stands on them.
  float arc = 360;

  static std::shared_ptr<Material> Make(Color color = kWhite) {
    auto made = std::make_shared<Material>();
    made->color = color;
    return made;
  }
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  int Queue() const;
  bool IsTransparent() const { return Queue() >= kTransparentQueue; }

  // A model file's material; `textures` holds one per ModelData::images entry. Extras that a file may give:
  // "outline" (true, or a width), "rim", "specular", "queue", and "additive": true.
  static std::shared_ptr<Material> FromData(const MaterialData& data, std::span<const TexturePtr> textures);
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace sashay
