// Pebblemoor: a small grid-arena action game for touch screens.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    // The program's own name is left out here; Run gets it separately as argv[0].
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = pm::ParseCommandLine(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "pebblemoor: %s\n%s", error.c_str(), pm::Usage().c_str());
        // Bad arguments exit with 2 and print to stderr, unlike requested help, which prints to
        // stdout and exits with 0.
        return 2;
    }
    if (commandLine->help) {
        std::printf("%s", pm::Usage().c_str());
        return 0;
    }
    return pm::Application().Run(*commandLine, argv[0]);
}
