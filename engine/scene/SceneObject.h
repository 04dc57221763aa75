#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A named object of the scene with a transform, a layer, an active flag and its components.
class SceneObject {
public:
    SceneObject(Scene& scene, uint64_t id, std::string&& name);
    ~SceneObject();
    HM_POOLED_NEW
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string value);
    int layer() const { return layer_; }
    void layer(int value) {
        layer_ = value & 31;
        transform_.NoteChange();
    }
    uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool pendingDestroy() const { return pendingDestroy_; }
    // Survives a scene load (only meaningful for objects at the root).
    void DontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    const LifeToken& lifeToken() const { return life_; }

    // Runs Awake at once (and OnEnable when the object is active).
    template <typename T, typename... Args> T& AddComponent(Args&&... args);
    // The first match in insertion order, derived types included.
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const ComponentList& components() const { return components_; }

    // Calls every component that answers the message; false when none did.
    bool SendMessage(std::string_view message);

private:
    friend class Scene;
    friend class Transform;
    // Takes the component from `owned` (left null once the list holds it).
    void AttachComponent(std::unique_ptr<Component>& owned, bool wake = true);
    template <typename T> void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const;
    void Wake(Component& component);
    void RefreshActiveInHierarchy(bool parentActive);

    Scene* scene_;
    uint64_t id_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    LifeToken life_;
    // The scene's objects in creation order, a list that leaving costs nothing but the links.
    SceneObject* previousObject_ = nullptr;
    SceneObject* nextObject_ = nullptr;
    static constexpr uint32_t kNotQueued = UINT32_MAX;
    uint32_t destroySlot_ = kNotQueued; // place in the scene's destroy queue
    // The scene's name index: the objects of this name, a ring in creation order.
    SceneObject* nameNext_ = this;
    SceneObject* namePrev_ = this;
    uint32_t nameHash_ = 0;
    Transform transform_;
    ComponentList components_;
};

namespace detail {
// Whether T overrides a hook of Component; a type that hides the hook's name behind other overloads counts as one
// that does, to be safe.
#define HM_OVERRIDES(hook)                                                                                             \
    template <typename T> constexpr bool Overrides##hook() {                                                           \
        if constexpr (requires { &T::hook; }) {                                                                        \
            return !std::is_same_v<decltype(&T::hook), void (Component::*)()>;                                         \
        } else {                                                                                                       \
            return true;                                                                                               \
        }                                                                                                              \
    }
HM_OVERRIDES(Start)
HM_OVERRIDES(Update)
HM_OVERRIDES(LateUpdate)
HM_OVERRIDES(OnDestroy)
#undef HM_OVERRIDES
template <typename T> std::unique_ptr<Component> CloneAs(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
}
} // namespace detail

template <typename T, typename... Args> T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    // Held by a unique_ptr until the list owns it, in case the list cannot grow.
    std::unique_ptr<Component> owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = static_cast<T&>(*owned);
    ref.hasStart_ = detail::OverridesStart<T>();
    ref.hasUpdate_ = detail::OverridesUpdate<T>();
    ref.hasLateUpdate_ = detail::OverridesLateUpdate<T>();
    ref.hasOnDestroy_ = detail::OverridesOnDestroy<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        ref.cloner_ = &detail::CloneAs<T>;
    }
    AttachComponent(owned);
    return ref;
}

template <typename T> T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->destroyed_) {
            if (auto* match = ComponentCast<T>(c.get())) {
                return match;
            }
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (!c->destroyed_) {
            if (auto* match = ComponentCast<T>(c.get())) {
                found.push_back(match);
            }
        }
    }
    return found;
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (auto* own = GetComponent<T>()) {
        return own;
    }
    for (auto* child : transform_.children()) {
        if (auto* found = child->sceneObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    AppendComponentsInChildren(found, includeInactive);
    return found;
}

template <typename T> void SceneObject::AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& c : components_) {
        if (!c->destroyed_) {
            if (auto* match = ComponentCast<T>(c.get())) {
                found.push_back(match);
            }
        }
    }
    for (auto* child : transform_.children()) {
        child->sceneObject().AppendComponentsInChildren(found, includeInactive);
    }
}

template <typename T> T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (auto* found = t->sceneObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }

} // namespace engine
