// Resource path of the interface's font; ResourceCheck resolves it at start-up.
#pragma once

#include <array>

namespace pm::FontIds {

inline constexpr const char* FONT = "AldotheApache";

inline constexpr std::array ALL = {FONT};

}  // namespace pm::FontIds
