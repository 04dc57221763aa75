/*
 * Lets oil refill a lantern that is unlit and not yet full. Objects other than oil go on to
 * LightSource, for their use as well as for the verb text.
 */
#include "objects/Lantern.h"

#include "core/StringController.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"

namespace Hollowmark {

using S = StringController;

bool Lantern::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (!ObjectUsed) {
        return false;
    }
    if (ObjectUsed->GetItemType() != ObjectInteraction::OIL) {
        return LightSource::ActivateByObject(ObjectUsed);
    }
    // The lit test comes first, so a lit lantern refuses oil whatever its quality.
    if (IsOn()) {
        ObjectVerbs::Say(1, S::str_you_think_it_is_a_bad_idea_to_add_oil_to_the_lit_lantern_);
    } else if (quality() >= kFull) {
        ObjectVerbs::Say(1, S::str_the_lantern_is_already_full_);
    } else {
        // Only this branch uses up the oil. Any quality below 63 jumps straight to 63, however
        // little was missing.
        ObjectVerbs::Say(1, S::str_adding_oil_you_refuel_the_lantern_);
        quality(kFull);
        ObjectUsed->consumeObject();
    }
    // Refused or not, oil ends with the default cursor, an empty hand and a handled use.
    ObjectServices::CursorToDefault();
    CurrentObjectInHand(nullptr);
    return true;
}

std::string Lantern::UseObjectOnVerb_Inv() {
    const ObjectInteraction* hand = CurrentObjectInHand();
    if (hand && hand->GetItemType() == ObjectInteraction::OIL) {
        return "refill lantern";
    }
    return LightSource::UseObjectOnVerb_Inv();
}

} // namespace Hollowmark
