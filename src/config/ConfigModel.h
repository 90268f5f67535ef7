// The records of the configuration file, plain values read once and handed out by copy:
// the root ConfigModel and every record it is made of. Keys in the file are the field names.
#pragma once

#include <string>
#include <vector>

#include "config/GameTypes.h"
#include "config/VariableConfigModel.h"

namespace pm {

struct Vector3ConfigModel {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct ColorConfigModel {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

struct SpellConfigModel {
    std::string name;
    std::string type;
    SpellType typeVal = SpellType::NO_SPELL;  // derived from `type`
    std::string imagePath;
    VariableConfigModel shootsPerSecond;
    VariableConfigModel damage;
    VariableConfigModel radius;
    VariableConfigModel duration;
    VariableConfigModel hitInterval;
    VariableConfigModel maxDistance;
};

struct NPCSpellWeightConfigModel {
    std::string spell;
    SpellType spellVal = SpellType::NO_SPELL;  // derived from `spell`
    float weight = 0;
};

struct NPCConfigModel {
    std::string name;
    std::string type;
    NPCType typeVal = NPCType::ENEMY1;  // derived from `type`
    VariableConfigModel hp;
    VariableConfigModel jumpSpeed;
    VariableConfigModel moveTimeInterval;
    VariableConfigModel attackTimeInterval;
    float sight = 0;
    VariableConfigModel attackProbability;
    VariableConfigModel shotAccuracy;
    VariableConfigModel avoidSpellProbability;
    VariableConfigModel avoidAreaSpellProbability;
    float moveTowardsProbability = 0;
    float moveAwayProbability = 0;
    float moveAroundTargetProbability = 0;
    float moveAroundProbability = 0;
    int minDistance = 0;
    int maxDistance = 0;
    std::vector<NPCSpellWeightConfigModel> spellWeights;
};

struct LevelEnemyConfigModel {
    std::string type;
    NPCType typeVal = NPCType::ENEMY1;  // derived from `type`
    int count = 0;
};

// Only x and y are used; the level loader turns them into a blocked rectangle of cells.
struct LevelObstaclesConfigModel {
    Vector3ConfigModel origin;
    Vector3ConfigModel size;
};

struct LevelConfigModel {
    int id = 0;
    bool show = false;
    std::string name;
    Vector3ConfigModel origin;
    Vector3ConfigModel size;                           // half the number of cells along x and y
    Vector3ConfigModel camera;                         // x: tilt, y: turn, in whole degrees
    Vector3ConfigModel start;                          // the player's start cell
    std::vector<LevelObstaclesConfigModel> obstacles;  // absent in the file: none
    float cameraDistance = 0;
    ColorConfigModel gridColor;
    float spawnInterval = 0;
    std::vector<LevelEnemyConfigModel> enemies;
};

struct ConfigModel {
    std::vector<SpellConfigModel> spells;
    std::vector<NPCConfigModel> npcs;
    std::vector<LevelConfigModel> levels;  // by position; position 0 is the tutorial
};

}  // namespace pm
