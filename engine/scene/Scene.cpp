#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimerEpsilon = 1e-6;
constexpr int kMaxTimerCatchUp = 16; // a long frame fires a timer a few times, never endlessly
} // namespace

Scene::Scene() = default;

Scene::~Scene() {
    DestroyAll();
    while (firstObject_) {
        SceneObject* next = firstObject_->nextObject_;
        delete firstObject_;
        firstObject_ = next;
    }
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& ref = *new SceneObject(*this, nextObjectId_++, std::move(name));
    ref.previousObject_ = lastObject_;
    (lastObject_ ? lastObject_->nextObject_ : firstObject_) = &ref;
    lastObject_ = &ref;
    ++liveObjects_;
    IndexName(ref);
    if (parent) {
        // What SetParent(parent, false) does for an object with no children, components or watchers yet.
        ref.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&ref.transform_);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return ref;
}

void Scene::IndexName(SceneObject& object) {
    object.nameHash_ = NameIndex::Hash(object.name());
    SceneObject*& entry = names_.Insert(object.name(), object.nameHash_);
    object.nameNext_ = &object;
    object.namePrev_ = &object;
    if (!entry) {
        entry = &object;
        return;
    }
    // Creation order, so the oldest live object of a name is found first; a new object goes last at once.
    SceneObject* head = entry;
    SceneObject* after = head->namePrev_;
    while (after != head && after->id() > object.id()) {
        after = after->namePrev_;
    }
    if (after == head && head->id() > object.id()) {
        after = head->namePrev_; // before the head: last in the ring, and the new head
        entry = &object;
    }
    object.namePrev_ = after;
    object.nameNext_ = after->nameNext_;
    after->nameNext_->namePrev_ = &object;
    after->nameNext_ = &object;
}

void Scene::UnindexName(SceneObject& object) {
    if (object.nameNext_ == &object) {
        names_.Erase(object.nameHash_, object);
        return;
    }
    // The ring runs in creation order from its head, so the head is the one whose predecessor is younger.
    const bool head = object.namePrev_->id() > object.id();
    SceneObject* next = object.nameNext_;
    object.namePrev_->nameNext_ = next;
    next->namePrev_ = object.namePrev_;
    object.nameNext_ = &object;
    object.namePrev_ = &object;
    if (head) {
        names_.Replace(object.nameHash_, object, *next);
    }
}

SceneObject* Scene::Find(std::string_view name) const {
    SceneObject* const head = names_.Find(name, NameIndex::Hash(name));
    if (!head) {
        return nullptr;
    }
    SceneObject* object = head;
    do {
        if (!object->pendingDestroy()) {
            return object;
        }
        object = object->nameNext_;
    } while (object != head);
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (SceneObject* object = firstObject_; object; object = object->nextObject_) {
        if (!object->transform().parent() && !object->pendingDestroy()) {
            roots.push_back(object);
        }
    }
    return roots;
}

SceneObject& Scene::CloneInto(const SceneObject& original, SceneObject* parent, std::vector<Component*>& woken) {
    SceneObject& copy = CreateObject(original.name(), parent);
    copy.layer(original.layer());
    copy.activeSelf_ = original.activeSelf();
    copy.activeInHierarchy_ = copy.activeSelf_ && (!parent || parent->activeInHierarchy());
    copy.transform_.localPosition(original.transform().localPosition());
    copy.transform_.localRotation(original.transform().localRotation());
    copy.transform_.localScale(original.transform().localScale());
    for (const auto& component : original.components()) {
        if (component->destroyed_) {
            continue;
        }
        if (!component->cloner_) {
            LogError("Instantiate: a component of " + original.name() + " cannot be copied");
            continue;
        }
        auto clone = component->cloner_(*component);
        clone->hasUpdate_ = component->hasUpdate_;
        clone->hasLateUpdate_ = component->hasLateUpdate_;
        clone->hasStart_ = component->hasStart_;
        clone->hasOnDestroy_ = component->hasOnDestroy_;
        Component* raw = clone.get();
        copy.AttachComponent(clone, false);
        woken.push_back(raw);
    }
    for (auto* child : original.transform().children()) {
        if (!child->sceneObject().pendingDestroy()) {
            CloneInto(child->sceneObject(), &copy, woken);
        }
    }
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    std::vector<Component*> woken;
    SceneObject& copy = CloneInto(original, parent, woken);
    // Awake runs once the whole copy exists, so components can find their siblings and children.
    for (auto* component : woken) {
        if (!component->destroyed_) {
            component->object_->Wake(*component);
        }
    }
    return copy;
}

void Scene::MarkPending(SceneObject& object) {
    object.pendingDestroy_ = true;
    for (auto* child : object.transform().children()) {
        MarkPending(child->sceneObject());
    }
}

void Scene::Destroy(SceneObject& object) {
    if (object.pendingDestroy_) {
        return;
    }
    MarkPending(object);
    object.destroySlot_ = static_cast<uint32_t>(destroyQueue_.size());
    destroyQueue_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) {
        return;
    }
    component.destroyed_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (!object.pendingDestroy_) {
        MarkPending(object);
    }
    object.transform_.DetachFromParent();
    // The lists are compacted at the end of the frame: this may run inside an update pass over them.
    DestroyNow(object);
}

