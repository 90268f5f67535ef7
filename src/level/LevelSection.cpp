/*
 * Builds one level and keeps its running state: the table of cells, the floor and blocks drawn
 * from it, the enemy wave, the burning cells and the target marker. Setup stores the engine,
 * Generate creates the area that nearly everything else reads, and SpawnEnemies then feeds in
 * enemies through AddNPC. Until Generate has run, the queries on cells answer false, null or
 * empty. Movement, routes and spells all go through the same area tables, so what stands in a cell
 * is decided in one place. The kill counter links the parts: NPCDeath raises it, the spawn routine
 * reads it to hurry the next enemy, and the level clock stops by it.
 */
#include "level/LevelSection.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "characters/Character.h"
#include "characters/NPC.h"
#include "game/Engine.h"
#include "game/ids/MaterialIds.h"
#include "game/ids/ObjectIds.h"
#include "level/ArenaFloor.h"
#include "level/MapObject.h"
#include "level/QuadCombiner.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "spells/AreaSpellBehaviour.h"

namespace pm {
namespace {
// Frame steps add up with rounding; a check that lands on the interval has reached it.
constexpr double SPAWN_TIME_EPSILON = 1e-4;
constexpr double FIRST_SPAWN_DELAY = 2;  // seconds from the start of the waves
}  // namespace

LevelSection::LevelSection() = default;
LevelSection::~LevelSection() = default;

// Forgets the lists of the previous level without destroying the objects in them.
void LevelSection::Setup(Engine* e) {
    engine = e;
    npcs.clear();
    obstacles.clear();
}

// The order matters: the area must have its size before the path finder and the floor read width
// and height from it.
void LevelSection::Generate(GridPos size, const glm::vec4& gridColor,
                            const std::vector<GridRect>& levelObstacles) {
    numberOfEnemies = 0;
    numberOfEnemiesKilled = 0;
    // The blocker stands at the scene root and is reached through the old area, so it has to be
    // released before that area is replaced.
    if (area) area->ReleaseBlocker();
    area = std::make_unique<LevelArea>(scene());
    area->Generate(size, levelObstacles);
    pathFinder_.SetGridSize(area->width, area->height);
    GenerateGrid(gridColor, levelObstacles);
    GenerateLevelObstacles(levelObstacles);
    GenerateDecorators();
}

SceneObject* LevelSection::CreateQuad(SceneObject* parent, float size, float row, float col) {
    const float s = size;
    const float uLo = col * 0.25f, uHi = (col + 1) * 0.25f;
    const float vLo = 1 - (row + 1) * 0.25f, vHi = 1 - row * 0.25f;
    constexpr float INSET = 0.025f;  // keeps neighbouring atlas tiles from bleeding in
    auto mesh = std::make_shared<Mesh>("ScriptedMesh");
    mesh->vertices = {{-s, s, -s}, {s, s, -s}, {s, s, s}, {-s, s, s}};
    mesh->normals.assign(4, glm::vec3(0, 1, 0));
    mesh->uv = {{uLo + INSET, vHi - INSET},
                {uHi - INSET, vHi - INSET},
                {uHi - INSET, vLo + INSET},
                {uLo + INSET, vLo + INSET}};
    mesh->triangles = {3, 1, 0, 3, 2, 1};
    mesh->RecalculateBounds();
    SceneObject* quad = scene().CreateObject("Quad", parent);
    quad->AddComponent<MeshFilter>(mesh);
    quad->AddComponent<MeshRenderer>();
    return quad;
}

void LevelSection::GenerateGrid(const glm::vec4& gridColor,
                                const std::vector<GridRect>& levelObstacles) {
    SceneObject* grid = scene().CreateObject("Grid", &sceneObject());
    grid->isStatic = true;  // the floor never moves: drawn as one batch, never walked again
    // Each level tints its own copy, so the cached material keeps its look.
    std::shared_ptr<Material> gridMaterial = RenderResources::LoadMaterial(MaterialIds::GRID);
    gridMaterial = gridMaterial ? gridMaterial->Copy() : std::make_shared<Material>("Grid");
    gridMaterial->color = gridColor;
    const int w = area->width, h = area->height;
    // The floor mesh has texture coordinates for the baked picture, not for the atlas. The path is
    // therefore cleared even when the atlas fails to load, and the floor is then left without a
    // baked picture.
    if (!gridMaterial->texturePath.empty()) {
        if (std::shared_ptr<Texture> atlas =
                RenderResources::LoadTexture(gridMaterial->texturePath))
            gridMaterial->texture = ArenaFloor::Bake(*atlas, w);
        gridMaterial->texturePath.clear();
    }
    SceneObject* floor = scene().CreateObject("Floor", grid);
    floor->AddComponent<MeshFilter>(ArenaFloor::Build(w, h, levelObstacles));
    MeshRenderer* floorLook = floor->AddComponent<MeshRenderer>(gridMaterial);
    floorLook->castShadows = floorLook->receiveShadows = false;
    std::shared_ptr<Material> limit = RenderResources::LoadMaterial(MaterialIds::LEVEL_LIMIT);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Four strips along the grid's outline, which runs half a cell outside the outer cell centres.
    // A strip is 0.125 wide and centred at -0.46875, so it covers -0.53125 to -0.40625 and
    // straddles the edge at -0.5. The y of -0.5 cancels the quad's own height of 0.5, which puts
    // the surface at 0.
    const struct {
        glm::vec3 position, scale;
    } borders[] = {{{fw * 0.5f - 0.5f, -0.5f, -0.46875f}, {fw, 1, 0.125f}},
                   {{-0.46875f, -0.5f, fh * 0.5f - 0.5f}, {0.125f, 1, fh}},
                   {{fw * 0.5f - 0.5f, -0.5f, fh - 0.53125f}, {fw, 1, 0.125f}},
                   {{fw - 0.53125f, -0.5f, fh * 0.5f - 0.5f}, {0.125f, 1, fh}}};
    for (const auto& b : borders) {
        SceneObject* q = CreateQuad(grid, 0.5f, 0, 1);
        q->SetPosition(b.position);
        q->localScale = b.scale;
        MeshRenderer* r = q->GetComponent<MeshRenderer>();
        if (limit) r->SetMaterial(limit);
        r->castShadows = r->receiveShadows = false;
    }
}

// Gives each rectangle one collider object, however many cells it covers, with the visible block
// as its child. If the model or its material is missing, the collider's own box is drawn instead.
void LevelSection::GenerateLevelObstacles(const std::vector<GridRect>& levelObstacles) {
    static std::shared_ptr<Mesh> cube = MeshBuilder::Cube(1.0f);
    // Drawn as terrain blocks: the block model fitted into the collider's unit box.
    std::shared_ptr<Mesh> block = RenderResources::LoadMesh(ObjectIds::BLOCK_MODEL);
    std::shared_ptr<Material> blockMaterial = RenderResources::LoadMaterial(MaterialIds::BLOCK);
    for (const GridRect& r : levelObstacles) {
        SceneObject* o = scene().CreateObject("LevelObstacleCollider", &sceneObject());
        // Cells are centred on whole coordinates, hence the -0.5. A rectangle with x = 4 and width
        // 2 spans 3.5 to 5.5, so its centre is 4.5; the scale of 1.9 then leaves a gap of 0.05 on
        // either side.
        o->SetPosition({r.width * 0.5f + r.x - 0.5f, 1.0f, r.height * 0.5f + r.y - 0.5f});
        o->localScale = {r.width - 0.1f, 1.5f, r.height - 0.1f};
        if (block && blockMaterial) {
            // Low blocks (up to LOOK_HEIGHT over the floor, under the taller collider), so the
            // tilted camera still shows who stands behind them.
            constexpr float LOOK_HEIGHT = 0.6f;
            const float colliderBottom = 1.0f - 0.75f;  // centre 1, height 1.5
            SceneObject* look = scene().CreateObject("Block", o);
            // Keeps the division below from dividing by zero when the model is flat along an axis.
            glm::vec3 size = glm::max(block->bounds.size, glm::vec3(1e-4f));
            // Sizes here are fractions of the parent's box, which is 1.5 high: 0.6 / 1.5 = 0.4 of
            // it gives a block 0.6 high in the world.
            glm::vec3 fit{1.0f, LOOK_HEIGHT / 1.5f, 1.0f};
            look->localScale = fit / size;
            // Brings the model's centre onto the parent's origin, wherever the model has its own.
            // The next step lowers it by 0.46667 of the parent's height: 1 - 1.5 * 0.46667 = 0.3,
            // the middle of a block reaching from 0 to 0.6.
            look->localPosition = -block->bounds.center * look->localScale;
            // Rest on the floor: the collider's local bottom is -0.5 at height 0.25.
            look->localPosition.y += -0.5f - colliderBottom / 1.5f + fit.y * 0.5f;
            look->AddComponent<MeshFilter>(block);
            look->AddComponent<MeshRenderer>(blockMaterial);
        } else {
            o->AddComponent<MeshFilter>(cube);
            o->AddComponent<MeshRenderer>();
        }
        // One box: a second one would give every bolt two contacts with the same block.
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>();
    }
}

void LevelSection::CombineQuads(SceneObject* parent, std::shared_ptr<Material> m) {
    if (parent) QuadCombiner::Combine(*parent, std::move(m));
}

// The blocker is not a child of this object, so it would outlive the level if it were not released
// here.
void LevelSection::OnDestroy() {
    if (area) area->ReleaseBlocker();
}

// A cell is free when it is empty or its occupant is not solid. A solid object's own cell
// therefore counts as taken, even for that object.
bool LevelSection::CanMoveTo(GridPos position) const {
    if (!area || !area->Inside(position)) return false;
    MapObject* occupant = area->MapObjectAt(position);
    return !occupant || !occupant->isSolid;
}

// Updates the table only; the object's `position` is left to the caller and must still hold the
// old cell during this call. A non-solid occupant of the new cell loses its entry.
bool LevelSection::MoveMapObjectTo(MapObject& mapObject, GridPos newPosition) {
    if (!CanMoveTo(newPosition)) return false;
    GridPos old = mapObject.position;
    // The old cell is cleared only if it still names this object, because another one may have
    // moved over a non-solid occupant and taken the entry.
    if (area->Inside(old) && area->MapObjectAt(old) == &mapObject)
        area->SetMapObjectAt(old, nullptr);
    area->SetMapObjectAt(newPosition, &mapObject);
    return true;
}

Character* LevelSection::GetCharacterAtPosition(GridPos position) const {
    if (!area) return nullptr;
    return dynamic_cast<Character*>(area->MapObjectAt(position));
}

// Searches a square, not a circle: range 1 covers nine cells, the centre included. Results come
// row by row from the lowest y, and a negative range gives none.
std::vector<Character*> LevelSection::GetCharactersInRange(GridPos position, int range) const {
    std::vector<Character*> out;
    if (!area || range < 0) return out;
    for (int dy = -range; dy <= range; ++dy)
        for (int dx = -range; dx <= range; ++dx)
            if (Character* c = GetCharacterAtPosition({position.x + dx, position.y + dy}))
                out.push_back(c);
    return out;
}

// Looser than CanMoveTo: a solid character does not block a route, since it may have moved on by
// the time the walker arrives. A route can thus cross a cell that CanMoveTo refuses at the moment,
// so each step still needs its own check.
bool LevelSection::IsUnblocked(const AStarP& position) const {
    GridPos p{position.x, position.y};
    if (!area || !area->Inside(p)) return false;
    MapObject* occupant = area->MapObjectAt(p);
    return !occupant || !occupant->isSolid || dynamic_cast<Character*>(occupant) != nullptr;
}

bool LevelSection::ListHasPosition(const std::vector<AStarP>& list, const AStarP& position) {
    for (const AStarP& node : list)
        if (node.Equals(position)) return true;
    return false;
}

std::vector<GridPos> LevelSection::GetRoute(GridPos from, GridPos to, int maxSteps) {
    return pathFinder_.GetRoute(from, to, maxSteps,
                                [this](int x, int y) { return IsUnblocked(AStarP(x, y)); });
}

std::vector<GridPos> LevelSection::GetRouteToDistance(GridPos from, GridPos to, float distance,
                                                      int maxSteps) {
    return pathFinder_.GetRouteToDistance(
        from, to, distance, maxSteps, [this](int x, int y) { return IsUnblocked(AStarP(x, y)); });
}

// ---------------------------------------------------------------- enemy waves

std::vector<NPCType> LevelSection::MixEnemies(const std::vector<LevelEnemyConfigModel>& enemies) {
    // Inserting each enemy before a random one already there keeps the very first enemy last
    // and makes every order of the others equally likely, but inserting into a list is
    // quadratic and froze on large waves. An inside-out shuffle of the others, with the first
    // appended, gives the same mix in linear time and draws the same random numbers (one
    // from 0 to k - 1 for the k-th enemy after the first), so seeded runs spawn on the same
    // cells.
    std::vector<NPCType> sequence;
    std::optional<NPCType> first;
    int k = 0;  // enemies placed so far, the first one included
    for (const LevelEnemyConfigModel& entry : enemies)
        for (int n = 0; n < entry.count; ++n, ++k) {
            if (!first) {
                first = entry.typeVal;
                continue;
            }
            // Here `sequence` holds k - 1 enemies, so j can equal its size, which means appending.
            // Otherwise the enemy at j moves to the end and the new one takes its place. With A,
            // B, C, D and draws 0, 0, 1 the list goes B, then C B, then C D B, and A is appended
            // last.
            size_t j = static_cast<size_t>(Random::Range(0, k));
            if (j == sequence.size()) {
                sequence.push_back(entry.typeVal);
            } else {
                sequence.push_back(sequence[j]);
                sequence[j] = entry.typeVal;
            }
        }
    if (first) sequence.push_back(*first);
    return sequence;
}

// Brings in the enemies one at a time. The next one comes when the interval has passed, or sooner
// once every enemy spawned so far is dead. The list is taken by value so that the coroutine keeps
// its own copy across the waits.
Routine LevelSection::SpawnEnemies(float spawnInterval,
                                   std::vector<LevelEnemyConfigModel> enemyConfigModels,
                                   int level) {
    // The routine belongs to the engine, so the level may go while it waits.
    Ref<LevelSection> self(this);
    const std::vector<NPCType> sequence = MixEnemies(enemyConfigModels);
    // The whole wave is counted before the first enemy appears, so killing the early ones does not
    // look like the end of the level.
    numberOfEnemies = static_cast<int>(sequence.size());
    if (Engine* e = engine.get()) e->levelEnd.UpdateMonsterCount();
    const float check = spawnInterval / 10;
    int j = 0;  // enemies spawned so far
    // Backdated so that the first enemy waits for the delay instead of a full interval. With an
    // interval of 10 at time 100 this gives 92, and 10 seconds have passed at 102. Checks come
    // every tenth of the interval, so a long interval can make the first spawn somewhat later.
    double lastSpawnTime = Time::timeAsDouble() - spawnInterval + FIRST_SPAWN_DELAY;
    for (size_t i = 0; i < sequence.size();) {
        while (Time::timeAsDouble() - lastSpawnTime + SPAWN_TIME_EPSILON < spawnInterval &&
               (j == 0 || numberOfEnemiesKilled < j)) {
            co_await WaitSeconds{check};
            // The loop condition reads a member, so the level must be known to exist before going
            // round again.
            if (!self) co_return;
        }
        const double now = Time::timeAsDouble();
        NPC* npc = AddNPC(sequence[i], false, level);
        if (!npc) {
            // No empty cell: this enemy tries again at the next check. Skipping it would leave
            // a kill the level needs and can never get.
            co_await WaitSeconds{check};
            if (!self) co_return;
            continue;
        }
        lastSpawnTime = now;
        // The level's clock starts with the first enemy, leaving out the delay before it.
        if (j == 0) startTime = static_cast<float>(now);
        npc->Appear(0);
        ++j;
        ++i;
    }
}

// Picks a random empty cell. Null means there is no area, the grid is full or the cell was
// refused; SpawnEnemies answers it by trying again later.
NPC* LevelSection::AddNPC(NPCType type, bool isFriend, int level) {
    if (!area) return nullptr;
    std::optional<GridPos> cell = area->getEmptyPosition();
    if (!cell) return nullptr;
    return AddNPC(type, isFriend, *cell, level, std::nullopt, true);
}

NPC* LevelSection::AddNPC(NPCType type, bool isFriend, GridPos position, int level,
                          std::optional<glm::vec4> tintColor, bool active) {
    SceneObject* object = scene().CreateObject("NPC", &sceneObject());
    const float turn = 90.0f * static_cast<float>(Random::Range(0, 4));
    object->localRotation = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
    object->localScale = glm::vec3(0.0f);  // the appear animation grows it
    NPC* npc = object->AddComponent<NPC>();
    npc->Setup(type, level, this, isFriend, tintColor, active);
    // The health bar moves from the NPC to the shared overlay canvas, so it is no longer a child
    // that goes with the NPC's object. Without an engine, canvas or bar this step is skipped.
    if (Engine* e = engine.get())
        if (Canvas* overlay = e->worldOverlayCanvas.get())
            if (SceneObject* bar = npc->hpSliderCanvas.get())
                bar->SetParent(&overlay->sceneObject());
    // The NPC joins the list only once it has its cell; one that is refused is destroyed and
    // leaves no entry.
    if (npc->MoveTo(position)) {
        npcs.push_back(npc);
        return npc;
    }
    scene().Destroy(object);  // its removal takes the health bar too
    return nullptr;
}

// Only counts; taking the NPC out of the list and the scene is left to DestroyNPC. The total is
// that of the whole wave, so with three of five dead the clock runs on even if no enemy is
// standing.
void LevelSection::NPCDeath(NPC* /*npc*/) {
    numberOfEnemiesKilled += 1;
    if (Engine* e = engine.get()) e->levelEnd.UpdateMonsterCount();
    if (numberOfEnemies == numberOfEnemiesKilled) finishTime = Time::time();
}

// Null has to be turned away first, since it would also match list entries whose NPC is already
// gone.
void LevelSection::DestroyNPC(NPC* npc) {
    if (!npc) return;
    std::erase_if(npcs, [npc](const Ref<NPC>& n) { return n.get() == npc; });
    scene().Destroy(&npc->sceneObject());
}

// A finish time of 0 means the level is still running. With a start at 12 and the last kill at 95
// the result stays at 83.
float LevelSection::GetLevelTime() const {
    return (finishTime != 0 ? finishTime : Time::time()) - startTime;
}

// ---------------------------------------------------------------- burning cells

bool LevelSection::CanCastAreaSpellAt(GridPos position) const {
    return area && area->Inside(position);
}

// Keeps one burning object per cell: a new one destroys the old, while casting the same one again
// leaves it alive. Outside the grid nothing is recorded, and the given object is left as it is.
void LevelSection::CastAreaSpellAt(AreaSpellBehaviour* areaSpellBehaviour, GridPos position) {
    if (!CanCastAreaSpellAt(position)) return;
    if (AreaSpellBehaviour* old = area->AreaSpellAt(position))
        if (old != areaSpellBehaviour) scene().Destroy(&old->sceneObject());
    area->SetAreaSpellAt(position, areaSpellBehaviour);
}

// `isFriend` is the side of the one asking; only fire from the other side counts.
bool LevelSection::IsActiveAreaSpellAt(GridPos position, bool isFriend) const {
    if (!area) return false;
    AreaSpellBehaviour* burning = area->AreaSpellAt(position);
    return burning && burning->OwnerIsFriend() != isFriend;
}

// Looks for the nearest cell that is free to enter and not burning for this side. If there is
// none, the starting position comes back, so that result does not promise a cell without fire.
// Where all four direct neighbours qualify, the one at dy = -1 wins as the first scanned.
GridPos LevelSection::FindWithoutAreaSpellAt(GridPos position, bool isFriend, int maxRadius) const {
    GridPos best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int dy = -maxRadius; dy <= maxRadius; ++dy)
        for (int dx = -maxRadius; dx <= maxRadius; ++dx) {
            GridPos cell{position.x + dx, position.y + dy};
            if (!area || !area->Inside(cell) || IsActiveAreaSpellAt(cell, isFriend) ||
                !CanMoveTo(cell))
                continue;
            float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            if (d < bestDistance) {  // strict: the first in scan order keeps a tie
                bestDistance = d;
                best = cell;
            }
        }
    return best;
}

void LevelSection::AddMarker(GridPos position) {
    // Keeps at most one marker; the old one goes even if the new one cannot be created.
    RemoveMarker();
    SceneObject* copy = Resources::Instantiate(ObjectIds::MARKER, scene(), &sceneObject());
    if (!copy) return;
    marker = copy;
    // The grid's y becomes the world's z, and the small height keeps the marker from lying level
    // with the floor.
    copy->SetPosition({static_cast<float>(position.x), 0.01f, static_cast<float>(position.y)});
}

void LevelSection::RemoveMarker() {
    if (SceneObject* m = marker.get()) scene().Destroy(m);
    marker.Reset();
}

// Hides the marker through its materials' alpha, so the object and its place are kept for showing
// it again.
void LevelSection::SetMarkerVisibility(bool visible) {
    SceneObject* m = marker.get();
    if (!m) return;
    for (MeshRenderer* r : m->GetComponentsInChildren<MeshRenderer>())
        for (auto& material : r->materials)
            if (material) material->color.a = visible ? 1.0f : 0.0f;
}

}  // namespace pm
