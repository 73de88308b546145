#pragma once

// The renderer's own programs. Kept apart from the drawing code, which they only meet through the names of
// attributes, uniforms and blocks below.

namespace sashay::shaders {

// Attribute locations of a mesh's vertices, and of the quads of sprites and particles.
enum Attribute { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kJoints = 4, kWeights = 5 };
enum Block { kFrameBlock = 0, kJointBlock = 1 };

inline constexpr const char* kFrame = R"(
layout(std140) uniform Frame {
  mat4 viewProjection;
  vec4 eye;
  vec4 towardsLight;
  vec4 lightColor;
};
)";

// Defines that pick a variant. SKINNED; OUTLINE; DISCARDS for surfaces with a cutoff or an arc (only those drop
// fragments, so that every other surface keeps the early depth test); TEXTURED for a surface with a picture; and
// for the lit programs UNLIT, RIM, SPECULAR, ADDITIVE and VERTEX_LIT, for a surface whose normals all point one way:
// its light is the same all over, so the vertices work it out and the fragments only take it. The software rasteriser
// sets up every varying of every triangle and runs both sides of a uniform branch, so each variant carries and computes
// only what it uses: a matte surface has no view vector, an unlit one no normal, and an outline that drops nothing only
// its ink. This part, put before both stages of a mesh program, says what follows from them, and the outline's colour.
inline constexpr const char* kMeshShared = R"(
#if defined(OUTLINE) && !defined(DISCARDS)
#define INK_ONLY
#endif
#if defined(TEXTURED) || defined(DISCARDS)
#define HAS_UV
#endif
#if !defined(OUTLINE) && !defined(UNLIT)
#ifdef VERTEX_LIT
#define HAS_LIGHT
#else
#define HAS_NORMAL
#if defined(RIM) || defined(SPECULAR)
#define HAS_WORLD
#endif
#endif
#endif

// The base colour darkened towards ink, so that every garment keeps a line of its own hue.
vec3 Ink(vec3 base) { return mix(base * 0.42, vec3(0.29, 0.13, 0.38), 0.25); }

const vec3 kShade = vec3(0.76, 0.66, 0.82);
// How lit a surface is by the key light, for the cosine between its normal and the light: two soft steps, from
// the shade to a light shade, then to full light.
float Level(float ndl) { return 0.6 * smoothstep(-0.18, 0.08, ndl) + 0.4 * smoothstep(0.3, 0.52, ndl); }
)";

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
#ifdef SKINNED
layout(location = 4) in uvec2 joints;
layout(location = 5) in vec2 weights;
layout(std140) uniform Joints { mat4 jointMatrices[128]; };
#else
uniform mat4 model;
uniform mat3 normalMatrix;
#endif

#ifdef OUTLINE
uniform float outlineWidth;
#endif
#ifdef INK_ONLY
uniform vec3 inkBase;  // The base colour times the picture's average.
out vec3 vInk;
#else
out vec4 vColor;
#endif
#ifdef HAS_UV
out vec2 vUv;
#endif
#ifdef HAS_NORMAL
out vec3 vNormal;
#endif
#ifdef HAS_WORLD
out vec3 vWorld;
#endif
#ifdef HAS_LIGHT
out vec3 vLight;
#endif

void main() {
#ifdef SKINNED
  mat4 skin = jointMatrices[joints.x] * weights.x + jointMatrices[joints.y] * weights.y;
  vec4 world = skin * vec4(position, 1.0);
#if defined(HAS_NORMAL) || defined(HAS_LIGHT) || defined(OUTLINE)
  vec3 n = mat3(skin) * normal;
#endif
#else
  vec4 world = model * vec4(position, 1.0);
#if defined(HAS_NORMAL) || defined(HAS_LIGHT) || defined(OUTLINE)
  vec3 n = normalMatrix * normal;
#endif
#endif
#ifdef OUTLINE
  // The hull grows a little with distance, so that far figures keep a line.
  float grow = outlineWidth * clamp(length(eye.xyz - world.xyz) / 3.0, 1.0, 2.5);
  world.xyz += normalize(n) * grow;
#endif
#ifdef INK_ONLY
  vInk = Ink(inkBase * color.rgb);
#else
  vColor = color;
#endif
#ifdef HAS_UV
  vUv = uv;
#endif
#ifdef HAS_NORMAL
  vNormal = n;
#endif
#ifdef HAS_WORLD
  vWorld = world.xyz;
#endif
#ifdef HAS_LIGHT
  vLight = mix(kShade, lightColor.rgb, Level(dot(normalize(n), towardsLight.xyz)));
#endif
  gl_Position = viewProjection * world;
}
)";

