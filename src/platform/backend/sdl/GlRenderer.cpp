#include "platform/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/gl/BlendedList.h"
#include "platform/backend/sdl/gl/EffectGeometry.h"
#include "platform/backend/sdl/gl/GlMeshCache.h"
#include "platform/backend/sdl/gl/GlShader.h"
#include "platform/backend/sdl/gl/GlShaderSources.h"
#include "platform/backend/sdl/gl/GlStreamBuffer.h"
#include "platform/backend/sdl/gl/GlTextureCache.h"
#include "platform/backend/sdl/gl/InstanceBatcher.h"
#include "platform/backend/sdl/gl/LightTiles.h"
#include "platform/backend/sdl/gl/SceneCollector.h"
#include "platform/backend/sdl/gl/StaticBatcher.h"
#include "platform/backend/sdl/gl/UIDrawList.h"
#include "platform/backend/sdl/gl/UIPainter.h"
#include "platform/backend/sdl/gl/WorldTarget.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderResources.h"

namespace pm {
namespace {

// A dark green-grey: reads as the ground beyond the arena and flatters the UI's colours.
constexpr glm::vec4 CLEAR_COLOR{0.15f, 0.19f, 0.17f, 1.0f};
// Without a directional light in the scene: a soft sun from the upper left, in front of the
// arena (toward the viewer), so the faces turned to the camera are not in shadow.
constexpr glm::vec3 DEFAULT_SUN_SHINES{0.5f, -1.0f, 0.35f};
constexpr glm::vec3 DEFAULT_SUN_COLOR{0.64f, 0.62f, 0.58f};
// What faces turned away from the sun still get; with the sun, an upward face is about 1.
constexpr glm::vec3 AMBIENT{0.42f, 0.44f, 0.48f};
constexpr uint64_t SWEEP_EVERY_FRAMES = 60;
// Below a quarter of the screen's resolution the world is mush.
constexpr float MIN_WORLD_SCALE = 0.25f;

struct MeshProgram {
    GlShader shader;
    int viewProjection = -1, texture = -1, lit = -1;
    int ambient = -1, sunDirection = -1, sunColor = -1;
    int pointCount = -1, pointPosition = -1, pointColor = -1, pointRange = -1;
    int lightTiles = -1, blend = -1;

    void Locate() {
        viewProjection = shader.Location("u_viewProjection");
        texture = shader.Location("u_texture");
        lit = shader.Location("u_lit");
        ambient = shader.Location("u_ambient");
        sunDirection = shader.Location("u_sunDirection");
        sunColor = shader.Location("u_sunColor");
        pointCount = shader.Location("u_pointCount");
        pointPosition = shader.Location("u_pointPosition[0]");
        pointColor = shader.Location("u_pointColor[0]");
        pointRange = shader.Location("u_pointRange[0]");
        lightTiles = shader.Location("u_lightTiles");
        blend = shader.Location("u_blend");
    }
};

struct FlatProgram {
    GlShader shader;
    int viewProjection = -1, texture = -1, color = -1;

