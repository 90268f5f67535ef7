// One finding in a configuration text: where (a JSON pointer), what, in a sentence, and
// whether the game can run past it.
#pragma once

#include <string>

namespace pm {

struct ConfigProblem {
    // ERROR: play would break (a name that does not resolve, a value that did not read, a
    // number outside what the game can run). WARNING: the game runs past it (a repeated kind
    // record, a key it does not know) and only says so.
    enum class Severity { ERROR, WARNING };

    std::string pointer;  // RFC 6901, e.g. "/levels/3/enemies/0/type"; "" is the whole text
    std::string message;
    Severity severity = Severity::ERROR;

    bool IsError() const { return severity == Severity::ERROR; }
    // Compares what is reported; the severity has tests of its own.
    bool operator==(const ConfigProblem& o) const {
        return pointer == o.pointer && message == o.message;
    }
};

}  // namespace pm
