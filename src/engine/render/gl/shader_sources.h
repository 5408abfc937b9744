/*
 * Holds the GLSL pieces that the Program constructor joins into whole shaders, with defines
 * choosing the variants. The mesh, point and batch vertex shaders pass tint and texel to a surface
 * or field fragment shader, and leave through Emit. The sky pair passes only a direction. Every
 * vertex shader negates clip y, to store the top row first, and this also reverses the winding of
 * triangles. Attribute locations, block names and uniform names have to agree with the C++ side.
 */
#pragma once

#include <string_view>

#include "engine/render/texture.h"

/// The shaders, without their version line. Lighting is worked out for each vertex: the light is distant and has no
/// highlight, so that looks the same as for each pixel, and leaves a software rasteriser almost nothing to do.
namespace Kivra::Engine::Gl {

/// Comes before every vertex shader.
inline constexpr std::string_view kVertexPrelude = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 uv;
layout(location = 4) in ivec4 bones;
layout(location = 5) in vec4 weights;

layout(std140) uniform Scene {
    mat4 worldToClip;
    mat4 clipToDirection;
    vec4 eye;  // w: the pixels that one metre covers, one metre away.
    vec4 toSun, sun, skyAmbient, groundAmbient;
};
layout(std140) uniform Matrices { vec4 rows[768]; };

out vec4 tint;
out vec2 texel;

mat3x4 MatrixAt(int index) { return mat3x4(rows[3 * index], rows[3 * index + 1], rows[3 * index + 2]); }

// Pictures and textures are stored with their top row first.
void Emit(vec4 clip) {
    gl_Position = vec4(clip.x, -clip.y, clip.zw);
    texel = vec2(uv.x, 1.0 - uv.y);
}
)";

// Each matrix is three rows of a 3 x 4 transform, so vectors stand on its left, and the 768 rows
// hold 256 matrices, picked by instance or by bone. Under a scale of (2, 1, 1) the normal (1, 1,
// 0) becomes (1, 2, 0), as the stretched surface needs. A mirroring matrix would turn normals
// inward, so its sign is undone. The 1e-36 keeps a zero normal from dividing by zero. Sunlight
// ends where the cosine is -0.2.
inline constexpr std::string_view kMeshVertex = R"(
uniform vec4 baseColor;
uniform vec4 emission;
uniform vec2 style;  // Lit, two-sided.

void main() {
#ifdef SKINNED
    mat3x4 m = MatrixAt(bones.x) * weights.x + MatrixAt(bones.y) * weights.y + MatrixAt(bones.z) * weights.z +
               MatrixAt(bones.w) * weights.w;
#else
    mat3x4 m = MatrixAt(gl_InstanceID);
#endif
    vec3 world = vec4(position, 1.0) * m;

    // The cofactors keep a normal square to its surface under an uneven scale.
    mat3 cofactors = mat3(cross(m[1].xyz, m[2].xyz), cross(m[2].xyz, m[0].xyz), cross(m[0].xyz, m[1].xyz));
    vec3 n = normal * cofactors * (dot(m[0].xyz, cofactors[0]) < 0.0 ? -1.0 : 1.0);
    n *= inversesqrt(max(dot(n, n), 1e-36));
    n *= style.y * dot(n, eye.xyz - world) < 0.0 ? -1.0 : 1.0;

    // The sun reaches a little past the edge of its half, which softens round shapes.
    vec3 light = mix(groundAmbient.rgb, skyAmbient.rgb, n.y * 0.5 + 0.5) +
                 sun.rgb * max((dot(n, toSun.xyz) + 0.2) / 1.2, 0.0);
    tint = color * baseColor;
    tint.rgb = tint.rgb * (style.x > 0.0 ? light : vec3(1.0)) + emission.rgb;
    Emit(worldToClip * vec4(world, 1.0));
}
)";

// Size and colour run from the first point to the last: with a last index of 4, vertex 2 is
// halfway. The inner max avoids dividing by zero for a single point. A negative selected index
// matches no point. A size of 0.1 at a clip w of 2, with eye.w at 1000, covers 50 pixels, and no
// point shrinks below one.
inline constexpr std::string_view kPointVertex = R"(
uniform vec4 baseColor;
uniform vec4 pointColors[3];  // First, last, selected.
uniform vec3 pointSizes;
uniform vec2 pointIndices;  // Last, selected.

