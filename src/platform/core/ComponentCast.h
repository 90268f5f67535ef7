// ComponentAs<T>: a component as T, or null, without a dynamic_cast per call. Lookups by type
// run every frame on hot paths, and a failed dynamic_cast compares type names as strings; the
// answer depends only on the component's dynamic type, so it is worked out once per type.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace pm {

namespace detail {
// Whether components of one dynamic type are T: a few entries per T, scanned by address.
// Main thread only, like the scene. A type seen under two type_info addresses (shared
// libraries) just gets two entries, each answered by dynamic_cast the first time.
template <class T>
bool IsA(const Component& component) {
    // The answers so far, and in front of them a small table by address: a lookup among
    // many types seldom scans.
    static std::vector<std::pair<const std::type_info*, bool>> known;
    static std::pair<const std::type_info*, bool> recent[16] = {};
    const std::type_info* type = &typeid(component);
    auto& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) & 15];
    if (slot.first == type) return slot.second;
    bool found = false, is = false;
    for (const auto& [seen, answer] : known)
        if (seen == type) {
            found = true;
            is = answer;
            break;
        }
    if (!found) {
        is = dynamic_cast<const T*>(&component) != nullptr;
        known.emplace_back(type, is);
    }
    slot = {type, is};
    return is;
}
}  // namespace detail

template <class T>
T* ComponentAs(Component* component) {
    if (!component) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return detail::IsA<T>(*component) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);  // an interface beside Component
    }
}

}  // namespace pm
