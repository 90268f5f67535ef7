/*
 * Walks the level records of a configuration model and reports each fault under its JSON pointer.
 * Run first compares the levels with one another, then takes each by itself: camera and colour,
 * waves, grid. The grid check builds on its own results: bounded sizes give the width and height,
 * anchors and obstacle sizes give the blocked rectangles, and these answer whether a cell is free.
 * Only the level at position 0 goes on to a search for the cells its start can reach. Findings go
 * to the shared context, whose IsReported also tells which values did not read and must not be
 * judged.
 */
#include "config/LevelConfigChecker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <queue>

namespace pm {
namespace {

using C = ConfigCheckContext;
// touch controls compute it.
enum class Drag { LEFT, RIGHT, UP, DOWN };
// Rotates a drag by the camera's turn and names the axis that dominates. Turned by 180, (100, 0)
// becomes about (-100, 0), which is LEFT, and (0, 100) becomes about (0, -100), which is DOWN. The
// tiny remainder that sin leaves at 180 degrees does no harm, because only the larger component
// counts. A tie goes to the vertical axis.
Drag TurnedDrag(double dx, double dy, int turnDegrees) {
    constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;
    double a = turnDegrees * DEGREES_TO_RADIANS;
    double x = dx * std::cos(a) + dy * std::sin(a);
    double y = -dx * std::sin(a) + dy * std::cos(a);
    if (std::abs(x) > std::abs(y)) return x > 0 ? Drag::RIGHT : Drag::LEFT;
    return y > 0 ? Drag::UP : Drag::DOWN;
}

}  // namespace

void LevelConfigChecker::Run() {
    const auto& levels = c_.model.levels;
    // CheckIdentities reads levels[0] without asking, so an empty list has to end the run here.
    if (levels.empty()) {
        c_.Add("/levels", "holds no level; position 0 must be the tutorial");
        return;
    }
    CheckIdentities();
    for (size_t i = 0; i < levels.size(); ++i) CheckLevel(levels[i], C::Index("/levels", i), i);
}

// The selector loads by position and keeps progress by id: they must agree.
void LevelConfigChecker::CheckIdentities() {
    const auto& levels = c_.model.levels;
    if (levels[0].id != 0)
        c_.Add("/levels/0/id",
               "the tutorial at position 0 must have id 0, not " + std::to_string(levels[0].id));
    if (levels[0].show)
        c_.Add("/levels/0/show",
               "the tutorial at position 0 must not be shown in the level "
               "selector");
    // Once firstHidden is set, a later shown level means a gap. With positions 1 and 2 shown, 3
    // hidden, 4 and 5 shown, the problem lands on /levels/4/show and names /levels/3; position 5
    // stays quiet because gapReported is set by then.
    std::optional<size_t> firstHidden;
    bool gapReported = false;
    for (size_t i = 1; i < levels.size(); ++i) {
        std::string p = C::Index("/levels", i);
        if (levels[i].id != static_cast<int>(i))
            c_.Add(p + "/id", "is " + std::to_string(levels[i].id) + ", but must equal the " +
                                  "level's position " + std::to_string(i) +
                                  ": progress is kept by id and levels are loaded by position");
        // A flag that did not read says nothing about gaps.
        bool shown = levels[i].show || c_.IsReported(p + "/show");
        if (!shown && !firstHidden) {
            firstHidden = i;
        } else if (shown && firstHidden && !gapReported) {
            c_.Add(p + "/show",
                   "a shown level after the hidden level at " + C::Index("/levels", *firstHidden) +
                       ": shown levels must fill positions 1, 2, 3, ... without a gap");
            gapReported = true;
        }
    }
    // The size is tested first, so levels[UNLOCK] is read only when that position exists.
    constexpr size_t UNLOCK = ConfigChecker::DIFFICULTY_UNLOCK_LEVEL;
    if (levels.size() <= UNLOCK || !levels[UNLOCK].show)
        c_.Add("/levels", "no shown level at position " + std::to_string(UNLOCK) +
                              ": the next difficulty unlocks when level " + std::to_string(UNLOCK) +
                              " is won, so it would stay locked");
}

// The position, not level.id, decides whether the tutorial's rules apply, so a wrong id does not
// change which checks a level gets.
void LevelConfigChecker::CheckLevel(const LevelConfigModel& level, const std::string& p,
                                    size_t position) {
    // Zero is refused here, while a spawnInterval of 0 further down passes. The upper limit is
    // asked only of a value that passed the lower one, so one value does not draw both complaints.
    if (level.cameraDistance <= 0)
        c_.Add(p + "/cameraDistance", "must be above 0, not " + C::Num(level.cameraDistance));
    else
        c_.AtMost(level.cameraDistance, C::MAX_CAMERA_DISTANCE, p + "/cameraDistance");
    c_.AtMost(level.camera.x, C::MAX_ANGLE, p + "/camera/x");
    c_.AtMost(level.camera.y, C::MAX_ANGLE, p + "/camera/y");
    c_.AtMost(level.camera.z, C::MAX_MAGNITUDE, p + "/camera/z");
    const float color[] = {level.gridColor.r, level.gridColor.g, level.gridColor.b,
                           level.gridColor.a};
    // Same order as color above: one index picks both the value and the last token of its pointer.
    const char* channel[] = {"r", "g", "b", "a"};
    for (int c = 0; c < 4; ++c)
        if (color[c] < 0 || color[c] > 1)
            c_.Add(p + "/gridColor/" + channel[c], "must lie from 0 to 1, not " + C::Num(color[c]));
    if (level.spawnInterval < 0)
        c_.Add(p + "/spawnInterval", "must not be negative, not " + C::Num(level.spawnInterval));
    else
        c_.AtMost(level.spawnInterval, C::MAX_SPAWN_INTERVAL, p + "/spawnInterval");
    CheckEnemies(level, p, position);
    CheckGrid(level, p, position);
}

void LevelConfigChecker::CheckEnemies(const LevelConfigModel& level, const std::string& p,
                                      size_t position) {
    // total takes in only counts from 0 to the limit, so a single huge count cannot swell it.
    // countUnread remembers that some entry's real number is unknown. A count that did not read is
    // 0 in the model, and without the flag a level with just that entry would be called empty.
    long total = 0;
    bool countUnread = false;
    for (size_t k = 0; k < level.enemies.size(); ++k) {
        const auto& e = level.enemies[k];
        std::string q = C::Index(p + "/enemies", k);
        countUnread = countUnread || c_.IsReported(q + "/count");
        // Such an entry leaves countUnread alone, so a level whose only entry has count -1 gets
        // this warning and also the problem that it holds no enemy.
        if (e.count < 0) {
            // The waves skip such an entry, so the game runs past it.
            c_.Warn(q + "/count",
                    "is " + std::to_string(e.count) + ", below 0: this entry adds no enemy");
        } else if (e.count > C::MAX_ENEMIES_PER_LEVEL) {
            c_.Add(q + "/count", "is " + std::to_string(e.count) + ", beyond the " +
                                     std::to_string(C::MAX_ENEMIES_PER_LEVEL) +
                                     " enemies a level can hold");
            countUnread = true;  // so the level is not also called empty
        } else {
            total += e.count;
        }
        // A name that is no NPCType yields no type and is passed over; this test is about known
        // kinds that lack a record.
        auto type = ParseEnum<NPCType>(e.type);
        if (type && !c_.HasNPCRecord(*type))
            c_.Add(q + "/type", "no " + e.type + " record in /npcs, so this enemy cannot appear");
    }
    // The tutorial ends by its own steps; every other level ends when its waves are dead.
    if (position > 0 && total == 0 && !countUnread)
        c_.Add(p + "/enemies", "holds no enemy, so the level can never be won");
    // Catches entries that pass one by one but not together, such as two that each hold exactly
    // the limit.
    if (total > C::MAX_ENEMIES_PER_LEVEL)
        c_.Add(p + "/enemies", "hold " + std::to_string(total) + " enemies together, beyond the " +
                                   std::to_string(C::MAX_ENEMIES_PER_LEVEL) + " a level can hold");
}

// Anchors and cells become whole numbers and are doubled; keep them where that is safe.
bool LevelConfigChecker::Positions(const Vector3ConfigModel& v, const std::string& p) {
    // Each call stands before `&& ok` so that it still runs after an earlier axis failed; the
    // other way round, a bad x would hide a bad y.
    bool ok = c_.AtMost(v.x, C::MAX_POSITION, p + "/x");
    ok = c_.AtMost(v.y, C::MAX_POSITION, p + "/y") && ok;
    return c_.AtMost(v.z, C::MAX_MAGNITUDE, p + "/z") && ok;
}

// The grid's half sizes when both are within bounds (else a problem and false).
bool LevelConfigChecker::GridSize(const LevelConfigModel& level, const std::string& p, int& sx,
                                  int& sy) {
    // A bad z is reported but does not change the result, since only x and y make the grid.
    c_.AtMost(level.size.z, C::MAX_MAGNITUDE, p + "/size/z");
    sx = C::Trunc(level.size.x);
    sy = C::Trunc(level.size.y);
    bool sizeOk = true;
    // The limits apply to the truncated values, while the message for a size below 1 quotes the
    // value as configured. The upper limit also bounds the table CheckTutorial allocates, whose
    // sides are twice these values.
    for (auto [value, axis] : {std::pair{sx, "x"}, std::pair{sy, "y"}}) {
        std::string q = p + "/size/" + axis;
        if (value < 1) {
            c_.Add(q, "must be at least 1 (the grid has twice as many cells), not " +
                          C::Num(axis[0] == 'x' ? level.size.x : level.size.y));
            sizeOk = false;
        } else if (value > C::MAX_HALF_SIZE) {
            c_.Add(q, "is too large: at most " + std::to_string(C::MAX_HALF_SIZE));
            sizeOk = false;
        }
    }
    return sizeOk;
}

// The obstacles' blocked rectangles in grid cells, each with its pointer; one reaching past
// the grid is a problem.
std::vector<std::pair<ConfigCheckContext::GridRect, std::string>> LevelConfigChecker::Obstacles(
    const LevelConfigModel& level, const std::string& p, int width, int height) {
    const std::string gridText = GridText(width, height);
    std::vector<std::pair<C::GridRect, std::string>> rects;
    int ox = C::Trunc(level.origin.x), oy = C::Trunc(level.origin.y);
    for (size_t k = 0; k < level.obstacles.size(); ++k) {
        const auto& o = level.obstacles[k];
        std::string q = C::Index(p + "/obstacles", k);
        // An entry that did not read would give a rectangle made of default values.
        if (c_.IsReported(q)) continue;
        int bx = C::Trunc(o.origin.x), by = C::Trunc(o.origin.y);
        int bw = C::Trunc(o.size.x), bh = C::Trunc(o.size.y);
        // Both axes are reported before the entry is dropped, so one run shows both faults.
        if (bw < 0 || bh < 0) {
            if (bw < 0) c_.Add(q + "/size/x", "must not be negative, not " + C::Num(o.size.x));
            if (bh < 0) c_.Add(q + "/size/y", "must not be negative, not " + C::Num(o.size.y));
            continue;
        }
        // The obstacle's origin is subtracted from the level's, so a larger obstacle origin moves
        // the rectangle towards cell 0. With a level origin x of 10, an obstacle origin x of 4 and
        // a size x of 3, it starts at cell 12 and is 6 wide, covering 12 to 17.
        C::GridRect r{2 * (ox - bx), 2 * (oy - by), 2 * bw, 2 * bh};
        if (r.width == 0 || r.height == 0) continue;  // blocks no cell
        // The far edge is exclusive: on a grid 18 wide that same rectangle just fits, since 12 + 6
        // is not above 18.
        if (r.x < 0 || r.y < 0 || r.x + r.width > width || r.y + r.height > height) {
            c_.Add(q, "blocks cells x " + std::to_string(r.x) + " to " +
                          std::to_string(r.x + r.width - 1) + ", y " + std::to_string(r.y) +
                          " to " + std::to_string(r.y + r.height - 1) +
                          ", which reach outside the " + gridText);
        }
        // A rectangle that reaches outside is kept too, so its part inside the grid still blocks
        // cells in the later checks.
        rects.emplace_back(r, q);
    }
    return rects;
}

std::string LevelConfigChecker::GridText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " grid";
}

