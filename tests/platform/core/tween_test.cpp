/*
 * Checks tweens, which move a value of an object toward a target over scaled time. A test starts
 * one on a game object, chains easing, delay, loops or a completion callback onto the returned
 * handle, then runs frames and looks at the object. The engine steps the tweens in those frames
 * and drops them once they end, are stopped or lose their object. Values halfway are compared
 * loosely, as they depend on the frame, but end values tightly.
 */
#include "platform/core/tween.h"

#include "platform/core/time.h"
#include "platform/engine/test_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace mv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(glm::vec3 got, glm::vec3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// Keeps the alpha in a plain field, so a test can read what the tween wrote last.
struct Fader : AlphaTarget {
    float a = 1.0f;
    float alpha() const override { return a; }
    void setAlpha(float v) override { a = v; }
};

class TweenTest : public testing::Test {
protected:
    test::TestEngine t;
    Tweens& tweens = t.engine().tweens();
    GameObject& go = t.scenes().CreateObject("panel");
};

TEST_F(TweenTest, MoveEndsExactlyOnTargetAndCompletesOnce) {
    go.transform.localPosition = {800, 5, 1};
    int completions = 0;
    tweens.MoveLocal(go, {0, 5, 1}, 0.3f).SetEase(Ease::OutQuad).OnComplete([&] { ++completions; });
    t.Seconds(0.15);
    float x = go.transform.localPosition.x;
    // OutQuad gives 1 - (1 - 0.5)² = 0.75, which leaves 200 of the 800 units. At this point a
    // frame moves the object by more than 40 units, so the tolerance of 1 holds only if exactly
    // nine frames of 1/60 s have run.
    EXPECT_NEAR(x, 800.0f * (1 - 0.75f), 1.0f);  // OutQuad at half time: three quarters done
    t.Seconds(0.2);
    ExpectNear(go.transform.localPosition, {0, 5, 1});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, LinearMidpointAndWorldAxisMoveUnderAParent) {
    GameObject& parent = t.scenes().CreateObject("parent");
    parent.transform.localPosition = {10, 0, 0};
    GameObject& child = parent.CreateChild("child");
    tweens.MoveX(child, 0.0f, 1.0f).SetEase(Ease::Linear);  // world x from 10 to 0
    t.Seconds(0.5);
    // One frame covers 10/60, about 0.17 units, so the tolerance allows for being a frame off.
    EXPECT_NEAR(child.transform.position().x, 5.0f, 0.2f);
    t.Seconds(0.6);
    EXPECT_NEAR(child.transform.position().x, 0.0f, 1e-4f);
    // The tween works on the world axis: with the parent still at 10, world 0 is -10 locally.
    EXPECT_NEAR(child.transform.localPosition.x, -10.0f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadAfterIt) {
    tweens.MoveLocal(go, {1, 0, 0}, 0.5f).SetDelay(1.0f).SetEase(Ease::Linear);
    t.Seconds(0.5);
    go.transform.localPosition = {-1, 0, 0};  // moved during the delay
    t.Seconds(0.5);
    t.Seconds(0.25);
    // The delay ended at 1 s and half of the 0.5 s tween has passed. A start value read at
    // creation would give 0.5 here instead of 0.
    EXPECT_NEAR(go.transform.localPosition.x, 0.0f, 0.05f);  // halfway from −1 to 1
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweens) {
    tweens.Scale(go, glm::vec3(0), 0.2f);
    t.engine().time().setTimeScale(0);
    t.Seconds(1);
    ExpectNear(go.transform.localScale, glm::vec3(1));
    t.engine().time().setTimeScale(1);
    t.Seconds(0.25);
    ExpectNear(go.transform.localScale, glm::vec3(0));
}

TEST_F(TweenTest, StopAllAndKillStopWithoutCompletion) {
    GameObject& other = t.scenes().CreateObject("other");
    int completions = 0;
    tweens.MoveLocal(go, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    tweens.Scale(go, glm::vec3(2), 1.0f).OnComplete([&] { ++completions; });
    TweenHandle h = tweens.MoveLocal(other, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    tweens.Scale(other, glm::vec3(2), 0.5f);
    t.Seconds(0.1);
    EXPECT_EQ(tweens.CountOf(go), 2);
    tweens.StopAll(go);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    glm::vec3 frozen = go.transform.localPosition;
    // Runs past the full duration of the stopped tweens, so a completion still pending would be
    // counted.
    t.Seconds(1.5);
    ExpectNear(go.transform.localPosition, frozen);
    EXPECT_EQ(completions, 0);
    ExpectNear(other.transform.localScale, glm::vec3(2));  // untouched tween ran on
}

TEST_F(TweenTest, TweensOfDestroyedObjectsStopThemselves) {
    int completions = 0, steps = 0;
    // The callback never touches the object; passing it only ties the tween's life to it.
    tweens.Value(go, 0.0f, 1.0f, 0.5f, [&](float) { ++steps; }).OnComplete([&] { ++completions; });
    t.Seconds(0.1);
    int before = steps;
    t.scenes().Destroy(go);
    t.Seconds(1);
    EXPECT_EQ(steps, before);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, ValueTweenDeliversEveryStepAndEndsOnTheTarget) {
    std::vector<glm::vec4> seen;
    tweens.Value(go, glm::vec4(0, 0, 1, 1), glm::vec4(0.2f, 0, 1, 1), 0.5f, [&](glm::vec4 r) { seen.push_back(r); })
        .SetEase(Ease::InOutQuad);
    t.Seconds(0.6);
    // Half a second holds 30 frames, and the frames left of the 0.6 s deliver nothing more. The
    // assert also protects the reads of the last element below.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_FLOAT_EQ(seen.back().x, 0.2f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].x, seen[i - 1].x);
}

TEST_F(TweenTest, FadeDrivesAnAlphaTarget) {
    Fader fader;
    // The tween writes to a local, so it has to finish before the test returns; the 0.55 s run
    // below covers its 0.5 s.
    tweens.Fade(go, fader, 0.0f, 0.5f).SetEase(Ease::Linear);
    t.Seconds(0.25);
    EXPECT_NEAR(fader.a, 0.5f, 0.03f);
    t.Seconds(0.3);
    EXPECT_FLOAT_EQ(fader.a, 0.0f);
}

TEST_F(TweenTest, RotateTakesTheShortWayOrSpinsBeyond360) {
    go.transform.localRotation = Euler(0, 350, 0);
    tweens.Rotate(go, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    t.Seconds(0.5);
    // From 350 to 10 degrees the short way is 20 degrees, with 0 in the middle; the long way would
    // pass through 180.
    ExpectNear(go.transform.eulerAngles(), {0, 0, 0}, 0.5f);  // through 0, not through 180
    t.Seconds(0.6);
    ExpectNear(go.transform.eulerAngles(), {0, 10, 0}, 1e-3f);

    GameObject& spinner = t.scenes().CreateObject("spinner");
    // A full turn ends on the rotation it began with, so the short way would not move at all.
    // Beyond360 goes through the angles themselves and stands at 180 halfway.
    tweens.RotateLocal(spinner, {0, 360, 0}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    t.Seconds(0.5);
    ExpectNear(spinner.transform.localEulerAngles(), {0, 180, 0}, 0.5f);
}

TEST_F(TweenTest, PunchesSwingAndSettleExactlyOnTheStart) {
    go.transform.localPosition = {1, 2, 3};
    go.transform.localRotation = Euler(0, 30, 0);
    std::vector<float> xs;
    tweens.PunchPosition(go, {1, 0, 0}, 0.5f, 10, 1.0f);
    tweens.PunchScale(go, {0.5f, 0.5f, 0.5f}, 0.5f);
    tweens.PunchRotation(go, {0, 0, 20}, 0.5f);
    // 29 frames last about 0.483 s, just short of the 0.5 s duration, so the samples show the
    // swing and not the settled end.
    for (int i = 0; i < 29; ++i) {
        t.Frames(1);
        xs.push_back(go.transform.localPosition.x);
    }
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 1.3f);  // swings forward
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), 0.9f);  // and back past the start
    t.Frames(2);
    // The tight tolerance asks for the start value itself, not for whatever a fading swing has
    // left over.
    ExpectNear(go.transform.localPosition, {1, 2, 3}, 1e-6f);
    ExpectNear(go.transform.localScale, glm::vec3(1), 1e-6f);
    ExpectNear(go.transform.localEulerAngles(), {0, 30, 0}, 1e-3f);
}

TEST_F(TweenTest, PunchWithoutElasticityNeverCrossesTheStart) {
    tweens.PunchPosition(go, {1, 0, 0}, 0.5f, 10, 0.0f);
    for (int i = 0; i < 31; ++i) {
        t.Frames(1);
        // The object starts at 0 and is punched toward +x, so a negative x would mean it swung
        // past the start. The small margin is for rounding.
        ASSERT_GE(go.transform.localPosition.x, -1e-6f);
    }
}

TEST_F(TweenTest, PathVisitsEveryPointAtEvenSpeedAndCanFaceTheWay) {
    go.transform.localPosition = {0, 0, 0};
    PathOptions options;
    options.orientToPath = true;
    tweens.Path(go, {{3, 0, 0}, {3, 0, 1}}, 0.8f, options);  // 4 units: the corner at 3/4
    t.Seconds(0.6);
    // At even speed the 4 units take 0.8 s, so the corner after 3 units is reached at 0.6 s. With
    // equal time for each leg it would come at 0.4 s.
    ExpectNear(go.transform.position(), {3, 0, 0}, 0.05f);
    t.Seconds(0.1);
    // Now on the second leg, which runs along +z, so the object has turned from facing +x.
    ExpectNear(go.transform.forward(), {0, 0, 1}, 1e-3f);
    t.Seconds(0.2);
    ExpectNear(go.transform.position(), {3, 0, 1});

    GameObject& curve = t.scenes().CreateObject("curve");
    options.type = PathType::CatmullRom;
    tweens.Path(curve, {{1, 1, 0}, {2, 0, 0}}, 0.5f, options);
    t.Seconds(0.6);
    ExpectNear(curve.transform.position(), {2, 0, 0});
}

TEST_F(TweenTest, YoyoLoopsComeBackAndCompletionCanChainATween) {
    int completions = 0;
    // The two loops are one way up and one way back, 0.25 s each, so the tween ends where it began
    // and completes once, after the second. The callback starts a new tween while the tweens are
    // being stepped, which has to work.
    tweens.MoveLocalY(go, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completions;
        tweens.MoveLocalX(go, 2.0f, 0.1f);
    });
    t.Seconds(0.27);
    EXPECT_NEAR(go.transform.localPosition.y, 1.0f, 0.1f);
    t.Seconds(0.25);
    EXPECT_FLOAT_EQ(go.transform.localPosition.y, 0.0f);
    EXPECT_EQ(completions, 1);
    t.Seconds(0.2);
    EXPECT_FLOAT_EQ(go.transform.localPosition.x, 2.0f);
}

TEST_F(TweenTest, ZeroDurationJumpsInOneStep) {
    int completions = 0;
    tweens.MoveLocal(go, {4, 0, 0}, 0.0f).OnComplete([&] { ++completions; });
    // A zero duration cannot be turned into progress by dividing by it; a single frame has to
    // reach the target and complete.
    t.Frames(1);
    EXPECT_FLOAT_EQ(go.transform.localPosition.x, 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StepAdvancesByTheScaledFrameTime) {
    tweens.Value(go, 0.0f, 1.0f, 1.0f, [](float) {});
    t.engine().time().setTimeScale(0.5f);
    // A value the tween cannot deliver, so a callback that never ran would show up in the check.
    float last = -1;
    tweens.Value(go, 0.0f, 1.0f, 1.0f, [&](float v) { last = v; }).SetEase(Ease::Linear);
    t.Frames(60);  // one unscaled second is half a scaled one
    EXPECT_NEAR(last, 0.5f, kFrame);
}

}  // namespace
}  // namespace mv
