#include "characters/CharacterRegistry.h"

#include <cmath>
#include <limits>

#include "characters/Character.h"
#include "level/MapObject.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace pm {
namespace {

constexpr float SIGHT_HEIGHT = 0.5f;  // the bolts' flight height

// Terrain obstacles and the level's blocks hide what lies behind them; the floor, bolts,
// other characters and plain map objects do not.
bool HidesFoe(const SceneObject& object, const MapObject* mapObject) {
    if (mapObject) return mapObject->HidesFromSight();
    return object.name() == "LevelObstacleCollider";
}

}  // namespace

const std::vector<Ref<Character>>& CharacterRegistry::Side(bool isFriend) {
    if (!sorted_ || sortedFrame_ != Time::frameCount()) {
        friends_.clear();
        enemies_.clear();
        for (const Ref<Character>& c : Live()) (c->isFriend ? friends_ : enemies_).push_back(c);
        sorted_ = true;
        sortedFrame_ = Time::frameCount();
    }
    return isFriend ? friends_ : enemies_;
}

Character* CharacterRegistry::NearestFoe(const Character& character, float maxDistance,
                                         bool onlyWhenVisible) {
    Character* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<Character>& ref : Side(!character.isFriend)) {
        Character* candidate = ref.get();
        if (!candidate) {
            sorted_ = false;  // destroyed: drop it at the next query
            continue;
        }
        // A side changed within this frame: still never a foe of its own side.
        if (candidate->isFriend == character.isFriend || candidate->hp <= 0) continue;
        glm::vec2 d(static_cast<float>(candidate->position.x - character.position.x),
                    static_cast<float>(candidate->position.y - character.position.y));
        float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // Strict: a foe at exactly maxDistance is out, and a tie keeps the earlier one.
        if (!(distance < maxDistance && distance < bestDistance)) continue;
        if (onlyWhenVisible && !IsVisible(character, *candidate, d, maxDistance)) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

bool CharacterRegistry::IsVisible(const Character& from, const Character& target, glm::vec2 d,
                                  float maxDistance) const {
    glm::vec3 origin(static_cast<float>(from.position.x), SIGHT_HEIGHT,
                     static_cast<float>(from.position.y));
    for (const RaycastHit& hit :
         Physics::RaycastAll(scene_, origin, glm::vec3(d.x, 0, d.y), maxDistance)) {
        Collider* collider = hit.collider.get();
        if (!collider) continue;
        SceneObject& object = collider->sceneObject();
        const MapObject* mapObject = object.GetComponentInParent<MapObject>();
        if (mapObject == &target) return true;
        if (HidesFoe(object, mapObject)) return false;
    }
    return true;  // neither met: nothing stands in the way
}

}  // namespace pm
