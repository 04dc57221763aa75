#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

class CutsAnimator;

// The HUD widget that hosts the small in-view cutscene animator.
class HudAnimation : public GuiBase {
public:
    // Every camera layer but the UI layer 5: the player camera's normal mask, which the cutscene players restore.
    static constexpr int NormalCullingMask = -33;

    engine::Ref<CutsAnimator> anim;

    void Start() override;
};

// Marks a HUD element under the pointer; no behaviour.
class Hud_Hover : public engine::Component {};

// Marks a drag-and-drop element; no behaviour.
class DragAndDrop : public engine::Component {};

} // namespace Hollowmark
