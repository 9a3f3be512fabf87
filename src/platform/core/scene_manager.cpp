// Sections: [Build table and loads] · [Objects] · [Lookup] · [Lifecycle] · [Removal]
#include "platform/core/scene_manager.h"

#include "platform/core/guard.h"
#include "platform/core/log.h"
#include "platform/core/scheduler.h"
#include "platform/engine.h"

#include <algorithm>

namespace mv {

namespace {

// Appends the tree parent first, inactive and destroyed objects included. The pointers do not keep
// the objects alive.
void Collect(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (auto& child : root.transform.children()) Collect(*child, out);
}

// Depth-first search that skips the whole subtree of a destroyed object and, with activeOnly, of
// an inactive one. Testing activeSelf is enough because the walk starts at a root, so each
// ancestor has already passed the same test.
template <class Pred>
GameObject* FindInTree(GameObject& o, bool activeOnly, const Pred& match) {
    if (o.destroyed() || (activeOnly && !o.activeSelf())) return nullptr;
    if (match(o)) return &o;
    for (auto& child : o.transform.children())
        if (GameObject* found = FindInTree(*child, activeOnly, match)) return found;
    return nullptr;
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() { Shutdown(); }

// [Build table and loads] ----------------------------------------------------------------------

void SceneManager::RegisterScene(int index, std::string name, Builder builder) {
    if (index < 0 || index >= kSceneCount) {
        log::Error("RegisterScene: build index " + std::to_string(index) + " is outside 0.." +
                   std::to_string(kSceneCount - 1));
        return;
    }
    // Registering an index again replaces its earlier entry.
    scenes_[index] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int index) {
    if (!scenes_.count(index)) {
        log::Error("LoadScene: no scene with build index " + std::to_string(index));
        return;
    }
    requestedIndex_ = index;
}

void SceneManager::LoadScene(const std::string& name) {
    int index = SceneIndexOf(name);
    if (index < 0) {
        log::Error("LoadScene: no scene named '" + name + "'");
        return;
    }
    requestedIndex_ = index;
}

int SceneManager::SceneIndexOf(const std::string& name) const {
    if (name.empty()) return -1;
    // The map is ordered by index, so of two scenes with the same name the lower index is found.
    for (auto& [index, entry] : scenes_)
        if (entry.name == name) return index;
    return -1;
}

const std::string& SceneManager::activeSceneName() const {
    // The function returns a reference, so it needs a lasting string to refer to while no scene
    // has been loaded and activeIndex_ is -1.
    static const std::string none;
    auto it = scenes_.find(activeIndex_);
    return it == scenes_.end() ? none : it->second.name;
}

void SceneManager::CarryOutLoad(int index) {
    requestedIndex_ = -1;  // a builder or a new object's Start may ask for the next load
    // Gathered before the teardown, because TearDown erases from roots_ as it goes. activeIndex_
    // changes only afterwards, so the OnDestroy hooks of the old scene still see the old index.
    std::vector<GameObject*> leaving;
    for (auto& root : roots_)
        if (!root->persistent_) leaving.push_back(root.get());
    TearDown(leaving);
    RemoveDestroyed();

    activeIndex_ = index;
    if (auto& builder = scenes_[index].builder) {
        // While this is above 0, Instantiate leaves Awake to the RunLifecycle call below, so the
        // whole scene is built before its first Awake. If the builder throws, Guarded logs it and
        // the objects made so far still go through the lifecycle.
        ++building_;
        Guarded("building scene " + std::to_string(index), [&] { builder(engine_); });
        --building_;
    }
    RunLifecycle(true);
}

// [Objects] ------------------------------------------------------------------------------------

GameObject& SceneManager::CreateObject(const std::string& name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(engine_, name);
    if (parent) {
        // The parent must be set before RefreshActive, which reads it: a child made under an
        // inactive parent starts out inactive in the hierarchy.
        object->transform.parent_ = parent;
        parent->transform.children_.push_back(object);
        object->RefreshActive();
    } else {
        roots_.push_back(object);
    }
    return *object;
}

void SceneManager::RegisterTemplate(const std::string& name, Factory factory) { templates_[name] = std::move(factory); }

GameObject* SceneManager::Instantiate(const std::string& templateName, GameObject* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        log::Error("Instantiate: no template named '" + templateName + "'");
        return nullptr;
    }
    // Makes an Instantiate called inside the factory skip its own Awake pass; the outermost call
    // awakes the finished tree. Start is left to the next RunLifecycle.
    ++building_;
    GameObject& made = it->second(engine_, parent);
    --building_;
    // Inside a build or a lifecycle pass, the pass under way awakes it.
    if (building_ == 0 && lifecycleDepth_ == 0) {
        std::vector<GameObject*> tree;
        Collect(made, tree);
        ++lifecycleDepth_;
        for (GameObject* o : tree) {
            auto components = o->components_;  // Awake may add components
            for (auto& c : components)
                if (!c->awoken_ && c->registered_ && !o->destroyed_ && o->activeInHierarchy()) {
                    // Set before the call, so an Awake that throws is not run again and the later
                    // RunLifecycle passes over it.
                    c->awoken_ = true;
                    Guarded("Awake", [&] { c->Awake(); });
                }
        }
        --lifecycleDepth_;
    }
    return &made;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // CarryOutLoad tests persistent_ on roots alone, so a child left under its parent would be
    // removed along with it.
    if (object.transform.parent()) object.transform.SetParent(nullptr, true);
    object.persistent_ = true;
}

void SceneManager::AttachRoot(std::shared_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

// roots_ holds an owning reference, so a caller that goes on using the object must hold its own,
// as TearDown does through graveyard_.
void SceneManager::DetachRoot(GameObject& object) {
    std::erase_if(roots_, [&](const auto& r) { return r.get() == &object; });
}

// The component must already be held by a shared_ptr, or its pending_ entry would read as expired
// from the start. slot_ lets Unregister find the entry without a search, and the new generation
// makes the per-type lists stale.
void SceneManager::Register(Component& c) {
    c.slot_ = components_.size();
    components_.push_back(&c);
    c.registered_ = true;
    ++generation_;
    pending_.push_back({c.weak_from_this(), &c});
}

void SceneManager::Unregister(Component& c) {
    if (!c.registered_) return;
    engine_.scheduler().Forget(c);
    // Nulled, not erased: Dispatch may be walking this list by index, and erasing would shift the
    // next component into the current place and skip it. Compact closes the gap at the end of the
    // frame.
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) components_[c.slot_] = nullptr;
    c.registered_ = false;
    holes_ = true;
    ++generation_;
}

// [Lookup] -------------------------------------------------------------------------------------

GameObject* SceneManager::Find(const std::string& name) const {
    // With "/a/b/c" the leading slash goes, "a" is matched against the roots and "b/c" is looked
    // up below the match. "/a" matches roots only. Roots that share a name are tried in turn until
    // one yields an active object.
    if (name.find('/') != std::string::npos) {
        std::string path = name.front() == '/' ? name.substr(1) : name;
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (auto& root : roots_) {
            if (root->name != rootName || root->destroyed_ || !root->active_) continue;
            GameObject* found = slash == std::string::npos ? root.get() : root->transform.Find(path.substr(slash + 1));
            if (found && !found->destroyed_ && found->activeInHierarchy()) return found;
        }
        return nullptr;
    }
    for (auto& root : roots_)
        if (GameObject* found = FindInTree(*root, true, [&](GameObject& o) { return o.name == name; })) return found;
    return nullptr;
}

GameObject* SceneManager::FindIncludingInactive(const std::string& name) const {
    for (auto& root : roots_)
        if (GameObject* found = FindInTree(*root, false, [&](GameObject& o) { return o.name == name; })) return found;
    return nullptr;
}

void SceneManager::AddAlias(const std::string& alias, GameObject& object) {
    std::erase_if(aliases_, [](const auto& entry) { return !entry.second; });  // objects gone
    aliases_[alias] = object.ref();
}

GameObject* SceneManager::FindNamed(const std::string& name) const {
    // An object's own name wins over an alias.
    if (GameObject* found = FindIncludingInactive(name)) return found;
    auto it = aliases_.find(name);
    GameObject* aliased = it == aliases_.end() ? nullptr : it->second.get();
    // The reference stays filled between Destroy and the end of the frame, hence the separate
    // destroyed test.
    return aliased && !aliased->destroyed() ? aliased : nullptr;
}

GameObject* SceneManager::FindWithTag(const std::string& tag) const {
    for (auto& root : roots_)
        if (GameObject* found = FindInTree(*root, true, [&](GameObject& o) { return o.tag == tag; })) return found;
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& root : roots_)
        FindInTree(*root, true, [&](GameObject& o) {
            if (o.tag == tag) out.push_back(&o);
            // Answering false keeps FindInTree going, so one walk gathers all matches.
            return false;
        });
    return out;
}

// [Lifecycle] ----------------------------------------------------------------------------------

void SceneManager::RunLifecycle(bool startToo) {
    auto canAwake = [](const Component& c) {
        return !c.awoken_ && c.registered_ && !c.owner_->destroyed_ && c.owner_->activeInHierarchy();
    };
    auto canStart = [](const Component& c) {
        return c.awoken_ && !c.started_ && c.registered_ && !c.owner_->destroyed_ && c.isActiveAndEnabled();
    };
    // The reference keeps the component whole while its hook runs; the entry itself may
    // move, as hooks can add components.
    auto run = [](const Pending& p, bool& flag, const char* what, void (Component::*hook)()) {
        std::shared_ptr<Component> c = p.owner.lock();
        // The flag lives in the component, not in the pending_ entry, so it stays valid if the
        // list reallocates. Setting it before the hook means that a hook that throws is not
        // repeated.
        flag = true;
        Guarded(what, [&] { ((*c).*hook)(); });
    };
    // Entries are read in place (no reference taken) and by index: most wait for many frames
    // on an inactive object, and the list may grow while hooks run.
    auto ready = [&](size_t i, const auto& can) {
        const Pending& p = pending_[i];
        // The order matters: the raw pointer may be read only once the owner is known not to have
        // expired.
        return !p.owner.expired() && can(*p.component);
    };
    // Tells Instantiate that a pass is under way, and holds back the pruning of pending_ while a
    // loop is indexing it.
    ++lifecycleDepth_;
    // Every Awake before any Start.
    for (size_t i = 0; i < pending_.size(); ++i)
        if (ready(i, canAwake)) run(pending_[i], pending_[i].component->awoken_, "Awake", &Component::Awake);
    if (startToo) {
        // The size is read afresh each round, so additions are handled in the same pass: with 3
        // entries, a Start that adds a component puts it at index 3, where the loop later awakes
        // and starts it. An entry already passed that becomes eligible now waits for the next
        // pass.
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (ready(i, canAwake))  // made by a Start of this pass
                run(pending_[i], pending_[i].component->awoken_, "Awake", &Component::Awake);
            if (!ready(i, canStart)) continue;
            run(pending_[i], pending_[i].component->started_, "Start", &Component::Start);
            startedSincePrune_ = true;
        }
    }
    --lifecycleDepth_;
    // Entries of removed components go at the end of the frame (Compact); started ones here,
    // when there are any: most frames start nothing.
    if (startToo && lifecycleDepth_ == 0 && startedSincePrune_) {
        startedSincePrune_ = false;
        // Erasing shifts the indices, so it happens only at depth 0. Entries that have not started
        // yet stay, in their order.
        std::erase_if(pending_, [](const Pending& p) {
            return p.owner.expired() || p.component->started_ || !p.component->registered_;
        });
    }
}

