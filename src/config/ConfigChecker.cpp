/*
 * Checks a configuration text far more strictly than loading it does and returns the problems
 * sorted in file order. Check reads the text, resolves the kind names and hands the model and the
 * problems so far to a Checker, which walks spells, then NPCs, then levels. Each walk leaves
 * behind the kinds it saw, and the later walks consult them, so the order matters. A problem
 * carries a slash-separated pointer to its place, which serves both to keep quiet about places
 * already reported and to sort the result.
 */
#include "config/ConfigChecker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <sstream>

#include "config/ConfigReader.h"

namespace pm {
namespace {

// Upper limits a designer never reaches by intent; beyond them the game cannot run the level
// (a grid or a wave too large to build in a frame, a camera that sees nothing, a number
// that overflows when it becomes a whole number).
constexpr int MAX_HALF_SIZE = 100;           // a 200 x 200 grid
constexpr int MAX_ENEMIES_PER_LEVEL = 1000;  // enemies of all entries together
constexpr float MAX_CAMERA_DISTANCE = 1000;  // the packaged levels use 30
constexpr float MAX_ANGLE = 360;             // camera tilt and turn, degrees either way
constexpr float MAX_POSITION = 10000;        // level and obstacle anchors, start cells
constexpr float MAX_SPAWN_INTERVAL = 3600;   // seconds
constexpr float MAX_MAGNITUDE = 1e6f;        // any other number, either way
constexpr int MAX_DISTANCE_CELLS = 10000;    // an enemy's kept distance
// Cells the tutorial uses: the monster appears on the first, the marker sits on the second.
constexpr int TUTORIAL_MONSTER_X = 3, TUTORIAL_MONSTER_Y = 2;
constexpr int TUTORIAL_MARKER_X = 6, TUTORIAL_MARKER_Y = 2;

// Default stream formatting keeps six significant digits and drops trailing zeros, so 0.1f prints
// as 0.1 and the limit 1e6f as 1e+06.
std::string Num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Builds the pointer of a list element: base "/spells" and i = 2 give "/spells/2".
std::string Index(const std::string& base, size_t i) {
    return base + "/" + std::to_string(i);
}

int Trunc(float v) {
    // Truncation toward zero, as the level loader converts cells and angles.
    return static_cast<int>(std::clamp(v, -1e9f, 1e9f));
}

std::string Cell(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A block of cells whose far edges are excluded: x = 4 with width 2 holds columns 4 and 5 but not
// 6. A width or height of 0 contains nothing.
struct GridRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int cx, int cy) const {
        return cx >= x && cx < x + width && cy >= y && cy < y + height;
    }
};

// The lowest and highest value a level-scaled number can take between two levels; it is
// linear in the level, so the ends decide.
struct Bounds {
    // The levels at which the two extremes occur are kept so that a message can name the level
    // that breaks a rule.
    float lowest = 0, highest = 0;
    float lowestAt = 0, highestAt = 0;
};

// Tries both the minimum and the maximum at both end levels, so the result is right even if a
// negative random part puts the "maximum" below the "minimum". For values of 5 at fromLevel 0 and
// -1 at a toLevel of 10, lowest is -1 and lowestAt is 10. The comparisons are strict, so on a tie
// the first level stays.
Bounds RangeOf(const VariableConfigModel& v, float fromLevel, float toLevel) {
    Bounds b{v.GetMinValue(fromLevel), v.GetMinValue(fromLevel), fromLevel, fromLevel};
    for (float level : {fromLevel, toLevel}) {
        for (float value : {v.GetMinValue(level), v.GetMaxValue(level)}) {
            if (value < b.lowest) b.lowest = value, b.lowestAt = level;
            if (value > b.highest) b.highest = value, b.highestAt = level;
        }
    }
    return b;
}

// The screen drag direction a drag vector becomes once turned by the camera's turn, as the
// touch controls compute it.
enum class Drag { LEFT, RIGHT, UP, DOWN };
// Rotates the drag by the turn and keeps the larger axis. A drag of (100, 0) turned by 180 becomes
// about (-100, 0), which is LEFT; turned by 90 it becomes about (0, -100), which is DOWN. Equal
// parts count as vertical, because the horizontal test is strict.
Drag TurnedDrag(double dx, double dy, int turnDegrees) {
    constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;
    double a = turnDegrees * DEGREES_TO_RADIANS;
    double x = dx * std::cos(a) + dy * std::sin(a);
    double y = -dx * std::sin(a) + dy * std::cos(a);
    if (std::abs(x) > std::abs(y)) return x > 0 ? Drag::RIGHT : Drag::LEFT;
    return y > 0 ? Drag::UP : Drag::DOWN;
}

class Checker {
public:
    // Keeps a reference to the model but its own copy of the problems, so the model must outlive
    // the Checker.
    Checker(const ConfigModel& model, std::vector<ConfigProblem> reported)
        : model_(model), reported_(std::move(reported)) {}

