// The --dump-state snapshot: one JSON object describing the game when the run ends.
#pragma once

#include <string>

namespace pm {

class Scene;

std::string DumpState(Scene& scene, int framesRun);

}  // namespace pm
