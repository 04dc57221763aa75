/*
 * Gives a still figure its one animation row, played from Start, and in GK2 its own name when
 * looked at.
 */
#include "creatures/NPC_VoidCreature.h"

#include "core/StringController.h"
#include "objects/ObjectVerbs.h"

#include <algorithm>
#include <array>

namespace Hollowmark {

// GK2 indexes by npc_voidanim, otherwise npc_whoami counts from 240: 245 gives index 5 and row 20.
// An index outside 0 to 7 gives row 0.
int NPC_VoidCreature::GetAnimIndex() const {
    static constexpr std::array<int, 8> GK2Rows{10, 18, 1, 0, 3, 5, 6, 8};
    static constexpr std::array<int, 8> Rows{10, 10, 10, 0, 0, 20, 32, 34};
    const bool gk2 = _RES == GAME_GK2;
    const int index = gk2 ? npc_voidanim() : npc_whoami() - 240;
    if (index < 0 || index > 7) {
        return 0;
    }
    return (gk2 ? GK2Rows : Rows)[static_cast<size_t>(index)];
}

void NPC_VoidCreature::Start() {
    NPC::Start();
    playAnimation(GetAnimIndex(), false);
}

bool NPC_VoidCreature::LookAt() {
    if (_RES != GAME_GK2) {
        return NPC::LookAt();
    }
    std::string what = ObjectVerbs::Str(1, 277 + npc_voidanim());
    std::replace(what.begin(), what.end(), '_', ' ');
    ObjectVerbs::Say(ObjectVerbs::Str(1, StringController::str_you_see_) + what);
    return true;
}

} // namespace Hollowmark
