#include "platform/render/Animator.h"

namespace pm {

void Animator::SetTrigger(const std::string& name) {
    pending_.insert(name);
    history_.push_back(name);
    if (history_.size() > HISTORY_LENGTH) history_.pop_front();
    ++counts_[name];
    // A handler may add handlers or destroy things; walk a copy.
    auto handlers = handlers_;
    for (auto& handler : handlers) handler(*this, name);
}

}  // namespace pm
