/*
 * Carries the input binding overrides between an action asset and the preferences store as JSON
 * text; Awake settles which asset is used, so it has to come before OnEnable.
 */
#include "shell/RebindSaveLoad.h"

#include "engine/core/Prefs.h"
#include "engine/input/InputAction.h"

namespace Hollowmark::Game {

namespace {
constexpr const char* kRebindsKey = "rebinds";
}

void RebindSaveLoad::Awake() {
    if (!actions) {
        actions = &engine::InputActions::asset();
    }
}

void RebindSaveLoad::OnEnable() {
    const std::string rebinds = engine::Prefs::GetString(kRebindsKey);
    // With nothing stored the asset keeps the bindings it has.
    if (actions && !rebinds.empty()) {
        actions->LoadBindingOverridesFromJson(rebinds);
    }
}

void RebindSaveLoad::OnDisable() {
    Save();
}

void RebindSaveLoad::OnDestroy() {
    Save();
}

void RebindSaveLoad::Save() {
    if (actions) {
        engine::Prefs::SetString(kRebindsKey, actions->SaveBindingOverridesAsJson());
    }
}

} // namespace Hollowmark::Game
