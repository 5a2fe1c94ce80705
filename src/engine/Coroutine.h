#pragma once
#include "engine/CoroutineCompat.h"
#include <exception>
#include <utility>

namespace engine {

// A timed sequence: a coroutine that waits in game time, real time or for the next frame.
// The scheduler resumes it in the "sequences due" phase of the frame.
class Task {
public:
    enum class WaitKind { None, GameTime, RealTime, NextFrame };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double wakeAt = 0;  // seconds of game or real time, or a frame number

        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// co_await Wait(s): resume once s seconds of game time have passed.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitRealtime(s): resume once s seconds of unscaled time have passed.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
