#pragma once

#include "engine/core/Pool.h"
#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Collision;

struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

// A behaviour on a scene object. The scene calls Awake when it is added, Start before its first Update, then
// Update and LateUpdate each frame while it is enabled on an active object, and OnDestroy when it goes.
class Component {
public:
    Component() = default;
    // A clone (Instantiate) copies the fields, never the identity.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    HM_POOLED_NEW

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    const LifeToken& lifeToken() const { return life_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    // A primary press of the pointer on this object's collider, through the main camera (over widgets too).
    virtual void OnMouseDown() {}
    // SendMessage lands here; true when this component answers the message.
    virtual bool OnMessage(std::string_view /*message*/) { return false; }

    // Runs the routine at once up to its first wait; it then steps once per frame until it ends, is
    // stopped, or this component goes.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls fn after delay game seconds, then every period seconds (period <= 0: once).
    TimerHandle InvokeRepeating(std::function<void()> fn, float delay, float period);
    TimerHandle Invoke(std::function<void()> fn, float delay) { return InvokeRepeating(std::move(fn), delay, 0.0f); }
    void CancelInvoke();
    void CancelInvoke(TimerHandle handle);
    bool IsInvoking() const;

    template <typename T> T* GetComponent() const;

private:
    friend class SceneObject;
    friend class Scene;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* object_ = nullptr;
    LifeToken life_;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;   // destruction asked for (deferred)
    bool enabledCalled_ = false; // OnEnable has run without a matching OnDisable
    uint64_t sequence_ = 0;      // creation order among the scene's components
    // Whether the type overrides Start, Update or LateUpdate, so the frame calls only components that have one.
    bool hasStart_ = true;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    // The same for OnDestroy, so that destroying a level's pieces calls no empty one.
    bool hasOnDestroy_ = true;
    size_t updateIndex_ = SIZE_MAX; // places in the scene's lists of those
    size_t lateUpdateIndex_ = SIZE_MAX;
    int routineCount_ = 0;       // live routines and timers, so releasing a component scans only when needed
    int timerCount_ = 0;
};

namespace detail {
// What dynamic_cast<T*> gave for components of one most-derived type: the offset from the component to its T, or
// kNotA. One component type has one offset (a component has a single Component base), so a cast remembered once
// serves every later one, and a miss only costs the real cast. A level's objects bring some thirty component types
// to one T: the table is two-way and hashed, so that where the linker happens to put type_info objects does not
// make two common types evict each other on every call.
struct CastEntry {
    const std::type_info* type;
    std::ptrdiff_t offset;
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr int kCastSetBits = 6;
inline constexpr size_t kCastSets = size_t{1} << kCastSetBits;
struct CastSet {
    CastEntry way[2];
};
template <typename T> inline thread_local CastSet castCache[kCastSets]{};
inline size_t CastSetOf(const std::type_info* type) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> (64 - kCastSetBits));
}
} // namespace detail

// dynamic_cast<T*>(component) as the look-ups of the scene and the engine use it by the thousand, at a table
// look-up's cost once each type was seen.
template <typename T> T* ComponentCast(Component* component) {
    if (!component) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        const std::type_info* type = &typeid(*component);
        detail::CastSet& set = detail::castCache<T>[detail::CastSetOf(type)];
        const detail::CastEntry* entry = set.way[0].type == type   ? &set.way[0]
                                         : set.way[1].type == type ? &set.way[1]
                                                                   : nullptr;
        if (!entry) {
            T* cast = dynamic_cast<T*>(component);
            // The newest in way 0, the one it displaces kept in way 1.
            set.way[1] = set.way[0];
            set.way[0] = {type, cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
                                     : detail::kNotA};
            return cast;
        }
        if (entry->offset == detail::kNotA) {
            return nullptr;
        }
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry->offset);
    }
}
template <typename T> const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace engine
