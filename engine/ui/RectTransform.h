#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {

class Canvas;

// The layout rectangle of a widget: anchors (fractions of the parent's rectangle), a pivot (a fraction of its own),
// the size beyond the anchors' span and the pivot's position from the anchors' reference point, in canvas units.
// Children draw after (over) their parent, and later siblings over earlier ones. The transform's rotation and
// scale play no part. The screen rectangle is worked out by the canvas in its layout step.
class RectTransform : public Component {
public:
    const glm::vec2& anchorMin() const { return anchorMin_; }
    void anchorMin(glm::vec2 value);
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void anchorMax(glm::vec2 value);
    const glm::vec2& pivot() const { return pivot_; }
    void pivot(glm::vec2 value);
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void sizeDelta(glm::vec2 value);
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(glm::vec2 value);
    // Both anchors at once.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Fills the parent: anchors 0..1, no size delta, no offset.
    void Stretch();

    // As of the last layout: the rectangle in screen pixels, the canvas scale (screen pixels per canvas unit).
    const Rect& screenRect() const { return screenRect_; }
    float canvasScale() const { return scale_; }
    // The rectangle in canvas units relative to the pivot.
    Rect rect() const;
    // The pivot in screen pixels (z 0); setting it moves the anchored position by the difference.
    glm::vec3 position() const;
    void position(const glm::vec3& value);

    // Screen pixels to units relative to the pivot; false when there is no layout yet.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    glm::vec2 LocalPointToScreenPoint(glm::vec2 localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const { return laidOut_ && screenRect_.Contains(screenPoint); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    void Place(const Rect& parent, float scale);

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 anchoredPosition_{0.0f};
    Rect screenRect_;
    float scale_ = 1.0f;
    bool laidOut_ = false;
};

} // namespace engine::ui