    // CheckNPCs asks which spell records exist and CheckLevels asks which NPC records exist, so
    // each must run after the walk that collects them. Earlier problems go first in the result,
    // ahead of those found here.
    std::vector<ConfigProblem> Run() {
        CheckSpells();
        CheckNPCs();
        CheckLevels();
        std::vector<ConfigProblem> all = reported_;
        all.insert(all.end(), found_.begin(), found_.end());
        return all;
    }

private:
    // A fault already reported by the reader at or above `pointer` explains anything found
    // there, so it is not reported twice.
    bool IsReported(const std::string& pointer) const {
        for (const auto& p : reported_) {
            // An empty pointer stands for the whole document, so a problem reported there silences
            // every later finding.
            if (p.pointer.empty() || p.pointer == pointer) return true;
            // The character after the prefix must be a slash, so that a report at "/levels/1"
            // covers "/levels/1/size/x" but not "/levels/10". The length test comes first and
            // keeps that index inside the string.
            if (pointer.size() > p.pointer.size() &&
                pointer.compare(0, p.pointer.size(), p.pointer) == 0 &&
                pointer[p.pointer.size()] == '/')
                return true;
        }
        return false;
    }

    // A record whose kind name did not resolve may be the one missing: then say nothing.
    bool HasSpellRecord(SpellType t) const { return spellNameUnresolved_ || spells_.count(t); }
    // Gives a full answer only after the loop over the NPC records has ended, as a later record
    // may still add the kind or raise the unresolved flag.
    bool HasNPCRecord(NPCType t) const { return npcNameUnresolved_ || npcs_.count(t); }

    // A finding at a place the reader already reported is dropped silently. Callers that need to
    // know whether a value was good must use the result of their own test, not the presence of a
    // problem.
    void Add(const std::string& pointer, std::string message) {
        if (!IsReported(pointer)) found_.push_back({pointer, std::move(message)});
    }
    // Something the game runs past: it starts and only says so.
    void Warn(const std::string& pointer, std::string message) {
        if (!IsReported(pointer))
            found_.push_back({pointer, std::move(message), ConfigProblem::Severity::WARNING});
    }

    // False (and a problem) when |v| is above `limit`.
    bool AtMost(float v, float limit, const std::string& p) {
        // Judges the size without the sign, so -5 passes a limit of 10; callers that forbid
        // negatives test for them separately. The result is false for an excessive value even when
        // Add drops the message.
        if (std::abs(v) <= limit) return true;
        Add(p, "is " + Num(v) + ", beyond the " + Num(limit) + " either way the game can run");
        return false;
    }

    // Every part of a level-scaled value stays where its results fit a whole number.
    bool Magnitudes(const VariableConfigModel& v, const std::string& p) {
        bool ok = AtMost(v.constant, MAX_MAGNITUDE, p + "/constant");
        // The check stands to the left of "&& ok", so it runs even after an earlier part has
        // failed and every excessive part gets its own message. Swapping the operands would stop
        // at the first.
        ok = AtMost(v.linearLevelMultiplier, MAX_MAGNITUDE, p + "/linearLevelMultiplier") && ok;
        ok = AtMost(v.maxRandomConstant, MAX_MAGNITUDE, p + "/maxRandomConstant") && ok;
        ok = AtMost(v.maxRandomLinearLevelMultiplier, MAX_MAGNITUDE,
                    p + "/maxRandomLinearLevelMultiplier") &&
             ok;
        return ok;
    }

    static std::string LevelRange() {
        return "at levels 0 to " + std::to_string(ConfigChecker::HIGHEST_CHECKED_LEVEL);
    }

    // A value of exactly 0 fails too. The range is worked out only when all parts are within
    // limits, so one excessive part does not also yield a message about the sign. The text in why
    // is appended to tell the designer what the bad value would cause.
    void Positive(const VariableConfigModel& v, const std::string& p, const std::string& why) {
        if (!Magnitudes(v, p)) return;
        Bounds b = RangeOf(v, 0, ConfigChecker::HIGHEST_CHECKED_LEVEL);
        if (b.lowest <= 0)
            Add(p, "must stay above 0 " + LevelRange() + ", but is " + Num(b.lowest) +
                       " at level " + Num(b.lowestAt) + why);
    }

    // Zero is allowed here, unlike in Positive. Passing the same level twice checks the spread of
    // values at that one level, which suits numbers the game takes at a fixed level.
    void NotNegative(const VariableConfigModel& v, const std::string& p, float from, float to) {
        if (!Magnitudes(v, p)) return;
        Bounds b = RangeOf(v, from, to);
        if (b.lowest < 0)
            Add(p,
                "must not be negative, but is " + Num(b.lowest) + " at level " + Num(b.lowestAt));
    }

