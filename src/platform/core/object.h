// Scene objects: GameObject with its transform, Component with its hooks, and weak references.
//
// Sections: [Ref] weak reference · [Transform] · [Component] hooks · [GameObject]
//
// Ownership: a scene owns its root objects, an object owns its children and components
// (shared_ptr). Everything else refers through Ref<T>, which reads empty once the target
// has been removed at the end of the frame in which it was destroyed.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace mv {

class Engine;
class GameObject;
class Component;
class Collider;
class Task;

// [Ref] ------------------------------------------------------------------------------------
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.weak()) {}
    explicit Ref(T* raw);  // raw must be owned by a scene (object or component)

    T* get() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

// [Transform] -------------------------------------------------------------------------------
// Left-handed, y up, angles in degrees. Euler(x, y, z) rotates about z, then x, then y.
glm::quat Euler(float x, float y, float z);
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 EulerAngles(const glm::quat& q);  // inverse of Euler, each angle in [0, 360)

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(Euler(degrees)); }
    glm::vec3 localEulerAngles() const { return EulerAngles(localRotation); }
    void setLocalEulerAngles(const glm::vec3& degrees) { localRotation = Euler(degrees); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;  // +z
    glm::vec3 right() const;    // +x
    glm::vec3 up() const;       // +y

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& delta);      // world space
    void Rotate(const glm::vec3& eulerDegrees);  // local space
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Re-parents; keepWorld keeps the world pose (Unity's SetParent(p, true)).
    void SetParent(GameObject* parent, bool keepWorld = true);
    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    GameObject* Find(const std::string& childPath) const;  // "a/b/c" below this object

    GameObject& gameObject() const { return owner_; }

private:
    friend class GameObject;
    friend class SceneManager;
    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
};

// [Component] -------------------------------------------------------------------------------
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    bool enabled = true;
    bool isActiveAndEnabled() const;

    // Hooks. Awake runs when the object is first active in the scene, Start before the
    // first Update of an active and enabled component.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerUpAsButton() {}  // released over the collider it was pressed on
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDrag() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnDestroy() {}

    // Delayed calls in scaled time, known by name so they can be cancelled.
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float seconds, float every, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();  // all of this component
    bool IsInvoking(const std::string& name) const;

    // Tasks run on the main thread and are destroyed with this component.
    void StartTask(Task task);
    void StopAllTasks();

    template <class T>
    Ref<T> ref() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class SceneManager;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool registered_ = false;  // listed by the scene manager
    size_t slot_ = 0;          // index in the scene manager's component list
};

// [GameObject] ------------------------------------------------------------------------------
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    bool activeSelf() const { return active_; }
    // Kept up to date by SetActive and re-parenting, so reading it costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Engine& engine() const { return engine_; }
    // True from the Destroy call on; the object is removed at the end of the frame.
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }  // survives scene loads
    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren() const;  // this object first, then depth-first (active or not)
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Creates a child object; the scene owns it through this object.
    GameObject& CreateChild(const std::string& childName);

private:
    friend class SceneManager;
    friend class Transform;
    void Attach(std::shared_ptr<Component> c);
    void RefreshActive();  // recomputes activeInHierarchy_ for this object and below

    Engine& engine_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool removed_ = false;  // taken out of the scene; memory released at the end of the frame
    bool persistent_ = false;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
Ref<T>::Ref(T* raw) {
    if (!raw) return;
    if constexpr (std::is_base_of_v<Component, T>) ptr_ = std::static_pointer_cast<T>(raw->shared_from_this());
    else ptr_ = raw->shared_from_this();
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto t = GetComponent<T>()) return t;
    for (auto& child : transform.children())
        if (auto t = child->template GetComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace mv
