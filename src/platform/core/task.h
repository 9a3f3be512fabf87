// Tasks: C++20 coroutines owned by a component and resumed by the scheduler on the main
// thread (frame step 6).
//
//   mv::Task Check() {
//       auto request = engine().http().Get(url);   // released on every path, abandon included
//       co_await mv::WaitFor(*request);              // any object with `bool done() const`
//       co_await mv::WaitSeconds(0.5f);              // scaled time
//       co_await OtherTask();                        // nested; runs to its end first
//   }
//   StartTask(Check());
//
// A task runs at once up to its first wait, then in step 6 of the frames in which what it
// waits for is ready (at most once per frame per task). Destroying the owner destroys the
// coroutine frame, and with it everything the task holds. An exception escaping a task ends
// it and is logged; it never reaches the caller of StartTask.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace mv {

// What a suspended task waits for. The awaitable fills kind and amount; the scheduler
// turns the relative amount into a deadline once the task has suspended.
struct TaskWait {
    enum class Kind { None, ScaledSeconds, RealtimeSeconds, NextFrame, Condition };
    Kind kind = Kind::None;
    double amount = 0.0;    // seconds to wait, as asked
    double deadline = 0.0;  // absolute, in the clock of `kind`
    bool armed = false;     // deadline (or frame) fixed by the scheduler
    std::function<bool()> condition;

    static TaskWait For(Kind kind, double amount = 0.0) {
        TaskWait w;
        w.kind = kind;
        w.amount = amount;
        return w;
    }
};

// Shared by a top-level task and every task it awaits, so that the innermost suspended
// coroutine is the one the scheduler resumes.
struct TaskRoot {
    TaskWait wait;
    std::coroutine_handle<> resumePoint;
};

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskRoot* root = nullptr;
        std::coroutine_handle<> continuation;  // the task awaiting this one, if any
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a task from another task runs it, in the awaiting task's place, to its end.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    explicit Task(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// Records what the suspending task waits for.
void Suspend(Task::Handle h, TaskWait wait);
}  // namespace detail

// Waits this many seconds of scaled game time (stands still at time scale 0).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        detail::Suspend(h, TaskWait::For(TaskWait::Kind::ScaledSeconds, seconds));
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of the frame clock, whatever the time scale.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        detail::Suspend(h, TaskWait::For(TaskWait::Kind::RealtimeSeconds, seconds));
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::Suspend(h, TaskWait::For(TaskWait::Kind::NextFrame)); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after this one) in which the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle h) const {
        TaskWait w = TaskWait::For(TaskWait::Kind::Condition);
        w.condition = predicate;
        detail::Suspend(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits until x.done(), for anything that has `bool done() const` (an HTTP request, a video).
// x must outlive the wait: normally it is a local of the waiting task.
template <class T>
WaitUntil WaitFor(const T& x) {
    return WaitUntil([&x] { return x.done(); });
}

}  // namespace mv
