/*
 * Passes a component's routines and named calls on to its scene's scheduler, and keeps the scene's
 * update list in step with the enabled flag. The scene is reached through object_, so the
 * component must be attached before these calls.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace pm {

Component::~Component() = default;

Scene& Component::scene() const {
    return object_->scene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object there is no scene list to refresh, so the flag is only stored.
    if (object_) object_->scene().RefreshUpdateEntry(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return scene().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    scene().scheduler().Stop(handle);
}

void Component::StopAllRoutines() {
    scene().scheduler().StopAll(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // The rate of -1 stands where InvokeRepeating passes its interval, marking a call that does
    // not repeat.
    scene().scheduler().Invoke(*this, name, delay, -1.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> call) {
    scene().scheduler().Invoke(*this, name, delay, rate, std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
    scene().scheduler().CancelInvoke(*this, name);
}

void Component::CancelInvoke() {
    scene().scheduler().CancelAllInvokes(*this);
}

bool Component::IsInvoking(const std::string& name) const {
    return scene().scheduler().IsInvoking(*this, name);
}

}  // namespace pm
