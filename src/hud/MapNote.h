#pragma once

#include "core/GKClass.h"

#include <string>

namespace Hollowmark {

// A note the player wrote on a level's map, at a position on the map screen. A position off the 320 by 200
// screen is held at its edge: the archive reader stops a level's notes at the first note outside it.
class MapNote : public GKClass {
public:
    static constexpr int MaxX = 320, MaxY = 200;

    std::string NoteText;
    // Ties the note to its label on the map panel; never stored in a file.
    std::string guid;
    int PosX = 0;
    int PosY = 0;

    MapNote(int posX, int posY, std::string noteText);
};

} // namespace Hollowmark
