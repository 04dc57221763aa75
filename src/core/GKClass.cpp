#include "core/GKClass.h"

namespace Hollowmark {

std::string GKClass::_RES = GKClass::GAME_GK1;
char GKClass::sep = '/';

TileMap* GKClass::CurrentTileMap() { return nullptr; }
ObjectLoader* GKClass::CurrentObjectList() { return nullptr; }
AutoMap* GKClass::CurrentAutoMap() { return nullptr; }

std::string GKClass::CleanPath(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
    }
    return path + '/';
}

} // namespace Hollowmark
