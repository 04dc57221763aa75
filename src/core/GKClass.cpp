/*
 * Holds the shared game id and path separator, and looks up the loaded level's map, object list
 * and automap through the world controller.
 */
#include "core/GKClass.h"

#include "world/GameWorldController.h"

namespace Hollowmark {

std::string GKClass::_RES = GKClass::GAME_GK1;
char GKClass::sep = '/';

namespace {

// Entry LevelNo of one of the world controller's per-level stores; null while no level is loaded.
template <typename Store> auto Current(const Store& store) -> decltype(store[0].get()) {
    // LevelNo is tested on both sides before it becomes an unsigned index.
    auto* world = GameWorldController::instance;
    if (!world || world->LevelNo < 0 || world->LevelNo >= static_cast<int>(store.size())) {
        return nullptr;
    }
    return store[static_cast<size_t>(world->LevelNo)].get();
}

} // namespace

// The world is tested here too, since naming its store already dereferences it.
TileMap* GKClass::CurrentTileMap() {
    auto* world = GameWorldController::instance;
    return world ? Current(world->Tilemaps) : nullptr;
}

ObjectLoader* GKClass::CurrentObjectList() {
    auto* world = GameWorldController::instance;
    return world ? Current(world->objectList) : nullptr;
}

AutoMap* GKClass::CurrentAutoMap() {
    auto* world = GameWorldController::instance;
    return world ? Current(world->AutoMaps) : nullptr;
}

// "data\/" becomes "data/"; an empty path becomes "/".
std::string GKClass::CleanPath(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
    }
    return path + '/';
}

} // namespace Hollowmark
