// Occupancy, scans, burning cells and the marker of a level section.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Character.h"
#include "level/LevelSection.h"
#include "level/LevelTemplates.h"
#include "level/MapObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"
#include "spells/AreaSpellBehaviour.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// A character that only stands: no engine, no model.
class Standee : public Character {
public:
    // The owner is set before the move, so the character already belongs to the section when it
    // enters the cell. The result of MoveTo is dropped, so a test must pick a cell that can be
    // entered.
    void Place(LevelSection* s, GridPos p) {
        owner_ = s;
        MoveTo(p);
    }
};

// An occupant that is not a Character. It has nothing to do with the scene object named "Marker"
// that AddMarker puts into a level.
class Marker : public MapObject {
public:
    void Place(LevelSection* s, GridPos p) {
        owner_ = s;
        MoveTo(p);
    }
};

// Sets up sections without an engine. The helpers return plain pointers to components that the
// scene owns; a test that destroys one and wants to look again holds it in a Ref.
class LevelSectionTest : public test::SceneFixture {
protected:
    // Setup comes before Generate and gets a null engine. The rectangles are x, y, width and
    // height in cells.
    LevelSection* Make(GridPos size, std::vector<GridRect> rects = {}) {
        SceneObject* o = scene.CreateObject("Level");
        LevelSection* s = o->AddComponent<LevelSection>();
        s->Setup(nullptr);
        s->Generate(size, glm::vec4(1), rects);
        return s;
    }
    // The new object is a child of the section. It occupies its cell at once but becomes solid
    // only when it starts, so tests that need it to block call Step first.
    Standee* AddCharacter(LevelSection* s, GridPos p, bool isFriend = false) {
        auto* c = scene.CreateObject("C", &s->sceneObject())->AddComponent<Standee>();
        c->isFriend = isFriend;
        c->Place(s, p);
        return c;
    }
    Marker* AddMapObject(LevelSection* s, GridPos p) {
        auto* m = scene.CreateObject("M", &s->sceneObject())->AddComponent<Marker>();
        m->Place(s, p);
        return m;
    }
    // The caster only lends its side to the spell: it is never placed, so it takes up no cell. It
    // is set as owner before the cast, so the section receives a spell whose side is already
    // known.
    AreaSpellBehaviour* Burn(LevelSection* s, GridPos p, bool isFriend) {
        auto* caster = scene.CreateObject("Caster")->AddComponent<Standee>();
        caster->isFriend = isFriend;
        auto* b = scene.CreateObject("Firewall")->AddComponent<AreaSpellBehaviour>();
        b->SetOwner(caster);
        s->CastAreaSpellAt(b, p);
        return b;
    }
};

TEST_F(LevelSectionTest, OneCellGridEmptyPositionUntilAnythingStandsThere) {
    LevelSection* s = Make({1, 1});
    // The result is an optional, and a full grid gives an empty one. Being occupied and being
    // solid are separate: an occupant counts here before it would block a move.
    EXPECT_EQ(s->area->getEmptyPosition().value(), (GridPos{0, 0}));
    AddMapObject(s, {0, 0});  // not solid yet: it has not started
    EXPECT_FALSE(s->area->getEmptyPosition());
}

TEST_F(LevelSectionTest, ObstacleRectanglesAndTheSharedBlocker) {
    // The first rectangle covers the cells (1, 1) and (2, 1), and both hold the same blocker
    // object.
    LevelSection* s = Make({6, 4}, {{1, 1, 2, 1}, {0, 0, 0, 3}});
    EXPECT_EQ(s->area->MapObjectAt({1, 1}), s->area->levelObstacle());
    EXPECT_EQ(s->area->MapObjectAt({2, 1}), s->area->levelObstacle());
    EXPECT_EQ(s->area->MapObjectAt({0, 0}), nullptr);  // a zero-width rectangle marks nothing
    EXPECT_NE(s->area->levelObstacle(), nullptr);
    EXPECT_TRUE(s->CanMoveTo({1, 1}));  // the blocker is solid only from its start
    Step();
    EXPECT_FALSE(s->CanMoveTo({1, 1}));
    // The cell is occupied, but the blocker is not a character, so the lookup gives null.
    EXPECT_EQ(s->GetCharacterAtPosition({1, 1}), nullptr);
    // The blocker goes with the level.
    Ref<MapObject> blocker(s->area->levelObstacle());
    scene.Destroy(&s->sceneObject());
    Step();
    EXPECT_FALSE(blocker);
}

