/*
 * Keeps the GLSL text of the programs that draw meshes and stretch the smaller 3D picture over the
 * window. The mesh vertex shaders share one block of inputs and place each vertex with its
 * instance's matrix, then uViewProj. The lit fragment shader multiplies texture, material and
 * instance colour, then applies ambient light, shadowed diffuse light, a rim and distance fog; the
 * depth and flat ones read nothing from the vertex stage. Each text starts with its #version line,
 * which GLSL wants ahead of other code, so the defines that choose a variant have to go in after
 * it.
 */
#include "platform/render/ShaderSources.h"

namespace Orvane::Platform::ShaderSources {

// Joined to the raw string that follows it in each mesh vertex shader, so it has to come first
// there. WorldNormal relies on the matrix being rotation R times scale S: a normal needs R / S,
// which is (R * S) / S², and the squared column lengths are S². With a scale of (2, 1, 1) the
// normal (1, 1, 0) is divided to (0.25, 1, 0) and the matrix makes it (0.5, 1, 0) before
// normalizing. A sheared matrix breaks this. The floor of 1e-8 avoids dividing by zero when an
// axis is scaled to nothing.
#define ORVANE_MESH_INPUTS                                                                                   \
    "#version 330 core\n"                                                                                    \
    "layout(location = 0) in vec3 aPosition;\n"                                                              \
    "layout(location = 1) in vec3 aNormal;\n"                                                                \
    "layout(location = 2) in vec2 aUV;\n"                                                                    \
    "layout(location = 3) in vec3 aSmoothNormal;\n"                                                          \
    "layout(location = 4) in mat4 iModel;\n"                                                                 \
    "layout(location = 8) in vec4 iColor;\n"                                                                 \
    "uniform mat4 uViewProj;\n" /* The inverse transpose of a rotation-and-scale matrix, without inverting:  \
                                   divide by the squared scales. */                                          \
    "vec3 WorldNormal(vec3 n) {\n"                                                                           \
    "    vec3 s2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),\n"             \
    "                   dot(iModel[2].xyz, iModel[2].xyz));\n"                                               \
    "    return normalize(mat3(iModel) * (n / max(s2, vec3(1e-8))));\n"                                      \
    "}\n"

// The outputs must match LitFragment's inputs by name and type. vLightClip stays undivided: Lit()
// divides by w and maps -1..1 to the shadow map's 0..1. uUVTransform holds the scale in xy and the
// offset in zw, so with (2, 2, 0.25, 0) the coordinate (0.5, 0.5) becomes (1.25, 1). Interpolation
// shortens vNormal, hence the second normalize in the fragment shader. A FLOOR_FIELD variant
// leaves vUV alone and finds its cell from vWorld.xz, applying uUVTransform itself; its packed
// turns have room for 128 * 4 * 16 = 8192 cells.
const char* const LitVertex = ORVANE_MESH_INPUTS R"(
uniform mat4 uLightViewProj;
uniform vec4 uUVTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vLightClip;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = WorldNormal(aNormal);
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = iColor;
    vLightClip = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Built in variants (GlProgram's defines), since a software renderer runs both sides of a branch:
// UNLIT for what the light does not touch, SHADOW_HARD or SHADOW_SOFT for the shadows' taps, and
// FLOOR_FIELD for a floor field's rectangles (FloorField), whose texture coordinates come per cell.
const char* const LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vLightClip;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uMaterialColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowTexel;
// The part of the map the frame shades (its lower and upper corners): the map reaches further.
uniform vec4 uShadowArea;
uniform vec4 _CamPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float Lit() {
#if defined(SHADOW_HARD) || defined(SHADOW_SOFT)
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < uShadowArea.x || p.x > uShadowArea.z || p.y < uShadowArea.y || p.y > uShadowArea.w)
        return 1.0;
    float bias = 0.0015;
#ifdef SHADOW_HARD
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    // Four bilinear comparisons a texel and a half apart: soft edges for sixteen taps' worth.
    float o = uShadowTexel * 1.5;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z - bias)) +
                   texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z - bias)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z - bias)) +
                   texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z - bias)));
#endif
#else
    return 1.0;
#endif
}