// What a mesh's fragment programs share, put before each: the mesh's outputs and its surface colour.
inline constexpr const char* kMeshSurface = R"(
#ifndef INK_ONLY
in vec4 vColor;
#ifdef HAS_UV
in vec2 vUv;
#endif
#ifdef HAS_NORMAL
in vec3 vNormal;
#endif
#ifdef HAS_WORLD
in vec3 vWorld;
#endif
#ifdef HAS_LIGHT
in vec3 vLight;
#endif

#ifdef TEXTURED
uniform sampler2D baseTexture;
#endif
uniform vec4 baseColor;
#ifdef DISCARDS
uniform float cutoff;  // Below 0 for none.
uniform float arc;     // Degrees drawn, clockwise from the picture's top; 360 for all.
#endif

// The surface's colour here; with DISCARDS, a fragment below the cutoff, or beyond the arc, is dropped.
vec4 Base() {
#ifdef DISCARDS
  if (arc < 360.0) {
    // The picture's top is v = 0, so "up" is -v.
    vec2 fromCentre = vUv - 0.5;
    float angle = degrees(atan(fromCentre.x, -fromCentre.y));
    if (angle < 0.0) angle += 360.0;
    if (angle > arc) discard;
  }
#endif
#ifdef TEXTURED
  vec4 base = baseColor * texture(baseTexture, vUv) * vColor;
#else
  vec4 base = baseColor * vColor;
#endif
#ifdef DISCARDS
  if (base.a < cutoff) discard;
#endif
  return base;
}
#endif

out vec4 fragment;
)";

inline constexpr const char* kToonFragment = R"(
#ifdef RIM
uniform float rim;
#endif
#ifdef SPECULAR
uniform float specular;
#endif

void main() {
  vec4 base = Base();
#if defined(UNLIT)
  vec3 lit = base.rgb;
#elif defined(HAS_LIGHT)
  vec3 lit = base.rgb * vLight;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = towardsLight.xyz;
  float level = Level(dot(n, l));
  vec3 lit = base.rgb * mix(kShade, lightColor.rgb, level);
#ifdef HAS_WORLD
  vec3 v = normalize(eye.xyz - vWorld);
#endif
#ifdef RIM
  float edge = smoothstep(0.6, 0.95, 1.0 - max(dot(n, v), 0.0));
  lit = mix(lit, vec3(1.0), rim * edge * (0.4 + 0.6 * level));
#endif
#ifdef SPECULAR
  float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 48.0);
  lit += specular * smoothstep(0.35, 0.5, highlight) * lightColor.rgb * 0.45;
#endif
#endif
#ifdef ADDITIVE
  fragment = vec4(lit * base.a, base.a);
#else
  fragment = vec4(lit, base.a);
#endif
}
)";

inline constexpr const char* kOutlineFragment = R"(
#ifdef INK_ONLY
in vec3 vInk;
void main() { fragment = vec4(vInk, 1.0); }
#else
void main() { fragment = vec4(Ink(Base().rgb), 1.0); }
#endif
)";

inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Quads never write depth, so a nearly clear fragment may as well blend: without a discard the depth test runs
// before the program, and what the room hides costs no shading.
inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D baseTexture;
uniform float isAdditive;
out vec4 fragment;
void main() {
  vec4 base = texture(baseTexture, vUv) * vColor;
  fragment = isAdditive > 0.5 ? vec4(base.rgb * base.a, base.a) : base;
}
)";

}  // namespace sashay::shaders
