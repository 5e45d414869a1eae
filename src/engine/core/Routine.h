// Routine: a resumable routine written as a C++20 coroutine. A component starts one with
// Component::startRoutine; it runs to its first co_await at once and the engine's RoutineRunner
// resumes it once per frame when its wait is over. Waits are in scaled game time.
//
//   Routine blink() { for (;;) { light.on = !light.on; co_await WaitSeconds{0.5f}; } }
#pragma once

#include <exception>
#include <utility>

// The browser build's C++ library still has the coroutine types under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace pb::co {
using std::coroutine_handle;
using std::suspend_always;
} // namespace pb::co
#else
#include <experimental/coroutine>
namespace pb::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace pb::co
#endif

namespace pb {

class Routine {
  public:
    struct promise_type {
        double waitSeconds = 0.0; // scaled seconds still to wait once suspended
        bool waitFrameOnly = true;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await WaitSeconds{s}: resume after s seconds of scaled time (at the earliest next frame).
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().waitFrameOnly = false;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = 0.0;
        h.promise().waitFrameOnly = true;
    }
    void await_resume() const noexcept {}
};

} // namespace pb
