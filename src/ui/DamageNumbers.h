// The numbers that rise over a character and fade when its health changes: a fixed set of
// labels made once and reused, the oldest first when a volley outruns them, so hits never
// allocate once the set exists.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "ui/FeedbackKind.h"

namespace pm {

class Camera;
class Character;
class Scene;
class SceneObject;
class Text;

class DamageNumbers {
public:
    static constexpr int CAPACITY = 32;
    static constexpr float LIFETIME = 0.9f;     // seconds of game time
    static constexpr float FADE_START = 0.55f;  // of the lifetime: readable first, then gone
    static constexpr float HEAD_HEIGHT = 1.5f;  // world units over the character's feet
    // Sizes and the rise, in parts of the screen's smaller side: about 22 px on a phone
    // 390 px across, 80 px on a 2560x1440 screen.
    static constexpr float FONT_SHARE = 0.056f;
    static constexpr float RISE_SHARE = 0.09f;

    struct Entry {
        Ref<Text> label;
        Ref<Character> target;
        FeedbackKind kind = FeedbackKind::HIT;
        float age = 0;
        glm::vec2 spread{0.0f};  // in font sizes, so numbers of one volley do not cover each other
        bool live = false;
    };

    // Makes the labels under `parent`, hidden; calling it again does nothing.
    void Build(Scene& scene, SceneObject& parent);
    // A number for a change of `amount` health (negative = damage) over `target`, placed at
    // once: a hit late in a frame shows where it belongs in that frame's picture.
    void Show(Character& target, float amount, FeedbackKind kind, const Camera* camera,
              glm::vec2 screenSize);
    // Ages the live numbers by `deltaTime` of game time and places them over their targets.
    void Advance(float deltaTime, const Camera* camera, glm::vec2 screenSize);

    int liveCount() const;
    int builtCount() const { return built_; }
    const std::array<Entry, CAPACITY>& entries() const { return entries_; }

    // "12" for damage, "+25" for a heal; at least 1, so a scratch never reads as nothing.
    static void Format(float amount, char (&out)[16]);

private:
    Entry* FreeOrOldest();
    static void Place(Entry& e, Character& target, const Camera* camera, glm::vec2 screenSize);
    void Hide(Entry& e);

    std::array<Entry, CAPACITY> entries_;
    int built_ = 0;
};

}  // namespace pm