TEST_F(LevelSectionTest, MovesOntoSolidAndNonSolidCells) {
    LevelSection* s = Make({4, 4});
    Standee* a = AddCharacter(s, {1, 1});
    Marker* flower = AddMapObject(s, {2, 1});
    Step();                              // both start: solid
    EXPECT_FALSE(s->CanMoveTo({1, 1}));  // its own cell
    EXPECT_FALSE(a->MoveTo({1, 1}));
    flower->isSolid = false;
    // A cell records one occupant. Moving onto the flower, which is no longer solid, replaces it
    // in the record.
    EXPECT_TRUE(a->MoveTo({2, 1}));
    EXPECT_EQ(s->area->MapObjectAt({2, 1}), a);
    EXPECT_EQ(s->area->MapObjectAt({1, 1}), nullptr);
    EXPECT_TRUE(a->MoveTo({3, 1}));
    EXPECT_EQ(s->area->MapObjectAt({2, 1}), nullptr);  // the flower does not get it back
    // Columns run from 0 to 3, so this move is refused and the position stays as it was.
    EXPECT_FALSE(a->MoveTo({4, 1}));
    EXPECT_EQ(a->position, (GridPos{3, 1}));
    EXPECT_FLOAT_EQ(a->sceneObject().position().x, 3);
}

TEST_F(LevelSectionTest, RangeScansInRowOrderAndDestroyedOccupantsReadEmpty) {
    LevelSection* s = Make({5, 5});
    Standee* b = AddCharacter(s, {1, 0});
    Standee* a = AddCharacter(s, {0, 1});
    Standee* c = AddCharacter(s, {0, 0});
    Step();
    // The scan goes along x within each y: (0, 0), (1, 0), (0, 1). The characters were created in
    // another order, so creation order would fail here.
    EXPECT_EQ(s->GetCharactersInRange({0, 0}, 1), (std::vector<Character*>{c, b, a}));
    EXPECT_EQ(s->GetCharactersInRange({0, 0}, 0), (std::vector<Character*>{c}));
    EXPECT_TRUE(s->GetCharactersInRange({0, 0}, -1).empty());
    EXPECT_EQ(s->GetCharacterAtPosition({-1, 0}), nullptr);
    scene.Destroy(&c->sceneObject());
    Step();
    EXPECT_TRUE(s->CanMoveTo({0, 0}));
    EXPECT_EQ(s->GetCharacterAtPosition({0, 0}), nullptr);
    // Of the square round the corner only (0, 0), (1, 0), (0, 1) and (1, 1) lie on the grid. Two
    // still hold characters, and the last argument decides whether the centre counts.
    auto around = s->area->GetEmptyPositionsAround({0, 0}, 1, false);
    EXPECT_EQ(around, (std::vector<GridPos>{{1, 1}}));
    around = s->area->GetEmptyPositionsAround({0, 0}, 1, true);
    EXPECT_EQ(around, (std::vector<GridPos>{{0, 0}, {1, 1}}));
}

TEST_F(LevelSectionTest, BurningCellsBySideAndReplacement) {
    LevelSection* s = Make({6, 6});
    AreaSpellBehaviour* first = Burn(s, {2, 2}, true);
    // The last argument is the side of the one who asks: a friend's fire counts for the other side
    // and not for friends.
    EXPECT_TRUE(s->IsActiveAreaSpellAt({2, 2}, false));
    EXPECT_FALSE(s->IsActiveAreaSpellAt({2, 2}, true));
    Ref<AreaSpellBehaviour> old(first);
    // A second spell on the same cell replaces the first, whose object is gone after the next
    // Step. The fire now comes from the other side, so it counts for friends.
    Burn(s, {2, 2}, false);
    Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(s->IsActiveAreaSpellAt({2, 2}, true));
    Burn(s, {9, 9}, true);  // outside: not recorded, nothing breaks
    EXPECT_FALSE(s->CanCastAreaSpellAt({9, 9}));
}

TEST_F(LevelSectionTest, SafeCellSearch) {
    LevelSection* s = Make({8, 8});
    AddCharacter(s, {3, 3});
    Step();
    Burn(s, {3, 3}, true);
    // The cell is both burning and occupied, and the search gives the straight neighbour (3, 2),
    // not the diagonal (2, 2).
    EXPECT_EQ(s->FindWithoutAreaSpellAt({3, 3}, false, 4), (GridPos{3, 2}));
    LevelSection* t = Make({8, 8});
    AddCharacter(t, {0, 0});
    Step();
    // Nothing burns here, yet the search leaves the occupied start for a free neighbour. A
    // negative range leaves nothing to search, and the start itself comes back.
    EXPECT_EQ(t->FindWithoutAreaSpellAt({0, 0}, false, 1), (GridPos{1, 0}));
    EXPECT_EQ(t->FindWithoutAreaSpellAt({0, 0}, false, -1), (GridPos{0, 0}));
}

}  // namespace
}  // namespace pm

