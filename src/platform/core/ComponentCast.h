// ComponentAs<T>: a component as T, or null, without a dynamic_cast per call. Lookups by type
// run every frame on hot paths, and a failed dynamic_cast compares type names as strings; the
// answer depends only on the component's dynamic type, so it is worked out once per type.
#pragma once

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
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [seen, is] : known)
        if (seen == type) return is;
    bool is = dynamic_cast<const T*>(&component) != nullptr;
    known.emplace_back(type, is);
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
