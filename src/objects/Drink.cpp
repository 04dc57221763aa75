/*
 * Applies a drink's effect when it is consumed: the item id and the game decide the message and
 * whether it is alcoholic. Alcohol raises intoxication and then rolls strength against it for a
 * good, bad or shaky outcome, while other drinks restore vitality and sober the player up.
 */
#include "objects/Drink.h"

#include "core/StringController.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "player/CameraShake.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"

#include <algorithm>
#include <cstdlib>

namespace Hollowmark {

bool Drink::Eat() {
    GKCharacter* player = ObjectVerbs::Player();
    ObjectInteraction* o = objInt();
    if (!player || !o) {
        return false;
    }
    const int v = NutritionValue();
    const int id = item_id();
    int message = 0;
    bool alcoholic = false;
    if (_RES == GAME_GK2) {
        alcoholic = id == 187 || id == 189;
        message = id == 187 ? 254 : id == 189 ? 253 : 252;
    } else {
        alcoholic = id == 186 || id == 190;
        message = id == 186 ? 239 : id == 190 ? 238 : 237;
    }
    ObjectVerbs::Say(1, message);
    using S = StringController;
    if (alcoholic) {
        // A negative nutrition value adds to intoxication: 5 with a value of -10 becomes 15,
        // capped at 63. The roll below uses the new level, so this drink already counts.
        player->Intoxication = std::min(player->Intoxication - v, 63);
        const int strength = player->PlayerSkills ? player->PlayerSkills->STR : 0;
        switch (Skills::SkillRoll(strength, player->Intoxication)) {
        case Skills::SkillRollResult::CriticalSuccess:
            ObjectVerbs::Say(1, S::str_the_drink_makes_you_feel_a_little_better_for_now_);
            player->CurVIT(std::min(player->CurVIT() + 2, player->MaxVIT()));
            break;
        case Skills::SkillRollResult::CriticalFailure:
            // Intoxication is cleared before the sleep, and the waking message follows it.
            player->Intoxication = 0;
            ObjectVerbs::Say(1, S::str_as_the_alcohol_hits_you_you_stumble_and_collapse_into_sleep_);
            ObjectServices::PlayerSleep();
            ObjectVerbs::Say(1, S::str_you_wake_feeling_somewhat_unstable_but_better_);
            break;
        default:
            if (CameraShake::instance) {
                CameraShake::instance->ShakeCombat(0.5f);
            }
            break;
        }
    } else {
        // The sign of the nutrition value does not matter here, and vitality stops at its maximum.
        player->CurVIT(std::min(player->CurVIT() + std::abs(v), player->MaxVIT()));
        player->Intoxication = 0;
    }
    if (_RES == GAME_GK2) {
        LeftOvers();
    }
    o->consumeObject();
    return true;
}

} // namespace Hollowmark
