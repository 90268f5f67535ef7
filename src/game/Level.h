// A progress record: the best stars and score of one level at one difficulty.
#pragma once

#include "game/SavedGameState.h"

namespace pm {

class Level {
public:
    Level() = default;
    Level(int id_, int difficulty_, int stars_, int score_)
        : id(id_), difficulty(difficulty_), stars(stars_), score(score_) {}
    explicit Level(const SavedLevelState& s)
        : id(s.id), difficulty(s.difficulty), stars(s.stars), score(s.score) {}
    SavedLevelState GetState() const { return {id, difficulty, stars, score}; }

    int id = 0;
    int difficulty = 0;
    int stars = 0;
    int score = 0;
};

}  // namespace pm