    // Reports at most one side: a value that falls below 0 at one end and rises above 1 at the
    // other gets the message about the low end. Both 0 and 1 themselves are accepted.
    void Chance(const VariableConfigModel& v, const std::string& p) {
        if (!Magnitudes(v, p)) return;
        Bounds b = RangeOf(v, 0, ConfigChecker::HIGHEST_CHECKED_LEVEL);
        if (b.lowest < 0)
            Add(p, "is a chance from 0 to 1, but is " + Num(b.lowest) + " at level " +
                       Num(b.lowestAt));
        else if (b.highest > 1)
            Add(p, "is a chance from 0 to 1, but is " + Num(b.highest) + " at level " +
                       Num(b.highestAt));
    }

    // The same limits for a plain number that does not change with the level.
    void Chance(float v, const std::string& p) {
        if (v < 0 || v > 1) Add(p, "is a chance from 0 to 1, not " + Num(v));
    }

    void CheckSpells() {
        std::map<SpellType, size_t> first;
        for (size_t i = 0; i < model_.spells.size(); ++i) {
            const auto& s = model_.spells[i];
            std::string p = Index("/spells", i);
            // The kind is parsed from its name again, so this walk sees by itself which names
            // fail. Such a record sets the flag that quiets the "no record" messages, and its
            // values are left unchecked because the rules below depend on the kind.
            auto type = ParseEnum<SpellType>(s.type);
            if (!type) {
                spellNameUnresolved_ = true;
                continue;
            }
            if (auto it = first.find(*type); it != first.end())
                Warn(p + "/type", "a second " + s.type + " record: the game uses this one and " +
                                      "ignores the one at " + Index("/spells", it->second));
            else
                first[*type] = i;
            spells_[*type] = i;
            // The fire wall is left out because CheckFireWall tests the size of the same four
            // values together with its stricter rules. The pairs hold pointers, so the records are
            // not copied.
            for (auto [value, key] :
                 {std::pair{&s.radius, "/radius"}, std::pair{&s.duration, "/duration"},
                  std::pair{&s.hitInterval, "/hitInterval"},
                  std::pair{&s.maxDistance, "/maxDistance"}})
                if (*type != SpellType::FIREWALL) Magnitudes(*value, p + key);
            Positive(s.shootsPerSecond, p + "/shootsPerSecond", ", or the spell never recharges");
            // Damage is always taken at level 0, whatever the caster's level.
            NotNegative(s.damage, p + "/damage", 0, 0);
            // The effect values are always taken at level 1.
            if (*type == SpellType::FREEZING_BOLT) NotNegative(s.duration, p + "/duration", 1, 1);
            if (*type == SpellType::FIREWALL) CheckFireWall(s, p);
        }
        const struct {
            SpellType type;
            const char* slot;
        } slots[] = {{SpellType::FIREBOLT, "first"},
                     {SpellType::FREEZING_BOLT, "second"},
                     {SpellType::FIREWALL, "third"}};
        // Runs after the loop, when all spell records have been seen. The pointer is the list
        // itself, since a missing record has no place of its own.
        for (const auto& slot : slots)
            if (!HasSpellRecord(slot.type))
                Add("/spells", "no " + std::string(ToString(slot.type)) + " record: the player's " +
                                   slot.slot + " spell slot needs one");
    }

    // All four values are taken at level 1. Radius and maxDistance may be 0, but duration and
    // hitInterval must be above it.
    void CheckFireWall(const SpellConfigModel& s, const std::string& p) {
        NotNegative(s.radius, p + "/radius", 1, 1);
        for (auto [value, key] :
             {std::pair{&s.duration, "/duration"}, std::pair{&s.hitInterval, "/hitInterval"}}) {
            if (!Magnitudes(*value, p + key)) continue;
            // With level 1 at both ends, the range covers only the spread between the minimum and
            // maximum at that level. A minimum of 0 is therefore reported even if the maximum is
            // well above it.
            Bounds b = RangeOf(*value, 1, 1);
            if (b.lowest <= 0)
                Add(p + key,
                    "must be above 0 at level 1 for the fire wall, but can be " + Num(b.lowest));
        }
        NotNegative(s.maxDistance, p + "/maxDistance", 1, 1);
    }

    void CheckNPCs() {
        std::map<NPCType, size_t> first;
        for (size_t i = 0; i < model_.npcs.size(); ++i) {
            const auto& n = model_.npcs[i];
            std::string p = Index("/npcs", i);
            if (auto type = ParseEnum<NPCType>(n.type)) {
                if (auto it = first.find(*type); it != first.end())
                    Warn(p + "/type", "a second " + n.type + " record: the game uses this one " +
                                          "and ignores the one at " + Index("/npcs", it->second));
                else
                    first[*type] = i;
                npcs_.insert(*type);
            } else {
                // Unlike a spell with an unknown name, this record still has its values and
                // weights checked below, as those rules are the same for every NPC kind.
                npcNameUnresolved_ = true;
            }
            CheckNPCValues(n, p);
            CheckSpellWeights(n, p);
        }
        if (!HasNPCRecord(NPCType::ENEMY2))
            Add("/npcs", "no ENEMY2 record: the tutorial's monster needs one");
    }

