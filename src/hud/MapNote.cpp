/*
 * Builds a map note, clamping its position to the map screen and giving it a new guid.
 */
#include "hud/MapNote.h"

#include "engine/core/Guid.h"

#include <algorithm>
#include <utility>

namespace Hollowmark {

MapNote::MapNote(int posX, int posY, std::string noteText)
    : NoteText(std::move(noteText)), guid(engine::NewGuid()), PosX(std::clamp(posX, 0, MaxX)),
      PosY(std::clamp(posY, 0, MaxY)) {}

} // namespace Hollowmark
