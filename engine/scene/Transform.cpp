#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // fmod can hand back 360 for values a hair below a multiple of it.
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

namespace {
// angleAxis, whose value at an angle of +0 is the identity exactly: most turns are about one axis only.
glm::quat Turn(float radians, const glm::vec3& axis) {
    if (std::bit_cast<uint32_t>(radians) == 0) {
        return {1.0f, 0.0f, 0.0f, 0.0f};
    }
    return glm::angleAxis(radians, axis);
}
} // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return Turn(r.y, glm::vec3(0, 1, 0)) * Turn(r.x, glm::vec3(1, 0, 0)) * Turn(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

namespace {
// Exactly (1, 0, 0, 0), positive zeros included.
bool IsIdentity(const glm::quat& q) {
    return std::bit_cast<uint32_t>(q.w) == std::bit_cast<uint32_t>(1.0f) && std::bit_cast<uint32_t>(q.x) == 0 &&
           std::bit_cast<uint32_t>(q.y) == 0 && std::bit_cast<uint32_t>(q.z) == 0;
}

std::vector<Transform*>& Changes() {
    static std::vector<Transform*> changes;
    return changes;
}
} // namespace

Transform::~Transform() {
    if (changedSlot_ >= 0) {
        Changes()[static_cast<size_t>(changedSlot_)] = nullptr;
    }
}

void Transform::QueueChange() {
    auto& changes = Changes();
    changedSlot_ = static_cast<int32_t>(changes.size());
    changes.push_back(this);
}

void Transform::TakeChanges(std::vector<Transform*>& out) {
    out.clear();
    out.swap(Changes());
    for (auto* t : out) {
        if (t) {
            t->changedSlot_ = -1;
        }
    }
}

void Transform::MarkDirty() {
    NoteChange();
    if (dirty_) {
        return; // a dirty transform's children are dirty already
    }
    dirty_ = true;
    for (auto* child : children_) {
        child->MarkDirty();
    }
}

namespace {
// parent * translate(mat4(1), t), bit for bit as glm forms that product at finite values, without the 64 products:
// each column of the parent plus the signed zeros that its sum with the other columns times 0 gives.
glm::mat4 TimesTranslation(const glm::mat4& a, const glm::vec3& t) {
    const glm::vec4 z0 = a[0] * 0.0f;
    const glm::vec4 z1 = a[1] * 0.0f;
    const glm::vec4 z2 = a[2] * 0.0f;
    const glm::vec4 z3 = a[3] * 0.0f;
    // translate() writes t plus zeros, which turns a negative zero positive.
    const glm::vec3 l = t + glm::vec3(0.0f);
    glm::mat4 r;
    r[0] = ((a[0] + z1) + z2) + z3;
    r[1] = ((z0 + a[1]) + z2) + z3;
    r[2] = ((z0 + z1) + a[2]) + z3;
    r[3] = ((a[0] * l.x + a[1] * l.y) + a[2] * l.z) + a[3];
    return r;
}
} // namespace

const glm::mat4& Transform::ComputeWorld() const {
    // A level's pieces neither turn nor scale: their local matrix is the translation alone, the very values
    // that the product with an identity rotation and unit scale gives at a finite position, bit for bit.
    const bool translationOnly = IsIdentity(localRotation_) && localScale_ == glm::vec3(1.0f);
    if (parent_ && translationOnly) {
        world_ = TimesTranslation(parent_->localToWorldMatrix(), localPosition_);
    } else {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_);
        if (!translationOnly) {
            local = glm::scale(local * glm::mat4_cast(localRotation_), localScale_);
        }
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    }
    dirty_ = false;
    return world_;
}

void Transform::localPosition(const glm::vec3& value) {
    localPosition_ = value;
    MarkDirty();
}

void Transform::localRotation(const glm::quat& value) {
    localRotation_ = glm::normalize(value);
    MarkDirty();
}

void Transform::localScale(const glm::vec3& value) {
    localScale_ = value;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::localEulerAngles(const glm::vec3& degrees) { localRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::position(const glm::vec3& value) {
    localPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::rotation(const glm::quat& value) {
    localRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::eulerAngles(const glm::vec3& degrees) { rotation(EulerToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(const glm::vec3& pos, const glm::quat& rot) {
    position(pos);
    rotation(rot);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

namespace {
// inverse(m) * (p, 1) for a matrix that only moves (the usual markers objects are made under), bit for bit as glm's
// general inverse and product give it at finite values; false for any other matrix.
bool InverseMovePoint(const glm::mat4& m, const glm::vec3& p, glm::vec3& out) {
    static const glm::mat4 identity(1.0f);
    if (std::memcmp(&m[0], &identity[0], 3 * sizeof(glm::vec4)) != 0 ||
        std::bit_cast<uint32_t>(m[3].w) != std::bit_cast<uint32_t>(1.0f)) {
        return false;
    }
    // The inverse's last column: the move negated, its zeros signed as the cofactors leave them.
    const float nx = m[3].x == 0.0f ? -0.0f : -m[3].x;
    const float ny = m[3].y == 0.0f ? 0.0f : -m[3].y;
    const float nz = m[3].z == 0.0f ? -0.0f : -m[3].z;
    // Its other columns are (1, -0, 0, -0), (-0, 1, -0, 0) and (0, -0, 1, -0).
    out = {(p.x + -0.0f * p.y) + (0.0f * p.z + nx), (-0.0f * p.x + p.y) + (-0.0f * p.z + ny),
           (0.0f * p.x + -0.0f * p.y) + (p.z + nz)};
    return true;
}
} // namespace

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    const glm::mat4& m = localToWorldMatrix();
    if (glm::vec3 moved; InverseMovePoint(m, p, moved)) {
        return moved;
    }
    return glm::vec3(glm::inverse(m) * glm::vec4(p, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    position(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    if (worldSpace) {
        rotation(EulerToQuat(eulerDegrees) * rotation());
    } else {
        localRotation(localRotation_ * EulerToQuat(eulerDegrees));
    }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) {
        return;
    }
    rotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        LogError("Transform.SetParent: cannot parent " + owner_->name() + " under its own child");
        return;
    }
    // A piece made under its anchor keeps its local values: no world pose to work out.
    glm::vec3 worldPos(0.0f);
    glm::quat worldRot(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 worldScale(1.0f);
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        position(worldPos);
        rotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                             parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                             parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    owner_->RefreshActiveInHierarchy(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

namespace {
constexpr size_t kFewChildren = 16; // searched one by one
} // namespace

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        if (current->children_.size() > kFewChildren) {
            // An anchor of thousands of pieces: the scene's name index holds the few objects of the name.
            int nextIndex = -1; // worked out only when a second object of the name is under the same parent
            owner_->scene().ForEachNamed(name, [&](SceneObject& object) {
                const Transform* t = &object.transform_;
                if (t->parent_ != current || object.pendingDestroy()) {
                    return;
                }
                if (!next) {
                    next = t;
                    return;
                }
                if (nextIndex < 0) {
                    nextIndex = next->GetSiblingIndex();
                }
                if (const int index = t->GetSiblingIndex(); index < nextIndex) {
                    next = t;
                    nextIndex = index;
                }
            });
        } else {
            for (auto* child : current->children_) {
                if (!child->owner_->pendingDestroy() && child->owner_->name() == name) {
                    next = child;
                    break;
                }
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

} // namespace engine
