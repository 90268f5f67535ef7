/*
 * Turns a JSON text into a ConfigModel and a list of the faults met on the way. Read parses the
 * text, then one Reader walks the tree from Root downwards, each record reader passing the field
 * readers the pointer of the value it stands on. A fault is noted and the walk goes on, so one
 * pass can report many, and a field that did not read keeps its default. Kind names are stored as
 * text at first; their enum values are set only when ResolveKindNames runs on the filled model.
 */
#include "config/ConfigReader.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Json.h"

namespace pm {
namespace {

using nlohmann::json;

// The wording completes sentences of the form "must be a list, not ...". The default branch takes
// in the separate JSON types for signed, unsigned and floating numbers.
std::string TypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "a list";
        case json::value_t::string:
            return "a text";
        case json::value_t::boolean:
            return "a flag";
        default:
            return "a number";
    }
}

// Walks one JSON value tree, filling records and noting faults. Every reader takes the
// pointer of the value it reads.
class Reader {
public:
    // Keeps a reference to the caller's list, which must outlive the Reader; findings land there
    // at once, in the order of the walk.
    explicit Reader(std::vector<ConfigProblem>& problems) : problems_(problems) {}

    // Leaves the severity at its default, ERROR.
    void Problem(const std::string& pointer, std::string message) {
        problems_.push_back({pointer, std::move(message)});
    }
    void Warning(const std::string& pointer, std::string message) {
        problems_.push_back({pointer, std::move(message), ConfigProblem::Severity::WARNING});
    }

