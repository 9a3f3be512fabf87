// The order in which one frame runs hooks, pointer and trigger events, delayed calls, tasks,
// tweens, the GUI and the end-of-frame work. Several behaviours of the course depend on it.
#include "platform/engine.h"

#include "platform/core/task.h"
#include "platform/core/tween.h"
#include "platform/engine/test_engine.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    explicit Probe(Journal& j) : journal(j) {}
    Journal& journal;
    bool full = true;  // false: lifecycle and Update only

    void Awake() override { Note("Awake"); }
    void Start() override {
        Note("Start");
        if (!full) return;
        StartTask([](Probe& p) -> Task {
            for (;;) {
                co_await NextFrame();
                p.Note("Task");
            }
        }(*this));
        engine().tweens().Value(gameObject(), 0.0f, 1.0f, 100.0f, [this](float) { Note("Tween"); });
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override {
        if (full) Note("LateUpdate");
    }
    void OnGUI() override {
        if (full) Note("OnGUI");
    }
    void OnTriggerEnter(Collider&) override { Note("Trigger"); }
    void OnPointerDown() override { Note("PointerDown"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { journal.push_back(gameObject().name + "." + what); }
};

TEST(FrameOrder, OneFrameRunsEveryStepInTheDocumentedOrder) {
    Journal journal;
    test::TestEngine t;
    SceneManager& scenes = t.scenes();
    scenes.RegisterScene(0, "", [&](Engine& e) {
        GameObject& cam = e.scenes().CreateObject("camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        cam.AddComponent<Camera>();

        GameObject& probe = e.scenes().CreateObject("probe");
        probe.AddComponent<SphereCollider>()->isTrigger = true;
        probe.AddComponent<Probe>(journal);

        GameObject& mover = e.scenes().CreateObject("mover");
        mover.transform.localPosition = {10, 0, 1};
        mover.AddComponent<SphereCollider>();
    });
    scenes.RegisterScene(
        1, "", [&](Engine& e) { e.scenes().CreateObject("next").AddComponent<Probe>(journal)->full = false; });
    scenes.LoadScene(0);
    t.Frames(2);
    journal.clear();

    // What the frame under test meets: an overlap begins, a press lands on the probe, an
    // object made during play waits for its Awake, a delayed call is due, a load is asked.
    scenes.Find("mover")->transform.localPosition = {0, 0, 1};
    t.backend().SetPointer({640, 360});
    t.backend().PressMouse(0);
    scenes.CreateObject("late").AddComponent<Probe>(journal)->full = false;
    Probe* probe = scenes.Find("probe")->GetComponent<Probe>();
    probe->Invoke("Call", 0.0f, [probe] { probe->Note("DelayedCall"); });
    scenes.LoadScene(1);
    t.Frames(1);

    EXPECT_EQ(journal, (Journal{
                           "probe.Trigger",      // 2. trigger contacts
                           "probe.PointerDown",  // 3. pointer events
                           "late.Awake",         // 4. awake and start of new objects
                           "late.Start",
                           "probe.Update",  // 5. update hooks
                           "late.Update",
                           "probe.DelayedCall",  // 6. delayed calls, then tasks
                           "probe.Task",
                           "probe.Tween",       // 7. tweens
                           "probe.LateUpdate",  // 8. late update
                           "probe.OnGUI",       // 9. GUI hooks, even with no renderer
                           "probe.OnDestroy",   // 10. the load: the old scene goes,
                           "late.OnDestroy",
                           "next.Awake",  //     the new one is built and started
                           "next.Start",
                       }));
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
}

}  // namespace
}  // namespace mv
