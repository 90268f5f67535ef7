#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRegistry.h"

namespace pm {
namespace {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "";
}

}  // namespace

std::string DumpState(Scene& scene, int framesRun) {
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
    doc["ui"] = scene.Module<UIRegistry>().SnapshotJson();
    // Touches as the game saw them in the last frame; tools replaying scripts read these.
    nlohmann::ordered_json touches = nlohmann::ordered_json::array();
    for (const Touch& t : scene.Module<Input>().touches())
        touches.push_back({{"finger", t.fingerId},
                           {"phase", TouchPhaseName(t.phase)},
                           {"position", {t.position.x, t.position.y}}});
    doc["input"] = {{"touches", touches}};
    doc["tutorial"] = {{"state", "IDLE"}};
    doc["muted"] = false;
    return doc.dump(2) + "\n";
}

}  // namespace pm
