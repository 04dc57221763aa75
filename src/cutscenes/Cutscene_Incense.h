#pragma once

#include "cutscenes/Cuts.h"

namespace Hollowmark {

// The incense vision: one of three pictures, a different one each time.
class Cutscene_Incense : public Cuts {
public:
    void Awake() override;
};

} // namespace Hollowmark
