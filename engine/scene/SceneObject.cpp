/*
 * Keeps a scene object's name entry, effective active state and component hooks in step. Changes
 * to the active flag or the parent pass through RefreshActiveInHierarchy, which walks down the
 * tree, while new components go through AttachComponent and Wake. Both paths set enabledCalled_
 * before calling OnEnable, so a nested call does not repeat it.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, uint64_t id, std::string&& name)
    : scene_(&scene), id_(id), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() { life_.End(); }

void SceneObject::name(std::string value) {
    if (value == name_) {
        return;
    }
    // The object leaves the index under its old name and returns under the new one, so the order
    // matters.
    scene_->UnindexName(*this);
    name_ = std::move(value);
    scene_->IndexName(*this);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    activeSelf_ = value;
    const Transform* parent = transform_.parent();
    RefreshActiveInHierarchy(parent ? parent->sceneObject().activeInHierarchy() : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Under an inactive parent, SetActive(true) changes activeSelf_ alone: the result stays false
    // and the walk ends here.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) {
            continue;
        }
        if (now && c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
        } else if (!now && c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    const auto children = transform_.children();
    for (auto* child : children) {
        child->sceneObject().RefreshActiveInHierarchy(now);
    }
}

void SceneObject::AttachComponent(std::unique_ptr<Component>& owned, bool wake) {
    Component& component = *owned;
    component.object_ = this;
    components_.push_back(std::move(owned));
    // Registered before Awake, so a component added inside Awake gets a later sequence number.
    scene_->RegisterComponent(component);
    if (wake) {
        Wake(component);
    }
}

void SceneObject::Wake(Component& component) {
    component.Awake();
    // Checked after Awake, which may itself have deactivated the object or already triggered
    // OnEnable.
    if (activeInHierarchy_ && component.enabled_ && !component.destroyed_ && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        component.OnEnable();
    }
}

bool SceneObject::SendMessage(std::string_view message) {
    bool answered = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // No early exit: later components still get the message after one has answered.
        if (!c->destroyed_ && c->OnMessage(message)) {
            answered = true;
        }
    }
    return answered;
}

} // namespace engine
