#pragma once

#include "cutscenes/Cutscene_GuardianTaunts.h"

namespace Hollowmark {

// A GK2 guardian taunt.
class Cutscene_ThisWorldIsMine : public Cutscene_GuardianTaunts {
public:
    void Awake() override;
};

} // namespace Hollowmark
