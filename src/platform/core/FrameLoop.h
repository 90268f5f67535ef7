// One frame of the game, always in the same order:
//   0. the window's changes a replay applies     (FrameSystem::WindowPhase)
//   1. Time advances (raw step capped at Time::MAX_DELTA_TIME, then scaled)
//   2. input events, touches and UI clicks       (FrameSystem::InputPhase)
//   3. pending Start hooks
//   4. Update of every started component, in creation order
//   5. physics: bodies move, new trigger contacts  (FrameSystem::PhysicsPhase)
//   6. delayed calls and timed routines            (Scheduler::Step)
//   7. late systems, then render                   (LatePhase, RenderPhase)
//   8. pending destructions
#pragma once

#include "platform/core/Scene.h"

namespace pm {

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene_(scene) {}
    void RunFrame(double rawDelta);
    Scene& scene() { return scene_; }

private:
    Scene& scene_;
};

}  // namespace pm
