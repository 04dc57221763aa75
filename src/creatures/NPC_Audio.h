#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// A creature's voice and sounds, none played yet; the settings switch speaking on and off.
class NPC_Audio : public GKEBase {
public:
    static bool CanSpeak; // creatures bark; from the settings
};

} // namespace Hollowmark
