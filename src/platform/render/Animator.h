// Named animation triggers. Whoever animates the object registers a handler (or polls
// ConsumeTrigger); the last triggers are kept so tests and tools can see what was asked.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace pm {

class Animator : public Component {
public:
    static constexpr size_t HISTORY_LENGTH = 16;

    using TriggerHandler = std::function<void(Animator&, const std::string&)>;

    // Sets the trigger, records it and calls the handlers at once (even while disabled: the
    // trigger is a request, drawing it is the handlers' business).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { pending_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return pending_.count(name) != 0; }
    // True once per SetTrigger: clears the trigger as an animation takes it up.
    bool ConsumeTrigger(const std::string& name) { return pending_.erase(name) != 0; }

    // The last HISTORY_LENGTH triggers, oldest first.
    const std::deque<std::string>& lastTriggers() const { return history_; }
    // How often `name` was set since creation.
    int TriggerCount(const std::string& name) const {
        auto it = counts_.find(name);
        return it == counts_.end() ? 0 : it->second;
    }

    // A simple state flag for animations that just switch ("Idle", "Hidden").
    const std::string& state() const { return state_; }
    void SetState(std::string state) { state_ = std::move(state); }

    void AddTriggerHandler(TriggerHandler handler) { handlers_.push_back(std::move(handler)); }

private:
    std::set<std::string> pending_;
    std::deque<std::string> history_;
    std::map<std::string, int> counts_;
    std::string state_;
    std::vector<TriggerHandler> handlers_;
};

}  // namespace pm
