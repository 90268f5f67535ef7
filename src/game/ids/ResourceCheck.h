// Resolves every resource id the game names (the headers beside this one), so a typo or a
// missing file is one clear error at start-up rather than a silent blank later.
#pragma once

#include <string>
#include <vector>

namespace pm {

class ResourceCheck {
public:
    // One line per id that does not resolve, naming its kind and the id; empty when all do.
    // Templates must be registered first.
    static std::vector<std::string> Missing();
    // Logs an error for each missing id; true when none is missing.
    static bool Run();
};

}  // namespace pm
