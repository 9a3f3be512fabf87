/*
 * Runs functions after a delay and resumes waiting coroutines, both tied to an owning component.
 * Each frame, RunDelayedCalls fires the calls that are due, and ResumeTasks polls what each
 * suspended task waits for. Cancelling only marks an entry dead. Sweep does the removal, and
 * depth_ holds it back while a call or task is on the stack, so the loops can keep plain pointers
 * and references to entries.
 */
#include "platform/core/scheduler.h"

#include "platform/core/guard.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

#include <algorithm>

namespace mv {

namespace {

// A repeat period below this would make one call fire forever within a frame.
constexpr double kMinimumPeriod = 1e-5;

}  // namespace

Scheduler::Scheduler(Time& time) : time_(time) {}

Scheduler::~Scheduler() = default;

void Scheduler::Invoke(Component& owner, std::string name, float delay, float every, std::function<void()> call) {
    if (!call || owner.gameObject().destroyed()) return;
    auto c = std::make_unique<Call>();
    c->owner = &owner;
    c->name = std::move(name);
    c->due = time_.timeAsDouble() + std::max(0.0f, delay);
    c->every = every < 0 ? -1.0 : std::max<double>(every, kMinimumPeriod);
    c->sequence = sequence_++;
    c->call = std::move(call);
    calls_.push_back(std::move(c));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c->owner == &owner && c->name == name) c->dead = true;
    Sweep();
}

void Scheduler::CancelInvokes(const Component& owner) {
    for (auto& c : calls_)
        if (c->owner == &owner) c->dead = true;
    Sweep();
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& c) { return !c->dead && c->owner == &owner && c->name == name; });
}

// Picks the due calls first and runs them afterwards, so a call added by a running one waits for
// the next pass even with no delay.
void Scheduler::RunDelayedCalls() {
    double now = time_.timeAsDouble();
    due_.clear();
    for (auto& c : calls_)
        if (!c->dead && c->due <= now && !c->owner->gameObject().destroyed()) due_.push_back(c.get());
    std::sort(due_.begin(), due_.end(), [](const Call* a, const Call* b) {
        return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
    });
    ++depth_;
    for (Call* c : due_) {
        if (c->dead || c->owner->gameObject().destroyed()) continue;  // cancelled or destroyed meanwhile
        // The entry is updated before it runs, so a one-shot no longer counts as pending inside
        // its own call.
        if (c->every < 0) {
            c->dead = true;
        } else {
            c->due += c->every;
            // With a period of 0.5 and due at 1.0, now = 1.2 gives 1.5 and keeps the rhythm; now =
            // 2.2 also gives 1.5, already past, so the next run is at 2.7.
            if (c->due <= now) c->due = now + c->every;  // fell behind: no burst of catch-up calls
        }
        Guarded("delayed call '" + c->name + "'", c->call);
    }
    --depth_;
    Sweep();
}

void Scheduler::StartTask(Component& owner, Task task) {
    if (!task.valid() || task.done()) return;
    if (owner.gameObject().destroyed()) return;  // abandoned at once, frame and all
    auto r = std::make_unique<Running>();
    r->owner = &owner;
    r->task = std::move(task);
    // The root must be linked before the first resume, because detail::Suspend records nothing for
    // a task without one. Its address holds since Running sits on the heap.
    r->task.handle().promise().root = &r->root;
    r->root.resumePoint = r->task.handle();
    Running& running = *r;
    tasks_.push_back(std::move(r));
    Resume(running);
    Sweep();
}

void Scheduler::StopTasks(const Component& owner) {
    for (auto& t : tasks_)
        if (t->owner == &owner) t->dead = true;
    Sweep();
}

int Scheduler::TaskCount(const Component& owner) const {
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& t) { return !t->dead && t->owner == &owner; }));
}

void Scheduler::Forget(const Component& owner) {
    for (auto& c : calls_)
        if (c->owner == &owner) c->dead = true;
    for (auto& t : tasks_)
        if (t->owner == &owner) t->dead = true;
    Sweep();
}

void Scheduler::Arm(Running& r) {
    TaskWait& w = r.root.wait;
    if (w.armed) return;
    w.armed = true;
    switch (w.kind) {
        case TaskWait::Kind::ScaledSeconds: w.deadline = time_.timeAsDouble() + w.amount; break;
        case TaskWait::Kind::RealtimeSeconds: w.deadline = time_.unscaledTimeAsDouble() + w.amount; break;
        default: break;
    }
}

bool Scheduler::Ready(Running& r) const {
    // A task started in frame 5 has lastFrame 5, so even a wait already satisfied holds until
    // frame 6.
    if (r.lastFrame == time_.frameCount()) return false;  // once per frame, the start included
    const TaskWait& w = r.root.wait;
    switch (w.kind) {
        case TaskWait::Kind::None:
        case TaskWait::Kind::NextFrame: return true;
        case TaskWait::Kind::ScaledSeconds: return time_.timeAsDouble() >= w.deadline;
        case TaskWait::Kind::RealtimeSeconds: return time_.unscaledTimeAsDouble() >= w.deadline;
        case TaskWait::Kind::Condition: return !w.condition || w.condition();
    }
    return true;
}

void Scheduler::Resume(Running& r) {
    r.lastFrame = time_.frameCount();
    // Cleared first, because the coroutine records its next wait during resume().
    r.root.wait = {};
    ++depth_;
    // Enters the innermost suspended coroutine. When that one ends, control passes to the task
    // awaiting it within this same call, which returns only at the next suspension or at the end
    // of the whole task.
    r.root.resumePoint.resume();
    --depth_;
    if (r.task.done()) {
        // An error in a nested task is rethrown in its parent by await_resume, so only one that
        // escaped the top-level task shows up here.
        if (auto error = r.task.handle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log::Error(std::string("task ended by an exception: ") + e.what());
            } catch (...) {
                log::Error("task ended by an exception");
            }
        }
        r.dead = true;
    } else {
        Arm(r);
    }
}

void Scheduler::ResumeTasks() {
    // Tasks started during this loop have run already (StartTask runs them at once) and are
    // skipped by the once-per-frame rule.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Running& r = *tasks_[i];
        if (r.dead || r.owner->gameObject().destroyed() || !Ready(r)) continue;
        Resume(r);
    }
    Sweep();
}

void Scheduler::Sweep() {
    if (depth_ > 0) return;
    std::erase_if(calls_, [](const auto& c) { return c->dead; });
    // Destroying a task's frame may run destructors that stop other tasks: erase in two steps.
    std::vector<std::unique_ptr<Running>> finished;
    for (auto& t : tasks_)
        if (t->dead) finished.push_back(std::move(t));
    std::erase_if(tasks_, [](const auto& t) { return !t; });
    // A destructor run here may stop other tasks; with depth_ raised, their entries are only
    // marked and wait for a later Sweep.
    ++depth_;
    finished.clear();
    --depth_;
}

size_t Scheduler::pendingCalls() const {
    return std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c->dead; });
}

size_t Scheduler::runningTasks() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->dead; });
}

}  // namespace mv
