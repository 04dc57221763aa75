#pragma once

#include "engine/core/Pool.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. Left-handed world: x east, y up,
// z north; a yaw of 0 faces +z and 90 faces +x; Euler angles are degrees, applied z, then x, then y.
class Transform {
public:
    // Pooled: most objects have a child or two (a level object's sprite), and a level makes them by the thousand.
    using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;

    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Transforms that something watches (the physics world, those of its colliders) and that moved, changed
    // parent or had their object's layer changed since the last take, so that nobody compares the unmoved ones.
    void Watch(bool on) { watchers_ += on ? 1 : -1; }
    static void TakeChanges(std::vector<Transform*>& out);
    void NoteChange() {
        if (watchers_ > 0 && changedSlot_ < 0) {
            QueueChange();
        }
    }

    SceneObject& sceneObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const ChildList& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const; // true for itself too
    Transform* root();
    // A child by name, or a path of names joined by "/"; skips objects pending destruction.
    Transform* Find(std::string_view path) const;

    const glm::vec3& localPosition() const { return localPosition_; }
    void localPosition(const glm::vec3& value);
    const glm::quat& localRotation() const { return localRotation_; }
    void localRotation(const glm::quat& value);
    const glm::vec3& localScale() const { return localScale_; }
    void localScale(const glm::vec3& value);
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void position(const glm::vec3& value);
    glm::quat rotation() const;
    void rotation(const glm::quat& value);
    glm::vec3 eulerAngles() const;
    void eulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const { return dirty_ ? ComputeWorld() : world_; }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Euler conversions of the convention above (degrees, each read back in 0..360).
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class Scene;
    friend class SceneObject;
    void MarkDirty();
    const glm::mat4& ComputeWorld() const;
    void DetachFromParent();
    void QueueChange();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    int watchers_ = 0;
    int32_t changedSlot_ = -1;
};

} // namespace engine
