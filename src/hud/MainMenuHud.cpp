#include "hud/MainMenuHud.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

MainMenuHud* MainMenuHud::instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { MainMenuHud::instance = nullptr; });
} // namespace

void MainMenuHud::Start() {
    instance = this;
}

void MainMenuHud::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Hollowmark
