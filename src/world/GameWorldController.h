#pragma once

#include "core/GKEBase.h"
#include "core/PaletteLoader.h"

#include <memory>

namespace Hollowmark {

// The world controller. Grows with the world subsystem; the base classes need the instance and the level.
class GameWorldController : public GKEBase {
public:
    static GameWorldController* instance;

    // The level in play; -1 while no level is loaded (the title menu).
    int LevelNo = -1;

    // The game palettes, the store every image reader draws with.
    std::unique_ptr<PaletteLoader> palLoader;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Hollowmark
