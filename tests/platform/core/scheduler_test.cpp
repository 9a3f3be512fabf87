/*
 * Checks delayed and repeating calls that components request by name, and the rules for cancelling
 * and dropping them. A test queues calls on an owner component, then advances the test engine by
 * seconds or frames; calls that have come due run inside those frames and leave their trace in
 * locals captured by reference. Delays count scaled time, so the fixture's clock is used both to
 * read and to stop it.
 */
#include "platform/core/scheduler.h"

#include "platform/core/time.h"
#include "platform/engine/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

class Owner : public Component {};

class SchedulerTest : public testing::Test {
protected:
    test::TestEngine t;
    // Must stay below the engine member: members are initialised in declaration order, and this
    // one already uses the engine's scenes.
    Owner& owner = *t.scenes().CreateObject("owner").AddComponent<Owner>();
    Time& time = t.engine().time();
};

TEST_F(SchedulerTest, DelayedCallFiresOnceWhenDueInScaledTime) {
    int calls = 0;
    float firedAt = -1;
    owner.Invoke("SelectLanguage", 2.5f, [&] {
        ++calls;
        firedAt = time.time();
    });
    EXPECT_TRUE(owner.IsInvoking("SelectLanguage"));
    t.Seconds(2.45);
    EXPECT_EQ(calls, 0);
    t.Seconds(0.1);
    EXPECT_EQ(calls, 1);
    // A call can only run on a frame, so it may come up to one frame of 1/60 s after its due time.
    EXPECT_NEAR(firedAt, 2.5f, 1.0f / 60);
    EXPECT_FALSE(owner.IsInvoking("SelectLanguage"));
    t.Seconds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherNamesAndOwners) {
    Owner& other = *t.scenes().CreateObject("other").AddComponent<Owner>();
    std::vector<std::string> fired;
    owner.Invoke("A", 0.1f, [&] { fired.push_back("owner.A"); });
    owner.Invoke("A", 0.2f, [&] { fired.push_back("owner.A2"); });
    owner.Invoke("B", 0.1f, [&] { fired.push_back("owner.B"); });
    other.Invoke("A", 0.1f, [&] { fired.push_back("other.A"); });
    owner.CancelInvoke("A");
    EXPECT_FALSE(owner.IsInvoking("A"));
    EXPECT_TRUE(other.IsInvoking("A"));
    t.Seconds(0.5);
    // Both of the owner's "A" calls are gone, while the same name on the other component survives.
    // The two left share a due time and run in request order.
    EXPECT_EQ(fired, (std::vector<std::string>{"owner.B", "other.A"}));

    owner.Invoke("C", 0.1f, [&] { fired.push_back("owner.C"); });
    owner.CancelInvoke();
    t.Seconds(0.5);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(SchedulerTest, CallsDueTogetherRunInDueOrderThenRequestOrder) {
    std::vector<int> order;
    owner.Invoke("late", 0.05f, [&] { order.push_back(3); });
    owner.Invoke("early", 0.01f, [&] { order.push_back(1); });
    owner.Invoke("early2", 0.01f, [&] { order.push_back(2); });
    // Four frames of 1/60 s reach about 0.067 s, past the longest delay of 0.05 s.
    t.Frames(4);  // all three due by the same frame
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsPeriodAndCanCancelItself) {
    int calls = 0;
    owner.InvokeRepeating("Tick", 0.5f, 0.25f, [&] {
        // The fourth call, due at 1.25 s, cancels its own repetition from inside the callback. The
        // test runs on to 2.76 s, so a repetition that survived would push the count past 4.
        if (++calls == 4) owner.CancelInvoke("Tick");
    });
    t.Seconds(0.49);
    EXPECT_EQ(calls, 0);
    t.Seconds(0.27);  // 0.76 s: fired at 0.5 and 0.75
    EXPECT_EQ(calls, 2);
    t.Seconds(2);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(owner.IsInvoking("Tick"));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsDelayedCalls) {
    int calls = 0;
    owner.Invoke("Later", 0.5f, [&] { ++calls; });
    time.setTimeScale(0);
    t.Seconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(time.unscaledTime(), 2.0f);
    time.setTimeScale(1);
    // The two seconds at scale 0 added nothing to the delay, so the full 0.5 s still has to pass.
    t.Seconds(0.52);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, CallMaySchedulMoreCallsWhileRunning) {
    std::vector<std::string> fired;
    owner.Invoke("first", 0.1f, [&] {
        fired.push_back("first");
        owner.Invoke("second", 0.0f, [&] { fired.push_back("second"); });
    });
    t.Seconds(0.12);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));  // the new call waits for the next frame
    t.Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SchedulerTest, CallsOfADestroyedOwnerAreDropped) {
    int calls = 0;
    owner.Invoke("Later", 0.1f, [&] { ++calls; });
    owner.InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++calls; });
    t.scenes().Destroy(owner.gameObject());  // not removed before the end of the frame…
    owner.Invoke("Refused", 0.0f, [&] { ++calls; });
    // Counts "Later" and "Tick", which stay queued until the frame runs; "Refused" came after
    // Destroy and was never queued.
    EXPECT_EQ(t.engine().scheduler().pendingCalls(), 2u);
    t.Frames(1);  // …but nothing of it runs any more
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t.engine().scheduler().pendingCalls(), 0u);
    t.Seconds(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace mv
