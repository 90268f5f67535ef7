#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace pm {

std::string DumpState(Scene& /*scene*/, int framesRun) {
    nlohmann::ordered_json doc;
    doc["frame"] = framesRun;
    doc["time"] = Time::time();
    doc["unscaledTime"] = Time::unscaledTime();
    doc["timeScale"] = Time::timeScale();
    doc["level"] = nullptr;
    doc["player"] = nullptr;
    doc["npcs"] = nlohmann::ordered_json::array();
    doc["spells"] = {{"bolts", 0}, {"burningCells", 0}};
    doc["progress"] = {{"levels", nlohmann::ordered_json::array()},
                       {"powerUps", nlohmann::ordered_json::array()},
                       {"lastPowerUpBonusTime", 0}};
    doc["ui"] = {{"visible", nlohmann::ordered_json::object()},
                 {"texts", nlohmann::ordered_json::object()}};
    doc["tutorial"] = {{"state", "IDLE"}};
    doc["muted"] = false;
    return doc.dump(2) + "\n";
}

}  // namespace pm
