#include "platform/core/task.h"

namespace mv {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested task hands control back to the task that awaited it; a top-level task
    // returns to the scheduler, which sees it done.
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().root = parent.promise().root;
    child.promise().continuation = parent;
    if (child.promise().root) child.promise().root->resumePoint = child;
    return child;
}

void Task::Awaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace detail {

void Suspend(Task::Handle h, TaskWait wait) {
    TaskRoot* root = h.promise().root;
    if (!root) return;  // not started by a scheduler: nothing will resume it
    root->wait = std::move(wait);
    root->wait.armed = false;
    root->resumePoint = h;
}

}  // namespace detail

}  // namespace mv