void SceneManager::AwakeAndStart() { RunLifecycle(true); }

template <class Hook>
void SceneManager::Dispatch(const char* what, Hook hook) {
    // Hooks may lengthen the list; what they add has not started and is passed over. The raw
    // pointer survives a hook that removes its own object, because the memory is held until the
    // end of the frame. The conditions are tested just before each call, so a component disabled
    // by an earlier hook is skipped in the same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->enabled || c->owner_->destroyed_ || !c->owner_->activeInHierarchy()) continue;
        Guarded(what, [&] { hook(*c); });
    }
}

void SceneManager::Update() {
    Dispatch("Update", [](Component& c) { c.Update(); });
}
void SceneManager::LateUpdate() {
    Dispatch("LateUpdate", [](Component& c) { c.LateUpdate(); });
}
void SceneManager::OnGUI() {
    Dispatch("OnGUI", [](Component& c) { c.OnGUI(); });
}

// [Removal] ------------------------------------------------------------------------------------

void SceneManager::Destroy(GameObject& object) {
    // Also covers a child of a tree already marked: after Destroy on the parent, Destroy on the
    // child adds nothing to the queue.
    if (object.destroyed_) return;
    std::vector<GameObject*> tree;
    Collect(object, tree);
    // The mark hides the tree from lookups and hooks at once, although it stays linked in the
    // scene until TearDown.
    for (GameObject* o : tree) o->destroyed_ = true;
    destroyQueue_.push_back(object.shared_from_this());
}