    void CheckNPCValues(const NPCConfigModel& n, const std::string& p) {
        constexpr float TOP = ConfigChecker::HIGHEST_CHECKED_LEVEL;
        Positive(n.hp, p + "/hp", ", so the enemy would be dead on arrival");
        Positive(n.jumpSpeed, p + "/jumpSpeed", ", so a jump would never end");
        NotNegative(n.moveTimeInterval, p + "/moveTimeInterval", 0, TOP);
        NotNegative(n.attackTimeInterval, p + "/attackTimeInterval", 0, TOP);
        // The sign is tested first because AtMost looks only at the size and would accept -5.
        if (n.sight < 0)
            Add(p + "/sight", "must not be negative, not " + Num(n.sight));
        else
            AtMost(n.sight, MAX_MAGNITUDE, p + "/sight");
        Chance(n.attackProbability, p + "/attackProbability");
        Chance(n.shotAccuracy, p + "/shotAccuracy");
        Chance(n.avoidSpellProbability, p + "/avoidSpellProbability");
        Chance(n.avoidAreaSpellProbability, p + "/avoidAreaSpellProbability");
        Chance(n.moveTowardsProbability, p + "/moveTowardsProbability");
        Chance(n.moveAwayProbability, p + "/moveAwayProbability");
        Chance(n.moveAroundTargetProbability, p + "/moveAroundTargetProbability");
        Chance(n.moveAroundProbability, p + "/moveAroundProbability");
        // Reports one fault at most, the first that applies. minDistance needs no upper limit of
        // its own: the last test is reached only when it is no greater than maxDistance, so 20000
        // for both is caught through maxDistance, and 20000 against 10 by the test before.
        if (n.minDistance < 0)
            Add(p + "/minDistance", "must not be negative, not " + std::to_string(n.minDistance));
        else if (n.maxDistance < n.minDistance)
            Add(p + "/maxDistance",
                "must not be less than minDistance (" + std::to_string(n.minDistance) + ")");
        else if (n.maxDistance > MAX_DISTANCE_CELLS)
            Add(p + "/maxDistance", "is " + std::to_string(n.maxDistance) + ", beyond the " +
                                        std::to_string(MAX_DISTANCE_CELLS) +
                                        " cells the game can run");
    }

    // Checks each weight, looks for spells without a record or listed twice, and finally wants a
    // sum above 0. An empty list ends with a sum of 0 and is reported as well.
    void CheckSpellWeights(const NPCConfigModel& n, const std::string& p) {
        std::map<SpellType, size_t> first;
        double sum = 0;
        for (size_t k = 0; k < n.spellWeights.size(); ++k) {
            const auto& w = n.spellWeights[k];
            std::string q = Index(p + "/spellWeights", k);
            if (w.weight < 0)
                Add(q + "/weight", "must not be negative, not " + Num(w.weight));
            else if (AtMost(w.weight, MAX_MAGNITUDE, q + "/weight"))
                sum += w.weight;
            auto type = ParseEnum<SpellType>(w.spell);
            // The weight has been checked by now; without a known kind there is nothing to look up
            // or to compare for repeats.
            if (!type) continue;
            if (!HasSpellRecord(*type))
                Add(q + "/spell",
                    "no " + w.spell + " record in /spells, so this spell cannot be made");
            if (auto it = first.find(*type); it != first.end())
                Warn(q + "/spell", w.spell + " is listed again (first at " +
                                       Index(p + "/spellWeights", it->second) +
                                       "): only this later weight counts");
            else
                first[*type] = k;
        }
        if (sum <= 0)
            Add(p + "/spellWeights",
                "the weights add up to 0, so this enemy never picks a spell to attack with");
    }

    void CheckLevels() {
        const auto& levels = model_.levels;
        // CheckIdentities reads levels[0] without a test of its own, so an empty list has to
        // return here.
        if (levels.empty()) {
            Add("/levels", "holds no level; position 0 must be the tutorial");
            return;
        }
        CheckIdentities();
        for (size_t i = 0; i < levels.size(); ++i) CheckLevel(levels[i], Index("/levels", i), i);
    }

