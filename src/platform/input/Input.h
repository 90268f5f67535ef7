// Touches, keys and the mouse wheel for the current frame. Backends and the script queue raw
// events; the input phase turns them into this frame's touches, so everything the game reads
// during a frame stands still.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/input/Touch.h"

namespace pm {

class Screen;

class Input : public SceneModule, public FrameSystem {
public:
    explicit Input(Scene& scene);

    // --- touches (the mouse is finger 0) ---
    // In the order the fingers went down. The platform keeps every finger; limits are the game's.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index`; a default touch (finger -1, Canceled) when out of range.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Raw finger events for the next input phase, in bottom-left pixels.
    void QueueTouch(int fingerId, TouchAction action, float x, float y);
    // The same from top-left window pixels (window systems, screenshots, the script).
    void QueueTouchTopLeft(int fingerId, TouchAction action, float x, float y);
    // Top-left window pixels to the platform's bottom-left pixels, using the screen height.
    glm::vec2 FromTopLeft(glm::vec2 topLeft) const;

    // --- keys, by SDL key name ("Left", "A", "1", "Escape"); names ignore letter case ---
    void QueueKey(const std::string& name, bool down);
    bool GetKey(const std::string& name) const;
    bool GetKeyDown(const std::string& name) const;
    bool GetKeyUp(const std::string& name) const;

    // --- game controllers, by SDL game-controller names ("a", "dpup", "leftx"; Gamepad.h).
    // Every pad counts as one: a second pad's presses add to the first's.
    void QueuePadButton(const std::string& name, bool down);
    // An axis's new position, -1 to 1 (clamped); the latest of a frame holds.
    void QueuePadAxis(const std::string& name, float value);
    bool GetPadButton(const std::string& name) const { return GetKey(PadKey(name)); }
    bool GetPadButtonDown(const std::string& name) const { return GetKeyDown(PadKey(name)); }
    bool GetPadButtonUp(const std::string& name) const { return GetKeyUp(PadKey(name)); }
    float GetPadAxis(const std::string& name) const;
    // A pad button or axis changed in this frame.
    bool padActive() const { return padActive_; }

    // --- mouse wheel: the sum of this frame's scrolling ---
    void QueueScroll(glm::vec2 delta);
    glm::vec2 mouseScrollDelta() const { return scrollDelta_; }

    // A source is asked for its events at the start of every input phase, so what it queues
    // lands in that same frame (the script replay uses this).
    using EventSource = std::function<void(Input&)>;
    void AddEventSource(EventSource source) { sources_.push_back(std::move(source)); }

    // Every touch, key and scroll queued since the last input phase, told once at that phase
    // (after the sources), so a recorder sees each event with the frame that takes it.
    struct QueuedEvent {
        bool isKey = false;
        bool isScroll = false;
        bool isPad = false;   // a pad button: `key` and `down`
        bool isAxis = false;  // a pad axis: `key` and `value`
        float value = 0;
        glm::vec2 scroll{0.0f};
        int fingerId = 0;
        TouchAction action = TouchAction::DOWN;
        glm::vec2 topLeft{0.0f};
        std::string key;
        bool down = false;
    };
    using QueueObserver = std::function<void(const std::vector<QueuedEvent>&)>;
    void SetQueueObserver(QueueObserver observer) { observer_ = std::move(observer); }

    // Forgets every finger, key and queued event (the window lost focus).
    void Clear();

    void InputPhase() override;

private:
    struct TouchEvent {
        int fingerId;
        TouchAction action;
        glm::vec2 position;
        bool fromTopLeft;  // position still top-left until the input phase takes it
    };
    struct KeyEvent {
        std::string key;
        bool down;
    };

    static std::string PadKey(const std::string& name) { return "pad:" + name; }
    void ApplyTouches();
    void ApplyKeys();
    // Returns false when the event must wait for the next frame.
    bool ApplyTouchEvent(const TouchEvent& event);
    bool ApplyKeyEvent(const KeyEvent& event);
    Touch* FindTouch(int fingerId);
    void Observe(int fingerId, TouchAction action, glm::vec2 topLeft);

    Screen& screen_;
    std::vector<Touch> touches_;
    std::vector<glm::vec2> previous_;  // each touch's position at the start of this frame
    std::vector<TouchEvent> queuedTouches_;
    std::vector<KeyEvent> queuedKeys_;
    std::set<std::string> held_, downThisFrame_, upThisFrame_;
    glm::vec2 queuedScroll_{0.0f}, scrollDelta_{0.0f};
    std::map<std::string, float> axes_, queuedAxes_;
    bool padActive_ = false, padQueued_ = false;
    std::vector<EventSource> sources_;
    QueueObserver observer_;
    std::vector<QueuedEvent> fresh_;
};

}  // namespace pm
