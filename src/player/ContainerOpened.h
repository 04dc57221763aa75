#pragma once

#include "hud/GuiBase_Draggable.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

namespace Hollowmark {

class Container;
class GRLoader;

// The small panel over the backpack row showing the opened container: a tap closes the shown container back to the
// one it was opened from (up to the player's own backpack); a tap in pick-up mode with an object in hand drops that
// object into the parent container. It also owns the row's background and its two scroll arrows.
class ContainerOpened : public GuiBase_Draggable, public engine::ui::IPointerClickHandler {
public:
    engine::Ref<engine::SceneObject> BackpackBg; // with a picture
    engine::Ref<engine::SceneObject> InvUp;
    engine::Ref<engine::SceneObject> InvDown;

    ContainerOpened();
    ~ContainerOpened() override;

    // The row background takes picture 6 of the inventory image set.
    void Start() override;
    void OnClick();
    // Marks the container and every container nested in it as no longer open on the panel.
    static void CloseChildContainer(Container& ClosingParent);

    void OnPointerClick(engine::ui::PointerEventData& data) override;

private:
    std::unique_ptr<GRLoader> inventoryArt_;
};

} // namespace Hollowmark