#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace pm {
namespace {

TEST_F(LevelSectionTest, TheFloorIsOneMeshAndBordersFrameTheGrid) {
    LevelSection* s = Make({5, 4});
    SceneObject* grid = s->sceneObject().Find("Grid");
    ASSERT_NE(grid, nullptr);
    // The floor comes first and the four borders after it; the checks below reach them by index.
    ASSERT_EQ(grid->childCount(), 1u + 4u);
    const Mesh& floor = *grid->child(0)->GetComponent<MeshFilter>()->mesh;
    // Six indices are two triangles, so an open floor of 20 cells is a single quad.
    EXPECT_EQ(floor.triangles.size(), 6u);
    EXPECT_FLOAT_EQ(floor.bounds.min().x, -0.5f);
    EXPECT_FLOAT_EQ(floor.bounds.max().z, 3.5f);
    SceneObject* bottom = grid->child(1);
    // Five columns centred on 0 to 4 have their middle at 2. The strip's centre lies 0.03125
    // inside the floor's edge at -0.5, and the border with index 4 lies as far inside the edge at
    // 4.5.
    EXPECT_FLOAT_EQ(bottom->position().x, 2.0f);
    EXPECT_FLOAT_EQ(bottom->position().z, -0.46875f);
    EXPECT_FLOAT_EQ(bottom->localScale.x, 5);
    EXPECT_FLOAT_EQ(grid->child(4)->position().x, 5 - 0.53125f);
    // The blocks' cells are left out of it.
    LevelSection* blocked = Make({8, 8}, {{2, 3, 4, 1}});
    const Mesh& holed =
        *blocked->sceneObject().Find("Grid")->child(0)->GetComponent<MeshFilter>()->mesh;
    EXPECT_GT(holed.triangles.size(), 6u);
}

TEST_F(LevelSectionTest, ObstacleCollidersCoverTheirRectangles) {
    LevelSection* none = Make({6, 6});
    EXPECT_EQ(none->sceneObject().Find("LevelObstacleCollider"), nullptr);
    LevelSection* s = Make({8, 8}, {{2, 3, 4, 1}});
    SceneObject* c = s->sceneObject().Find("LevelObstacleCollider");
    ASSERT_NE(c, nullptr);
    // Columns 2 to 5 have their middle at 2 + (4 - 1) / 2 = 3.5, and the single row stays at 3.
    EXPECT_FLOAT_EQ(c->position().x, 3.5f);
    EXPECT_FLOAT_EQ(c->position().y, 1.0f);
    EXPECT_FLOAT_EQ(c->position().z, 3.0f);
    // The box is 0.1 smaller than the rectangle on both ground axes: 4 becomes 3.9 and 1 becomes
    // 0.9.
    EXPECT_NEAR(c->localScale.x, 3.9f, 1e-6);
    EXPECT_NEAR(c->localScale.y, 1.5f, 1e-6);
    EXPECT_NEAR(c->localScale.z, 0.9f, 1e-6);
    EXPECT_EQ(c->GetComponents<BoxCollider>().size(), 1u);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

TEST_F(LevelSectionTest, RoutesStepAroundObstaclesButThroughCharacters) {
    // The wall fills column 3 from row 0 to row 5, so (3, 6) is the only way through.
    LevelSection* s = Make({7, 7}, {{3, 0, 1, 6}});
    Standee* target = AddCharacter(s, {5, 1});
    Step();  // the blocker and the character start: both solid
    std::vector<GridPos> route = s->GetRoute({1, 1}, {5, 1}, 0);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), target->position);  // a character never blocks a route
    // Five steps up, four across and five down make 14; the start cell is not part of the route.
    EXPECT_EQ(route.size(), 14u);               // round the wall's open top row
    for (const GridPos& p : route) EXPECT_FALSE(p.x == 3 && p.y < 6);
    EXPECT_TRUE(s->GetRoute({1, 1}, {3, 2}, 0).empty());  // a goal inside the wall
    EXPECT_EQ(s->GetRoute({2, 2}, {3, 2}, 6), (std::vector<GridPos>{}));
    // The last argument limits the search. 0 sets no limit, as the route of 14 steps shows, 6 is
    // enough for one step, and 1 is too small even for that.
    EXPECT_EQ(s->GetRoute({1, 2}, {2, 2}, 6), (std::vector<GridPos>{{2, 2}}));
    EXPECT_TRUE(s->GetRoute({1, 2}, {2, 2}, 1).empty());
    // The start and the point to get away from are the same cell. The route must end at least 2
    // away in a straight line, and its first cell must be a direct neighbour of the start, not a
    // diagonal one.
    auto away = s->GetRouteToDistance({1, 3}, {1, 3}, 2, 0);
    ASSERT_FALSE(away.empty());
    GridPos end = away.back();
    EXPECT_GE(std::hypot(end.x - 1.0f, end.y - 3.0f), 2.0f);
    EXPECT_EQ(std::abs(away.front().x - 1) + std::abs(away.front().y - 3), 1);
}

