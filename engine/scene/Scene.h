#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/NameIndex.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Owns the scene objects and runs their components' lifecycle, routines and timers for the frame loop.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A copy of the object, its children and their components (Awake runs on each copy).
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // The first object with the name (creation order), skipping objects pending destruction.
    SceneObject* Find(std::string_view name) const;
    template <typename T> T* FindObjectOfType() const;
    template <typename T> std::vector<T*> FindObjectsOfType() const;
    std::vector<SceneObject*> RootObjects() const;
    size_t ObjectCount() const { return liveObjects_; }
    // Components still waiting for their Start.
    size_t PendingStartCount() const { return pendingStart_.size(); }

    // Deferred to the end of the frame; the object and its children are skipped by look-ups at once.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Destroys every root object that was not marked DontDestroyOnLoad (a scene load).
    void DestroyNonPersistent();
    void DestroyAll();

    // Frame stages, run in this order by Engine::Tick.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunTimers();
    void RunLateUpdates();
    void FlushDestroys();

    // Used by components.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopAllRoutines(Component& owner);
    TimerHandle AddTimer(Component& owner, std::function<void()> fn, float delay, float period);
    void CancelTimer(Component& owner, TimerHandle handle);
    void CancelTimers(Component& owner);
    bool HasTimers(const Component& owner) const;

private:
    friend class SceneObject;
    friend class Transform;

    struct RoutineEntry {
        Component* owner;
        uint64_t id;
        Routine::Handle handle;
        bool stopped = false;
    };
    struct TimerEntry {
        Component* owner;
        uint64_t id;
        std::function<void()> fn;
        double next;
        float period;
        bool cancelled = false;
    };

    // Calls f(object) for every object of the name, pending destruction or not, in creation order.
    template <typename F> void ForEachNamed(std::string_view name, F&& f) const {
        SceneObject* const head = names_.Find(name, NameIndex::Hash(name));
        if (!head) {
            return;
        }
        SceneObject* object = head;
        do {
            SceneObject* next = object->nameNext_;
            f(*object);
            object = next;
        } while (object != head);
    }
    void RegisterComponent(Component& component) {
        component.sequence_ = nextComponent_++;
        if (component.hasUpdate_) {
            component.updateIndex_ = updaters_.size();
            updaters_.push_back(&component);
        }
        if (component.hasLateUpdate_) {
            component.lateUpdateIndex_ = lateUpdaters_.size();
            lateUpdaters_.push_back(&component);
        }
        // A component without Start, Update or LateUpdate has nothing to wait for.
        if (component.hasStart_ || component.hasUpdate_ || component.hasLateUpdate_) {
            pendingStart_.emplace_back(&component);
        } else {
            component.started_ = true;
        }
    }
    void IndexName(SceneObject& object);
    void UnindexName(SceneObject& object);
    void MarkPending(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    // Out of the scene's lists, its routines and timers stopped, its handles dead.
    void ReleaseComponent(Component& component) {
        if (component.routineCount_ > 0 || component.timerCount_ > 0) {
            StopOwned(component);
        }
        if (!component.started_) {
            startsReleased_ = true;
        }
        if (component.updateIndex_ < updaters_.size() && updaters_[component.updateIndex_] == &component) {
            updaters_[component.updateIndex_] = nullptr;
            updaterHole_ = std::min(updaterHole_, component.updateIndex_);
        }
        if (component.lateUpdateIndex_ < lateUpdaters_.size() &&
            lateUpdaters_[component.lateUpdateIndex_] == &component) {
            lateUpdaters_[component.lateUpdateIndex_] = nullptr;
            lateUpdaterHole_ = std::min(lateUpdaterHole_, component.lateUpdateIndex_);
        }
        component.life_.End();
    }
    void StopOwned(Component& component);
    SceneObject& CloneInto(const SceneObject& original, SceneObject* parent, std::vector<Component*>& woken);
    void Compact();

    uint64_t nextObjectId_ = 1;
    uint64_t nextRoutineId_ = 1;
    uint64_t nextTimerId_ = 1;
    uint64_t nextComponent_ = 1;
    size_t liveObjects_ = 0;
    SceneObject* firstObject_ = nullptr; // the objects in creation order, owned through their links
    SceneObject* lastObject_ = nullptr;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> updaters_;     // those with an Update, the same way
    std::vector<Component*> lateUpdaters_; // those with a LateUpdate
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_;   // RunStarts' scratch
    std::vector<Ref<Component>> startWaiting_; // the same
    // The oldest object of each name; the others follow it through their own links, in creation order.
    NameIndex names_;
    std::vector<SceneObject*> destroyQueue_; // null where destroyed meanwhile
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    RoutineEntry* runningRoutine_ = nullptr;
    // The first null entry of each list (SIZE_MAX: none), where compacting starts: the entries before it stay.
    size_t updaterHole_ = SIZE_MAX;
    size_t lateUpdaterHole_ = SIZE_MAX;
    bool startsReleased_ = false; // a component waiting for its Start went
};

// Objects in creation order, each one's components in theirs; the creation order of components decides between
// objects, as one added later to an older object is younger.
template <typename T> T* Scene::FindObjectOfType() const {
    T* found = nullptr;
    uint64_t foundSequence = UINT64_MAX;
    for (const SceneObject* object = firstObject_; object; object = object->nextObject_) {
        if (!object->activeInHierarchy() || object->pendingDestroy()) {
            continue;
        }
        for (const auto& c : object->components_) {
            if (c->sequence_ >= foundSequence) {
                break;
            }
            if (!c->destroyed_) {
                if (auto* match = ComponentCast<T>(c.get())) {
                    found = match;
                    foundSequence = c->sequence_;
                    break;
                }
            }
        }
    }
    return found;
}

template <typename T> std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<std::pair<uint64_t, T*>> matches;
    for (const SceneObject* object = firstObject_; object; object = object->nextObject_) {
        if (!object->activeInHierarchy() || object->pendingDestroy()) {
            continue;
        }
        for (const auto& c : object->components_) {
            if (!c->destroyed_) {
                if (auto* match = ComponentCast<T>(c.get())) {
                    matches.emplace_back(c->sequence_, match);
                }
            }
        }
    }
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> found;
    found.reserve(matches.size());
    for (const auto& match : matches) {
        found.push_back(match.second);
    }
    return found;
}

inline void Destroy(SceneObject& object) { object.scene().Destroy(object); }
inline void Destroy(Component& component) { component.scene().Destroy(component); }
inline void DestroyImmediate(SceneObject& object) { object.scene().DestroyImmediate(object); }

} // namespace engine
