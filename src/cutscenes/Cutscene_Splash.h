#pragma once

#include "cutscenes/Cutscene.h"

namespace Hollowmark {

// The start-up stills over the title screen; nothing follows them.
class Cutscene_Splash : public Cutscene {
public:
    const char* Name() const override { return "Cutscene_Splash"; }
};

} // namespace Hollowmark
