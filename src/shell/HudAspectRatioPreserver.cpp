/*
 * Switches the black bars with the PreferOriginalHud setting and, when it is on, centres the HUD
 * root at its fixed size. The setting is read anew at each call, so a change made in the shell
 * shows once the root view closes.
 */
#include "shell/HudAspectRatioPreserver.h"

#include "core/GameModel.h"
#include "shell/NavigatorHolder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Hollowmark::Game {

void HudAspectRatioPreserver::Start() {
    // Never removed: the holder drops its handlers when the scene goes.
    engine::Ref<HudAspectRatioPreserver> self = this;
    NavigatorHolder::OnRootViewClosed.Add([self] {
        if (self) {
            self->UpdateAspectRatio();
        }
    });
    UpdateAspectRatio();
}

void HudAspectRatioPreserver::UpdateAspectRatio() {
    const bool original = GameModel::CurrentModel().PreferOriginalHud;
    for (auto& bar : _blackSprites) {
        if (bar) {
            bar->SetActive(original);
        }
    }
    if (!original || !_hudRoot) {
        return;
    }
    // With both anchors on the centre point, the size delta is the HUD's full size.
    _hudRoot->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    _hudRoot->sizeDelta({static_cast<float>(_originalHudWidth), static_cast<float>(_originalHudHeight)});
}

} // namespace Hollowmark::Game