void LevelConfigChecker::CheckGrid(const LevelConfigModel& level, const std::string& p,
                                   size_t position) {
    // placed turns false at the first value out of bounds, yet the calls go on, so that all such
    // values are reported in one run.
    bool placed = Positions(level.origin, p + "/origin");
    placed = Positions(level.start, p + "/start") && placed;
    for (size_t k = 0; k < level.obstacles.size(); ++k) {
        std::string q = C::Index(p + "/obstacles", k);
        placed = Positions(level.obstacles[k].origin, q + "/origin") && placed;
        placed = Positions(level.obstacles[k].size, q + "/size") && placed;
    }
    int sx = 0, sy = 0;
    // Runs even when placed is already false, so bad sizes are reported along with bad positions.
    bool sizeOk = GridSize(level, p, sx, sy);
    // Nothing below can be judged on a grid whose size or anchor did not read.
    if (!sizeOk || !placed || c_.IsReported(p + "/size") || c_.IsReported(p + "/origin")) return;
    const int width = 2 * sx, height = 2 * sy;
    const auto rects = Obstacles(level, p, width, height);
    // The pointer handed out leads into rects, so it holds only until this function returns. The
    // loop must bind by reference: with a copy, &q would point at a string that is gone after the
    // iteration. Where obstacles overlap, the first one listed is named.
    BlockedBy blockedBy = [&rects](int x, int y) -> const std::string* {
        for (const auto& [r, q] : rects)
            if (r.Contains(x, y)) return &q;
        return nullptr;
    };
    // The obstacles have been checked by now; only the start is left out, as one that did not read
    // would be judged by its defaults.
    if (c_.IsReported(p + "/start")) return;
    int startX = C::Trunc(level.start.x), startY = C::Trunc(level.start.y);
    // Cells run from 0 to width - 1, so with a half size of 5 the start may lie at 9 but not at
    // 10.
    if (startX < 0 || startY < 0 || startX >= width || startY >= height) {
        c_.Add(p + "/start", "the start cell " + C::Cell(startX, startY) + " lies outside the " +
                                 GridText(width, height));
        return;
    }
    if (const std::string* q = blockedBy(startX, startY)) {
        c_.Add(p + "/start", "the start cell " + C::Cell(startX, startY) +
                                 " lies in the blocked rectangle of " + *q);
        return;
    }
    // Reached only with a free start cell inside the grid. CheckTutorial relies on that when it
    // marks the cell in its table without a test.
    if (position == 0) CheckTutorial(level, p, width, height, startX, startY, blockedBy);
}