    // The selector loads by position and keeps progress by id: they must agree.
    void CheckIdentities() {
        const auto& levels = model_.levels;
        if (levels[0].id != 0)
            Add("/levels/0/id",
                "the tutorial at position 0 must have id 0, not " + std::to_string(levels[0].id));
        if (levels[0].show)
            Add("/levels/0/show",
                "the tutorial at position 0 must not be shown in the level "
                "selector");
        std::optional<size_t> firstHidden;
        bool gapReported = false;
        for (size_t i = 1; i < levels.size(); ++i) {
            std::string p = Index("/levels", i);
            if (levels[i].id != static_cast<int>(i))
                Add(p + "/id", "is " + std::to_string(levels[i].id) + ", but must equal the " +
                                   "level's position " + std::to_string(i) +
                                   ": progress is kept by id and levels are loaded by position");
            // A flag that did not read says nothing about gaps.
            bool shown = levels[i].show || IsReported(p + "/show");
            if (!shown && !firstHidden) {
                firstHidden = i;
            } else if (shown && firstHidden && !gapReported) {
                Add(p + "/show",
                    "a shown level after the hidden level at " + Index("/levels", *firstHidden) +
                        ": shown levels must fill positions 1, 2, 3, ... without a gap");
                gapReported = true;
            }
        }
        constexpr size_t UNLOCK = ConfigChecker::DIFFICULTY_UNLOCK_LEVEL;
        // The size is compared first, so the index is used only when that position exists.
        if (levels.size() <= UNLOCK || !levels[UNLOCK].show)
            Add("/levels", "no shown level at position " + std::to_string(UNLOCK) +
                               ": the next difficulty unlocks when level " +
                               std::to_string(UNLOCK) + " is won, so it would stay locked");
    }

    // The position is passed on because the tutorial at 0 is exempt from the rule about enemies
    // and has extra rules for its grid.
    void CheckLevel(const LevelConfigModel& level, const std::string& p, size_t position) {
        // AtMost ignores the sign, so zero and negative distances must be caught before it.
        if (level.cameraDistance <= 0)
            Add(p + "/cameraDistance", "must be above 0, not " + Num(level.cameraDistance));
        else
            AtMost(level.cameraDistance, MAX_CAMERA_DISTANCE, p + "/cameraDistance");
        AtMost(level.camera.x, MAX_ANGLE, p + "/camera/x");
        AtMost(level.camera.y, MAX_ANGLE, p + "/camera/y");
        AtMost(level.camera.z, MAX_MAGNITUDE, p + "/camera/z");
        const float color[] = {level.gridColor.r, level.gridColor.g, level.gridColor.b,
                               level.gridColor.a};
        const char* channel[] = {"r", "g", "b", "a"};
        for (int c = 0; c < 4; ++c)
            if (color[c] < 0 || color[c] > 1)
                Add(p + "/gridColor/" + channel[c], "must lie from 0 to 1, not " + Num(color[c]));
        if (level.spawnInterval < 0)
            Add(p + "/spawnInterval", "must not be negative, not " + Num(level.spawnInterval));
        else
            AtMost(level.spawnInterval, MAX_SPAWN_INTERVAL, p + "/spawnInterval");
        CheckEnemies(level, p, position);
        CheckGrid(level, p, position);
    }

    void CheckEnemies(const LevelConfigModel& level, const std::string& p, size_t position) {
        long total = 0;
        bool countUnread = false;
        for (size_t k = 0; k < level.enemies.size(); ++k) {
            const auto& e = level.enemies[k];
            std::string q = Index(p + "/enemies", k);
            countUnread = countUnread || IsReported(q + "/count");
            if (e.count < 0) {
                Add(q + "/count", "must not be negative, not " + std::to_string(e.count));
            } else if (e.count > MAX_ENEMIES_PER_LEVEL) {
                // An entry over the limit is reported at its own place and kept out of the total,
                // so it does not also trigger the message about the sum.
                Add(q + "/count", "is " + std::to_string(e.count) + ", beyond the " +
                                      std::to_string(MAX_ENEMIES_PER_LEVEL) +
                                      " enemies a level can hold");
                countUnread = true;  // so the level is not also called empty
            } else {
                total += e.count;
            }
            auto type = ParseEnum<NPCType>(e.type);
            if (type && !HasNPCRecord(*type))
                Add(q + "/type", "no " + e.type + " record in /npcs, so this enemy cannot appear");
        }
        // The tutorial ends by its own steps; every other level ends when its waves are dead.
        if (position > 0 && total == 0 && !countUnread)
            Add(p + "/enemies", "holds no enemy, so the level can never be won");
        // Catches entries that each pass but are too many together: two of 600 add up to 1200 and
        // are reported on the list as a whole.
        if (total > MAX_ENEMIES_PER_LEVEL)
            Add(p + "/enemies", "hold " + std::to_string(total) + " enemies together, beyond the " +
                                    std::to_string(MAX_ENEMIES_PER_LEVEL) + " a level can hold");
    }

