#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace Hollowmark::Game {

// The player's layout of one on-screen control (position, size, opacity) kept in the preferences store under the
// control's object name, beside a copy of its scene layout that the layout editor's reset returns to.
class TouchScreenItemRepositioner : public engine::Component {
public:
    std::string _buttonId;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    std::string _positionKey, _sizeKey, _alphaKey, _defaultPositionKey, _defaultSizeKey, _defaultAlphaKey;

    const std::string& ButtonId() const { return _buttonId; }
    // Setting any of these applies it and stores it at once.
    glm::vec3 Position() const;
    void Position(const glm::vec3& value);
    glm::vec2 Size() const;
    void Size(const glm::vec2& value);
    float Alpha() const;
    void Alpha(float value);

    // The stored layout, each part falling back to the current one.
    void UpdatePosition();
    // The default layout, then the player's keys deleted.
    void Reset();
    // The scene's position and size under their default keys unless the default key itself is held; the alpha
    // only at the first start.
    void SaveDefaultValues();

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t closedToken_ = 0;
    uint64_t resetToken_ = 0;
};

} // namespace Hollowmark::Game
