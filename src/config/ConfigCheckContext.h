// What the configuration checks share: the model under check, the findings so far, the
// limits of what the game can run and the small helpers that judge a value against them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigChecker.h"
#include "config/ConfigModel.h"
#include "config/ConfigProblem.h"
#include "config/GameTypes.h"

namespace pm {

class ConfigCheckContext {
public:
    // Upper limits a designer never reaches by intent; beyond them the game cannot run the level
    // (a grid or a wave too large to build in a frame, a camera that sees nothing, a number
    // that overflows when it becomes a whole number).
    static constexpr int MAX_HALF_SIZE = 100;           // a 200 x 200 grid
    static constexpr int MAX_ENEMIES_PER_LEVEL = 1000;  // enemies of all entries together
    static constexpr float MAX_CAMERA_DISTANCE = 1000;  // the packaged levels use 30
    static constexpr float MAX_ANGLE = 360;             // camera tilt and turn, degrees either way
    static constexpr float MAX_POSITION = 10000;        // level and obstacle anchors, start cells
    static constexpr float MAX_SPAWN_INTERVAL = 3600;   // seconds
    static constexpr float MAX_MAGNITUDE = 1e6f;        // any other number, either way
    static constexpr int MAX_DISTANCE_CELLS = 10000;    // an enemy's kept distance
    // Cells the tutorial uses: the monster appears on the first, the marker sits on the second.
    static constexpr int TUTORIAL_MONSTER_X = 3, TUTORIAL_MONSTER_Y = 2;
    static constexpr int TUTORIAL_MARKER_X = 6, TUTORIAL_MARKER_Y = 2;
    // The largest fire wall: its disc is walked cell by cell at every cast.
    static constexpr float MAX_AREA_RADIUS = 100;
    // The fastest burning tick; a shorter one would hit many times in one frame.
    static constexpr float MIN_HIT_INTERVAL = 0.01f;

    struct GridRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool Contains(int cx, int cy) const {
            return cx >= x && cx < x + width && cy >= y && cy < y + height;
        }
    };
    // The lowest and highest value a level-scaled number can take between two levels; it is
    // linear in the level, so the ends decide.
    struct Bounds {
        float lowest = 0, highest = 0;
        float lowestAt = 0, highestAt = 0;
    };

    static std::string Num(double v);
    static std::string Index(const std::string& base, size_t i);
    // Truncation toward zero, as the level loader converts cells and angles.
    static int Trunc(float v);
    static std::string Cell(int x, int y);
    static Bounds RangeOf(const VariableConfigModel& v, float fromLevel, float toLevel);

    ConfigCheckContext(const ConfigModel& checked, std::vector<ConfigProblem> readerProblems)
        : model(checked), reported(std::move(readerProblems)) {}

    // A fault already reported by the reader at or above `pointer` explains anything found
    // there, so it is not reported twice.
    bool IsReported(const std::string& pointer) const {
        for (const auto& p : reported) {
            if (p.pointer.empty() || p.pointer == pointer) return true;
            if (pointer.size() > p.pointer.size() &&
                pointer.compare(0, p.pointer.size(), p.pointer) == 0 &&
                pointer[p.pointer.size()] == '/')
                return true;
        }
        return false;
    }

    // A record whose kind name did not resolve may be the one missing: then say nothing.
    bool HasSpellRecord(SpellType t) const { return spellNameUnresolved || spells.count(t); }
    bool HasNPCRecord(NPCType t) const { return npcNameUnresolved || npcs.count(t); }

    void Add(const std::string& pointer, std::string message) {
        if (!IsReported(pointer)) found.push_back({pointer, std::move(message)});
    }
    // Something the game runs past: it starts and only says so.
    void Warn(const std::string& pointer, std::string message) {
        if (!IsReported(pointer))
            found.push_back({pointer, std::move(message), ConfigProblem::Severity::WARNING});
    }

    // False (and a problem) when |v| is above `limit`.
    bool AtMost(float v, float limit, const std::string& p) {
        if (std::abs(v) <= limit) return true;
        Add(p, "is " + Num(v) + ", beyond the " + Num(limit) + " either way the game can run");
        return false;
    }

    // Every part of a level-scaled value stays where its results fit a whole number.
    bool Magnitudes(const VariableConfigModel& v, const std::string& p) {
        bool ok = AtMost(v.constant, MAX_MAGNITUDE, p + "/constant");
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

    void Positive(const VariableConfigModel& v, const std::string& p, const std::string& why) {
        if (!Magnitudes(v, p)) return;
        Bounds b = RangeOf(v, 0, ConfigChecker::HIGHEST_CHECKED_LEVEL);
        if (b.lowest <= 0)
            Add(p, "must stay above 0 " + LevelRange() + ", but is " + Num(b.lowest) +
                       " at level " + Num(b.lowestAt) + why);
    }

    void NotNegative(const VariableConfigModel& v, const std::string& p, float from, float to) {
        if (!Magnitudes(v, p)) return;
        Bounds b = RangeOf(v, from, to);
        if (b.lowest < 0)
            Add(p,
                "must not be negative, but is " + Num(b.lowest) + " at level " + Num(b.lowestAt));
    }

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

    void Chance(float v, const std::string& p) {
        if (v < 0 || v > 1) Add(p, "is a chance from 0 to 1, not " + Num(v));
    }

    const ConfigModel& model;
    std::vector<ConfigProblem> reported;  // by the reader and the name resolution
    std::vector<ConfigProblem> found;     // by the checks
    std::map<SpellType, size_t> spells;   // the record of each kind that the game uses
    std::set<NPCType> npcs;
    bool spellNameUnresolved = false;
    bool npcNameUnresolved = false;
};

}  // namespace pm
