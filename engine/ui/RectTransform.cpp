/*
 * Holds a widget's layout settings and the screen rectangle worked out from them. Setters only
 * store a value and mark the layout dirty; Place then computes the rectangle from the parent's, so
 * a parent has to be placed before its children. The conversions between screen and local points
 * read the result of the last Place.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiDirty.h"

namespace engine::ui {

namespace {

// Setting an equal value marks nothing, so code may set the same position every frame without
// causing a new layout.
void SetIfChanged(glm::vec2& field, glm::vec2 value) {
    if (field != value) {
        field = value;
        UiDirty::Layout();
    }
}

} // namespace

void RectTransform::anchorMin(glm::vec2 value) {
    SetIfChanged(anchorMin_, value);
}
void RectTransform::anchorMax(glm::vec2 value) {
    SetIfChanged(anchorMax_, value);
}
void RectTransform::pivot(glm::vec2 value) {
    SetIfChanged(pivot_, value);
}
void RectTransform::sizeDelta(glm::vec2 value) {
    SetIfChanged(sizeDelta_, value);
}
void RectTransform::anchoredPosition(glm::vec2 value) {
    SetIfChanged(anchoredPosition_, value);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin(min);
    anchorMax(max);
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    sizeDelta({0.0f, 0.0f});
    anchoredPosition({0.0f, 0.0f});
}

// `parent` is in screen pixels, the deltas in canvas units. With the default settings in an 800 x
// 600 parent at (0, 0) and scale 2, both anchors fall on (400, 300), the size is 200 x 200 and the
// rectangle starts at (300, 200).
void RectTransform::Place(const Rect& parent, float scale) {
    scale_ = scale;
    const glm::vec2 min{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
    const glm::vec2 max{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
    const glm::vec2 size = (max - min) + sizeDelta_ * scale;
    // The anchored position runs from the point of the anchors' span that matches the pivot.
    const glm::vec2 reference = min + (max - min) * pivot_;
    const glm::vec2 pivotPoint = reference + anchoredPosition_ * scale;
    screenRect_ = Rect{pivotPoint.x - size.x * pivot_.x, pivotPoint.y - size.y * pivot_.y, size.x, size.y};
    laidOut_ = true;
}

Rect RectTransform::rect() const {
    const float w = screenRect_.width / scale_;
    const float h = screenRect_.height / scale_;
    return Rect{-pivot_.x * w, -pivot_.y * h, w, h};
}

glm::vec3 RectTransform::position() const {
    return {screenRect_.x + screenRect_.width * pivot_.x, screenRect_.y + screenRect_.height * pivot_.y, 0.0f};
}

// The z part is ignored. At scale 2, a move of 10 pixels adds 5 to the anchored position.
void RectTransform::position(const glm::vec3& value) {
    const glm::vec3 now = position();
    anchoredPosition(anchoredPosition_ + glm::vec2(value.x - now.x, value.y - now.y) / scale_);
    // Keep the screen rectangle in step until the next layout, so several moves in one frame add up.
    screenRect_.x += value.x - now.x;
    screenRect_.y += value.y - now.y;
}

// The pivot is local (0, 0). When it returns false, localPoint is left untouched.
bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    if (!laidOut_) {
        return false;
    }
    const glm::vec3 p = position();
    localPoint = (screenPoint - glm::vec2(p.x, p.y)) / scale_;
    return true;
}

glm::vec2 RectTransform::LocalPointToScreenPoint(glm::vec2 localPoint) const {
    const glm::vec3 p = position();
    return glm::vec2(p.x, p.y) + localPoint * scale_;
}

void RectTransform::OnEnable() {
    UiDirty::Structure();
}
void RectTransform::OnDisable() {
    UiDirty::Structure();
}
void RectTransform::OnDestroy() {
    UiDirty::Structure();
}

} // namespace engine::ui