void LevelConfigChecker::CheckTutorial(const LevelConfigModel& level, const std::string& p,
                                       int width, int height, int startX, int startY,
                                       const BlockedBy& blockedBy) {
    // The tutorial asks for a drag to the right to move by (-1, 0) and one up by (0, -1).
    int turn = C::Trunc(level.camera.y);
    // The turn need not be exactly 180. At 170 the drag to the right becomes about (-98, -17),
    // still LEFT, and the drag up is still DOWN, so it passes; at 90 the drag to the right becomes
    // DOWN and is reported.
    if (!c_.IsReported(p + "/camera") &&
        (TurnedDrag(100, 0, turn) != Drag::LEFT || TurnedDrag(0, 100, turn) != Drag::DOWN))
        c_.Add(p + "/camera/y",
               "the tutorial needs a drag to the right to move the player by "
               "(-1, 0) and a drag up by (0, -1): turn the camera by 180, not " +
                   std::to_string(turn));

    // Cells reachable from the start through free cells, four directions.
    std::vector<char> seen(static_cast<size_t>(width) * height, 0);
    // A breadth-first fill. A cell is marked when it is queued, not when it is taken out, so none
    // enters twice and the loop ends.
    std::queue<std::pair<int, int>> open;
    open.push({startX, startY});
    seen[static_cast<size_t>(startY) * width + startX] = 1;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            // Rows lie one after another: on a grid 20 wide, cell (3, 2) is entry 43. The bounds
            // test has to come first, or an nx of -1 would land in the row before.
            char& s = seen[static_cast<size_t>(ny) * width + nx];
            if (s || blockedBy(nx, ny)) continue;
            s = 1;
            open.push({nx, ny});
        }
    }
    const struct {
        int x, y;
        const char* what;
    } cells[] = {
        {C::TUTORIAL_MONSTER_X, C::TUTORIAL_MONSTER_Y, "where the tutorial's monster appears"},
        {C::TUTORIAL_MARKER_X, C::TUTORIAL_MARKER_Y, "the tutorial's marker"}};
    // Each cell gets one problem at most, and the order matters. Lying outside is tested first
    // because seen needs a valid index. A covered cell comes next: the fill never marks it, so it
    // would otherwise be called unreachable instead of naming the obstacle that covers it.
    for (const auto& c : cells) {
        std::string text = "cell " + C::Cell(c.x, c.y) + ", " + c.what + ", ";
        if (c.x >= width || c.y >= height)
            c_.Add(p + "/size", text + "lies outside the " + std::to_string(width) + " x " +
                                    std::to_string(height) + " grid");
        else if (const std::string* q = blockedBy(c.x, c.y))
            c_.Add(*q, text + "must stay free");
        else if (!seen[static_cast<size_t>(c.y) * width + c.x])
            c_.Add(p + "/obstacles", text + "cannot be reached from the start cell");
    }
}

}  // namespace pm
