// Scenes: the build table, scene loads, the objects of the running scene, and the
// lifecycle of their components.
//
// Sections: [Build table and loads] · [Objects] · [Lookup] · [Iteration] · [Frame steps]
//
// Lifecycle of a component:
//  - Awake, once, when its object is first active in the hierarchy at an awake point:
//      * objects made by a scene builder: when the builder has finished (all of them, in
//        creation order, before any Start);
//      * objects made by a template (Instantiate): when the template's factory returns;
//      * anything else created during play: frame step 4 of the next frame.
//    An object created inactive awakes at the first such point after it becomes active.
//  - Start, once, before its first Update: at the end of the scene load for a new scene's
//    objects, otherwise in frame step 4, for each awoken component that is enabled and
//    whose object is active.
//  - OnDestroy when the object is removed: at the end of the frame of Destroy, at once for
//    DestroyImmediate, at a scene load for every object not marked to survive. Only
//    components that have awoken get it. Right after it their delayed calls and tasks are
//    abandoned (task frames destroyed), so neither runs again. The memory is released at
//    the end of the frame; from then on Refs to them read empty.
// Update, LateUpdate and OnGUI run for started components that are enabled, on active
// objects not marked destroyed, in the order the components were added.
#pragma once

#include "platform/core/object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mv {

class Engine;

class SceneManager {
public:
    static constexpr int kSceneCount = 16;  // build indices 0..15

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // [Build table and loads] -----------------------------------------------------------------
    using Builder = std::function<void(Engine&)>;
    void RegisterScene(int index, std::string name, Builder builder);
    // Requests a load, carried out at the end of the frame (the last request wins). An
    // unknown index or name is logged and ignored.
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const;
    int pendingLoad() const { return requestedIndex_; }  // −1: none
    int SceneIndexOf(const std::string& name) const;     // −1: unknown

