/*
 * Runs coroutines and delayed calls on behalf of components, driven by Step. Start runs a routine
 * up to its first wait, Arm turns that wait into a wake time or frame, and a later Step resumes it
 * once Due agrees. Stopping and cancelling mark entries and leave the freeing to PurgeDead, which
 * holds off while busy_ is above zero. Entries carry their owner's life token, so those of a dead
 * owner are skipped and then purged.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace pm {
namespace {
// Sums of frame steps drift by a few ulps; a wait of exactly n frames must end on frame n.
constexpr double TIME_EPSILON = 1e-7;
}  // namespace

Scheduler::~Scheduler() {
    Clear();
}

// Frees suspended frames without looking at busy_, so it must not be called from inside a routine
// or a delayed call.
void Scheduler::Clear() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    invokes_.clear();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner.lifeToken();
    entry->ownerPtr = &owner;
    entry->handle = routine.Release();
    if (!entry->handle) return {};
    RoutineHandle handle{entry->id};
    // Entries live on the heap, so this pointer stays good even if the body starts more routines
    // and the list grows.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // The body runs at once up to its first wait, as the caller expects.
    Resume(*raw);
    return handle;
}

void Scheduler::Resume(RoutineEntry& entry) {
    if (entry.stopped || !entry.handle || entry.handle.done()) return;
    // Drops the previous wait, so Arm sees only what this run leaves behind.
    entry.handle.promise().wait = {};
    // A counter rather than a flag, because a routine may start another one and nest Resume.
    ++busy_;
    entry.handle.resume();
    --busy_;
    if (entry.stopped) return;  // stopped itself while running
    if (entry.handle.done()) {
        entry.stopped = true;
        return;
    }
    Arm(entry);
}

void Scheduler::Arm(RoutineEntry& entry) {
    entry.wait = entry.handle.promise().wait;
    switch (entry.wait.kind) {
        case WaitKind::GAME_SECONDS:
            entry.wakeAt = Time::timeAsDouble() + entry.wait.seconds;
            break;
        case WaitKind::REAL_SECONDS:
            entry.wakeAt = Time::unscaledTimeAsDouble() + entry.wait.seconds;
            break;
        case WaitKind::NEXT_FRAME:
        case WaitKind::NONE:
            // A routine that suspends in frame 10 wakes in frame 11, never twice in the same
            // frame.
            entry.wakeFrame = Time::frameCount() + 1;
            break;
    }
}

bool Scheduler::Due(const RoutineEntry& entry) const {
    switch (entry.wait.kind) {
        case WaitKind::GAME_SECONDS:
            // For a wakeAt of 2.1, a clock at 2.09999995 already counts as due.
            return Time::timeAsDouble() + TIME_EPSILON >= entry.wakeAt;
        case WaitKind::REAL_SECONDS:
            return Time::unscaledTimeAsDouble() + TIME_EPSILON >= entry.wakeAt;
        case WaitKind::NEXT_FRAME:
        case WaitKind::NONE:
            return Time::frameCount() >= entry.wakeFrame;
    }
    return false;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& r : routines_)
        if (r->id == handle.id) r->stopped = true;
    PurgeDead();
}

void Scheduler::StopAll(const Component& owner) {
    // The alive test matters because a new component can get the address of a dead one whose
    // entries are still listed.
    for (auto& r : routines_)
        if (r->ownerPtr == &owner && r->owner->alive) r->stopped = true;
    PurgeDead();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    for (auto& r : routines_)
        if (r->id == handle.id) return !r->stopped && r->owner->alive;
    return false;
}

void Scheduler::Invoke(Component& owner, const std::string& name, float delay, float rate,
                       std::function<void()> call) {
    auto entry = std::make_unique<InvokeEntry>();
    entry->id = nextId_++;
    entry->owner = owner.lifeToken();
    entry->ownerPtr = &owner;
    entry->name = name;
    // A negative delay counts as zero. Even then the call waits for a Step, and one made from
    // within Step waits for the next.
    entry->dueAt = Time::timeAsDouble() + std::max(0.0f, delay);
    entry->rate = rate;
    entry->call = std::move(call);
    invokes_.push_back(std::move(entry));
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& name) {
    for (auto& i : invokes_)
        if (i->ownerPtr == &owner && i->owner->alive && i->name == name) i->cancelled = true;
    PurgeDead();
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (auto& i : invokes_)
        if (i->ownerPtr == &owner && i->owner->alive) i->cancelled = true;
    PurgeDead();
}

// A single call is marked as spent before it runs, so from inside that call this already returns
// false for it.
bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
    for (auto& i : invokes_)
        if (i->ownerPtr == &owner && i->owner->alive && !i->cancelled && i->name == name)
            return true;
    return false;
}

void Scheduler::Step() {
    // Holds off PurgeDead, so the raw pointers in `due` and `ready` stay valid whatever the calls
    // stop or cancel.
    ++busy_;
    const double now = Time::timeAsDouble();
    // Delayed calls first, in the order they fall due (then the order they were made).
    std::vector<InvokeEntry*> due;
    for (auto& i : invokes_)
        if (!i->cancelled && i->owner->alive && now + TIME_EPSILON >= i->dueAt)
            due.push_back(i.get());
    std::stable_sort(due.begin(), due.end(), [](const InvokeEntry* a, const InvokeEntry* b) {
        return a->dueAt < b->dueAt;
    });
    for (InvokeEntry* i : due) {
        // Checked again, since an earlier call in this pass may have cancelled this one or ended
        // its owner.
        if (i->cancelled || !i->owner->alive) continue;
        if (i->rate < 0)
            i->cancelled = true;  // a single call is spent before it runs
        else
            i->dueAt += std::max(i->rate, 1e-4);
        auto call = i->call;  // the call may cancel (and so free) its own entry's state
        call();
    }
    std::vector<RoutineEntry*> ready;
    // Collected after the delayed calls, so routines they stopped are left out. Routines started
    // during the resume loop are not in `ready` and wait for a later Step.
    for (auto& r : routines_)
        if (!r->stopped && r->owner->alive && Due(*r)) ready.push_back(r.get());
    for (RoutineEntry* r : ready)
        if (!r->stopped && r->owner->alive) Resume(*r);
    --busy_;
    PurgeDead();
}

void Scheduler::PurgeDead() {
    if (busy_ > 0) return;  // never free a routine frame that is running
    for (auto& r : routines_) {
        if ((r->stopped || !r->owner->alive) && r->handle) {
            // Emptied before the destroy so the frame cannot be destroyed twice; the empty handle
            // is also what marks the entry for erasing below.
            auto h = std::exchange(r->handle, {});
            h.destroy();  // runs the frame's destructors; must not re-enter the lists
        }
    }
    std::erase_if(routines_, [](const auto& r) { return !r->handle; });
    std::erase_if(invokes_, [](const auto& i) { return i->cancelled || !i->owner->alive; });
}

}  // namespace pm
