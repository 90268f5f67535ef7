// How well the balance bot plays. The skill levels differ only in what one person does better
// than another (how soon they answer, how straight they aim, how often they look again, how
// well they dodge and heal), never in what the bot is allowed to know or touch.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class BotSkill {
public:
    std::string name;
    int reactionFrames = 0;     // from a new threat (an enemy, a bolt) to the answer, at 60 Hz
    float aimErrorDegrees = 0;  // largest turn of a drag or a tap off the true line
    int decideEveryFrames = 1;  // between two fresh looks at the field while nothing threatens
    float dodgeChance = 0;      // of stepping out of the way of a bolt it has seen coming
    float healBelow = 0;        // share of full health under which it drinks a heal

    static const BotSkill& Novice();
    static const BotSkill& Average();
    static const BotSkill& Expert();
    // The level of that name; none for an unknown one.
    static std::optional<BotSkill> Named(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace pm