void main() {
    float along = min(float(gl_VertexID) / max(pointIndices.x, 1.0), 1.0);
    bool isSelected = float(gl_VertexID) == pointIndices.y;
    float size = isSelected ? pointSizes.z : mix(pointSizes.x, pointSizes.y, along);
    tint = color * baseColor * (isSelected ? pointColors[2] : mix(pointColors[0], pointColors[1], along));
    Emit(worldToClip * vec4(vec4(position, 1.0) * MatrixAt(gl_InstanceID), 1.0));
    gl_PointSize = max(size * eye.w / gl_Position.w, 1.0);
}
)";

// One matrix serves the whole draw, and the colour passes through unlit; neither uniform block is
// read for the result.
inline constexpr std::string_view kBatchVertex = R"(
uniform mat4 localToClip;

void main() {
    tint = color;
    Emit(localToClip * vec4(position, 1.0));
}
)";

/// One triangle that covers the picture, as far away as can be.
inline constexpr std::string_view kSkyVertex = R"(
out vec3 direction;

void main() {
    vec4 clip = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 1.0, 1.0);
    direction = (clipToDirection * clip).xyz;
    gl_Position = vec4(clip.x, -clip.y, clip.zw);
}
)";

// Without defines the tint is the pixel. A portal reads its picture at the pixel's own position
// instead of by texel, so that picture has to match the target in size. Points are squares, cut
// here to a circle of radius 0.5.
inline constexpr std::string_view kSurfaceFragment = R"(
uniform sampler2D picture;
in vec4 tint;
in vec2 texel;
out vec4 pixel;

void main() {
    pixel = tint;
#ifdef TEXTURED
    pixel *= texture(picture, texel);
#endif
#ifdef PORTAL
    pixel *= texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
#endif
#ifdef POINTS
    if (length(gl_PointCoord - 0.5) > 0.5) discard;
#endif
}
)";

/// Fades across one pixel of the outline, however large or small the field is drawn.
inline constexpr std::string_view kFieldFragment = R"(
uniform sampler2D picture;
in vec4 tint;
in vec2 texel;
out vec4 pixel;

void main() {
    vec2 at = texel * vec2(textureSize(picture, 0));
    vec2 across = dFdx(at), down = dFdy(at);
    // From far away a pixel is wider than the field's reach, and the fade must still end inside the quad.
    float texelsPerPixel = clamp(sqrt(max(dot(across, across), dot(down, down))), 1e-3, 10.0);
    float texelsInside = (textureLod(picture, texel, 0.0).a - 0.5) * 12.0;
    pixel = vec4(tint.rgb, tint.a * clamp(texelsInside / texelsPerPixel + 0.5, 0.0, 1.0));
}
)";
// The shader's text cannot see the constant. 12 turns alpha from 0 to 1 into -6 to 6 texels, with
// the outline at 0.5. 10 caps the pixel's width: at alpha 0 that gives -6 / 10 + 0.5, below zero
// and so clear. A width of 20 would give 0.2, and the whole quad would show.
static_assert(kFieldSpread == 6, "kFieldFragment has twice the spread, and twice one less, as numbers.");

// The horizon's share is the fourth power of 1 - height above, and the eighth below, so its glow
// is narrower underneath. At a height of 0.5 it is about 0.06, and at -0.5 about 0.004. Both sides
// reach the pure horizon colour at 0, so there is no seam.
inline constexpr std::string_view kSkyFragment = R"(
uniform vec4 skyColors[3];  // Zenith, horizon, nadir.
in vec3 direction;
out vec4 pixel;

void main() {
    float height = normalize(direction).y;
    float near = 1.0 - abs(height);
    near *= near;
    near *= near;
    pixel = height > 0.0 ? mix(skyColors[0], skyColors[1], near) : mix(skyColors[2], skyColors[1], near * near);
}
)";

}  // namespace Kivra::Engine::Gl
