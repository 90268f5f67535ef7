// One fault found in a configuration text: where (a JSON pointer) and what, in a sentence.
#pragma once

#include <string>

namespace pm {

struct ConfigProblem {
    std::string pointer;  // RFC 6901, e.g. "/levels/3/enemies/0/type"; "" is the whole text
    std::string message;

    bool operator==(const ConfigProblem&) const = default;
};

}  // namespace pm