void SceneManager::DestroyImmediate(GameObject& object) { TearDown({&object}); }

// Works in three passes over all the trees: unlink them, call OnDestroy, then unregister the
// components. Each OnDestroy thus runs before any component here is unregistered, and delayed
// calls or tasks that a hook starts on these components are forgotten as well.
void SceneManager::TearDown(const std::vector<GameObject*>& trees) {
    std::vector<GameObject*> all;
    for (GameObject* t : trees) {
        // A queued object may have been removed meanwhile by DestroyImmediate or as part of
        // another tree; without this its OnDestroy would run twice.
        if (t->removed_) continue;
        size_t first = all.size();
        Collect(*t, all);
        // Destroy has marked what was there when it was called; marking again covers children
        // added since, and trees that never went through Destroy.
        for (size_t i = first; i < all.size(); ++i) all[i]->destroyed_ = all[i]->removed_ = true;
        // Out of the scene now; the memory stays until the end of the frame, because the
        // caller may be one of the hooks of what is being removed.
        auto keep = t->shared_from_this();
        graveyard_.push_back(keep);
        if (GameObject* parent = t->transform.parent_) {
            if (!parent->removed_) std::erase(parent->transform.children_, keep);
        } else {
            DetachRoot(*t);
        }
        // With no parent, RefreshActive works out the tree's activity from its own flags alone.
        t->transform.parent_ = nullptr;
        t->RefreshActive();
    }
    for (GameObject* o : all) {
        // A copy, because an OnDestroy that adds a component would otherwise change the vector
        // being walked.
        auto components = o->components_;
        for (auto& c : components)
            if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    }
    // Reads the live lists, so components added by an OnDestroy are unregistered too.
    for (GameObject* o : all)
        for (auto& c : o->components_) Unregister(*c);
}