    // Anchors and cells become whole numbers and are doubled; keep them where that is safe.
    bool Positions(const Vector3ConfigModel& v, const std::string& p) {
        // The tighter limit applies to x and y, which become cells. With both anchors within
        // 10000, the doubled difference in CheckGrid is at most 40000 either way. All three parts
        // are checked even if the first one fails.
        bool ok = AtMost(v.x, MAX_POSITION, p + "/x");
        ok = AtMost(v.y, MAX_POSITION, p + "/y") && ok;
        return AtMost(v.z, MAX_MAGNITUDE, p + "/z") && ok;
    }

    // Works in stages, each needing the one before: positions and size within limits, then the
    // blocked rectangles, then the start cell, and for position 0 the tutorial's rules. A bad
    // size, anchor or start cell ends the method early, since later stages would compute with
    // meaningless cells.
    void CheckGrid(const LevelConfigModel& level, const std::string& p, size_t position) {
        bool placed = Positions(level.origin, p + "/origin");
        placed = Positions(level.start, p + "/start") && placed;
        for (size_t k = 0; k < level.obstacles.size(); ++k) {
            std::string q = Index(p + "/obstacles", k);
            placed = Positions(level.obstacles[k].origin, q + "/origin") && placed;
            placed = Positions(level.obstacles[k].size, q + "/size") && placed;
        }
        AtMost(level.size.z, MAX_MAGNITUDE, p + "/size/z");
        int sx = Trunc(level.size.x), sy = Trunc(level.size.y);
        bool sizeOk = true;
        for (auto [value, axis] : {std::pair{sx, "x"}, std::pair{sy, "y"}}) {
            std::string q = p + "/size/" + axis;
            // The truncated number is tested, so 0.9 counts as 0 and is refused; the message shows
            // the number as written. Both axes are checked before the method gives up.
            if (value < 1) {
                Add(q, "must be at least 1 (the grid has twice as many cells), not " +
                           Num(axis[0] == 'x' ? level.size.x : level.size.y));
                sizeOk = false;
            } else if (value > MAX_HALF_SIZE) {
                Add(q, "is too large: at most " + std::to_string(MAX_HALF_SIZE));
                sizeOk = false;
            }
        }
        // Nothing below can be judged on a grid whose size or anchor did not read.
        if (!sizeOk || !placed || IsReported(p + "/size") || IsReported(p + "/origin")) return;
        // The file holds half sizes: a size of 5 by 4 makes a grid of 10 by 8 cells.
        int width = 2 * sx, height = 2 * sy;
        std::string gridText = std::to_string(width) + " x " + std::to_string(height) + " grid";

        std::vector<std::pair<GridRect, std::string>> rects;
        int ox = Trunc(level.origin.x), oy = Trunc(level.origin.y);
        for (size_t k = 0; k < level.obstacles.size(); ++k) {
            const auto& o = level.obstacles[k];
            std::string q = Index(p + "/obstacles", k);
            // Leaves out just this obstacle; the others are still checked and still block their
            // cells.
            if (IsReported(q)) continue;
            int bx = Trunc(o.origin.x), by = Trunc(o.origin.y);
            int bw = Trunc(o.size.x), bh = Trunc(o.size.y);
            // Judged after truncation, so a size of -0.5 counts as 0 and falls under the case of
            // an obstacle that blocks no cell.
            if (bw < 0 || bh < 0) {
                if (bw < 0) Add(q + "/size/x", "must not be negative, not " + Num(o.size.x));
                if (bh < 0) Add(q + "/size/y", "must not be negative, not " + Num(o.size.y));
                continue;
            }
            // The obstacle's anchor is subtracted from the level's, and everything is doubled to
            // get cells. With the level at (5, 5) and an obstacle at (3, 4) of size (1, 2), the
            // rectangle starts at (4, 2), is 2 wide and 4 high, and blocks x 4 to 5 and y 2 to 5.
            GridRect r{2 * (ox - bx), 2 * (oy - by), 2 * bw, 2 * bh};
            if (r.width == 0 || r.height == 0) continue;  // blocks no cell
            // A rectangle may touch the far edge, because its end is excluded: x = 8 with width 2
            // just fits a grid 10 wide. The message subtracts 1 to name the last blocked cell.
            if (r.x < 0 || r.y < 0 || r.x + r.width > width || r.y + r.height > height) {
                Add(q, "blocks cells x " + std::to_string(r.x) + " to " +
                           std::to_string(r.x + r.width - 1) + ", y " + std::to_string(r.y) +
                           " to " + std::to_string(r.y + r.height - 1) +
                           ", which reach outside the " + gridText);
            }
            // A rectangle that reaches outside is kept too, so the part inside the grid still
            // counts as blocked in the tests below.
            rects.emplace_back(r, q);
        }

        // Returns the pointer text of the first obstacle that covers the cell, or null for a free
        // cell. The result points into rects, which must not change while it is in use.
        auto blockedBy = [&](int x, int y) -> const std::string* {
            for (const auto& [r, q] : rects)
                if (r.Contains(x, y)) return &q;
            return nullptr;
        };
        auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };

        if (IsReported(p + "/start")) return;
        int startX = Trunc(level.start.x), startY = Trunc(level.start.y);
        // This return and the next one also protect CheckTutorial, which uses the start cell as an
        // index without testing it and assumes that it is free.
        if (!inside(startX, startY)) {
            Add(p + "/start",
                "the start cell " + Cell(startX, startY) + " lies outside the " + gridText);
            return;
        }
        if (const std::string* q = blockedBy(startX, startY)) {
            Add(p + "/start", "the start cell " + Cell(startX, startY) +
                                  " lies in the blocked rectangle of " + *q);
            return;
        }
        if (position == 0) CheckTutorial(level, p, width, height, startX, startY, blockedBy);
    }

    // A template because blockedBy is a lambda, whose type has no name to write here.
    template <class BlockedBy>
    void CheckTutorial(const LevelConfigModel& level, const std::string& p, int width, int height,
                       int startX, int startY, BlockedBy blockedBy) {
        // The tutorial asks for a drag to the right to move by (-1, 0) and one up by (0, -1).
        int turn = Trunc(level.camera.y);
        if (!IsReported(p + "/camera") &&
            (TurnedDrag(100, 0, turn) != Drag::LEFT || TurnedDrag(0, 100, turn) != Drag::DOWN))
            Add(p + "/camera/y",
                "the tutorial needs a drag to the right to move the player by "
                "(-1, 0) and a drag up by (0, -1): turn the camera by 180, not " +
                    std::to_string(turn));

        // Cells reachable from the start through free cells, four directions.
        std::vector<char> seen(static_cast<size_t>(width) * height, 0);
        std::queue<std::pair<int, int>> open;
        open.push({startX, startY});
        // Cells are stored row by row: in a grid 10 wide, cell (3, 2) has index 2 * 10 + 3 = 23.
        // The widening to size_t is done before the multiplication.
        seen[static_cast<size_t>(startY) * width + startX] = 1;
        while (!open.empty()) {
            auto [x, y] = open.front();
            open.pop();
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy;
                // Must come before the index is formed: x = -1 would otherwise land in the row
                // above, or before the start of the vector.
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                char& s = seen[static_cast<size_t>(ny) * width + nx];
                if (s || blockedBy(nx, ny)) continue;
                // Marked when queued rather than when taken out, so a cell with several open
                // neighbours enters the queue once and the search ends after at most one visit per
                // cell.
                s = 1;
                open.push({nx, ny});
            }
        }
        const struct {
            int x, y;
            const char* what;
        } cells[] = {
            {TUTORIAL_MONSTER_X, TUTORIAL_MONSTER_Y, "where the tutorial's monster appears"},
            {TUTORIAL_MARKER_X, TUTORIAL_MARKER_Y, "the tutorial's marker"}};
        // The tests go from outside to blocked to unreachable, and the first that applies is
        // reported. The bounds test also keeps the index into seen valid. To hold cell (6, 2), the
        // grid needs half sizes of at least 4 by 2: a half size of 3 gives 6 columns, numbered 0
        // to 5.
        for (const auto& c : cells) {
            std::string text = "cell " + Cell(c.x, c.y) + ", " + c.what + ", ";
            if (c.x >= width || c.y >= height)
                Add(p + "/size", text + "lies outside the " + std::to_string(width) + " x " +
                                     std::to_string(height) + " grid");
            else if (const std::string* q = blockedBy(c.x, c.y))
                Add(*q, text + "must stay free");
            else if (!seen[static_cast<size_t>(c.y) * width + c.x])
                Add(p + "/obstacles", text + "cannot be reached from the start cell");
        }
    }

    const ConfigModel& model_;
    // Problems known before the walk; IsReported looks only at these, so the findings in found_
    // never silence each other.
    std::vector<ConfigProblem> reported_;
    std::vector<ConfigProblem> found_;
    std::map<SpellType, size_t> spells_;
    std::set<NPCType> npcs_;
    // Once set, it quiets every "no record" message for spells, whichever kind is asked for.
    bool spellNameUnresolved_ = false;
    bool npcNameUnresolved_ = false;
};

// Splits at the slashes: "/npcs/3" gives "npcs" and "3". At each step i stands on a slash, so the
// token starts one character later, and i then moves to the next slash or to the end. An empty
// pointer gives no tokens.
std::vector<std::string> Tokens(const std::string& pointer) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < pointer.size();) {
        size_t end = pointer.find('/', i + 1);
        if (end == std::string::npos) end = pointer.size();
        tokens.push_back(pointer.substr(i + 1, end - i - 1));
        i = end;
    }
    return tokens;
}