// ---------------------------------------------------------------- the marker

class LevelSectionMarkerTest : public LevelSectionTest {
protected:
    // The test framework builds the fixture anew for each test, so the templates are registered
    // before any test body calls AddMarker.
    LevelSectionMarkerTest() { RegisterLevelTemplates(); }

    // Searches the section's children by name instead of using s->marker, so a marker left behind
    // by a second AddMarker would be counted too.
    static std::vector<SceneObject*> Markers(LevelSection* s) {
        std::vector<SceneObject*> found;
        SceneObject& o = s->sceneObject();
        for (size_t i = 0; i < o.childCount(); ++i)
            if (o.child(i)->name() == "Marker") found.push_back(o.child(i));
        return found;
    }
    // Needs a marker to exist, as the pointer is used unchecked. The at(0) throws if the renderer
    // has no material.
    static Material& MarkerMaterial(LevelSection* s) {
        return *s->marker->GetComponent<MeshRenderer>()->materials.at(0);
    }
};

TEST_F(LevelSectionMarkerTest, AddingTwiceLeavesOneMarkerOnTheSecondCell) {
    LevelSection* s = Make({10, 6});
    s->AddMarker({2, 1});
    ASSERT_TRUE(s->marker);
    // The Ref follows the object and not the field, so it shows that the first marker is really
    // destroyed once s->marker points to the second.
    Ref<SceneObject> first = s->marker;
    s->AddMarker({6, 2});
    Step();  // removals take effect at the end of the frame
    EXPECT_FALSE(first);
    ASSERT_EQ(Markers(s).size(), 1u);
    EXPECT_EQ(Markers(s)[0], s->marker.get());
    const glm::vec3 at = s->marker->position();
    EXPECT_FLOAT_EQ(at.x, 6);
    EXPECT_FLOAT_EQ(at.y, 0.01f);  // just above the ground, on the cell
    EXPECT_FLOAT_EQ(at.z, 2);
    // The packaged model, not a stand-in.
    MeshFilter* filter = s->marker->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // Compares the mesh objects themselves, so it relies on LoadMesh giving the same mesh each
    // time for one path.
    EXPECT_EQ(filter->mesh, RenderResources::LoadMesh("Objects/Level/Marker"));

    s->RemoveMarker();
    Step();
    EXPECT_FALSE(s->marker);
    EXPECT_TRUE(Markers(s).empty());
    s->RemoveMarker();              // none left: nothing happens
    s->SetMarkerVisibility(false);  // nor here
}

TEST_F(LevelSectionMarkerTest, VisibilityChangesOnlyTheAlphaOfThisMarker) {
    LevelSection* s = Make({10, 6});
    s->AddMarker({6, 2});
    ASSERT_TRUE(s->marker);
    // The colour is copied, so it still holds the original value for the comparison after the
    // marker has been hidden and shown again.
    const glm::vec4 shown = MarkerMaterial(s).color;
    EXPECT_EQ(shown.a, 1.0f);
    s->SetMarkerVisibility(false);
    const glm::vec4 hidden = MarkerMaterial(s).color;
    EXPECT_EQ(glm::vec3(hidden), glm::vec3(shown));
    EXPECT_EQ(hidden.a, 0.0f);
    EXPECT_EQ(MarkerMaterial(s).blendMode, BlendMode::ALPHA);  // so alpha 0 draws nothing
    // The material the marker was copied from keeps its colour for the next marker.
    EXPECT_EQ(RenderResources::LoadMaterial("Objects/Level/Marker")->color.a, 1.0f);
    s->SetMarkerVisibility(true);
    EXPECT_EQ(MarkerMaterial(s).color, shown);
}

TEST_F(LevelSectionTest, TheObstacleAndDecoratorGeneratorsAddNothing) {
    LevelSection* s = Make({4, 3}, {{0, 0, 1, 1}});
    // Counted after Make, so whatever Generate added for the blocked cell is already included.
    const size_t children = s->sceneObject().childCount();
    s->GenerateObstacles(1, 1);
    s->GenerateDecorators();
    EXPECT_EQ(s->sceneObject().childCount(), children);
    // Also checks the cells, since an occupant need not be a child of the section: of the 12 cells
    // only (0, 0), blocked by the rectangle, may hold anything.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s->area->MapObjectAt({x, y}) != nullptr, x == 0 && y == 0) << x << "," << y;
}

}  // namespace
}  // namespace pm