    void Locate() {
        viewProjection = shader.Location("u_viewProjection");
        texture = shader.Location("u_texture");
        color = shader.Location("u_color");
    }
};

// What the mesh program reads per instance, laid out as its attributes expect.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 tint{1.0f};
    glm::vec3 emission{0.0f};
};
// The offsets come to 64, 100 and 116 bytes, and a whole instance to 128. BindInstances passes
// them to GL, so a new field needs its own offset and a change to the size check below.
constexpr size_t NORMAL_OFFSET = sizeof(glm::mat4);
constexpr size_t TINT_OFFSET = NORMAL_OFFSET + sizeof(glm::mat3);
constexpr size_t EMISSION_OFFSET = TINT_OFFSET + sizeof(glm::vec4);
static_assert(LightTiles::MAX_LIGHTS == shaders::MAX_POINT_LIGHTS, "a tile has a bit per light");
static_assert(LightTiles::TILE == 1 << shaders::LIGHT_TILE_SHIFT,
              "the shader finds tiles by shift");
static_assert(sizeof(MeshInstance) == EMISSION_OFFSET + sizeof(glm::vec3),
              "packed as the shader reads");

// Normals need the inverse transpose to stay perpendicular to the surface under uneven scale: with
// scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), where the plain matrix would tilt it
// to (2, 1, 0).
MeshInstance InstanceOf(const glm::mat4& world, const Material& material) {
    glm::mat3 linear(world);
    return {world, glm::inverseTranspose(linear), material.color, material.emission};
}

// Copies of one mesh drawn by one call: the same texture and lighting, and the same winding.
struct InstancedDraw {
    // Points at a shared pointer held by the batcher or the collector, so a draw is valid just for
    // the frame it was built in.
    const std::shared_ptr<Mesh>* mesh = nullptr;
    const Material* material = nullptr;  // texture and lighting; the colour is per instance
    // The transform flips the triangles' winding, so the front face has to be swapped for this
    // draw.
    bool mirrored = false;
    size_t firstInstance = 0, count = 0;
};

// For the flat program: the colour as the shader gives it, by its alpha.
void SetBlend(BlendMode mode) {
    if (mode == BlendMode::OPAQUE) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::ADDITIVE)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// For the mesh program, whose blended draws share one blend state (see shaders::BLEND_OPAQUE);
// `location` is its u_blend.
void SetMeshBlend(BlendMode mode, int location) {
    if (mode == BlendMode::OPAQUE) {
        glDisable(GL_BLEND);
        GlShader::Set(location, shaders::BLEND_OPAQUE);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlShader::Set(location,
                  mode == BlendMode::ADDITIVE ? shaders::BLEND_ADDITIVE : shaders::BLEND_ALPHA);
}

// With an index buffer bound, GL reads the pointer argument as a byte offset into it: index 6 is
// byte 24.
const void* IndexOffset(size_t firstIndex) {
    return reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t));
}

}  // namespace

struct GlRenderer::Impl {
    bool ready = false;
    MeshProgram meshProgram;
    FlatProgram flatProgram;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlStreamBuffer effectStream, uiStream;
    GLuint instanceBuffer = 0;
    GLuint uiSampler = 0;
    // The light tiles' masks, on their own texture unit for the whole world pass.
    GLuint lightTileTexture = 0;
    // The size the mask texture was last allocated with; 0 makes the first upload allocate it.
    int lightTileColumns = 0, lightTileRows = 0;
    LightTiles lightTiles;
    std::vector<LightTiles::Light> tileLights;

    SceneCollector collector;
    StaticBatcher batcher;
    UIPainter painter;
    UIDrawList ui;
    std::vector<size_t> singles;
    std::vector<MeshInstance> instances;
    size_t effectInstance = 0;  // the identity, in the instance stream, for the effects
    std::vector<InstancedDraw> opaqueDraws;
    InstanceBatcher instanceRuns;
    BlendedList blended;
    std::map<std::string, std::shared_ptr<Texture>> materialTextures;

    FrameStats stats;
    uint64_t frame = 0;
    WorldTarget worldTarget;
    bool canScaleWorld = false;
    float worldScale = 1.0f;

    ~Impl() {
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (uiSampler) glDeleteSamplers(1, &uiSampler);
        if (lightTileTexture) glDeleteTextures(1, &lightTileTexture);
    }

    bool Init(std::string& error);
    // Clears the frame; false when nothing is to be drawn.
    bool BeginFrame(int width, int height);
    void EndFrame();
    void DrawElements(size_t firstIndex, size_t count) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       IndexOffset(firstIndex));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(count / 3);
    }
    std::shared_ptr<const Texture> TextureOf(const Material& material);
    void BindInstances(size_t firstInstance);
    void DrawInstanced(const InstancedDraw& draw);
    void GroupOpaque();
    void SetLights(const glm::mat4& viewProjection, int width, int height);
    void UploadLightTiles();
    void RenderWorld(Camera& camera, int width, int height);
    // The world at worldScale of the drawable, stretched over it where that is below 1.
    void RenderWorldScaled(Camera& camera, int width, int height);
    // The blended things of the frame, back to front, with their effect geometry built.
    void CollectBlended(const glm::mat4& view, const ViewAxes& axes);
    // Blended meshes and effects alike through the mesh program: on a software GL, which
    // compiles a program for every render state it meets, effects then cost no program of
    // their own (their vertices are laid out as a mesh's, placed by an identity instance).
    void DrawBlended();
    // From items[first], the run one call can draw; both return the run's last index.
    size_t DrawBlendedMeshes(size_t first);
    size_t DrawEffects(size_t first);
    void RenderUI(Scene& scene, int width, int height);
};

