#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// A creature's voice and sounds. Grows with the creatures; the settings switch speaking on and off.
class NPC_Audio : public GKEBase {
public:
    static bool CanSpeak; // creatures bark; from the settings
};

} // namespace Hollowmark
