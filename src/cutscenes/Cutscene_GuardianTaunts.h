#pragma once

#include "cutscenes/Cuts.h"

#include <string>

namespace Hollowmark {

// A GK2 taunt: one picture for 5 seconds and one voiced subtitle.
class Cutscene_GuardianTaunts : public Cuts {
public:
    void InitGuardianTaunt(const std::string& csFile, int BlockNo, const std::string& sfx);
};

} // namespace Hollowmark