    // True when `j` is an object; keys outside `known` are reported and ignored.
    bool Object(const json& j, const std::string& pointer,
                std::initializer_list<std::string_view> known) {
        // On false the record readers return at once, so a wrong value gives one fault for the
        // whole record and not one for each of its keys.
        if (!j.is_object()) {
            Problem(pointer, "must be an object, not " + TypeName(j));
            return false;
        }
        // Keys must match exactly, case included. An unknown one gives only a warning and does not
        // make the result false.
        for (const auto& item : j.items()) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || k == item.key();
            // The key is cut before it is escaped, so the pointer stays short and the cut cannot
            // split an escape pair such as "~1".
            if (!isKnown)
                Warning(
                    pointer + "/" + ConfigReader::PointerToken(item.key().substr(0, MAX_QUOTED)),
                    "unknown key " + JsonQuote(item.key()) + "; it is ignored");
        }
        return true;
    }

    // The value under `key`, or null (a missing required key is reported).
    const json* Field(const json& object, const std::string& pointer, const char* key,
                      bool required) {
        // The pointer returned leads into the JSON tree and is good only while that tree lives. A
        // key that is present with the value null is found here, and is then refused by the type
        // test of the field reader.
        auto it = object.find(key);
        if (it != object.end()) return &*it;
        if (required) Problem(pointer + "/" + key, std::string("missing key \"") + key + "\"");
        return nullptr;
    }

    // Writes `out` only on success. An absent optional key leaves it alone and reports nothing.
    void Float(const json& o, const std::string& p, const char* key, float& out,
               bool required = true) {
        const json* v = Field(o, p, key, required);
        if (!v) return;
        if (!v->is_number()) {
            Problem(p + "/" + key, "must be a number, not " + TypeName(*v));
            return;
        }
        // Read as a double so the range can be tested before narrowing: 1e39 fits a double but
        // lies above the largest float, about 3.4e38. The test is written negated so that NaN,
        // which fails every such comparison, is refused too.
        double d = v->get<double>();
        // Beyond a float's range the value cannot even be held, let alone played.
        if (!(std::abs(d) <= std::numeric_limits<float>::max()))
            Problem(p + "/" + key,
                    "is " + JsonExcerpt(*v) + ", beyond what a number here can hold");
        else
            out = static_cast<float>(d);
    }

    void Int(const json& o, const std::string& p, const char* key, int& out) {
        const json* v = Field(o, p, key, true);
        if (!v) return;
        if (!v->is_number()) {
            Problem(p + "/" + key, "must be a whole number, not " + TypeName(*v));
            return;
        }
        // The value decides and not how it is written, so 3.0 is accepted as 3 while 2.5 is
        // refused. The range test must come before the cast, which is undefined for a value that
        // does not fit an int: 2147483648 is one too many where int has 32 bits.
        double d = v->get<double>();
        if (d != std::trunc(d)) {
            Problem(p + "/" + key, "must be a whole number, not " + JsonExcerpt(*v));
        } else if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            Problem(p + "/" + key, "is too large for a whole number");
        } else {
            out = static_cast<int>(d);
        }
    }

    // Numbers are not converted, so 0 and 1 are refused as flags.
    void Bool(const json& o, const std::string& p, const char* key, bool& out) {
        const json* v = Field(o, p, key, true);
        if (!v) return;
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Problem(p + "/" + key, "must be true or false, not " + TypeName(*v));
    }

    void Text(const json& o, const std::string& p, const char* key, std::string& out) {
        const json* v = Field(o, p, key, true);
        if (!v) return;
        if (v->is_string())
            out = v->get<std::string>();
        else
            Problem(p + "/" + key, "must be a text, not " + TypeName(*v));
    }

    // A level-scaled value must be an object even when it is constant; a bare number is reported.
    // Only "constant" is required, and the other parts keep the values the record was built with.
    void Variable(const json& o, const std::string& p, const char* key, VariableConfigModel& out) {
        const json* v = Field(o, p, key, true);
        if (!v) return;
        // The path grows with each step down: "/spells/0" and "damage" give "/spells/0/damage",
        // and Float adds "/constant" to that.
        std::string q = p + "/" + key;
        if (!Object(*v, q,
                    {"constant", "linearLevelMultiplier", "maxRandomConstant",
                     "maxRandomLinearLevelMultiplier"}))
            return;
        Float(*v, q, "constant", out.constant);
        Float(*v, q, "linearLevelMultiplier", out.linearLevelMultiplier, false);
        Float(*v, q, "maxRandomConstant", out.maxRandomConstant, false);
        Float(*v, q, "maxRandomLinearLevelMultiplier", out.maxRandomLinearLevelMultiplier, false);
    }

    void Vector3(const json& o, const std::string& p, const char* key, Vector3ConfigModel& out) {
        const json* v = Field(o, p, key, true);
        if (!v) return;
        std::string q = p + "/" + key;
        if (!Object(*v, q, {"x", "y", "z"})) return;
        Float(*v, q, "x", out.x);
        Float(*v, q, "y", out.y);
        // Optional, so flat positions and sizes can be given with x and y alone.
        Float(*v, q, "z", out.z, false);
    }

    // Unlike the z of a vector, no part may be left out, alpha included.
    void Color(const json& o, const std::string& p, const char* key, ColorConfigModel& out) {
        const json* v = Field(o, p, key, true);
        if (!v) return;
        std::string q = p + "/" + key;
        if (!Object(*v, q, {"r", "g", "b", "a"})) return;
        Float(*v, q, "r", out.r);
        Float(*v, q, "g", out.g);
        Float(*v, q, "b", out.b);
        Float(*v, q, "a", out.a);
    }

    // A list of records; each element that is an object is read by `item`.
    template <class R, class F>
    void List(const json& o, const std::string& p, const char* key, std::vector<R>& out,
              bool required, F item) {
        const json* v = Field(o, p, key, required);
        if (!v) return;
        std::string q = p + "/" + key;
        // With a wrong type `out` stays as it was, so the record's list remains empty.
        if (!v->is_array()) {
            Problem(q, "must be a list, not " + TypeName(*v));
            return;
        }
        for (size_t i = 0; i < v->size(); ++i) {
            // The record is added before its element is looked at, and stays with its defaults if
            // that element is no object. Positions in the vector thus equal positions in the file,
            // which ResolveKindNames relies on when it builds its pointers.
            out.emplace_back();
            // The reference to the last record holds during the call because `item` fills that
            // record and does not add to this same list.
            item((*v)[i], q + "/" + std::to_string(i), out.back());
        }
    }

    // "typeVal" is accepted as a key, so it raises no warning, but its value is not read:
    // ResolveKindNames derives it from "type". The same goes for "spellVal" and for the "typeVal"
    // of NPCs and enemies.
    void Spell(const json& j, const std::string& p, SpellConfigModel& s) {
        if (!Object(j, p,
                    {"name", "type", "typeVal", "imagePath", "shootsPerSecond", "damage", "radius",
                     "duration", "hitInterval", "maxDistance"}))
            return;
        Text(j, p, "name", s.name);
        Text(j, p, "type", s.type);
        Text(j, p, "imagePath", s.imagePath);
        Variable(j, p, "shootsPerSecond", s.shootsPerSecond);
        Variable(j, p, "damage", s.damage);
        Variable(j, p, "radius", s.radius);
        Variable(j, p, "duration", s.duration);
        Variable(j, p, "hitInterval", s.hitInterval);
        Variable(j, p, "maxDistance", s.maxDistance);
    }

    void SpellWeight(const json& j, const std::string& p, NPCSpellWeightConfigModel& w) {
        if (!Object(j, p, {"spell", "spellVal", "weight"})) return;
        Text(j, p, "spell", w.spell);
        Float(j, p, "weight", w.weight);
    }

    // Level-scaled values go through Variable, fixed ones through Float or Int. A key must stand
    // both in the list of known keys and in a read below: without the first it is reported as
    // unknown, without the second its value is lost.
    void NPC(const json& j, const std::string& p, NPCConfigModel& n) {
        if (!Object(j, p,
                    {"name", "type", "typeVal", "hp", "jumpSpeed", "moveTimeInterval",
                     "attackTimeInterval", "sight", "attackProbability", "shotAccuracy",
                     "avoidSpellProbability", "avoidAreaSpellProbability", "moveTowardsProbability",
                     "moveAwayProbability", "moveAroundTargetProbability", "moveAroundProbability",
                     "minDistance", "maxDistance", "spellWeights"}))
            return;
        Text(j, p, "name", n.name);
        Text(j, p, "type", n.type);
        Variable(j, p, "hp", n.hp);
        Variable(j, p, "jumpSpeed", n.jumpSpeed);
        Variable(j, p, "moveTimeInterval", n.moveTimeInterval);
        Variable(j, p, "attackTimeInterval", n.attackTimeInterval);
        Float(j, p, "sight", n.sight);
        Variable(j, p, "attackProbability", n.attackProbability);
        Variable(j, p, "shotAccuracy", n.shotAccuracy);
        Variable(j, p, "avoidSpellProbability", n.avoidSpellProbability);
        Variable(j, p, "avoidAreaSpellProbability", n.avoidAreaSpellProbability);
        Float(j, p, "moveTowardsProbability", n.moveTowardsProbability);
        Float(j, p, "moveAwayProbability", n.moveAwayProbability);
        Float(j, p, "moveAroundTargetProbability", n.moveAroundTargetProbability);
        Float(j, p, "moveAroundProbability", n.moveAroundProbability);
        Int(j, p, "minDistance", n.minDistance);
        Int(j, p, "maxDistance", n.maxDistance);
        // Required, but an empty list passes here. The lambda gets the pointer of each element,
        // such as "/npcs/1/spellWeights/0".
        List(j, p, "spellWeights", n.spellWeights, true,
             [this](const json& e, const std::string& q, NPCSpellWeightConfigModel& w) {
                 SpellWeight(e, q, w);
             });
    }

    void Enemy(const json& j, const std::string& p, LevelEnemyConfigModel& e) {
        if (!Object(j, p, {"type", "typeVal", "count"})) return;
        Text(j, p, "type", e.type);
        Int(j, p, "count", e.count);
    }

    void Obstacle(const json& j, const std::string& p, LevelObstaclesConfigModel& o) {
        if (!Object(j, p, {"origin", "size"})) return;
        Vector3(j, p, "origin", o.origin);
        Vector3(j, p, "size", o.size);
    }

    void Level(const json& j, const std::string& p, LevelConfigModel& l) {
        if (!Object(j, p,
                    {"id", "show", "name", "origin", "size", "camera", "start", "obstacles",
                     "cameraDistance", "gridColor", "spawnInterval", "enemies"}))
            return;
        Int(j, p, "id", l.id);
        Bool(j, p, "show", l.show);
        Text(j, p, "name", l.name);
        Vector3(j, p, "origin", l.origin);
        Vector3(j, p, "size", l.size);
        Vector3(j, p, "camera", l.camera);
        Vector3(j, p, "start", l.start);
        // The one list that may be absent; the level then has no obstacles.
        List(j, p, "obstacles", l.obstacles, false,
             [this](const json& e, const std::string& q, LevelObstaclesConfigModel& o) {
                 Obstacle(e, q, o);
             });
        Float(j, p, "cameraDistance", l.cameraDistance);
        Color(j, p, "gridColor", l.gridColor);
        Float(j, p, "spawnInterval", l.spawnInterval);
        List(j, p, "enemies", l.enemies, true,
             [this](const json& e, const std::string& q, LevelEnemyConfigModel& m) {
                 Enemy(e, q, m);
             });
    }

    // The root's pointer is the empty text, so List makes "/spells" of it. If the root is no
    // object, one fault is noted and the model stays empty.
    void Root(const json& j, ConfigModel& model) {
        if (!Object(j, "", {"spells", "npcs", "levels"})) return;
        List(j, "", "spells", model.spells, true,
             [this](const json& e, const std::string& q, SpellConfigModel& s) { Spell(e, q, s); });
        List(j, "", "npcs", model.npcs, true,
             [this](const json& e, const std::string& q, NPCConfigModel& n) { NPC(e, q, n); });
        List(j, "", "levels", model.levels, true,
             [this](const json& e, const std::string& q, LevelConfigModel& l) { Level(e, q, l); });
    }