void Scene::DestroyImmediate(Component& component) {
    component.destroyed_ = true;
    DestroyComponentNow(component);
}

void Scene::StopOwned(Component& component) {
    if (component.routineCount_ > 0) {
        for (auto& entry : routines_) {
            if (entry->owner == &component) {
                entry->stopped = true;
            }
        }
        component.routineCount_ = 0;
    }
    if (component.timerCount_ > 0) {
        for (auto& timer : timers_) {
            if (timer->owner == &component) {
                timer->cancelled = true;
            }
        }
        component.timerCount_ = 0;
    }
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
    }
    component.OnDestroy();
    ReleaseComponent(component);
    SceneObject& owner = *component.object_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void Scene::DestroyNow(SceneObject& object) {
    if (object.destroySlot_ != SceneObject::kNotQueued) {
        destroyQueue_[object.destroySlot_] = nullptr;
        object.destroySlot_ = SceneObject::kNotQueued;
    }
    // Children first; they leave this object's list as a whole, which is moved out rather than copied.
    if (!object.transform_.children_.empty()) {
        const Transform::ChildList children = std::move(object.transform_.children_);
        object.transform_.children_.clear();
        for (auto* child : children) {
            child->parent_ = nullptr;
            DestroyNow(child->sceneObject());
        }
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroyed_ = true;
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        if (c.hasOnDestroy_) {
            c.OnDestroy();
        }
    }
    for (auto& c : object.components_) {
        ReleaseComponent(*c);
    }
    UnindexName(object);
    object.life_.End();
    --liveObjects_;
    (object.previousObject_ ? object.previousObject_->nextObject_ : firstObject_) = object.nextObject_;
    (object.nextObject_ ? object.nextObject_->previousObject_ : lastObject_) = object.previousObject_;
    delete &object;
}

void Scene::FlushDestroys() {
    // Queued components are weak handles: a destroy handler may already have freed one.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* component = ref.get()) {
                DestroyComponentNow(*component);
            }
        }
        // The queue holds plain pointers: an object destroyed any other way clears its own entry, so a destroy
        // handler may free a queued object, and objects queued meanwhile wait for the next round.
        const size_t count = destroyQueue_.size();
        // Each surviving parent with how many of its children go: a parent losing them all is cleared without
        // reading them again. A level's pieces come one anchor after another, so most runs are long.
        struct Leaving {
            Transform* parent;
            size_t children;
        };
        std::vector<Leaving> parents;
        for (size_t i = 0; i < count; ++i) {
            SceneObject* object = destroyQueue_[i];
            if (!object) {
                continue;
            }
            Transform* parent = object->transform_.parent_;
            if (parent && parent->owner_->pendingDestroy()) {
                // Only the top-most pending objects stay; their children go with them.
                destroyQueue_[i] = nullptr;
                object->destroySlot_ = SceneObject::kNotQueued;
                continue;
            }
            object->transform_.parent_ = nullptr;
            if (!parent) {
                continue;
            }
            if (parents.empty() || parents.back().parent != parent) {
                parents.push_back({parent, 0});
            }
            ++parents.back().children;
        }
        std::sort(parents.begin(), parents.end(), [](const Leaving& a, const Leaving& b) { return a.parent < b.parent; });
        // One pass per surviving parent: a level switch drops thousands of children of one anchor at once.
        for (size_t i = 0; i < parents.size();) {
            Transform* parent = parents[i].parent;
            size_t leaving = 0;
            for (; i < parents.size() && parents[i].parent == parent; ++i) {
                leaving += parents[i].children;
            }
            // Queued objects are distinct children of their parent: as many as it has means all of them.
            if (leaving == parent->children_.size()) {
                parent->children_.clear();
            } else {
                std::erase_if(parent->children_, [](Transform* t) { return t->owner_->pendingDestroy(); });
            }
        }
        for (size_t i = 0; i < count; ++i) {
            if (SceneObject* object = destroyQueue_[i]) {
                DestroyNow(*object);
            }
        }
        destroyQueue_.erase(destroyQueue_.begin(), destroyQueue_.begin() + static_cast<std::ptrdiff_t>(count));
        for (size_t i = 0; i < destroyQueue_.size(); ++i) {
            if (SceneObject* object = destroyQueue_[i]) {
                object->destroySlot_ = static_cast<uint32_t>(i);
            }
        }
    }
    Compact();
}

namespace {
// Drops the null entries from `first` on (there are none before it), telling each kept one its new place.
template <typename List, typename Reseat> void CloseHoles(List& list, size_t& first, Reseat reseat) {
    if (first >= list.size()) {
        first = SIZE_MAX;
        return;
    }
    size_t out = first;
    for (size_t i = first; i < list.size(); ++i) {
        if (list[i]) {
            reseat(*list[i], out);
            list[out++] = std::move(list[i]);
        }
    }
    list.resize(out);
    first = SIZE_MAX;
}
} // namespace

