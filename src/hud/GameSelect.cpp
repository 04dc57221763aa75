/*
 * Ties one game id to its data folder and gates the button on whether that folder exists. Start
 * runs CheckPath, which gets the folder from Path and stores the result in Game_Found; pressing
 * and hovering read that flag and never look at the disk themselves. A folder that appears later
 * therefore counts only after another CheckPath.
 */
#include "hud/GameSelect.h"

#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Hollowmark {

void GameSelect::Start() {
    GuiBase::Start();
    CheckPath();
}

// An id outside the five known ones, or a missing world controller, gives an empty path, which
// CheckPath treats as not found.
std::string GameSelect::Path() const {
    const GameWorldController* world = GameWorldController::instance;
    if (!world) {
        return "";
    }
    if (RES == GAME_GKDEMO) {
        return world->path_gk0;
    }
    if (RES == GAME_GK1) {
        return world->path_gk1;
    }
    if (RES == GAME_GK2) {
        return world->path_gk2;
    }
    if (RES == GAME_VOLTAN) {
        return world->path_voltan;
    }
    if (RES == GAME_HALCY) {
        return world->path_halcy;
    }
    return "";
}

void GameSelect::CheckPath() {
    const std::string path = Path();
    Game_Found = !path.empty() && engine::files::IsDirectory(path);
    if (PathStatus) {
        PathStatus->text(RES + (Game_Found ? " found at " : " not found at ") + path);
    }
}

void GameSelect::OnClick() {
    GameWorldController* world = GameWorldController::instance;
    if (!Game_Found || !world) {
        return;
    }
    // Only this game takes its start level from a list, and it must be stored before Begin runs.
    // Without the list or its dropdown, startLevel keeps its value.
    if (RES == GAME_VOLTAN) {
        if (engine::SceneObject* list = scene().Find("VTLevelSelect")) {
            if (auto* dropdown = list->GetComponent<engine::ui::Dropdown>()) {
                world->startLevel = static_cast<int16_t>(dropdown->value());
            }
        }
    }
    world->Begin(RES);
}

void GameSelect::onHoverEnter() {
    // A button whose game was not found keeps its colour, so it does not light up.
    if (auto* image = GetComponent<engine::ui::Image>(); image && Game_Found) {
        image->color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

void GameSelect::onHoverExit() {
    if (auto* image = GetComponent<engine::ui::Image>(); image && Game_Found) {
        image->color(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
}

void GameSelect::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

void GameSelect::OnPointerEnter(engine::ui::PointerEventData& /*data*/) {
    onHoverEnter();
}

void GameSelect::OnPointerExit(engine::ui::PointerEventData& /*data*/) {
    onHoverExit();
}

} // namespace Hollowmark