private:
    std::vector<ConfigProblem>& problems_;
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes outside ASCII have where char is signed.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The kind names are in upper case, so a name with the wrong case is found by raising it:
// "firebolt" leads to the advice to write "FIREBOLT". A name such as "fire" matches nothing and
// gets the list of members. This only words the message; the name stays unresolved.
template <class E>
std::string UnknownNameMessage(std::string_view name, const char* kind, const char* members) {
    std::string message = JsonQuote(name) + " names no " + kind;
    if (auto near = ParseEnum<E>(Upper(name)))
        return message + "; names are case-sensitive: write \"" + std::string(ToString(*near)) +
               "\"";
    return message + " (" + members + ")";
}

// Resolves one name into `out`; false (and a noted problem) when it names no member.
template <class E>
bool Resolve(const std::string& name, E& out, const std::string& pointer,
             std::vector<ConfigProblem>& problems) {
    // On failure `out` is not touched, so a kind keeps its default, NO_SPELL or ENEMY1. The value
    // alone therefore does not show that a name failed; only the result and the problem do.
    if (auto value = ParseEnum<E>(name)) {
        out = *value;
        return true;
    }
    // The wording is chosen at compile time. Any enum other than SpellType gets the NPC text, so a
    // further kind of name needs a branch of its own.
    if constexpr (std::is_same_v<E, SpellType>)
        problems.push_back({pointer, UnknownNameMessage<E>(name, "spell kind",
                                                           "NO_SPELL, FREEZING_BOLT, FIREBOLT "
                                                           "or FIREWALL")});
    else
        problems.push_back({pointer, UnknownNameMessage<E>(name, "NPC kind", "ENEMY1 to ENEMY10")});
    return false;
}

}  // namespace

