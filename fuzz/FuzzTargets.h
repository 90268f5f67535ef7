// The parsers that read text from outside the game (the save file, the settings file, the
// configuration, --script files), each wrapped as a fuzz target: any input must parse or be
// refused cleanly, and what parses must hold the promises the game relies on. A broken
// promise aborts, so the fuzzer (or the corpus replay in the test suite) reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pm::fuzz {

void SaveParser(std::string_view data);
void SettingsParser(std::string_view data);
void ConfigReaderAndChecker(std::string_view data);
void ScriptParser(std::string_view data);

struct Target {
    const char* name;  // also the corpus folder's name under fuzz/corpus/
    void (*run)(std::string_view data);
};
inline constexpr Target TARGETS[] = {{"save_parser", SaveParser},
                                     {"settings_parser", SettingsParser},
                                     {"config_reader", ConfigReaderAndChecker},
                                     {"script_parser", ScriptParser}};

}  // namespace pm::fuzz
