// The game process: applies the command line, sets up the platform services, builds the
// scene and runs it headless or in a window.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace pm {

class Application {
public:
    // Returns the process exit code.
    int Run(const CommandLine& commandLine, const std::string& executablePath);
};

}  // namespace pm
