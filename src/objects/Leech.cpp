/*
 * Trades some vitality for a cure: using a leech casts the cure on the player, deals random damage
 * and uses the leech up. With an object in hand, that object is used on the leech instead.
 */
#include "objects/Leech.h"

#include "core/StringController.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"

#include "engine/core/Random.h"

namespace Hollowmark {

namespace {
// The cure-poison effect has the same number in GK1 and GK2.
constexpr int kCurePoison = 182;
} // namespace

bool Leech::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    ObjectInteraction* o = objInt();
    if (!o) {
        return false;
    }
    ObjectServices::CastEnchantmentOnPlayer(kCurePoison, 1, 2);
    ObjectVerbs::Say(1, StringController::str_the_leeches_remove_the_poison_as_well_as_some_of_your_skin_and_blood_);
    if (GKCharacter* player = ObjectVerbs::Player()) {
        player->ApplyDamage(engine::Random::Range(1, 6));
    }
    // Consumed last, and also when there is no player to take the damage.
    o->consumeObject();
    return true;
}

} // namespace Hollowmark