bool GlRenderer::Impl::Init(std::string& error) {
    if (!meshProgram.shader.Build(shaders::MESH_VERTEX, shaders::MESH_FRAGMENT, "mesh", error) ||
        !flatProgram.shader.Build(shaders::FLAT_VERTEX, shaders::FLAT_FRAGMENT, "flat", error))
        return false;
    meshProgram.Locate();
    flatProgram.Locate();
    textures.Init();
    effectStream.Init({3, 3, 2, 4});  // EffectVertex, laid out as a mesh's vertices
    uiStream.Init({2, 2, 4});         // UIVertex
    glGenBuffers(1, &instanceBuffer);
    glGenTextures(1, &lightTileTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lightTileTexture);
    // Integer textures take no filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);
    // The UI clamps at the edges so a picture's border never picks up its opposite side.
    glGenSamplers(1, &uiSampler);
    glSamplerParameteri(uiSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(uiSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(uiSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    canScaleWorld = WorldTarget::ScreenTakesCopies();
    if (GLenum problem = glGetError(); problem != GL_NO_ERROR) {
        error = "GL error " + std::to_string(problem) + " while setting up the renderer";
        return false;
    }
    return true;
}

// A texture set directly wins over a path, and a material with neither gives null. The map entry
// is made before loading, so a path that fails to load stays null and is not tried again. The map
// shares ownership, which keeps loaded textures alive as long as the renderer.
std::shared_ptr<const Texture> GlRenderer::Impl::TextureOf(const Material& material) {
    if (material.texture || material.texturePath.empty()) return material.texture;
    auto [it, added] = materialTextures.try_emplace(material.texturePath);
    if (added) it->second = RenderResources::LoadTexture(material.texturePath);  // warns once
    return it->second;
}

// The mesh's vertex array must be bound already, because these calls write into it.
void GlRenderer::Impl::BindInstances(size_t firstInstance) {
    // Attribute pointers are the vertex array's state, so each mesh's array is pointed at its
    // own run of the stream before it draws.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(MeshInstance);
    // OpenGL ES 3.0 has no instanced draw that starts at a given instance, so the start is built
    // into the pointers: firstInstance 3 begins at byte 384.
    const size_t base = firstInstance * sizeof(MeshInstance);
    auto attribute = [&](GLuint location, int size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location per column: four for the model matrix and three for
    // the normal matrix.
    for (GLuint c = 0; c < 4; ++c) attribute(shaders::INSTANCE_MODEL + c, 4, c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c)
        attribute(shaders::INSTANCE_NORMAL + c, 3, NORMAL_OFFSET + c * sizeof(glm::vec3));
    attribute(shaders::INSTANCE_TINT, 4, TINT_OFFSET);
    attribute(shaders::INSTANCE_EMISSION, 3, EMISSION_OFFSET);
}

// Draws one run of the instance stream. The mesh program must be in use and the stream uploaded,
// and the caller picks the blending. A mesh without GPU data or indices is skipped and leaves the
// counters alone.
void GlRenderer::Impl::DrawInstanced(const InstancedDraw& draw) {
    const GpuMesh* gpu = meshes.Get(*draw.mesh, frame);
    if (!gpu || gpu->indexCount == 0 || draw.count == 0) return;
    glBindTexture(GL_TEXTURE_2D, textures.Get(TextureOf(*draw.material), frame));
    GlShader::Set(meshProgram.lit, draw.material->lit ? 1 : 0);
    // Unmirrored meshes have clockwise front faces. A mirroring transform turns them
    // counter-clockwise, and back-face culling would then remove the visible side.
    glFrontFace(draw.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(gpu->vertexArray);
    BindInstances(draw.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(draw.count));
    ++stats.drawCalls;
    stats.triangles += gpu->indexCount / 3 * static_cast<int>(draw.count);
}

// Starts the frame's instance stream and lists the opaque draws over it, static batches first.
// CollectBlended appends to the same stream afterwards, so this has to run before it.
void GlRenderer::Impl::GroupOpaque() {
    instances.clear();
    opaqueDraws.clear();
    for (const StaticBatcher::Batch* batch : batcher.batches()) {
        // A batch is drawn as one instance with an identity matrix, so its vertices must already
        // be in world space. instances.size() is read before the push below and therefore names
        // the slot that push fills.
        opaqueDraws.push_back({&batch->mesh, batch->material.get(), false, instances.size(), 1});
        instances.push_back(InstanceOf(glm::mat4(1.0f), *batch->material));
        ++stats.batches;
        stats.batchedRenderers += static_cast<int>(batch->memberCount);
    }
    // The rest by mesh, texture, lighting and winding: bolts, characters of one kind and
    // anything else drawn many times costs one call per kind, not one per copy.
    instanceRuns.Group(collector.meshes, singles,
                       [this](const Material& m) -> const Texture* { return TextureOf(m).get(); });
    const std::vector<size_t>& order = instanceRuns.order();
    for (const InstanceBatcher::Run& run : instanceRuns.runs()) {
        // The first member stands for the whole run, as its members share what the draw call sets;
        // colour and emission differ per instance. After 2 batches, a run of 3 gets firstInstance
        // 2 and fills slots 2 to 4.
        const MeshDraw& first = collector.meshes[order[run.first]];
        opaqueDraws.push_back(
            {&first.mesh, first.material.get(), run.mirrored, instances.size(), run.count});
        for (size_t i = run.first; i < run.first + run.count; ++i) {
            const MeshDraw& draw = collector.meshes[order[i]];
            instances.push_back(InstanceOf(draw.world, *draw.material));
            ++stats.singleMeshes;
        }
    }
}

// Sends the tile masks to the texture on unit 1 and leaves unit 0 active for the texture binds
// that follow.
void GlRenderer::Impl::UploadLightTiles() {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lightTileTexture);
    // A sampler left on this unit would override the nearest filtering that the integer texture
    // needs.
    glBindSampler(1, 0);
    // Mask rows are one byte per tile with no padding. With GL's default alignment of 4, a row of
    // 5 tiles would be read as 8 bytes and the following rows would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int columns = lightTiles.columns(), rows = lightTiles.rows();
    // Storage is allocated again only when the number of tiles changes; otherwise the masks are
    // replaced in place.
    if (columns != lightTileColumns || rows != lightTileRows) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, columns, rows, 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                     lightTiles.masks().data());
        lightTileColumns = columns;
        lightTileRows = rows;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, columns, rows, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                        lightTiles.masks().data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
}

// Fills the mesh program's uniforms for the frame. They stay with the program, so DrawBlended can
// switch away and back without setting them again.
void GlRenderer::Impl::SetLights(const glm::mat4& viewProjection, int width, int height) {
    MeshProgram& p = meshProgram;
    p.shader.Use();
    GlShader::Set(p.viewProjection, viewProjection);
    GlShader::Set(p.texture, 0);
    GlShader::Set(p.ambient, AMBIENT);
    glm::vec3 shines = glm::normalize(DEFAULT_SUN_SHINES);
    glm::vec3 sunColor = DEFAULT_SUN_COLOR;
    if (collector.sun) {
        shines = collector.sun->direction;
        sunColor = collector.sun->color * collector.sun->intensity;
    }
    // The scene's direction is the way the light travels, and the shader gets the opposite, toward
    // the sun: a sun shining down is passed as an upward vector.
    GlShader::Set(p.sunDirection, -shines);
    GlShader::Set(p.sunColor, sunColor);
    glm::vec3 positions[shaders::MAX_POINT_LIGHTS], colors[shaders::MAX_POINT_LIGHTS];
    float ranges[shaders::MAX_POINT_LIGHTS];
    int count = 0;
    tileLights.clear();
    for (const LightInfo& light : collector.pointLights) {
        // Lights beyond the uniform arrays' size are dropped in the collector's order. Lights
        // without range or intensity are skipped below before they take up a slot.
        if (count == shaders::MAX_POINT_LIGHTS) break;
        if (light.range <= 0.0f || light.intensity <= 0.0f) continue;
        positions[count] = light.position;
        colors[count] = light.color * light.intensity;
        ranges[count] = light.range;
        // Kept in step with the uniform arrays, so a light has the same index in the tile masks as
        // in positions, colors and ranges.
        tileLights.push_back({light.position, light.range});
        ++count;
    }
    if (count > 0) {
        lightTiles.Build(tileLights, viewProjection, width, height);
        UploadLightTiles();
    }
    // Set even without point lights: sampler uniforms start at 0, and GL refuses a draw in which
    // samplers of different types name the same unit.
    GlShader::Set(p.lightTiles, 1);
    GlShader::Set(p.pointCount, count);
    GlShader::SetArray(p.pointPosition, positions, count);
    GlShader::SetArray(p.pointColor, colors, count);
    GlShader::SetArray(p.pointRange, ranges, count);
}

void GlRenderer::Impl::RenderWorld(Camera& camera, int width, int height) {
    glm::mat4 view = camera.ViewMatrix();
    glm::mat4 viewProjection = camera.DrawProjectionMatrix() * view;
    const SceneObject& eye = camera.sceneObject();
    ViewAxes axes{eye.right(), eye.up(), eye.forward()};

    singles.clear();
    batcher.Update(collector.meshes, collector.statics, singles);
    stats.batchRebuilds = batcher.rebuildCount();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    SetLights(viewProjection, width, height);
    SetMeshBlend(BlendMode::OPAQUE, meshProgram.blend);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);

    GroupOpaque();
    effectInstance = instances.size();
    instances.push_back(MeshInstance{});
    CollectBlended(view, axes);
    // One upload of every instance of the frame, blended meshes' included.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    for (const InstancedDraw& draw : opaqueDraws) DrawInstanced(draw);

    DrawBlended();
    glFrontFace(GL_CW);
}

void GlRenderer::Impl::CollectBlended(const glm::mat4& view, const ViewAxes& axes) {
    const size_t quads = blended.Build(
        collector, singles, view, axes, Time::time(),
        [this](const Material& material) { return TextureOf(material); },
        [this](const MeshDraw& draw) {
            instances.push_back(InstanceOf(draw.world, *draw.material));
            return instances.size() - 1;
        });
    stats.particles += static_cast<int>(quads);
}

void GlRenderer::Impl::DrawBlended() {
    const std::vector<BlendedList::Item>& items = blended.items();
    if (items.empty()) return;
    const EffectMesh& effects = blended.effects();
    if (!effects.indices.empty()) effectStream.Upload(effects.vertices, effects.indices);
    glDepthMask(GL_FALSE);
    meshProgram.shader.Use();
    enum { NONE, MESHES, EFFECTS } bound = NONE;
    for (size_t i = 0; i < items.size(); ++i) {
        const BlendedList::Item& item = items[i];
        if (item.kind == BlendedList::Item::MESH) {
            if (bound != MESHES) {
                glEnable(GL_CULL_FACE);
                bound = MESHES;
            }
            i = DrawBlendedMeshes(i);
            continue;
        }
        if (item.indexCount == 0) continue;
        if (bound != EFFECTS) {
            // Ribbons twist and quads may face either way; show both sides.
            glDisable(GL_CULL_FACE);
            glBindVertexArray(effectStream.vertexArray());
            BindInstances(effectInstance);
            GlShader::Set(meshProgram.lit, 0);
            bound = EFFECTS;
        }
        i = DrawEffects(i);
    }
    glDepthMask(GL_TRUE);
}

size_t GlRenderer::Impl::DrawBlendedMeshes(size_t first) {
    const std::vector<BlendedList::Item>& items = blended.items();
    const BlendedList::Item& item = items[first];
    SetMeshBlend(item.blend, meshProgram.blend);
    // Copies of one look side by side sit side by side in the instance stream too.
    size_t count = 1;
    while (first + count < items.size()) {
        const BlendedList::Item& next = items[first + count];
        if (next.kind != BlendedList::Item::MESH || next.look != item.look ||
            next.blend != item.blend || next.instance != item.instance + count)
            break;
        ++count;
    }
    const MeshDraw& draw = collector.meshes[item.index];
    DrawInstanced({&draw.mesh, draw.material.get(), InstanceBatcher::Mirrored(draw.world),
                   item.instance, count});
    stats.singleMeshes += static_cast<int>(count);
    return first + count - 1;
}

size_t GlRenderer::Impl::DrawEffects(size_t first) {
    const std::vector<BlendedList::Item>& items = blended.items();
    const BlendedList::Item& item = items[first];
    SetMeshBlend(item.blend, meshProgram.blend);
    GLuint texture = item.softSpot ? textures.softSpot() : textures.Get(item.texture, frame);
    // The effects that follow with the same blending and texture lie next in the stream (their
    // tints are in the vertices): one draw takes them all, still back to front.
    size_t last = first, count = item.indexCount;
    while (last + 1 < items.size()) {
        const BlendedList::Item& next = items[last + 1];
        if (next.kind == BlendedList::Item::MESH || next.blend != item.blend ||
            next.softSpot != item.softSpot || (!next.softSpot && next.texture != item.texture))
            break;
        count += next.indexCount;
        ++last;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    DrawElements(item.firstIndex, count);
    return last;
}

void GlRenderer::Impl::RenderUI(Scene& scene, int width, int height) {
    ui.Clear();
    painter.Paint(scene, ui);
    if (ui.commands().empty()) return;
    uiStream.Upload(ui.vertices(), ui.indices());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::ALPHA);
    FlatProgram& p = flatProgram;
    p.shader.Use();
    // One pixel per unit, origin bottom-left, as RectTransform lays things out.
    GlShader::Set(p.viewProjection, glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                               static_cast<float>(height), -1.0f, 1.0f));
    GlShader::Set(p.texture, 0);
    GlShader::Set(p.color, glm::vec4(1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiStream.vertexArray());
    // Glyphs and pictures alike: one program variant on a software GL.
    glBindSampler(0, uiSampler);
    for (const UIDrawCommand& command : ui.commands()) {
        const UISource& source = command.source;
        glBindTexture(GL_TEXTURE_2D, source.atlas ? textures.Get(*source.atlas)
                                                  : textures.Get(source.texture, frame));
        DrawElements(command.firstIndex, command.indexCount);
        ++stats.uiDrawCalls;
    }
    glBindSampler(0, 0);
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

// Needs a current GL context. Until it succeeds, Render draws nothing.
bool GlRenderer::Init(std::string& error) {
    impl_->ready = impl_->Init(error);
    if (!impl_->ready) Log::Error("renderer: " + error);
    return impl_->ready;
}

void GlRenderer::Render(Scene& scene, int width, int height) {
    Impl& r = *impl_;
    if (!r.BeginFrame(width, height)) return;
    if (Camera* camera = Camera::main(scene)) {
        r.collector.Collect(scene);
        r.RenderWorldScaled(*camera, width, height);
    }
    r.RenderUI(scene, width, height);
    r.EndFrame();
}

void GlRenderer::RenderUIOnly(Scene& scene, int width, int height) {
    Impl& r = *impl_;
    if (!r.BeginFrame(width, height)) return;
    r.RenderUI(scene, width, height);
    r.EndFrame();
}

bool GlRenderer::Impl::BeginFrame(int width, int height) {
    stats = {};
    if (!ready || width <= 0 || height <= 0) return false;
    ++frame;
    glViewport(0, 0, width, height);
    // Alpha stays 1 everywhere: screenshots and compositors see an opaque picture.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(CLEAR_COLOR.r, CLEAR_COLOR.g, CLEAR_COLOR.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    return true;
}

void GlRenderer::Impl::RenderWorldScaled(Camera& camera, int width, int height) {
    const int worldWidth = std::max(1, static_cast<int>(std::lround(width * worldScale)));
    const int worldHeight = std::max(1, static_cast<int>(std::lround(height * worldScale)));
    if (worldScale < 1.0f && worldTarget.Begin(worldWidth, worldHeight, width, height)) {
        glViewport(0, 0, worldWidth, worldHeight);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        RenderWorld(camera, worldWidth, worldHeight);
        worldTarget.End(width, height);
        glViewport(0, 0, width, height);
    } else {
        RenderWorld(camera, width, height);
    }
}

void GlRenderer::Impl::EndFrame() {
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (frame % SWEEP_EVERY_FRAMES == 0) {
        meshes.Sweep(frame);
        textures.Sweep(frame);
    }
}

// The reference stays valid as long as the renderer, but its contents change with the next Render.
const GlRenderer::FrameStats& GlRenderer::lastFrameStats() const {
    return impl_->stats;
}

void GlRenderer::SetWorldScale(float scale) {
    impl_->worldScale = impl_->canScaleWorld ? std::clamp(scale, MIN_WORLD_SCALE, 1.0f) : 1.0f;
    if (impl_->worldScale == 1.0f) impl_->worldTarget.Free();
}

bool GlRenderer::canScaleWorld() const {
    return impl_->canScaleWorld;
}

void GlRenderer::SetDefaultFont(const std::string& path) {
    impl_->painter.defaultFontPath = path;
}

// Copies the picture from the framebuffer bound for reading, as RGBA rows from the top. A width or
// height of 0 or less gives an empty result.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    pixels.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    size_t row = static_cast<size_t>(width) * 4;
    // Swaps rows in place from both ends toward the middle. With height 5, rows 0 and 4 and rows 1
    // and 3 change places, and row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<ptrdiff_t>((height - 1 - y) * row));
    return pixels;
}

}  // namespace pm