void SceneManager::RemoveDestroyed() {
    // OnDestroy hooks may destroy more objects: drain until nothing is left.
    while (!destroyQueue_.empty()) {
        // Taken out of the member because hooks may push to destroyQueue_ during TearDown. The
        // local queue also owns the objects that trees points to.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<GameObject*> trees;
        for (auto& o : queue) trees.push_back(o.get());
        TearDown(trees);
    }
    // Must come before Compact, which recognises finished pending_ entries by their expired
    // owners.
    graveyard_.clear();
    Compact();
}

void SceneManager::Compact() {
    if (!holes_) return;
    std::erase(components_, nullptr);
    // Slots must follow the move: {A, null, C} becomes {A, C} and C goes from slot 2 to 1. With
    // the old slot, Unregister would not find C and would leave its pointer in the list.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    ++generation_;
    std::erase_if(pending_, [](const Pending& p) { return p.owner.expired(); });
    holes_ = false;
}

void SceneManager::EndFrame() {
    // Pending removals come first, so their OnDestroy runs in the scene they belong to. The second
    // call clears what the new scene's Awake and Start hooks destroyed. A load requested by those
    // hooks waits for the next EndFrame.
    RemoveDestroyed();
    if (requestedIndex_ >= 0) {
        CarryOutLoad(requestedIndex_);
        RemoveDestroyed();
    }
}

void SceneManager::Shutdown() {
    // Takes persistent roots too, and copies the pointers because TearDown erases from roots_. A
    // second call finds nothing to remove, so the destructor may follow an explicit Shutdown.
    std::vector<GameObject*> all;
    for (auto& root : roots_) all.push_back(root.get());
    TearDown(all);
    RemoveDestroyed();
    roots_.clear();
    components_.clear();
    pending_.clear();
}

}  // namespace mv
