/*
 * Makes a fixed set of castle creatures friendly, each with its own goal, and puts the player to
 * sleep. Creatures are looked up by their whoami through getNPC, and the result goes straight to
 * NPC::SetNPCAttitudeGoal.
 */
#include "creatures/NPC.h"
#include "player/GKCharacter.h"
#include "traps/a_hack_trap_castle_npcs.h"
#include "traps/a_hack_trap_sleep.h"

#include <array>
#include <utility>

namespace Hollowmark {

// Turns a whoami into the integer that SetNPCAttitudeGoal takes to pick out a creature.
int a_hack_trap_castle_npcs::getNPC(int who) {
    return NPC::findNpcByWhoAmI(who);
}

void a_hack_trap_castle_npcs::MakeEveryoneFriendly() {
    // Each whoami reaches only the first creature that bears it.
    static constexpr std::array<std::pair<int, int>, 17> kPeople{{{138, 2},
                                                                  {131, 2},
                                                                  {140, 1},
                                                                  {142, 1},
                                                                  {139, 2},
                                                                  {141, 2},
                                                                  {137, 2},
                                                                  {143, 2},
                                                                  {136, 1},
                                                                  {133, 2},
                                                                  {135, 2},
                                                                  {132, 2},
                                                                  {134, 2},
                                                                  {130, 1},
                                                                  {168, 2},
                                                                  {149, 2},
                                                                  {129, 2}}};
    // Each pair is a whoami and the goal to give it, so {140, 1} sends creature 140 to goal 1. The
    // attitude is the same for all seventeen, and running this again just sets the same values.
    for (const auto& [who, goal] : kPeople) {
        NPC::SetNPCAttitudeGoal(getNPC(who), goal, NPC::AI_ATTITUDE_FRIENDLY);
    }
}

void a_hack_trap_sleep::ExecuteTrap(object_base*, int, int, int) {
    // Without a player the trap does nothing.
    if (GKCharacter* player = GKCharacter::Instance) {
        player->Sleep();
    }
}

} // namespace Hollowmark