// Escapes a key so that a slash inside it is not taken for a step down: "a/b" becomes "a~1b".
// Working through the source once, character by character, keeps the tilde of a new "~1" from
// being escaped again.
std::string ConfigReader::PointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

ConfigReadResult ConfigReader::Read(const std::string& text) {
    ConfigReadResult result;
    json root;
    // A parse error concerns the text as a whole, hence the empty pointer. The flag lets callers
    // tell this case, where there is no model to use, from faults in single values.
    if (auto error = ParseJson(text, root)) {
        result.syntaxError = true;
        result.problems.push_back({"", "not valid JSON: " + error->ToString()});
        return result;
    }
    // The Reader is a temporary; its findings outlast it because they are written straight into
    // result.problems.
    Reader(result.problems).Root(root, result.model);
    return result;
}

// Fills the enum values in place, in the order spells, NPCs with their spell weights, then level
// enemies. With stopAtFirst at most one problem comes back, and the names after it keep the kinds
// they had. Running it again on the same model gives the same values, since it reads only the text
// names.
std::vector<ConfigProblem> ConfigReader::ResolveKindNames(ConfigModel& model, bool stopAtFirst) {
    std::vector<ConfigProblem> problems;
    // Each step returns false when the walk must stop.
    auto step = [&](bool resolved) { return resolved || !stopAtFirst; };
    for (size_t i = 0; i < model.spells.size(); ++i) {
        auto& s = model.spells[i];
        if (!step(Resolve(s.type, s.typeVal, "/spells/" + std::to_string(i) + "/type", problems)))
            return problems;
    }
    for (size_t i = 0; i < model.npcs.size(); ++i) {
        auto& n = model.npcs[i];
        std::string p = "/npcs/" + std::to_string(i);
        // Without stopAtFirst an NPC whose own kind failed still has its spell weights resolved,
        // so their faults are listed too.
        if (!step(Resolve(n.type, n.typeVal, p + "/type", problems))) return problems;
        for (size_t k = 0; k < n.spellWeights.size(); ++k) {
            auto& w = n.spellWeights[k];
            std::string q = p + "/spellWeights/" + std::to_string(k) + "/spell";
            if (!step(Resolve(w.spell, w.spellVal, q, problems))) return problems;
        }
    }
    for (size_t i = 0; i < model.levels.size(); ++i) {
        auto& l = model.levels[i];
        for (size_t k = 0; k < l.enemies.size(); ++k) {
            auto& e = l.enemies[k];
            std::string q =
                "/levels/" + std::to_string(i) + "/enemies/" + std::to_string(k) + "/type";
            if (!step(Resolve(e.type, e.typeVal, q, problems))) return problems;
        }
    }
    // With stopAtFirst this line is reached only when every name resolved, so the list is empty;
    // otherwise it holds one problem for each name that failed.
    return problems;
}

}  // namespace pm
