#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Hollowmark::Game {

// Tells its subscribers when its scene object becomes active (true) and inactive (false).
class GameobjectEventsProvider : public engine::Component {
public:
    engine::Event<bool> OnEnableEvent;

    void OnEnable() override { OnEnableEvent.Invoke(true); }
    void OnDisable() override { OnEnableEvent.Invoke(false); }
};

} // namespace Hollowmark::Game
