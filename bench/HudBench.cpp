// One frame of the HUD's own game logic on the sample game's level 0, nothing clicked: the HUD root's cursor, the
// flasks' redraw guard, the compass, the eyes, the power gem, the dragons' four channels, the statistics panel and
// arrows, the mode buttons and the weapon player, with the player turning so the compass redraws now and then.
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/GuiBase.h"
#include "hud/HealthFlask.h"
#include "hud/WeaponAnimationPlayer.h"
#include "player/GKCharacter.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_HudFrame(benchmark::State& state) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    const std::string savedPersistentPath = engine::files::PersistentDataPath();
    Hollowmark::GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
    {
        engine::Engine engine;
        Hollowmark::GameScene::Build(engine.scene());
        engine.Tick(1.0f / 60.0f);
        auto& world = *Hollowmark::GameWorldController::instance;
        world.SwitchLevel(0, fixtures::sample::kStartTileX, fixtures::sample::kStartTileY);
        world.AtMainMenu = false;
        Hollowmark::GKHUD& hud = *Hollowmark::GKHUD::instance;
        hud.RefreshPanels(Hollowmark::GKHUD::HUD_MODE_INVENTORY);
        for (int i = 0; i < 3; ++i) {
            engine.Tick(1.0f / 60.0f);
        }
        // Every HUD behaviour that runs this frame: the root and the widgets on active objects.
        std::vector<engine::Component*> updates{&hud};
        for (auto* widget : hud.sceneObject().GetComponentsInChildren<Hollowmark::GuiBase>()) {
            updates.push_back(widget);
        }
        for (auto* component : hud.sceneObject().GetComponentsInChildren<engine::Component>()) {
            if (dynamic_cast<Hollowmark::WeaponAnimationPlayer*>(component)) {
                updates.push_back(component);
            }
        }
        Hollowmark::GKCharacter& player = *Hollowmark::GKCharacter::Instance;
        engine::Time::deltaTime = 1.0f / 60.0f;
        int frame = 0;
        for (auto _ : state) {
            if (++frame % 30 == 0) {
                player.currentHeading = (player.currentHeading + 1) % 16;
            }
            hud.FlaskHealth->UpdateFlaskDisplay();
            hud.FlaskMana->UpdateFlaskDisplay();
            for (engine::Component* component : updates) {
                component->Update();
            }
        }
        state.counters["behaviours"] = static_cast<double>(updates.size());
        engine.scene().DestroyAll();
    }
    engine::Statics::ResetAll();
    engine::SetLogHandler({});
    engine::files::SetPersistentDataPath(savedPersistentPath);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

} // namespace