// Accepts digits only, so a sign, a decimal point or an empty token makes it a key instead of a
// list position.
bool IsNumber(const std::string& token) {
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every key of the file in the order its records list them, so problems print in the order a
// reader of the file meets them.
constexpr std::string_view KEY_ORDER[] = {"spells",
                                          "npcs",
                                          "levels",
                                          "id",
                                          "show",
                                          "name",
                                          "type",
                                          "typeVal",
                                          "imagePath",
                                          "shootsPerSecond",
                                          "damage",
                                          "radius",
                                          "duration",
                                          "hitInterval",
                                          "hp",
                                          "jumpSpeed",
                                          "moveTimeInterval",
                                          "attackTimeInterval",
                                          "sight",
                                          "attackProbability",
                                          "shotAccuracy",
                                          "avoidSpellProbability",
                                          "avoidAreaSpellProbability",
                                          "moveTowardsProbability",
                                          "moveAwayProbability",
                                          "moveAroundTargetProbability",
                                          "moveAroundProbability",
                                          "minDistance",
                                          "maxDistance",
                                          "spellWeights",
                                          "spell",
                                          "spellVal",
                                          "weight",
                                          "origin",
                                          "size",
                                          "camera",
                                          "start",
                                          "obstacles",
                                          "cameraDistance",
                                          "gridColor",
                                          "spawnInterval",
                                          "enemies",
                                          "count",
                                          "x",
                                          "y",
                                          "z",
                                          "r",
                                          "g",
                                          "b",
                                          "a",
                                          "constant",
                                          "linearLevelMultiplier",
                                          "maxRandomConstant",
                                          "maxRandomLinearLevelMultiplier"};

// The rank is the index in KEY_ORDER, so moving an entry there changes the order in which problems
// are printed.
size_t KeyRank(const std::string& token) {
    for (size_t i = 0; i < std::size(KEY_ORDER); ++i)
        if (KEY_ORDER[i] == token) return i;
    return std::size(KEY_ORDER);  // unknown keys last
}

// Orders pointers token by token: list positions as numbers ("/levels/2" before "/levels/10"),
// keys in file order, and a pointer before the ones inside it.
bool PointerLess(const std::string& a, const std::string& b) {
    // The first differing token decides. List positions are compared by length and then as text,
    // which matches their numeric order without leading zeros and needs no conversion that could
    // overflow: "2" is shorter than "10" and comes first. Keys of equal rank, which are both
    // unknown, go alphabetically.
    std::vector<std::string> ta = Tokens(a), tb = Tokens(b);
    for (size_t i = 0; i < ta.size() && i < tb.size(); ++i) {
        if (ta[i] == tb[i]) continue;
        if (IsNumber(ta[i]) && IsNumber(tb[i]))
            return ta[i].size() != tb[i].size() ? ta[i].size() < tb[i].size() : ta[i] < tb[i];
        size_t ra = KeyRank(ta[i]), rb = KeyRank(tb[i]);
        return ra != rb ? ra < rb : ta[i] < tb[i];
    }
    // All shared tokens are equal, so the shorter pointer comes first. Equal pointers give false,
    // as a sort comparison must, and the empty pointer precedes all others.
    return ta.size() < tb.size();
}

}  // namespace

std::vector<ConfigProblem> ConfigChecker::Check(const std::string& text) {
    ConfigReadResult read = ConfigReader::Read(text);
    // A text with a syntax error gives no model worth checking, so the reader's problems are
    // returned as they are, without sorting.
    if (read.syntaxError) return read.problems;
    std::vector<ConfigProblem> reported = read.problems;
    for (auto& problem : ConfigReader::ResolveKindNames(read.model, /*stopAtFirst=*/false)) {
        bool explained = false;
        // Only an identical pointer counts as an explanation here, whereas IsReported also accepts
        // a report further up.
        for (const auto& r : read.problems) explained = explained || r.pointer == problem.pointer;
        if (!explained) reported.push_back(std::move(problem));
    }
    // The Checker refers to read.model, which lives until the end of this method, well past the
    // call to Run.
    std::vector<ConfigProblem> all = Checker(read.model, std::move(reported)).Run();
    // The sort is stable, so problems at the same pointer keep their order, with those of the
    // reader and the name lookup before the Checker's.
    std::stable_sort(all.begin(), all.end(), [](const ConfigProblem& a, const ConfigProblem& b) {
        return PointerLess(a.pointer, b.pointer);
    });
    return all;
}

// Writes one line per problem, such as "/levels/0/id: ...", and gives an empty string when there
// are none. Errors and warnings look alike in this text, so a caller that must tell them apart has
// to use the list.
std::string ConfigChecker::Format(const std::vector<ConfigProblem>& problems) {
    std::string out;
    for (const auto& problem : problems)
        out +=
            (problem.pointer.empty() ? "(root)" : problem.pointer) + ": " + problem.message + "\n";
    return out;
}

}  // namespace pm
