#pragma once

#include "engine/scene/Component.h"

namespace engine {
class InputActionAsset;
}

namespace Hollowmark::Game {

// Keeps the player's binding overrides between runs under "rebinds" in the preferences store: loaded when
// enabled, saved when disabled and when destroyed.
class RebindSaveLoad : public engine::Component {
public:
    engine::InputActionAsset* actions = nullptr; // the project-wide action set unless the scene gives another

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Save();
};

} // namespace Hollowmark::Game
