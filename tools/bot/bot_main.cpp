// pebblemoor_bot: plays levels headless with the balance bot and prints one CSV row a game.
//   pebblemoor_bot [--assets DIR] [--skill novice|average|expert] --data-dir DIR
//                  LEVEL:DIFFICULTY:SEED...
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/bot/BalanceRun.h"

// Reads all options first, then plays the games in the order given. Bad input ends with code 2,
// but a malformed game is noticed only when its turn comes, after the ones before it have been
// played and printed.
int main(int argc, char** argv) {
    std::string assets = PEBBLEMOOR_ASSETS, dataDir;
    pm::BotSkill skill = pm::BotSkill::Average();
    std::vector<std::string> games;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--assets" || a == "--data-dir") && i + 1 < argc) {
            (a == "--assets" ? assets : dataDir) = argv[++i];
        } else if (a == "--skill" && i + 1 < argc) {
            std::optional<pm::BotSkill> named = pm::BotSkill::Named(argv[++i]);
            if (!named) {
                std::fprintf(stderr,
                             "pebblemoor_bot: unknown skill \"%s\" (novice, average, "
                             "expert)\n",
                             argv[i]);
                return 2;
            }
            skill = *named;
        } else if (a == "--header") {
            // Printed while the options are read, so it precedes every row wherever the option
            // stands.
            std::printf("%s\n", pm::BalanceRun::CsvHeader().c_str());
        } else {
            // An unknown option, or one without its value, also lands here and is later turned
            // down as a bad game.
            games.push_back(a);
        }
    }
    if (dataDir.empty() || games.empty()) {
        std::fprintf(
            stderr,
            "usage: pebblemoor_bot [--header] [--assets DIR] [--skill novice|average|expert] "
            "--data-dir DIR LEVEL:DIFFICULTY:SEED...\n");
        return 2;
    }
    for (const std::string& g : games) {
        int level = 0, difficulty = 0;
        unsigned seed = 0;
        // "3:1:42" is level 3, difficulty 1, seed 42; fewer than three numbers are refused.
        if (std::sscanf(g.c_str(), "%d:%d:%u", &level, &difficulty, &seed) != 3 || level < 0 ||
            difficulty < 0) {
            std::fprintf(stderr, "pebblemoor_bot: bad game \"%s\" (LEVEL:DIFFICULTY:SEED)\n",
                         g.c_str());
            return 2;
        }
        // Each game starts from an empty save, so no game sees another's progress.
        std::filesystem::path dir = std::filesystem::path(dataDir) / g;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        pm::BalanceResult r =
            pm::BalanceRun::Play(level, difficulty, seed, assets, dir.string(), skill);
        std::filesystem::remove_all(dir);
        std::printf("%s\n", pm::BalanceRun::CsvRow(r).c_str());
        // Shows each row as soon as its game ends, even through a pipe, and keeps it if a later
        // game crashes.
        std::fflush(stdout);
    }
    return 0;
}
