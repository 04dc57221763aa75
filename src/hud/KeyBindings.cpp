/*
 * Copies the configured mode keys onto the HUD's interaction buttons, where
 * InteractionModeControlItem::Update polls them. The buttons hold copies, so a changed key takes
 * effect only after ApplyBindings runs again.
 */
#include "hud/KeyBindings.h"

#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

KeyBindings* KeyBindings::instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { KeyBindings::instance = nullptr; });
} // namespace

void KeyBindings::Awake() {
    instance = this;
}

void KeyBindings::OnDestroy() {
    // A component destroyed after another has taken over must not clear the newer instance.
    if (instance == this) {
        instance = nullptr;
    }
}

void KeyBindings::ApplyBindings() {
    GKHUD* hud = GKHUD::instance;
    if (!hud) {
        return;
    }
    // The order must match ControlItems, whose index is the mode: 0 options to 5 use.
    const int keys[6] = {InteractionOptions, InteractionTalk,   InteractionPickup,
                         InteractionLook,    InteractionAttack, InteractionUse};
    for (const auto& panel : {hud->InteractionControlGK1, hud->InteractionControlGK2}) {
        if (!panel) {
            continue;
        }
        for (size_t i = 0; i < 6; ++i) {
            if (auto& item = panel->ControlItems[i]) {
                item->ShortCutKey = keys[i];
            }
        }
    }
}

} // namespace Hollowmark