    // [Objects] --------------------------------------------------------------------------------
    // A new root object of the running scene (or a child when parent is given).
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);

    // Templates are factories: they create the object (under parent, or as a root) with its
    // children and components and return it. Instantiate awakes what they made.
    using Factory = std::function<GameObject&(Engine&, GameObject* parent)>;
    void RegisterTemplate(const std::string& name, Factory factory);
    GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);

    // Marks a root object (with its children) to survive scene loads; a child is first
    // moved to the root, keeping its world pose.
    void DontDestroyOnLoad(GameObject& object);

    // Marks the object and its children destroyed now; they are removed at the end of the
    // frame. DestroyImmediate removes them now (safe from inside their own hooks).
    void Destroy(GameObject& object);
    void DestroyImmediate(GameObject& object);

    // [Lookup] ---------------------------------------------------------------------------------
    // By name ("a/b" is a path from a root object). Find sees active objects only.
    GameObject* Find(const std::string& name) const;
    GameObject* FindIncludingInactive(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;  // active only
    // A second name for an object, given where the scene names it: a control known by the
    // operation it calls may also be known by the field that refers to it. Lasts as long as
    // the object; a later alias of the same name replaces it.
    void AddAlias(const std::string& alias, GameObject& object);
    // By name (inactive objects included, as FindIncludingInactive), else by alias.
    GameObject* FindNamed(const std::string& name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    // [Iteration] ------------------------------------------------------------------------------
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Calls fn(T&) for every enabled T on an active object not marked destroyed, in the order
    // the components were added. Cheap enough for every frame: the components of each type
    // are listed once after each change (add or remove) and iterating allocates nothing.
    // Components added during the call are not visited.
    template <class T, class Fn>
    void ForEachActiveComponent(Fn&& fn) const {
        Visit<T>([&](Component& c, T& t) {
            if (c.isActiveAndEnabled()) fn(t);
        });
    }
    // The same, including disabled components and inactive objects (not destroyed ones).
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        Visit<T>([&](Component&, T& t) { fn(t); });
    }

    // Changes whenever a component is added or removed: a service that derives something
    // from the components (the canvas's list of UI objects) keeps it until this changes.
    uint64_t componentGeneration() const { return generation_; }

    // [Frame steps] (called by the engine) -------------------------------------------------------
    void AwakeAndStart();  // step 4
    void Update();         // step 5
    void LateUpdate();     // step 8
    void OnGUI();          // step 9
    void EndFrame();       // step 10: removals, then a requested load
    void Shutdown();       // every object removed, OnDestroy included

    // Called by GameObject and Component; not for course code.
    void Register(Component& c);
    void Unregister(Component& c);
    void AttachRoot(std::shared_ptr<GameObject> object);
    void DetachRoot(GameObject& object);

private:
    struct SceneEntry {
        std::string name;
        Builder builder;
    };

    void CarryOutLoad(int index);
    void RemoveDestroyed();
    // Runs Awake (and Start when startToo) of every eligible pending component.
    void RunLifecycle(bool startToo);
    // Calls OnDestroy, abandons calls and tasks, and unlists every object of the trees.
    void TearDown(const std::vector<GameObject*>& trees);
    void Compact();

    // Components of one type, as (component, same object as T*), rebuilt when stale.
    struct TypeList {
        uint64_t generation = ~uint64_t{0};
        int visitors = 0;  // > 0 while a ForEach walks it: not rebuilt meanwhile
        std::vector<std::pair<Component*, void*>> items;
    };
    template <class T, class Fn>
    void Visit(Fn&& fn) const {
        TypeList& list = typeLists_[std::type_index(typeid(T))];
        if (list.generation != generation_) {
            if (list.visitors > 0) {  // a nested walk after a change: the slow way
                for (size_t i = 0; i < components_.size(); ++i)
                    if (Component* c = components_[i]; c && !c->gameObject().destroyed())
                        if (T* t = dynamic_cast<T*>(c)) fn(*c, *t);
                return;
            }
            list.items.clear();
            for (Component* c : components_)
                if (c)
                    if (T* t = dynamic_cast<T*>(c)) list.items.emplace_back(c, static_cast<void*>(t));
            list.generation = generation_;
        }
        struct Visiting {
            int& n;
            explicit Visiting(int& v) : n(v) { ++n; }
            ~Visiting() { --n; }
        } visiting(list.visitors);
        for (size_t i = 0; i < list.items.size(); ++i) {
            auto [c, t] = list.items[i];
            if (c->registered_ && !c->gameObject().destroyed()) fn(*c, *static_cast<T*>(t));
        }
    }

    template <class Hook>
    void Dispatch(const char* what, Hook hook);

    Engine& engine_;
    std::map<int, SceneEntry> scenes_;
    std::map<std::string, Factory, std::less<>> templates_;
    int activeIndex_ = -1;
    int requestedIndex_ = -1;

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::unordered_map<std::string, Ref<GameObject>> aliases_;
    std::vector<Component*> components_;  // null where removed until compaction
    // Not yet started. Most wait on an inactive object for many frames: the raw pointer lets
    // a frame check them without taking a reference, valid while `owner` has not expired.
    struct Pending {
        std::weak_ptr<Component> owner;
        Component* component;
    };
    std::vector<Pending> pending_;
    bool startedSincePrune_ = false;  // started entries wait in pending_ to be dropped
    std::vector<std::shared_ptr<GameObject>> destroyQueue_;
    std::vector<std::shared_ptr<GameObject>> graveyard_;  // removed, released at the end of the frame
    bool holes_ = false;
    uint64_t generation_ = 0;  // bumped by every add and remove of a component
    mutable std::unordered_map<std::type_index, TypeList> typeLists_;
    int building_ = 0;        // > 0 while a builder or a template factory runs
    int lifecycleDepth_ = 0;  // > 0 while Awake/Start hooks run
};

}  // namespace mv
