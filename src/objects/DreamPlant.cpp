/*
 * Lets the player eat the plant when the hand is empty or holds the plant itself, and otherwise
 * applies the held object to it.
 */
#include "objects/DreamPlant.h"

#include "core/StringController.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "world/Quest.h"

namespace Hollowmark {

bool DreamPlant::use() {
    ObjectInteraction* hand = CurrentObjectInHand();
    if (!hand || hand == objInt()) {
        return Eat();
    }
    return ActivateByObject(hand);
}

bool DreamPlant::Eat() {
    GKCharacter* player = ObjectVerbs::Player();
    ObjectInteraction* o = objInt();
    if (!player || !o) {
        return false;
    }
    // Food stays below 255: at 231 the plant is eaten and gives 254, at 232 it is refused, kept,
    // and the quest mark is not set.
    if (player->FoodLevel + 23 >= 255) {
        ObjectVerbs::Say(1, StringController::str_you_are_too_full_to_eat_that_now_);
        return false;
    }
    player->FoodLevel += 23;
    if (Quest::instance) {
        Quest::instance->DreamPlantEaten = true;
    }
    ObjectVerbs::Say(1, 248);
    o->consumeObject();
    return true;
}

} // namespace Hollowmark
