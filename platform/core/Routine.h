/*
 * Gives the frame loop a move-only owner for a coroutine and a small protocol for waiting. A
 * co_await on NextFrame or WaitSeconds goes through await_transform, which records the kind of
 * wait in the promise and suspends; whoever called resume() then reads the promise to decide when
 * to resume again. With just these two overloads, awaiting an unrelated type does not compile.
 */
#pragma once
// Routine: a C++20 coroutine advanced by the frame loop. Inside one, `co_await nextFrame();` waits
// one frame and `co_await seconds(s);` waits s seconds of scaled game time.
#include <coroutine>
#include <utility>

namespace pimpo {

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0;
};
inline NextFrame nextFrame() {
    return {};
}
inline WaitSeconds seconds(float s) {
    return {s};
}

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        float waitSeconds = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the coroutine frame alive after the body finishes, so done()
        // stays callable until the owning Routine destroys the handle.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        std::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            waitSeconds = w.seconds;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace pimpo
