#include "cutscenes/CutsceneAnimationFullscreen.h"

#include "cutscenes/Cutscene.h"
#include "cutscenes/Cutscene_Credits.h"
#include "cutscenes/Cutscene_Intro.h"
#include "hud/GKHUD.h"
#include "hud/MainMenuHud.h"
#include "hud/WindowDetectGK.h"
#include "world/GameWorldController.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace Hollowmark {

void CutsceneAnimationFullscreen::Begin() {
    if (!cs) {
        return;
    }
    engine::Logf("Cutscene {} not played: there is no cutscene player yet, so it ends at once", cs->Name());
    End();
}

void CutsceneAnimationFullscreen::End() {
    if (!cs) {
        return;
    }
    engine::Ref<Cutscene> script = cs;
    cs = nullptr;
    script->End();
    if (script) {
        script->scene().Destroy(*script);
    }
    sceneObject().SetActive(false);
}

void CutsceneAnimationFullscreen::ReturnToTitleMenu() {
    GameWorldController* world = GameWorldController::instance;
    if (world) {
        world->AtMainMenu = true;
        if (world->LevelModel) {
            for (engine::Transform* child : world->LevelModel->transform().children()) {
                child->sceneObject().scene().Destroy(child->sceneObject());
            }
        }
    }
    MainMenuHud* menu = MainMenuHud::instance;
    if (!menu) {
        return;
    }
    GKHUD::EnableDisableControl(menu, true);
    menu->MenuMode = 0;
    GKHUD::EnableDisableControl(menu->OpScr, true);
    GKHUD::EnableDisableControl(menu->CharGen, false);
    menu->ButtonClickMainMenu(4);
    WindowDetectGK::SwitchFromMouseLook();
}

void Cutscene_Intro::End() {
    CutsceneAnimationFullscreen::ReturnToTitleMenu();
}

void Cutscene_Credits::End() {
    CutsceneAnimationFullscreen::ReturnToTitleMenu();
}

} // namespace Hollowmark
