// Runs timed routines and named delayed/repeating calls on game time, once per frame,
// after physics. Entries belong to a component and are dropped once it is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace pm {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void Invoke(Component& owner, const std::string& name, float delay, float rate,
                std::function<void()> call);
    void CancelInvoke(const Component& owner, const std::string& name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& name) const;

    // Runs what is due now. Entries added during the step wait for the next one.
    void Step();
    // Drops every entry of dead owners (called when destructions are flushed).
    void PurgeDead();
    // Destroys every entry at once (scene teardown).
    void Clear();

    size_t routineCount() const { return routines_.size(); }

private:
    struct RoutineEntry {
        uint64_t id;
        std::shared_ptr<LifeToken> owner;
        const Component* ownerPtr;
        Routine::Handle handle;
        WaitRequest wait;
        double wakeAt = 0;
        int64_t wakeFrame = 0;
        bool stopped = false;
    };
    struct InvokeEntry {
        uint64_t id;
        std::shared_ptr<LifeToken> owner;
        const Component* ownerPtr;
        std::string name;
        double dueAt;
        double rate;  // < 0: a single call
        std::function<void()> call;
        bool cancelled = false;
    };

    void Resume(RoutineEntry& entry);
    void Arm(RoutineEntry& entry);
    bool Due(const RoutineEntry& entry) const;

    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    int busy_ = 0;  // > 0 while stepping or resuming
};

}  // namespace pm