void Scene::Compact() {
    // Components destroyed before their first frame: without frames (tools, fuzzers) nothing else drops them.
    if (startsReleased_) {
        startsReleased_ = false;
        std::erase_if(pendingStart_, [](const Ref<Component>& ref) { return !ref; });
    }
    CloseHoles(updaters_, updaterHole_, [](Component& c, size_t i) { c.updateIndex_ = i; });
    CloseHoles(lateUpdaters_, lateUpdaterHole_, [](Component& c, size_t i) { c.lateUpdateIndex_ = i; });
}

void Scene::DestroyNonPersistent() {
    for (auto* root : RootObjects()) {
        if (!root->dontDestroyOnLoad()) {
            Destroy(*root);
        }
    }
    FlushDestroys();
}

void Scene::DestroyAll() {
    for (auto* root : RootObjects()) {
        Destroy(*root);
    }
    FlushDestroys();
    for (auto& entry : routines_) {
        if (entry->handle) {
            entry->handle.destroy();
        }
    }
    routines_.clear();
    timers_.clear();
}

void Scene::RunStarts() {
    // Components added by a Start run their own Start in the same pass. The three lists trade buffers, so a level's
    // thousands of new components find room already there.
    startWaiting_.clear();
    while (!pendingStart_.empty()) {
        startBatch_.clear();
        startBatch_.swap(pendingStart_);
        for (auto& ref : startBatch_) {
            Component* c = ref.get();
            if (!c || c->destroyed_ || c->started_) {
                continue;
            }
            if (!c->isActiveAndEnabled()) {
                startWaiting_.push_back(ref);
                continue;
            }
            c->started_ = true;
            c->Start();
        }
    }
    startBatch_.clear();
    pendingStart_.swap(startWaiting_);
}

void Scene::RunUpdates() {
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy()) {
            c->Update();
        }
    }
}

void Scene::RunLateUpdates() {
    const size_t count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy()) {
            c->LateUpdate();
        }
    }
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (owner.destroyed_ || !owner.life_.alive()) {
        handle.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{&owner, nextRoutineId_++, handle});
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    ++owner.routineCount_;
    RoutineEntry* outer = runningRoutine_;
    runningRoutine_ = raw;
    const bool finished = Routine::Step(handle);
    runningRoutine_ = outer;
    if ((finished || raw->stopped) && !raw->stopped) {
        raw->stopped = true;
        --owner.routineCount_;
    }
    return {raw->id};
}

void Scene::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& entry : routines_) {
        if (entry->id == handle.id && entry->owner == &owner && !entry->stopped) {
            entry->stopped = true;
            --owner.routineCount_;
            return;
        }
    }
}

void Scene::StopAllRoutines(Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (auto& entry : routines_) {
        if (entry->owner == &owner && !entry->stopped) {
            entry->stopped = true;
        }
    }
    owner.routineCount_ = 0;
}

void Scene::RunRoutines() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* entry = routines_[i].get();
        if (entry->stopped) {
            continue;
        }
        runningRoutine_ = entry;
        const bool finished = Routine::Step(entry->handle);
        runningRoutine_ = nullptr;
        if (finished && !entry->stopped) {
            entry->stopped = true;
            --entry->owner->routineCount_;
        }
    }
    // Frames of stopped routines are freed only here, never while one of them is running.
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineEntry>& entry) {
        if (!entry->stopped || entry.get() == runningRoutine_) {
            return false;
        }
        entry->handle.destroy();
        return true;
    });
}

TimerHandle Scene::AddTimer(Component& owner, std::function<void()> fn, float delay, float period) {
    auto timer = std::make_unique<TimerEntry>(
        TimerEntry{&owner, nextTimerId_++, std::move(fn), Time::timeAsDouble + delay, period});
    const TimerHandle handle{timer->id};
    timers_.push_back(std::move(timer));
    ++owner.timerCount_;
    return handle;
}

void Scene::CancelTimer(Component& owner, TimerHandle handle) {
    for (auto& timer : timers_) {
        if (timer->id == handle.id && timer->owner == &owner && !timer->cancelled) {
            timer->cancelled = true;
            --owner.timerCount_;
            return;
        }
    }
}

void Scene::CancelTimers(Component& owner) {
    if (owner.timerCount_ == 0) {
        return;
    }
    for (auto& timer : timers_) {
        if (timer->owner == &owner) {
            timer->cancelled = true;
        }
    }
    owner.timerCount_ = 0;
}

bool Scene::HasTimers(const Component& owner) const { return owner.timerCount_ > 0; }

void Scene::RunTimers() {
    const double now = Time::timeAsDouble + kTimerEpsilon;
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        TimerEntry* timer = timers_[i].get();
        for (int fired = 0; !timer->cancelled && timer->next <= now && fired < kMaxTimerCatchUp; ++fired) {
            if (timer->period <= 0.0f) {
                timer->cancelled = true;
                --timer->owner->timerCount_;
                timer->fn();
                break;
            }
            timer->next += timer->period;
            timer->fn();
        }
    }
    std::erase_if(timers_, [](const std::unique_ptr<TimerEntry>& t) { return t->cancelled; });
}

} // namespace engine
