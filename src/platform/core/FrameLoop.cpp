#include "platform/core/FrameLoop.h"

#include "platform/core/Time.h"

namespace pm {

void FrameLoop::RunFrame(double rawDelta) {
    // Systems may be added during the frame; index loops see them from the next phase on.
    auto& systems = scene_.systems();
    // A window reports focus and size between frames, so this frame's step already knows.
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->WindowPhase();
    Time::BeginFrame(rawDelta);
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->InputPhase();
    scene_.RunPendingStarts();
    scene_.RunUpdates();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->PhysicsPhase(Time::deltaTime());
    scene_.scheduler().Step();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->LatePhase();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->RenderPhase();
    scene_.FlushDestroyed();
}

}  // namespace pm
