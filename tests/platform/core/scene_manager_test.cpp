/*
 * Checks the life of scenes, objects and components by running a test engine frame by frame. A
 * recording component writes its hooks into a journal, and the tests compare that journal, or
 * counts from it, with the expected order. A scene load and a Destroy are requests that take
 * effect at the end of the frame, while DestroyImmediate and the Awake of an instantiated object
 * happen within the call. Other cases cover lookup, walking over components, survivors of a load,
 * failing hooks and shutdown.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/scheduler.h"
#include "platform/core/task.h"
#include "platform/engine/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

using Journal = std::vector<std::string>;

// Writes its hooks into a journal, prefixed with its object's name.
class Recorder : public Component {
public:
    explicit Recorder(Journal& j) : journal(j) {}
    // Held by reference, so the journal must outlive the component, whose OnDestroy still writes
    // to it.
    Journal& journal;
    // Optional actions a test runs inside a hook. Each runs after the hook's own entry is written,
    // so whatever it causes comes later in the journal.
    std::function<void()> onAwake, onStart, onUpdate;
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake();
    }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { journal.push_back(gameObject().name + "." + what); }
};

// Holds one engine and one journal for each test, so the expected entries start from an empty
// list.
class SceneTest : public testing::Test {
protected:
    Journal journal;  // first: outlives the engine, whose shutdown still writes to it
    test::TestEngine t;
    SceneManager& scenes = t.scenes();

    Recorder& Add(GameObject& o) { return *o.AddComponent<Recorder>(journal); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(SceneTest, LoadBuildsAtTheEndOfTheFrameAwakesAllThenStarts) {
    // Registering only stores the builder; it runs when the load takes effect.
    scenes.RegisterScene(0, "0-Intro", [&](Engine& e) {
        Add(e.scenes().CreateObject("a"));
        GameObject& b = e.scenes().CreateObject("b");
        Add(b);
        Add(b.CreateChild("c"));
    });
    scenes.LoadScene("0-Intro");
    // -1 stands for no active scene.
    EXPECT_EQ(scenes.activeSceneIndex(), -1);  // only requested
    t.Frames(1);
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    EXPECT_EQ(scenes.activeSceneName(), "0-Intro");
    // Every Awake, with parents before children, comes before the first Start, so a Start may rely
    // on all objects of the scene having awoken. There is no Update yet in the frame of the load.
    EXPECT_EQ(journal, (Journal{"a.Awake", "b.Awake", "c.Awake", "a.Start", "b.Start", "c.Start"}));
    t.Frames(1);
    EXPECT_EQ(Count("a.Update"), 1);
}

TEST_F(SceneTest, LoadReplacesTheSceneButKeepsSurvivors) {
    scenes.RegisterScene(0, "0-Intro", [&](Engine& e) {
        GameObject& keeper = e.scenes().CreateObject("keeper");
        Add(keeper);
        e.scenes().DontDestroyOnLoad(keeper);
        Add(e.scenes().CreateObject("plain"));
    });
    scenes.RegisterScene(1, "1-Cell_EN", [&](Engine& e) { Add(e.scenes().CreateObject("cell")); });
    scenes.LoadScene(0);
    t.Frames(1);
    // A Ref turns empty when its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    Ref<GameObject> plain = scenes.Find("plain")->ref();
    // Drops the entries of the first load, so the counts below belong to the second one alone.
    journal.clear();

    scenes.LoadScene(1);
    t.Frames(1);
    EXPECT_FALSE(plain);
    EXPECT_EQ(scenes.Find("plain"), nullptr);
    ASSERT_NE(scenes.Find("keeper"), nullptr);
    ASSERT_NE(scenes.Find("cell"), nullptr);
    EXPECT_EQ(Count("plain.OnDestroy"), 1);
    EXPECT_EQ(Count("keeper.OnDestroy"), 0);
    EXPECT_EQ(Count("keeper.Awake"), 0);  // survivors are not awoken again
    EXPECT_EQ(Count("cell.Start"), 1);
    EXPECT_EQ(scenes.activeSceneName(), "1-Cell_EN");
    // The survivor keeps updating in the new scene.
    t.Frames(1);
    // One Update came in the frame that ended with the load and one in the new scene.
    EXPECT_EQ(Count("keeper.Update"), 2);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    scenes.RegisterScene(0, "0-Intro", [](Engine&) {});
    scenes.LoadScene(0);
    t.Frames(1);
    log::ClearRecent();
    scenes.LoadScene("9-Nowhere");
    scenes.LoadScene(7);
    // Build indices run from 0 to 15, so 16 is the first one refused.
    scenes.RegisterScene(16, "too far", [](Engine&) {});
    EXPECT_TRUE(log::Contains("9-Nowhere", log::Level::Error));
    EXPECT_TRUE(log::Contains("build index 7", log::Level::Error));
    EXPECT_TRUE(log::Contains("outside 0..15", log::Level::Error));
    // A refused request leaves no load waiting, so the current scene stays.
    EXPECT_EQ(scenes.pendingLoad(), -1);
    EXPECT_EQ(scenes.SceneIndexOf(""), -1);  // unnamed scenes are loaded by index only
}

TEST_F(SceneTest, AbandonedTasksAndDelayedCallsNeverRunAfterALoad) {
    bool invoked = false, resumed = false, survivorInvoked = false;
    scenes.RegisterScene(0, "", [&](Engine& e) {
        Recorder& doomed = Add(e.scenes().CreateObject("doomed"));
        // The call and the task are set up in Start, at the end of the first frame, so both are
        // still waiting when the next scene replaces this one.
        doomed.onStart = [&] {
            doomed.Invoke("Later", 0.5f, [&] { invoked = true; });
            // The flag is a parameter and not a capture: the lambda is a temporary that is gone by
            // the time the task resumes, while the coroutine keeps its parameters in its own
            // frame.
            doomed.StartTask([](bool& flag) -> Task {
                co_await WaitSeconds(0.5f);
                flag = true;
            }(resumed));
        };
        GameObject& keeper = e.scenes().CreateObject("keeper");
        e.scenes().DontDestroyOnLoad(keeper);
        Recorder& k = Add(keeper);
        k.onStart = [&] { k.Invoke("Later", 0.5f, [&] { survivorInvoked = true; }); };
    });
    scenes.RegisterScene(1, "", [](Engine&) {});
    scenes.LoadScene(0);
    t.Frames(1);
    scenes.LoadScene(1);
    t.Frames(1);
    // The task was dropped with its object by the load itself, not later when its wait would have
    // ended.
    EXPECT_EQ(t.engine().scheduler().runningTasks(), 0u);
    // One second is well past both half-second delays, so anything still waiting would fire here.
    t.Seconds(1.0);
    EXPECT_FALSE(invoked);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(survivorInvoked);  // the survivor's delayed call fires across the load
}

TEST_F(SceneTest, DestroyRemovesAtTheEndOfTheFrameAndEmptiesRefs) {
    GameObject& o = scenes.CreateObject("o");
    Recorder& r = Add(o);
    GameObject& child = o.CreateChild("child");
    t.Frames(1);
    Ref<GameObject> ref = o.ref();
    Ref<Recorder> cref = r.ref<Recorder>();
    Ref<GameObject> childRef = child.ref();

    // The object destroys itself from its own Update. Removal waits for the end of the frame, so
    // the object is still there while its hook runs.
    r.onUpdate = [&] { scenes.Destroy(o); };
    t.Frames(1);
    EXPECT_FALSE(ref);
    // Destroying an object takes its components and children with it, so their refs empty as well.
    EXPECT_FALSE(cref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Count("o.OnDestroy"), 1);
    EXPECT_TRUE(scenes.roots().empty());
}

TEST_F(SceneTest, DestroyedObjectsAreMarkedAtOnceAndSkipLaterHooks) {
    GameObject& a = scenes.CreateObject("a");
    GameObject& b = scenes.CreateObject("b");
    Recorder& ra = Add(a);
    Add(b);
    t.Frames(1);
    journal.clear();
    // a was created first and updates first, so b is destroyed before its own turn in the same
    // frame.
    ra.onUpdate = [&] {
        scenes.Destroy(b);
        // The mark is set at once, and lookups skip a marked object although it is removed only
        // later.
        EXPECT_TRUE(b.destroyed());
        EXPECT_EQ(scenes.Find("b"), nullptr);
    };
    t.Frames(1);
    EXPECT_EQ(Count("b.Update"), 0);
    EXPECT_EQ(Count("b.OnDestroy"), 1);
}

// The singleton pattern: a second instance removes itself while awaking.
class Single : public Component {
public:
    // Static, so it lasts from one scene to the next and from one test to the next; tests that use
    // it have to reset it.
    static inline Ref<Single> instance;
    static inline int starts = 0;
    void Awake() override {
        // An empty ref means that the earlier instance is gone, and the new one then takes its
        // place.
        if (instance && instance.get() != this) {
            engine().scenes().DestroyImmediate(gameObject());
            // Leaves before the lines below, so the duplicate neither replaces the instance nor is
            // kept across loads.
            return;
        }
        instance = ref<Single>();
        engine().scenes().DontDestroyOnLoad(gameObject());
    }
    void Start() override { ++starts; }
};

TEST_F(SceneTest, DuplicateSingletonIsGoneBeforeAnythingOfItStarts) {
    Single::instance = nullptr;
    Single::starts = 0;
    scenes.RegisterScene(0, "0-Intro", [&](Engine& e) {
        GameObject& o = e.scenes().CreateObject("GoogleAnalytics");
        // Added before the recorder, so its Awake runs first and removes the object before the
        // recorder has awoken.
        o.AddComponent<Single>();
        Add(o);  // a second component of the same object
        Add(e.scenes().CreateObject("other"));
    });
    scenes.LoadScene(0);
    t.Frames(1);
    Single* first = Single::instance.get();
    ASSERT_NE(first, nullptr);
    journal.clear();

    scenes.LoadScene(0);  // the intro again
    // The first frame builds the scene and the second would show a Start or Update that came late.
    t.Frames(2);
    EXPECT_EQ(Single::instance.get(), first);
    // Still 1: the duplicate was removed before the Starts of its scene ran.
    EXPECT_EQ(Single::starts, 1);
    EXPECT_EQ(scenes.FindGameObjectsWithTag("Untagged").size(), 2u);  // the first one and "other"
    EXPECT_EQ(Count("GoogleAnalytics.Awake"), 0);                     // the duplicate's other component never woke
    EXPECT_EQ(Count("GoogleAnalytics.Start"), 0);
    EXPECT_EQ(Count("other.Start"), 1);
    Single::instance = nullptr;
}

TEST_F(SceneTest, ObjectsMadeDuringPlayAwakeAndStartInTheNextFrame) {
    GameObject& spawner = scenes.CreateObject("spawner");
    Recorder& r = Add(spawner);
    t.Frames(1);
    journal.clear();
    r.onUpdate = [&] {
        r.onUpdate = nullptr;
        Add(scenes.CreateObject("late"));
    };
    t.Frames(1);
    // An object made during an Update does not join the frame that is already running.
    EXPECT_EQ(Count("late.Awake"), 0);
    t.Frames(1);
    // In its first full frame the new object awakes and starts before any Update, then takes its
    // turn after the spawner.
    EXPECT_EQ(journal, (Journal{"spawner.Update", "late.Awake", "late.Start", "spawner.Update", "late.Update"}));
}

TEST_F(SceneTest, InstantiateAwakesAtOnceAndStartsNextFrame) {
    // The builder makes a child when a parent is given and a root object otherwise.
    scenes.RegisterTemplate("card", [&](Engine& e, GameObject* parent) -> GameObject& {
        GameObject& o = parent ? parent->CreateChild("card") : e.scenes().CreateObject("card");
        Add(o);
        return o;
    });
    GameObject& table = scenes.CreateObject("table");
    GameObject* card = scenes.Instantiate("card", &table);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->transform.parent(), &table);
    // Awake has run before Instantiate returned, so the caller may use the object at once; Start
    // and the first Update wait for the next frame.
    EXPECT_EQ(journal, (Journal{"card.Awake"}));
    t.Frames(1);
    EXPECT_EQ(journal, (Journal{"card.Awake", "card.Start", "card.Update"}));
    // An unregistered name gives a null pointer, so the result needs a check.
    EXPECT_EQ(scenes.Instantiate("missing"), nullptr);
}

TEST_F(SceneTest, InactiveObjectsAndDisabledComponentsWaitForTheirTurn) {
    GameObject& hidden = scenes.CreateObject("hidden");
    // Switched off before the component is added, so its Awake has to wait until the object
    // becomes active.
    hidden.SetActive(false);
    Add(hidden);
    GameObject& off = scenes.CreateObject("off");
    Recorder& offRec = Add(off);
    offRec.enabled = false;
    t.Frames(2);
    EXPECT_EQ(journal, (Journal{"off.Awake"}));  // disabled still awakes, but does not start

    hidden.SetActive(true);
    offRec.enabled = true;
    t.Frames(1);
    // Both catch up within one frame. The disabled component has awoken already and only starts,
    // and both Starts come before the first Update.
    EXPECT_EQ(journal,
              (Journal{"off.Awake", "hidden.Awake", "hidden.Start", "off.Start", "hidden.Update", "off.Update"}));
}

TEST_F(SceneTest, OnlyAwokenComponentsGetOnDestroy) {
    GameObject& hidden = scenes.CreateObject("hidden");
    hidden.SetActive(false);
    Add(hidden);
    t.Frames(1);
    scenes.Destroy(hidden);
    t.Frames(1);
    // The component never awoke because its object was never active, so it has nothing to undo and
    // OnDestroy is skipped.
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, LookupByNamePathAndTag) {
    GameObject& ui = scenes.CreateObject("UI");
    GameObject& panel = ui.CreateChild("panel");
    GameObject& label = panel.CreateChild("label");
    label.tag = "ManagerCell";
    GameObject& other = scenes.CreateObject("other");
    other.tag = "ManagerCell";

    // A plain name is searched at any depth, while a path is followed down from a root, with or
    // without a leading slash.
    EXPECT_EQ(scenes.Find("label"), &label);
    EXPECT_EQ(scenes.Find("UI/panel/label"), &label);
    EXPECT_EQ(scenes.Find("/UI/panel"), &panel);
    EXPECT_EQ(scenes.Find("panel/label"), nullptr);  // a path starts at a root
    EXPECT_EQ(scenes.FindWithTag("ManagerCell"), &label);
    EXPECT_EQ(scenes.FindGameObjectsWithTag("ManagerCell").size(), 2u);

    // Only the panel is switched off, but everything below it drops out of the normal lookups too.
    panel.SetActive(false);
    EXPECT_EQ(scenes.Find("label"), nullptr);
    EXPECT_EQ(scenes.Find("UI/panel/label"), nullptr);
    EXPECT_EQ(scenes.FindIncludingInactive("label"), &label);
    // The search passes over the hidden label and goes on to the next object with the tag.
    EXPECT_EQ(scenes.FindWithTag("ManagerCell"), &other);
    EXPECT_EQ(scenes.FindGameObjectsWithTag("ManagerCell").size(), 1u);
}

TEST_F(SceneTest, DontDestroyOnLoadLiftsAChildToTheRoot) {
    scenes.RegisterScene(0, "", [&](Engine& e) {
        GameObject& holder = e.scenes().CreateObject("holder");
        holder.transform.localPosition = {3, 0, 0};
        GameObject& kept = holder.CreateChild("kept");
        kept.transform.localPosition = {1, 0, 0};
        // Marks a child, which must leave its parent to survive, because the parent goes away with
        // the scene.
        e.scenes().DontDestroyOnLoad(kept);
    });
    scenes.RegisterScene(1, "", [](Engine&) {});
    scenes.LoadScene(0);
    t.Frames(1);
    scenes.LoadScene(1);
    t.Frames(1);
    GameObject* kept = scenes.Find("kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->transform.parent(), nullptr);
    // The world position is kept when the child is lifted out: 3 from the holder plus 1 of its own
    // is 4.
    EXPECT_FLOAT_EQ(kept->transform.position().x, 4.0f);
    EXPECT_EQ(scenes.Find("holder"), nullptr);
}

TEST_F(SceneTest, ForEachActiveComponentSkipsDisabledInactiveAndDestroyed) {
    GameObject& a = scenes.CreateObject("a");
    GameObject& b = scenes.CreateObject("b");
    GameObject& c = scenes.CreateObject("c");
    GameObject& d = scenes.CreateObject("d");
    Add(a);
    Add(b).enabled = false;
    Add(c);
    c.SetActive(false);
    Add(d);
    // No frame runs after this, so d still exists but is marked, and both walks must leave it out.
    scenes.Destroy(d);
    std::vector<std::string> seen;
    scenes.ForEachActiveComponent<Recorder>([&](Recorder& r) { seen.push_back(r.gameObject().name); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    seen.clear();
    // This walk also visits disabled components and inactive objects, so b and c appear; only the
    // destroyed d is missing.
    scenes.ForEachComponent<Recorder>([&](Recorder& r) { seen.push_back(r.gameObject().name); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SceneTest, ForEachSeesChangesAndSurvivesChangesMadeWhileWalking) {
    GameObject& a = scenes.CreateObject("a");
    GameObject& b = scenes.CreateObject("b");
    Add(a);
    Add(b);
    std::vector<std::string> seen;
    auto walk = [&] {
        seen.clear();
        scenes.ForEachActiveComponent<Recorder>([&](Recorder& r) { seen.push_back(r.gameObject().name); });
    };
    // Walks once before c exists, so that a list remembered from this walk would be out of date in
    // the next one.
    walk();
    Add(scenes.CreateObject("c"));
    walk();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));

    // While walking: remove b at once, add d, and walk again inside.
    std::vector<std::string> inner;
    scenes.ForEachActiveComponent<Recorder>([&](Recorder& r) {
        // Only the visit to a makes changes, so they happen once, at the start of the walk.
        if (r.gameObject().name != "a") return;
        scenes.DestroyImmediate(b);
        Add(scenes.CreateObject("d"));
        scenes.ForEachActiveComponent<Recorder>([&](Recorder& x) { inner.push_back(x.gameObject().name); });
    });
    // The inner walk sees the changes at once: b is gone and d is there, although the outer walk
    // is still going on.
    EXPECT_EQ(inner, (std::vector<std::string>{"a", "c", "d"}));
    walk();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsParentsAndReparenting) {
    GameObject& panel = scenes.CreateObject("panel");
    GameObject& button = panel.CreateChild("button");
    GameObject& label = button.CreateChild("label");
    panel.SetActive(false);
    // The label's own switch is still on; it is inactive because of the panel two levels above.
    EXPECT_FALSE(label.activeInHierarchy());
    label.transform.SetParent(nullptr);
    // Moved to the root, it has no inactive parent left and counts as active without a call to
    // SetActive.
    EXPECT_TRUE(label.activeInHierarchy());
    label.transform.SetParent(&button);
    EXPECT_FALSE(label.activeInHierarchy());
    GameObject& late = button.CreateChild("late");
    // A child made below an inactive parent is inactive from the beginning.
    EXPECT_FALSE(late.activeInHierarchy());
    panel.SetActive(true);
    EXPECT_TRUE(late.activeInHierarchy());
    button.SetActive(false);
    // The state passes down only: switching off the button does not affect the panel above it.
    EXPECT_TRUE(panel.activeInHierarchy());
    EXPECT_FALSE(label.activeInHierarchy());
}

TEST_F(SceneTest, AFaultingHookIsLoggedAndTheFrameGoesOn) {
    GameObject& bad = scenes.CreateObject("bad");
    Recorder& r = Add(bad);
    Add(scenes.CreateObject("good"));
    // An exception from a hook must not escape the engine's frame; it is caught and logged with
    // the hook's name and its message.
    r.onUpdate = [] { throw std::runtime_error("boom"); };
    log::ClearRecent();
    t.Frames(2);
    EXPECT_TRUE(log::Contains("Update failed: boom", log::Level::Error));
    // bad was created first, so good's Update in each of the two frames comes after a failure.
    EXPECT_EQ(Count("good.Update"), 2);
}

TEST_F(SceneTest, ShutdownCallsOnDestroyOfEveryObject) {
    GameObject& keeper = scenes.CreateObject("keeper");
    scenes.DontDestroyOnLoad(keeper);
    Add(keeper);
    Add(scenes.CreateObject("plain"));
    t.Frames(1);
    t.Shutdown();
    // Being kept across loads does not spare an object from shutdown: both get their OnDestroy
    // exactly once.
    EXPECT_EQ(Count("keeper.OnDestroy"), 1);
    EXPECT_EQ(Count("plain.OnDestroy"), 1);
}

}  // namespace
}  // namespace mv
