#include "level/Landscape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/ids/ObjectIds.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"

namespace pm {
namespace {

using Theme = Landscape::Theme;

// What a theme looks like: the ground's tint, the rim and cliff, the dressing's tint and
// which models it takes how often, and how thickly they stand. No model with bright red in
// it (the berry bush): red on screen belongs to the tutorial's marker and to damage.
struct ThemeLook {
    glm::vec4 floorTint;  // the grid colour the theme stands for
    glm::vec3 ground, rim, cliff, dressing;
    std::vector<std::pair<const char*, int>> models;  // path, weight
    float density;                                    // chance a spot is taken, near the arena
};

const std::map<Theme, ThemeLook>& Looks() {
    using namespace ObjectIds;
    static const std::map<Theme, ThemeLook> looks = {
        {Theme::MEADOW,
         {{0.53f, 0.83f, 0.45f, 1},
          {0.36f, 0.55f, 0.27f},
          {0.74f, 0.7f, 0.6f},
          {0.47f, 0.38f, 0.28f},
          {0.95f, 0.95f, 0.95f},
          {{TREE_MODEL, 5},
           {TREE2_MODEL, 3},
           {BUSH2_MODEL, 6},
           {FLOWERS_MODEL, 4},
           {ROCK_MODEL, 1}},
          0.55f}},
        {Theme::SWAMP,
         {{0.55f, 0.72f, 0.52f, 1},
          {0.3f, 0.4f, 0.27f},
          {0.6f, 0.6f, 0.52f},
          {0.35f, 0.3f, 0.22f},
          {0.85f, 0.9f, 0.8f},
          {{DRY_TREE2_MODEL, 3},
           {TREE_MODEL, 2},
           {BUSH2_MODEL, 3},
           {DRY_MUSHROOMS_MODEL, 4},
           {DRY_FLOWERS_MODEL, 2},
           {ROCK_MODEL, 1}},
          0.5f}},
        {Theme::FEN,
         {{0.8f, 0.7f, 0.45f, 1},
          {0.58f, 0.5f, 0.32f},
          {0.72f, 0.66f, 0.55f},
          {0.48f, 0.37f, 0.25f},
          {1.0f, 0.95f, 0.88f},
          {{DRY_BUSH_MODEL, 4},
           {DRY_TREE_MODEL, 3},
           {DRY_TREE2_MODEL, 2},
           {DRY_FLOWERS_MODEL, 3},
           {DRY_MUSHROOMS_MODEL, 2},
           {ROCK_MODEL, 2}},
          0.45f}},
        {Theme::FROST,
         {{0.68f, 0.85f, 0.95f, 1},
          {0.62f, 0.7f, 0.78f},
          {0.82f, 0.86f, 0.9f},
          {0.42f, 0.48f, 0.58f},
          {0.85f, 0.93f, 1.0f},
          {{TREE2_MODEL, 5}, {ROCK_MODEL, 3}, {DRY_TREE_MODEL, 2}, {DRY_BUSH_MODEL, 2}},
          0.45f}},
        {Theme::EMBER,
         {{0.95f, 0.58f, 0.4f, 1},
          {0.34f, 0.22f, 0.18f},
          {0.55f, 0.45f, 0.4f},
          {0.3f, 0.2f, 0.17f},
          {0.9f, 0.72f, 0.62f},
          {{DRY_TREE_MODEL, 4},
           {DRY_TREE2_MODEL, 2},
           {ROCK_MODEL, 4},
           {DRY_BUSH_MODEL, 2},
           {DRY_MUSHROOMS_MODEL, 2}},
          0.4f}},
        {Theme::STONE,
         {{0.7f, 0.68f, 0.68f, 1},
          {0.42f, 0.45f, 0.38f},
          {0.7f, 0.7f, 0.68f},
          {0.4f, 0.4f, 0.42f},
          {0.92f, 0.92f, 0.92f},
          {{ROCK_MODEL, 5},
           {TREE2_MODEL, 3},
           {BUSH2_MODEL, 2},
           {DRY_TREE_MODEL, 2},
           {CHEST_MODEL, 1}},
          0.45f}},
    };
    return looks;
}

// Smooth noise in 0..1 over the land, from a hash of its lattice points: the ground's
// colour drifts over tens of cells, so no stretch of it is one flat colour.
float Hash(int x, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Noise(float x, float z, uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(ix), fz = z - static_cast<float>(iz);
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed);
    const float c = Hash(ix, iz + 1, seed), d = Hash(ix + 1, iz + 1, seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sz);
}

// Adds the quad a, b, c, d (in order round its edge) facing `outward`, in the winding the
// renderer takes as the front.
void AddQuad(Mesh& mesh, const std::array<glm::vec3, 4>& corners,
             const std::array<glm::vec4, 4>& colours, const std::array<glm::vec2, 4>& uvs,
             const glm::vec3& outward) {
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.normals.push_back(outward);
        mesh.colors.push_back(colours[i]);
        mesh.uv.push_back(uvs[i]);
    }
    const glm::vec3 facing = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (glm::dot(facing, outward) >= 0)
        mesh.triangles.insert(mesh.triangles.end(),
                              {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        mesh.triangles.insert(mesh.triangles.end(),
                              {base, base + 2, base + 1, base, base + 3, base + 2});
}

// The lines a side of the ground is cut along: the hole's edge, one FOOT out (the shade at
// the cliff's foot fades over it), then steps of NEAR_CELL near the arena (where the land's
// colour drifts), wider ones out to the map's reach, then one wide step to the far skirt that
// fills even the intro's view. Few and large cells: every vertex is shaded each frame, and
// a software GL shades the 4 x 4 pixel blocks an edge crosses twice.
std::vector<float> Cuts(float holeLo, float holeHi) {
    constexpr float FOOT = 4, NEAR_CELL = 8, NEAR = 24, FAR_CELL = 16, REACH = 120, SKIRT = 2500;
    std::vector<float> cuts{holeLo - SKIRT, holeLo, holeHi, holeHi + SKIRT};
    for (float d = FOOT; d < REACH; d += d < NEAR ? NEAR_CELL : FAR_CELL) {
        cuts.push_back(holeLo - d);
        cuts.push_back(holeHi + d);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// How far a point lies outside the rectangle lo..hi (0 inside).
float OutsideBy(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    const glm::vec2 d = glm::max(glm::max(lo - p, p - hi), glm::vec2(0));
    return glm::length(d);
}

std::shared_ptr<Mesh> GroundMesh(glm::vec2 holeLo, glm::vec2 holeHi, const ThemeLook& look,
                                 uint32_t seed) {
    auto mesh = std::make_shared<Mesh>("Landscape Ground");
    const std::vector<float> xs = Cuts(holeLo.x, holeHi.x), zs = Cuts(holeLo.y, holeHi.y);
    const float y = -Landscape::DROP - 0.01f;
    constexpr float TEXTURE_SPAN = 2;  // world units the ground picture repeats over
    auto colourAt = [&](float x, float z) {
        // Broad drifts, then a darker band at the cliff's foot, as if in its shade.
        const float drift = 0.74f + 0.36f * Noise(x / 11, z / 11, seed) +
                            0.18f * Noise(x / 3.5f, z / 3.5f, seed + 7);
        const float foot =
            glm::mix(0.62f, 1.0f, glm::clamp(OutsideBy({x, z}, holeLo, holeHi) / 4.0f, 0.0f, 1.0f));
        return glm::vec4(glm::min(look.ground * drift * foot, glm::vec3(1)), 1);
    };
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < zs.size(); ++j) {
            const float x0 = xs[i], x1 = xs[i + 1], z0 = zs[j], z1 = zs[j + 1];
            if (x0 >= holeLo.x && x1 <= holeHi.x && z0 >= holeLo.y && z1 <= holeHi.y) continue;
            const std::array<glm::vec3, 4> c{glm::vec3(x0, y, z0), glm::vec3(x1, y, z0),
                                             glm::vec3(x1, y, z1), glm::vec3(x0, y, z1)};
            std::array<glm::vec4, 4> colours;
            std::array<glm::vec2, 4> uvs;
            for (int k = 0; k < 4; ++k) {
                colours[k] = colourAt(c[k].x, c[k].z);
                uvs[k] = glm::vec2(c[k].x, c[k].z) / TEXTURE_SPAN;
            }
            AddQuad(*mesh, c, colours, uvs, {0, 1, 0});
        }
    return mesh;
}

// The rim round the arena's tiles and the cliff down to the land, in the dressing's mesh.
void AddEdge(Mesh& mesh, glm::vec2 arenaLo, glm::vec2 arenaHi, const ThemeLook& look) {
    const glm::vec2 lo = arenaLo - Landscape::RIM, hi = arenaHi + Landscape::RIM;
    constexpr float TOP = -0.004f;  // under the tiles, so they always win
    const float bottom = -Landscape::DROP - 0.02f;
    const glm::vec4 rim(look.rim, 1), cliffTop(look.cliff, 1), cliffFoot(look.cliff * 0.6f, 1);
    const std::array<glm::vec2, 4> none{};
    // The rim: four strips between the arena's edge and the cliff's.
    const std::array<std::array<glm::vec2, 4>, 4> strips{{
        {{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, arenaLo.y}, {lo.x, arenaLo.y}}},
        {{{lo.x, arenaHi.y}, {hi.x, arenaHi.y}, {hi.x, hi.y}, {lo.x, hi.y}}},
        {{{lo.x, arenaLo.y}, {arenaLo.x, arenaLo.y}, {arenaLo.x, arenaHi.y}, {lo.x, arenaHi.y}}},
        {{{arenaHi.x, arenaLo.y}, {hi.x, arenaLo.y}, {hi.x, arenaHi.y}, {arenaHi.x, arenaHi.y}}},
    }};
    for (const auto& s : strips)
        AddQuad(mesh,
                {glm::vec3(s[0].x, TOP, s[0].y), glm::vec3(s[1].x, TOP, s[1].y),
                 glm::vec3(s[2].x, TOP, s[2].y), glm::vec3(s[3].x, TOP, s[3].y)},
                {rim, rim, rim, rim}, none, {0, 1, 0});
    // The cliff: one face per side, facing out; the renderer culls the ones turned away.
    const struct {
        glm::vec2 a, b, out;
    } sides[] = {{{lo.x, lo.y}, {hi.x, lo.y}, {0, -1}},
                 {{hi.x, hi.y}, {lo.x, hi.y}, {0, 1}},
                 {{lo.x, hi.y}, {lo.x, lo.y}, {-1, 0}},
                 {{hi.x, lo.y}, {hi.x, hi.y}, {1, 0}}};
    for (const auto& s : sides)
        AddQuad(mesh,
                {glm::vec3(s.a.x, TOP, s.a.y), glm::vec3(s.b.x, TOP, s.b.y),
                 glm::vec3(s.b.x, bottom, s.b.y), glm::vec3(s.a.x, bottom, s.a.y)},
                {cliffTop, cliffTop, cliffFoot, cliffFoot}, none, {s.out.x, 0, s.out.y});
}

}  // namespace

Landscape::Theme Landscape::ThemeFor(const glm::vec4& gridColor) {
    Theme best = Theme::MEADOW;
    float nearest = 1e9f;
    for (const auto& [theme, look] : Looks()) {
        const float d = glm::distance(glm::vec3(gridColor), glm::vec3(look.floorTint));
        if (d < nearest) {
            nearest = d;
            best = theme;
        }
    }
    return best;
}

const char* Landscape::ThemeName(Theme theme) {
    switch (theme) {
        case Theme::MEADOW:
            return "meadow";
        case Theme::SWAMP:
            return "swamp";
        case Theme::FEN:
            return "fen";
        case Theme::FROST:
            return "frost";
        case Theme::EMBER:
            return "ember";
        case Theme::STONE:
            return "stone";
    }
    return "meadow";
}

std::vector<Landscape::Piece> Landscape::Layout(
    int width, int height, Theme theme, uint32_t seed, glm::vec2 mapMin, glm::vec2 mapMax,
    const std::function<float(const std::string&)>& heightOf) {
    const ThemeLook& look = Looks().at(theme);
    // Its own generator: the game's random source must not notice the scenery.
    std::mt19937 rng(seed * 2654435761u + static_cast<uint32_t>(theme));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int totalWeight = 0;
    for (const auto& m : look.models) totalWeight += m.second;
    const glm::vec2 arenaLo(-0.5f - RIM), arenaHi(width - 0.5f + RIM, height - 0.5f + RIM);
    constexpr float STEP = 2.2f;  // one spot per step, shaken inside its square
    constexpr float REACH = 36;   // spots further from the arena are seldom seen
    struct Spot {
        Piece piece;
        float distance;
    };
    std::vector<Spot> spots;
    for (float z = arenaLo.y - REACH; z < arenaHi.y + REACH; z += STEP)
        for (float x = arenaLo.x - REACH; x < arenaHi.x + REACH; x += STEP) {
            // Every spot draws the same numbers whether it is taken or not, so the layout of
            // one part of the land does not hang on another's.
            const float jx = unit(rng), jz = unit(rng), take = unit(rng), pick = unit(rng);
            const float turn = unit(rng) * 360, grow = unit(rng);
            const glm::vec2 at(x + jx * STEP, z + jz * STEP);
            if (glm::any(glm::lessThan(at, mapMin)) || glm::any(glm::greaterThan(at, mapMax)))
                continue;
            const float distance = OutsideBy(at, arenaLo, arenaHi);
            // Thinner far out, where only the intro and an upright phone look.
            const float chance = look.density * (distance < 14 ? 1.0f : 0.45f);
            if (take >= chance) continue;
            int choice = static_cast<int>(pick * static_cast<float>(totalWeight));
            size_t m = 0;
            while (m + 1 < look.models.size() && choice >= look.models[m].second)
                choice -= look.models[m++].second;
            // Small things (a chest, a patch of flowers) stay near their own size.
            const std::string model = look.models[m].first;
            const bool small =
                model == ObjectIds::CHEST_MODEL || model == ObjectIds::FLOWERS_MODEL ||
                model == ObjectIds::DRY_FLOWERS_MODEL || model == ObjectIds::DRY_MUSHROOMS_MODEL;
            Piece piece{model, at.x, at.y, turn, small ? 1.1f + 0.4f * grow : 1.5f + 0.7f * grow};
            // Tall pieces stand back: seen from the tilted camera a tree in front of the
            // arena rises over its nearest cells unless it is about its height away.
            const float rises = std::max(0.0f, heightOf(piece.model) * piece.scale - DROP);
            if (distance < CLEAR_EDGE + 1.3f * rises + 0.5f * piece.scale) continue;
            spots.push_back({piece, distance});
        }
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
    std::vector<Piece> pieces;
    for (const Spot& s : spots) pieces.push_back(s.piece);
    return pieces;
}

void Landscape::Build(int width, int height, const glm::vec4& gridColor, uint32_t seed) {
    SceneObject& self = sceneObject();
    for (size_t i = 0; i < self.childCount(); ++i) scene().Destroy(self.child(i));
    pieces_.clear();
    theme_ = ThemeFor(gridColor);
    const ThemeLook& look = Looks().at(theme_);

    // The meshes are built in world units and moved into the floor object's own space.
    const glm::vec3 origin = self.position();
    const glm::vec3 scale = glm::max(self.localScale, glm::vec3(1e-4f));
    const glm::vec2 mapMin(origin.x, origin.z);
    const glm::vec2 mapMax = mapMin + glm::vec2(MAP_WIDTH * scale.x, MAP_DEPTH * scale.z);
    const glm::vec2 arenaLo(-0.5f), arenaHi(width - 0.5f, height - 0.5f);

    std::map<std::string, std::shared_ptr<Mesh>> models;
    auto model = [&](const std::string& path) -> const std::shared_ptr<Mesh>& {
        auto [it, added] = models.try_emplace(path);
        if (added) it->second = RenderResources::LoadMesh(path);  // logs a missing one
        return it->second;
    };
    auto heightOf = [&](const std::string& path) {
        const std::shared_ptr<Mesh>& m = model(path);
        return m ? m->bounds.max().y : 1.0f;
    };
    std::vector<Piece> layout = Layout(width, height, theme_, seed, mapMin, mapMax, heightOf);

    auto dressing = std::make_shared<Mesh>("Landscape Dressing");
    AddEdge(*dressing, arenaLo, arenaHi, look);
    const glm::vec4 tint(look.dressing, 1);
    for (const Piece& piece : layout) {
        const std::shared_ptr<Mesh>& m = model(piece.model);
        if (!m || m->vertices.empty()) continue;
        if (dressing->vertices.size() + m->vertices.size() > DRESSING_VERTEX_BUDGET) break;
        const glm::quat turn = glm::angleAxis(glm::radians(piece.turn), glm::vec3(0, 1, 0));
        const uint32_t base = static_cast<uint32_t>(dressing->vertices.size());
        for (size_t v = 0; v < m->vertices.size(); ++v) {
            dressing->vertices.push_back(turn * (m->vertices[v] * piece.scale) +
                                         glm::vec3(piece.x, -DROP, piece.z));
            dressing->normals.push_back(v < m->normals.size() ? turn * m->normals[v]
                                                              : glm::vec3(0, 1, 0));
            dressing->colors.push_back((v < m->colors.size() ? m->colors[v] : glm::vec4(1)) * tint);
            dressing->uv.push_back(glm::vec2(0));
        }
        for (uint32_t t : m->triangles) dressing->triangles.push_back(base + t);
        pieces_.push_back(piece);
    }

    std::shared_ptr<Mesh> ground = GroundMesh(arenaLo - RIM, arenaHi + RIM, look, seed);
    for (Mesh* mesh : {ground.get(), dressing.get()}) {
        for (glm::vec3& v : mesh->vertices) v = (v - origin) / scale;
        mesh->RecalculateBounds();
    }
    // Unlit: the light is in the colours already, and the land lies far from the spells'.
    auto groundLook = std::make_shared<Material>("Landscape Ground");
    groundLook->lit = false;
    groundLook->texturePath = TextureIds::GROUND;
    auto dressingLook = std::make_shared<Material>("Landscape Dressing");
    dressingLook->lit = false;
    const std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Material>> parts[] = {
        {ground, groundLook}, {dressing, dressingLook}};
    for (const auto& [mesh, material] : parts) {
        SceneObject* o = scene().CreateObject(mesh->name, &self);
        o->AddComponent<MeshFilter>(mesh);
        MeshRenderer* r = o->AddComponent<MeshRenderer>(material);
        r->castShadows = r->receiveShadows = false;
    }
}

}  // namespace pm
