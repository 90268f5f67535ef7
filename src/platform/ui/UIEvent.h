// A list of callbacks that a UI element calls on one kind of event (click, press, release).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace pm {

class UIEvent {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Calls the listeners present when the event fired; one may rewire the list meanwhile
    // (an alert's handler hides it and opens the next), which takes effect on the next call.
    void Invoke() const {
        std::vector<Entry> current = listeners_;
        for (const Entry& e : current)
            if (e.call) e.call();
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace pm
