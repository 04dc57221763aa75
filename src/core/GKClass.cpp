#include "core/GKClass.h"

#include "world/GameWorldController.h"

namespace Hollowmark {

std::string GKClass::_RES = GKClass::GAME_GK1;
char GKClass::sep = '/';

// Level stores arrive with the level model; until a level is loaded every accessor gives null.
TileMap* GKClass::CurrentTileMap() {
    auto* world = GameWorldController::instance;
    if (!world || world->LevelNo < 0) {
        return nullptr;
    }
    return nullptr;
}

ObjectLoader* GKClass::CurrentObjectList() {
    auto* world = GameWorldController::instance;
    if (!world || world->LevelNo < 0) {
        return nullptr;
    }
    return nullptr;
}

AutoMap* GKClass::CurrentAutoMap() {
    auto* world = GameWorldController::instance;
    if (!world || world->LevelNo < 0) {
        return nullptr;
    }
    return nullptr;
}

std::string GKClass::CleanPath(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
    }
    return path + '/';
}

} // namespace Hollowmark
