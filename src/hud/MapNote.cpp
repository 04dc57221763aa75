#include "hud/MapNote.h"

#include "engine/core/Guid.h"

#include <utility>

namespace Hollowmark {

MapNote::MapNote(int posX, int posY, std::string noteText)
    : NoteText(std::move(noteText)), guid(engine::NewGuid()), PosX(posX), PosY(posY) {}

} // namespace Hollowmark
