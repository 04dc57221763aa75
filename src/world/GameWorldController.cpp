#include "world/GameWorldController.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

GameWorldController* GameWorldController::instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { GameWorldController::instance = nullptr; });
} // namespace

void GameWorldController::Awake() { instance = this; }

void GameWorldController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Hollowmark
