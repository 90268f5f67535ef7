// The GLSL ES 3.00 programs of the renderer: meshes and the world's effects (lit where they
// have normals), and flat textured geometry for the UI. Kept as C++ strings so the game ships
// no shader files.
//
// A software GL (llvmpipe) compiles a program anew for every combination of blend, depth,
// texture and vertex layout it is drawn with, at the draw, and on a machine without its
// shader cache each costs tens of milliseconds of the first frame. So the render states are
// few on purpose: everything blended in the world (meshes and effects, by alpha or adding
// light) draws with the mesh program under one blend state, effects' vertices are laid out
// as a mesh's, and every picture the UI samples is an RGBA texture with mipmaps.
#pragma once

namespace pm::shaders {

// The most point lights one lit draw takes; fire bolts and burning cells rarely pass it.
// It is also the bits of a light tile's mask (LightTiles).
constexpr int MAX_POINT_LIGHTS = 8;
// A light tile is 1 << LIGHT_TILE_SHIFT pixels on a side (LightTiles::TILE).
constexpr int LIGHT_TILE_SHIFT = 4;
// Attribute slots of the mesh program's per-instance data (a mat4 and a mat3 take one slot
// per column).
constexpr unsigned int INSTANCE_MODEL = 4, INSTANCE_NORMAL = 8, INSTANCE_TINT = 11,
                       INSTANCE_EMISSION = 12;

// The mesh program's `u_blend`. Blended meshes and effects all draw with the blend function
// (ONE, ONE_MINUS_SRC_ALPHA) and leave the shader premultiplied, alpha-blended ones with their
// alpha and additive ones with none, so nothing under them is taken away.
constexpr int BLEND_OPAQUE = 0, BLEND_ALPHA = 1, BLEND_ADDITIVE = 2;

constexpr const char* MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: placement, the normals' matrix and the material's colour, so every copy of
// one mesh with one texture is a single instanced draw whatever its placement and colour.
layout(location = 4) in mat4 a_model;
layout(location = 8) in mat3 a_normalMatrix;
layout(location = 11) in vec4 a_tint;
layout(location = 12) in vec3 a_emission;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_emission;
void main() {
    v_emission = a_emission;
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = a_normalMatrix * a_normal;
    v_uv = a_uv;
    v_color = a_color * a_tint;
    gl_Position = u_viewProjection * world;
}
)";

constexpr const char* MESH_FRAGMENT = R"(#version 300 es
precision highp float;
const int MAX_POINT_LIGHTS = 8;
const int LIGHT_TILE_SHIFT = 4;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_emission;
uniform sampler2D u_texture;
uniform int u_lit;
uniform vec3 u_ambient;
uniform vec3 u_sunDirection;  // toward the sun
uniform vec3 u_sunColor;
uniform int u_pointCount;
uniform vec3 u_pointPosition[MAX_POINT_LIGHTS];
uniform vec3 u_pointColor[MAX_POINT_LIGHTS];
uniform float u_pointRange[MAX_POINT_LIGHTS];
// One bit per point light that can reach this square of the screen.
uniform highp usampler2D u_lightTiles;
uniform int u_blend;  // BLEND_OPAQUE, BLEND_ALPHA or BLEND_ADDITIVE
out vec4 o_color;
// The colour times its alpha in the steps an 8-bit blender takes it with the factor
// SRC_ALPHA (each rounded to 8 bits, then their product), so the pixels are the same as
// blending that colour by its alpha would give.
vec3 Premultiplied(vec4 c) {
    uvec4 q = uvec4(roundEven(clamp(c, 0.0, 1.0) * 255.0));
    uvec3 p = q.rgb * q.a;
    return vec3((p + 127u) / 255u) / 255.0;
}
void main() {
    vec4 base = texture(u_texture, v_uv) * v_color;
    float len = length(v_normal);
    // Vertices without a normal carry zero: they show their colour unlit.
    if (u_lit != 0 && len > 0.001) {
        vec3 n = v_normal / len;
        vec3 light = u_ambient + u_sunColor * max(dot(n, u_sunDirection), 0.0);
        if (u_pointCount > 0) {
            // A shift by a constant: dividing by a uniform costs a software rasteriser more,
            // on every lit pixel, than the lights it skips.
            uint reach =
                texelFetch(u_lightTiles, ivec2(gl_FragCoord.xy) >> LIGHT_TILE_SHIFT, 0).r;
            // Lowest bit first, so the lights add up in the same order as a plain loop would.
            while (reach != 0u) {
                uint bit = reach & (~reach + 1u);
                reach ^= bit;
                int i = int(floatBitsToUint(float(bit)) >> 23) - 127;
                vec3 toLight = u_pointPosition[i] - v_world;
                float dist = length(toLight);
                float fall = clamp(1.0 - dist / u_pointRange[i], 0.0, 1.0);
                // Half of it regardless of facing, so a light low over the floor still tints it.
                float facing = 0.5 + 0.5 * max(dot(n, toLight / max(dist, 0.0001)), 0.0);
                light += u_pointColor[i] * (fall * fall * facing);
            }
        }
        base.rgb *= light;
    }
    base.rgb = min(base.rgb + v_emission, vec3(1.0));
    if (u_blend == 0)
        o_color = base;
    else
        o_color = vec4(Premultiplied(base), u_blend == 2 ? 0.0 : base.a);
}
)";

constexpr const char* FLAT_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

constexpr const char* FLAT_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color * u_color;
}
)";

}  // namespace pm::shaders
