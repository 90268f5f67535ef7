// Timed routines: C++20 coroutines that wait seconds of game time (or real time, or a frame).
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.5f}; } }
// A routine belongs to a component (Component::StartRoutine) and ends with it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace pm {

enum class WaitKind { NONE, GAME_SECONDS, REAL_SECONDS, NEXT_FRAME };

struct WaitRequest {
    WaitKind kind = WaitKind::NONE;
    double seconds = 0;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended until the scheduler takes it, which runs it to its first wait at once.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game logic does not throw
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (stands still while the time scale is 0).
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::GAME_SECONDS, seconds}}; }
};
// Waits `seconds` of real time, which runs on while the game is paused.
struct WaitRealSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::REAL_SECONDS, seconds}}; }
};
// Waits until the next frame's routine step.
struct WaitNextFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::NEXT_FRAME, 0}}; }
};

// Identifies a started routine; an empty handle (id 0) names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace pm
