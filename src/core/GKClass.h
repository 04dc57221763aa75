#pragma once

#include <string>

namespace Hollowmark {

class TileMap;
class ObjectLoader;
class AutoMap;

// Base of the plain data classes: readers, records, events, spell parameters, palettes, map notes. It has no
// virtual table (nothing is deleted through it): levels hold thousands of tiles and records.
class GKClass {
public:
    static inline const std::string GAME_GKDEMO = "GK0";
    static inline const std::string GAME_GK1 = "GK1";
    static inline const std::string GAME_GK2 = "GK2";
    static inline const std::string GAME_VOLTAN = "VOLTAN";
    static inline const std::string GAME_HALCY = "HALCY";

    // This copy is read by plain classes; Begin sets it together with GKEBase's.
    static std::string _RES;
    // Relative data paths are written with "--" between folder and file and turned into this.
    static char sep;


    static TileMap* CurrentTileMap();
    static ObjectLoader* CurrentObjectList();
    static AutoMap* CurrentAutoMap();

    // Drops every trailing separator (either kind) and appends one platform separator.
    static std::string CleanPath(std::string path);
};

} // namespace Hollowmark