#ifdef FLOOR_FIELD
// A floor field's rectangle: each pixel finds its cell and that cell's quarter turn, and samples the
// texture where the cell's own tile would, its 0..1 coordinates turned back by the tile's rotation.
// For a mipmapped texture (FIELD_MIPMAPPED) the derivatives are those of the coordinates before they
// wrap at the cell's edge, turned the same way, so that no seam shows between cells.
uniform vec2 uFieldOrigin;
uniform float uFieldCell;
uniform ivec2 uFieldSize;
uniform vec4 uUVTransform;
#if defined(FIELD_UNTURNED)
// Every cell of the material lies as its tile did unturned.
uint TurnOf(ivec2 cell) {
    return 0u;
}
#elif defined(FIELD_TURN_TEXELS)
// A field too large for the uniforms below: a texel a cell.
uniform highp usampler2D uFieldTurns;
uint TurnOf(ivec2 cell) {
    return texelFetch(uFieldTurns, cell, 0).r;
}
#else
// Two bits a cell, sixteen cells a word, row after row: a software renderer reads a uniform for a
// fraction of what a texel fetch costs it.
uniform uvec4 uFieldTurnBits[128];
uint TurnOf(ivec2 cell) {
    int i = cell.y * uFieldSize.x + cell.x;
    uint word = uFieldTurnBits[i >> 6][(i >> 4) & 3];
    return (word >> uint((i & 15) * 2)) & 3u;
}
#endif
vec2 TurnBack(vec2 d, uint turn) {
    vec2 t = (turn & 1u) != 0u ? vec2(-d.y, d.x) : d;
    return turn >= 2u ? -t : t;
}
vec4 Albedo() {
    vec2 w = (vWorld.xz - uFieldOrigin) / uFieldCell;
    ivec2 cell = clamp(ivec2(floor(w)), ivec2(0), uFieldSize - 1);
    uint turn = TurnOf(cell);
    vec2 uv = TurnBack(w - vec2(cell) - 0.5, turn) + 0.5;
#ifdef FIELD_MIPMAPPED
    return textureGrad(uTexture, uv * uUVTransform.xy + uUVTransform.zw,
                       TurnBack(dFdx(w), turn) * uUVTransform.xy, TurnBack(dFdy(w), turn) * uUVTransform.xy);
#else
    // Without mipmaps the derivatives choose nothing: both filters are the same.
    return texture(uTexture, uv * uUVTransform.xy + uUVTransform.zw);
#endif
}
#else
vec4 Albedo() {
    return texture(uTexture, vUV);
}
#endif

void main() {
    vec4 base = Albedo() * uMaterialColor * vColor;
#ifdef UNLIT
    fragColor = base;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped diffuse keeps the sides away from the light readable instead of flat black.
    float diffuse = clamp((dot(n, -uLightDirection) + 0.25) / 1.25, 0.0, 1.0);
    float shadow = mix(1.0 - uShadowStrength, 1.0, Lit());
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 toCamera = _CamPos.xyz - vWorld;
    float distance = length(toCamera);
    float facing = 1.0 - max(dot(n, toCamera / max(distance, 1e-4)), 0.0);
    facing *= facing;
    float rim = facing * facing * 0.12;
    vec3 color = base.rgb * (ambient + uLightColor * diffuse * shadow) + rim * uLightColor;
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance);
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
#endif
}
)";

// Needs only the position and the instance matrix of the shared inputs. The point of view comes
// wholly from uViewProj, so the caller decides whose depth is drawn by what it sets there.
const char* const DepthVertex = ORVANE_MESH_INPUTS R"(
void main() {
    gl_Position = uViewProj * iModel * vec4(aPosition, 1.0);
}
)";

// The empty main is enough: as gl_FragDepth is not written, the rasterizer's own depth is stored.
// No colour is written either, so a colour buffer attached during this pass would get undefined
// values unless its writes are masked. Nothing is discarded, so a textured mesh leaves the depth
// of its whole surface, clear texels included.
const char* const DepthFragment = R"(#version 330 core
void main() {}
)";

// The hull pushed out along the smoothed normals by a width in pixels, whatever the distance.
const char* const OutlineVertex = ORVANE_MESH_INPUTS R"(
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec4 clip = uViewProj * world;
    vec4 clipNormal = uViewProj * vec4(WorldNormal(aSmoothNormal), 0.0);
    vec2 direction = clipNormal.xy;
    if (dot(direction, direction) > 1e-12) direction = normalize(direction);
    clip.xy += direction * uWidth * 2.0 / uViewport * clip.w;
    gl_Position = clip;
}
)";

// One colour for the whole draw, taking no inputs, so it links with a vertex shader that passes
// nothing on, such as OutlineVertex. The clamp keeps a colour brighter than 1 from leaving the
// range whatever the target's format: a red of 1.5 is written as 1.
const char* const FlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = clamp(uColor, 0.0, 1.0);
}
)";

// The 3D picture drawn smaller, stretched over the window by one triangle that covers it (no vertex buffer:
// the corners come from the vertex's index). A browser's software renderer draws this many times faster
// than it blits a scaled copy.
const char* const StretchVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Vertex indices 0, 1 and 2 give StretchVertex the corners (0, 0), (2, 0) and (0, 2), which land
// at (-1, -1), (3, -1) and (-1, 3) in clip space. The part inside the window therefore has vUV
// running exactly from 0 to 1. Alpha is set to 1 because blended draws may leave other values in
// the scene's picture, which must not make the window see-through.
const char* const StretchFragment = R"(#version 330 core
uniform sampler2D uScene;
in vec2 vUV;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUV).rgb, 1.0);
}
)";

#undef ORVANE_MESH_INPUTS

} // namespace Orvane::Platform::ShaderSources
