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

// Defines that pick a variant: SKINNED, OUTLINE, and DISCARDS for surfaces with a cutoff or an arc. Only those
// drop fragments, so that every other surface keeps the early depth test.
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
uniform float outlineWidth;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
#ifdef SKINNED
  mat4 skin = jointMatrices[joints.x] * weights.x + jointMatrices[joints.y] * weights.y;
  vec4 world = skin * vec4(position, 1.0);
  vNormal = mat3(skin) * normal;
#else
  vec4 world = model * vec4(position, 1.0);
  vNormal = normalMatrix * normal;
#endif
#ifdef OUTLINE
  // The hull grows a little with distance, so that far figures keep a line.
  float grow = outlineWidth * clamp(length(eye.xyz - world.xyz) / 3.0, 1.0, 2.5);
  world.xyz += normalize(vNormal) * grow;
#endif
  vWorld = world.xyz;
  vUv = uv;
  vColor = color;
  gl_Position = viewProjection * world;
}
)";

// What a mesh's fragment programs share, put before each: the mesh's outputs and its surface colour.
inline constexpr const char* kMeshSurface = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D baseTexture;
uniform vec4 baseColor;
uniform float cutoff;  // Below 0 for none.
uniform float arc;     // Degrees drawn, clockwise from the picture's top; 360 for all.

out vec4 fragment;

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
  vec4 base = baseColor * texture(baseTexture, vUv) * vColor;
#ifdef DISCARDS
  if (base.a < cutoff) discard;
#endif
  return base;
}
)";

inline constexpr const char* kToonFragment = R"(
uniform float rim;
uniform float specular;
uniform float isUnlit;
uniform float isAdditive;

const vec3 kShade = vec3(0.76, 0.66, 0.82);

void main() {
  vec4 base = Base();
  vec3 lit = base.rgb;
  if (isUnlit < 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = towardsLight.xyz;
    vec3 v = normalize(eye.xyz - vWorld);
    float ndl = dot(n, l);
    // Two soft steps: from the shade to a light shade, then to full light.
    float level = 0.6 * smoothstep(-0.18, 0.08, ndl) + 0.4 * smoothstep(0.3, 0.52, ndl);
    lit = base.rgb * mix(kShade, lightColor.rgb, level);
    float edge = smoothstep(0.6, 0.95, 1.0 - max(dot(n, v), 0.0));
    lit = mix(lit, vec3(1.0), rim * edge * (0.4 + 0.6 * level));
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 48.0);
    lit += specular * smoothstep(0.35, 0.5, highlight) * lightColor.rgb * 0.45;
  }
  fragment = isAdditive > 0.5 ? vec4(lit * base.a, base.a) : vec4(lit, base.a);
}
)";

inline constexpr const char* kOutlineFragment = R"(
void main() {
  vec4 base = Base();
  // The base colour darkened towards ink, so that every garment keeps a line of its own hue.
  fragment = vec4(mix(base.rgb * 0.42, vec3(0.29, 0.13, 0.38), 0.25), 1.0);
}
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

inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D baseTexture;
uniform float isAdditive;
uniform float cutoff;
out vec4 fragment;
void main() {
  vec4 base = texture(baseTexture, vUv) * vColor;
  if (base.a < cutoff) discard;
  fragment = isAdditive > 0.5 ? vec4(base.rgb * base.a, base.a) : base;
}
)";

}  // namespace sashay::shaders
