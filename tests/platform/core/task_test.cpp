/*
 * Checks coroutine tasks that belong to a component: how they start, wait, nest, fail and are torn
 * down. StartTask runs a task up to its first wait, and later frames resume it once that wait is
 * over. The owner's log records the order of the steps, and the probe count shows whether
 * coroutine frames have been destroyed. Both together tell a task that ended apart from one that
 * is merely suspended.
 */
#include "platform/core/task.h"

#include "platform/core/log.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/engine/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

// Counts how many probes are alive: proves a coroutine frame (and what it holds) is gone.
struct Probe {
    // Shared by the whole process, so the fixture sets it back to zero before each test.
    static inline int alive = 0;
    Probe() { ++alive; }
    // An implicit copy would not raise the count, yet its destructor would lower it.
    Probe(const Probe&) = delete;
    ~Probe() { --alive; }
};

class Owner : public Component {
public:
    std::vector<std::string> log;

    Task Waits(float seconds, bool realtime) {
        log.push_back("begin");
        if (realtime) co_await WaitSecondsRealtime(seconds);
        else co_await WaitSeconds(seconds);
        log.push_back("end");
    }
    // The wait is far longer than a test runs, so the probe goes away only when the suspended
    // frame itself is destroyed.
    Task HoldsProbe() {
        Probe probe;
        co_await WaitSeconds(1000);
        log.push_back("unreachable");
    }
    // The name is taken by value and so lives in the coroutine frame, where it can still be read
    // after the wait.
    Task Child(std::string name) {
        Probe probe;
        log.push_back(name + " start");
        co_await NextFrame();
        log.push_back(name + " end");
    }
    Task Parent() {
        log.push_back("parent start");
        // The child runs at once to its own wait, within the parent's step, and the parent
        // continues when the child has ended.
        co_await Child("a");
        co_await Child("b");
        log.push_back("parent end");
    }
};

class TaskTest : public testing::Test {
protected:
    void SetUp() override { Probe::alive = 0; }
    test::TestEngine t;
    Owner& owner = *t.scenes().CreateObject("owner").AddComponent<Owner>();
    Time& time = t.engine().time();
};

TEST_F(TaskTest, RunsAtOnceToTheFirstWaitThenWhenTheTimeIsUp) {
    owner.StartTask(owner.Waits(0.5f, false));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin"}));
    t.Seconds(0.45);
    EXPECT_EQ(owner.log.size(), 1u);
    t.Seconds(0.1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(t.engine().scheduler().runningTasks(), 0u);
}

TEST_F(TaskTest, TimeScaleZeroHoldsScaledWaitsButNotRealtimeWaits) {
    Owner& other = *t.scenes().CreateObject("other").AddComponent<Owner>();
    owner.StartTask(owner.Waits(0.5f, false));
    other.StartTask(other.Waits(0.5f, true));
    time.setTimeScale(0);
    t.Seconds(1);
    EXPECT_EQ(owner.log.size(), 1u);
    // One unscaled second covers the realtime wait of 0.5 s, while the scaled clock has not moved
    // at all.
    EXPECT_EQ(other.log.size(), 2u);
}

TEST_F(TaskTest, NestedTasksRunInTurnOneFrameEach) {
    owner.StartTask(owner.Parent());
    EXPECT_EQ(owner.log, (std::vector<std::string>{"parent start", "a start"}));
    t.Frames(1);
    // A single frame ends "a", returns to the parent and starts "b" up to its wait, with no idle
    // frame between the children.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"parent start", "a start", "a end", "b start"}));
    EXPECT_EQ(Probe::alive, 1);  // a's frame is gone, b's holds its probe
    t.Frames(1);
    EXPECT_EQ(owner.log.back(), "parent end");
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(TaskTest, WaitForResumesOnceTheHandleIsDone) {
    struct Request {
        bool finished = false;
        bool done() const { return finished; }
    } request;
    int resumedFrame = -1;
    // Everything comes in as parameters, not captures: captures live in the lambda object, a
    // temporary that dies at the end of this statement, while parameters are kept in the coroutine
    // frame. The references stay valid because the locals outlive the task.
    owner.StartTask([](const Request& r, int& frame, Time& time) -> Task {
        co_await WaitFor(r);
        frame = static_cast<int>(time.frameCount());
    }(request, resumedFrame, time));
    t.Frames(3);
    EXPECT_EQ(resumedFrame, -1);
    request.finished = true;
    t.Frames(1);
    // The handle is polled once a frame: three frames find it unfinished and the fourth resumes
    // the task.
    EXPECT_EQ(resumedFrame, 4);
}

TEST_F(TaskTest, DestroyingTheOwnerDestroysTheFrame) {
    owner.StartTask(owner.HoldsProbe());
    owner.StartTask(owner.Parent());
    EXPECT_EQ(Probe::alive, 2);  // one in HoldsProbe, one in the nested child "a"
    t.scenes().Destroy(owner.gameObject());
    EXPECT_EQ(Probe::alive, 2);  // until the end of the frame
    t.Frames(1);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(t.engine().scheduler().runningTasks(), 0u);
}

TEST_F(TaskTest, StopAllTasksDestroysFramesAtOnce) {
    owner.StartTask(owner.HoldsProbe());
    EXPECT_EQ(t.engine().scheduler().TaskCount(owner), 1);
    // The task is suspended here, so its frame can be destroyed on the spot, without waiting for a
    // frame of the engine.
    owner.StopAllTasks();
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(t.engine().scheduler().TaskCount(owner), 0);
}

TEST_F(TaskTest, ATaskMayStopItselfWhileRunning) {
    owner.StartTask([](Owner& o) -> Task {
        Probe probe;
        co_await NextFrame();
        // Destroying a coroutine that is still executing is undefined behaviour, so the stop takes
        // effect at the next co_await. The line after it still runs, the one after that wait does
        // not.
        o.StopAllTasks();
        o.log.push_back("after stop");  // the frame lives until the task suspends
        co_await NextFrame();
        o.log.push_back("never");
    }(owner));
    t.Frames(3);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(TaskTest, ExceptionsEndTheTaskAndAreLoggedOrCaughtByTheParent) {
    // Drops messages of earlier tests, which could otherwise satisfy the check below.
    log::ClearRecent();
    auto thrower = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("reply malformed");
    };
    // This task has no parent to catch the exception, so it ends up in the log as an error.
    owner.StartTask(thrower());
    bool caught = false;
    owner.StartTask([](auto make, bool& c) -> Task {
        try {
            // The child's exception comes out of the co_await, so an ordinary try block in the
            // parent can handle it.
            co_await make();
        } catch (const std::runtime_error&) {
            c = true;
        }
    }(thrower, caught));
    t.Frames(2);
    EXPECT_TRUE(log::Contains("reply malformed", log::Level::Error));
    EXPECT_TRUE(caught);
    EXPECT_EQ(t.engine().scheduler().runningTasks(), 0u);
}

TEST_F(TaskTest, ASurvivorsTaskOutlivesSceneLoads) {
    t.scenes().RegisterScene(0, "", [](Engine& e) {});
    t.scenes().RegisterScene(1, "", [](Engine& e) {});
    // The wait of 0.5 s has to go on counting across both scene loads below, which needs its owner
    // to survive them.
    t.scenes().DontDestroyOnLoad(owner.gameObject());
    owner.StartTask(owner.Waits(0.5f, false));
    t.scenes().LoadScene(0);
    t.Frames(1);
    t.scenes().LoadScene(1);
    t.Seconds(1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "end"}));
}

}  // namespace
}  // namespace mv
