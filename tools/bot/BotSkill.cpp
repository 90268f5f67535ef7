#include "tools/bot/BotSkill.h"

namespace pm {

// A bolt flies 20 cells a second, so a quarter of a second of reaction lets one come five
// cells before the bot starts to step: only the quick see a bolt from close by in time.
const BotSkill& BotSkill::Novice() {
    static const BotSkill s{"novice", 27, 14.0f, 24, 0.3f, 0.2f};
    return s;
}

const BotSkill& BotSkill::Average() {
    static const BotSkill s{"average", 15, 7.0f, 12, 0.6f, 0.35f};
    return s;
}

const BotSkill& BotSkill::Expert() {
    static const BotSkill s{"expert", 7, 2.0f, 5, 0.9f, 0.45f};
    return s;
}

std::optional<BotSkill> BotSkill::Named(std::string_view name) {
    for (const BotSkill* s : {&Novice(), &Average(), &Expert()})
        if (s->name == name) return *s;
    return std::nullopt;
}

std::vector<std::string> BotSkill::Names() {
    return {Novice().name, Average().name, Expert().name};
}

}  // namespace pm
