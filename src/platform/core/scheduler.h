// Delayed calls and tasks, per owning component, run in frame step 6.
//
// Delayed calls are known by name so that they can be cancelled; they run in scaled time
// (time scale 0 holds them). Calls due in the same frame run in order of due time, then in
// the order they were asked for. Tasks are resumed after the delayed calls.
//
// Both keep running while their owner is inactive or disabled. From the moment its object
// is destroyed they no longer run, and they are abandoned (tasks destroyed, calls dropped)
// when it is removed at the end of the frame or its scene unloads. An owner
// may cancel or stop its own calls and tasks from inside them: removal is deferred until
// the running call or task has returned.
#pragma once

#include "platform/core/task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(Time& time);
    ~Scheduler();

    // every < 0: once. every >= 0: repeats with that period (at most once per frame).
    void Invoke(Component& owner, std::string name, float delay, float every, std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    void StartTask(Component& owner, Task task);
    void StopTasks(const Component& owner);
    int TaskCount(const Component& owner) const;

    // Drops every call and task of the owner (it is being destroyed).
    void Forget(const Component& owner);

    // Frame step 6, after HTTP completions.
    void RunDelayedCalls();
    void ResumeTasks();

    size_t pendingCalls() const;
    size_t runningTasks() const;

private:
    struct Call {
        const Component* owner;
        std::string name;
        double due;
        double every;
        uint64_t sequence;
        std::function<void()> call;
        bool dead = false;
    };
    struct Running {
        const Component* owner;
        Task task;
        TaskRoot root;
        uint64_t lastFrame = 0;
        bool dead = false;
    };

    bool Ready(Running& r) const;
    void Resume(Running& r);
    void Arm(Running& r);
    void Sweep();

    Time& time_;
    uint64_t sequence_ = 0;
    int depth_ = 0;  // > 0 while a call or task runs
    // unique_ptr keeps an entry where it is while the vector grows under a running call.
    std::vector<std::unique_ptr<Call>> calls_;
    std::vector<std::unique_ptr<Running>> tasks_;
    std::vector<Call*> due_;  // reused each frame
};

}  // namespace mv
