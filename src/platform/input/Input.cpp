#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Screen.h"

namespace pm {
namespace {

std::string KeyOf(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

Input::Input(Scene& scene) : screen_(scene.Module<Screen>()) {}

const Touch& Input::GetTouch(int index) const {
    static const Touch NONE{};
    if (index < 0 || index >= touchCount()) return NONE;
    return touches_[index];
}

void Input::QueueTouch(int fingerId, TouchAction action, float x, float y) {
    queuedTouches_.push_back({fingerId, action, {x, y}, false});
    Observe(fingerId, action, {x, static_cast<float>(screen_.height()) - y});
}

void Input::QueueTouchTopLeft(int fingerId, TouchAction action, float x, float y) {
    // Turned around at the input phase, with the screen the frame is laid out for: a resize
    // that arrives between a window's touch and that phase then counts as it does in a replay.
    queuedTouches_.push_back({fingerId, action, {x, y}, true});
    // The position as given: converting back could round it off what a replay will queue.
    Observe(fingerId, action, {x, y});
}

void Input::Observe(int fingerId, TouchAction action, glm::vec2 topLeft) {
    if (!observer_) return;
    QueuedEvent e;
    e.fingerId = fingerId;
    e.action = action;
    e.topLeft = topLeft;
    fresh_.push_back(e);
}

glm::vec2 Input::FromTopLeft(glm::vec2 topLeft) const {
    return {topLeft.x, static_cast<float>(screen_.height()) - topLeft.y};
}

void Input::QueueScroll(glm::vec2 delta) {
    queuedScroll_ += delta;
    if (observer_) {
        QueuedEvent e;
        e.isScroll = true;
        e.scroll = delta;
        fresh_.push_back(e);
    }
}

void Input::QueueKey(const std::string& name, bool down) {
    queuedKeys_.push_back({KeyOf(name), down});
    if (observer_) {
        QueuedEvent e;
        e.isKey = true;
        e.key = name;
        e.down = down;
        fresh_.push_back(e);
    }
}

void Input::QueuePadButton(const std::string& name, bool down) {
    // Held, pressed and released as a key is, under names no keyboard has.
    queuedKeys_.push_back({KeyOf(PadKey(name)), down});
    padQueued_ = true;
    if (observer_) {
        QueuedEvent e;
        e.isPad = true;
        e.key = name;
        e.down = down;
        fresh_.push_back(e);
    }
}

void Input::QueuePadAxis(const std::string& name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    queuedAxes_[name] = value;
    padQueued_ = true;
    if (observer_) {
        QueuedEvent e;
        e.isAxis = true;
        e.key = name;
        e.value = value;
        fresh_.push_back(e);
    }
}

float Input::GetPadAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::GetKey(const std::string& name) const {
    return held_.count(KeyOf(name)) > 0;
}
bool Input::GetKeyDown(const std::string& name) const {
    return downThisFrame_.count(KeyOf(name)) > 0;
}
bool Input::GetKeyUp(const std::string& name) const {
    return upThisFrame_.count(KeyOf(name)) > 0;
}

void Input::Clear() {
    touches_.clear();
    previous_.clear();
    queuedTouches_.clear();
    queuedKeys_.clear();
    fresh_.clear();
    held_.clear();
    downThisFrame_.clear();
    upThisFrame_.clear();
    queuedScroll_ = scrollDelta_ = glm::vec2(0.0f);
    axes_.clear();
    queuedAxes_.clear();
    padActive_ = padQueued_ = false;
}

void Input::InputPhase() {
    // Index loop: a source may add another source.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i](*this);
    if (observer_ && !fresh_.empty()) {
        observer_(fresh_);
        fresh_.clear();
    }
    ApplyTouches();
    ApplyKeys();
    for (const auto& [name, value] : queuedAxes_) axes_[name] = value;
    queuedAxes_.clear();
    padActive_ = padQueued_;
    padQueued_ = false;
    scrollDelta_ = queuedScroll_;
    queuedScroll_ = glm::vec2(0.0f);
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::ApplyTouches() {
    for (TouchEvent& e : queuedTouches_)
        if (e.fromTopLeft) {
            e.position = FromTopLeft(e.position);
            e.fromTopLeft = false;
        }
    // Fingers that lifted last frame are gone now.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (IsOver(touches_[i].phase)) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            previous_.erase(previous_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        previous_[i] = touches_[i].position;
        touches_[i].phase = TouchPhase::Stationary;
    }
    // A finger changes between down and up at most once per frame, so a quick tap still shows
    // a Began frame and an Ended frame; its later events wait, in order, for the next frame.
    std::vector<TouchEvent> events = std::move(queuedTouches_);
    queuedTouches_.clear();
    std::set<int> waiting;
    for (const TouchEvent& e : events) {
        if (waiting.count(e.fingerId) || !ApplyTouchEvent(e)) {
            waiting.insert(e.fingerId);
            queuedTouches_.push_back(e);
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.phase == TouchPhase::Began) continue;
        t.deltaPosition = t.position - previous_[i];
        if (t.phase == TouchPhase::Stationary && t.position != previous_[i])
            t.phase = TouchPhase::Moved;
    }
}

bool Input::ApplyTouchEvent(const TouchEvent& e) {
    Touch* t = FindTouch(e.fingerId);
    switch (e.action) {
        case TouchAction::DOWN:
            if (!t) {
                touches_.push_back({e.fingerId, TouchPhase::Began, e.position, glm::vec2(0.0f)});
                previous_.push_back(e.position);
                return true;
            }
            if (IsOver(t->phase)) return false;  // lifted this frame: goes down again next frame
            t->position = e.position;            // a repeated down reads as a move
            return true;
        case TouchAction::MOVE:
            if (t && !IsOver(t->phase)) t->position = e.position;
            return true;
        case TouchAction::UP:
        case TouchAction::CANCEL:
            if (!t || IsOver(t->phase)) return true;  // nothing down: nothing to lift
            if (t->phase == TouchPhase::Began) return false;
            t->phase = e.action == TouchAction::UP ? TouchPhase::Ended : TouchPhase::Canceled;
            t->position = e.position;
            return true;
    }
    return true;
}

void Input::ApplyKeys() {
    downThisFrame_.clear();
    upThisFrame_.clear();
    std::vector<KeyEvent> events = std::move(queuedKeys_);
    queuedKeys_.clear();
    std::set<std::string> waiting;
    for (const KeyEvent& e : events) {
        if (waiting.count(e.key) || !ApplyKeyEvent(e)) {
            waiting.insert(e.key);
            queuedKeys_.push_back(e);
        }
    }
}

bool Input::ApplyKeyEvent(const KeyEvent& e) {
    // Like a finger, a key that goes down and up within one frame is held for one frame.
    if (e.down) {
        if (upThisFrame_.count(e.key)) return false;
        if (held_.insert(e.key).second) downThisFrame_.insert(e.key);  // key repeat: ignored
        return true;
    }
    if (downThisFrame_.count(e.key)) return false;
    if (held_.erase(e.key)) upThisFrame_.insert(e.key);
    return true;
}

}  // namespace pm
