/*
 * Shows the chain picture and, on a click, chooses the next side panel in ActiveControl and has
 * the HUD refresh its panels.
 */
#include "hud/chains.h"

#include "core/GRLoader.h"
#include "hud/GKHUD.h"
#include "hud/HudArt.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Hollowmark {

void chains::Start() {
    GRLoader art(GRLoader::CHAINS_GR);
    ShowPicture(GetComponent<engine::ui::Image>(), art.LoadImageAt(0));
}

void chains::OnClick() {
    GKHUD* hud = GKHUD::instance;
    if (Dragging || !hud || hud->isRotating) {
        return;
    }
    switch (ActiveControl) {
    case 0:
        ActiveControl = 1;
        break;
    case 1:
    case 2:
        ActiveControl = 0;
        break;
    // Any other HUD mode ignores the click, so neither the mode nor the panels change.
    default:
        return;
    }
    Refresh();
}

void chains::Refresh() {
    if (GKHUD::instance) {
        GKHUD::instance->RefreshPanels(ActiveControl);
    }
}

void chains::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

} // namespace Hollowmark
