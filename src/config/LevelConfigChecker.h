// Checks the levels: identities and order, camera, colours, waves, the grid with its
// obstacles and start cell, and what the tutorial level needs.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigCheckContext.h"

namespace pm {

class LevelConfigChecker {
public:
    explicit LevelConfigChecker(ConfigCheckContext& context) : c_(context) {}
    void Run();

private:
    void CheckIdentities();
    void CheckLevel(const LevelConfigModel& level, const std::string& p, size_t position);
    void CheckEnemies(const LevelConfigModel& level, const std::string& p, size_t position);
    bool Positions(const Vector3ConfigModel& v, const std::string& p);
    void CheckGrid(const LevelConfigModel& level, const std::string& p, size_t position);
    // The pointer of the obstacle that blocks a cell, or null.
    using BlockedBy = std::function<const std::string*(int, int)>;
    bool GridSize(const LevelConfigModel& level, const std::string& p, int& sx, int& sy);
    std::vector<std::pair<ConfigCheckContext::GridRect, std::string>> Obstacles(
        const LevelConfigModel& level, const std::string& p, int width, int height);
    static std::string GridText(int width, int height);
    void CheckTutorial(const LevelConfigModel& level, const std::string& p, int width, int height,
                       int startX, int startY, const BlockedBy& blockedBy);
    ConfigCheckContext& c_;
};

}  // namespace pm
