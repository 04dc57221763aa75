// Enchanted consumables: the enchantment's name, identification on look, casting on use, and magic scrolls.

#include "objects/enchantment_base.h"

#include "conversation/ConversationVM.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "objects/Equipment.h"
#include "objects/MagicScroll.h"
#include "objects/ObjectServices.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

void enchantment_base::Start() {
    object_base::Start();
    SetDisplayEnchantment();
    // The spell is stored once here and CastOnPlayer uses the stored value, so a link changed
    // later alters the looked-up name but not the spell cast.
    SpellIndex = GetActualSpellIndex();
}

int enchantment_base::GetActualSpellIndex() {
    const ObjectInteraction* o = objInt();
    if (o && o->GetItemType() == ObjectInteraction::RING) {
        return link() - 512;
    }
    // Two link ranges map to spells with different offsets: link 574 gives 318, while link 575
    // gives 207.
    return link() > 574 ? link() - 368 : link() - 256;
}

void enchantment_base::SetDisplayEnchantment() {
    // Spell names are read from string block 6 by spell number; an empty one is shown as NONE.
    DisplayEnchantment = Equipment::Str(6, GetActualSpellIndex());
    if (DisplayEnchantment.empty()) {
        DisplayEnchantment = "NONE";
    }
}

void enchantment_base::CastOnPlayer(int castType) {
    GKCharacter* player = GKCharacter::Instance;
    if (player && player->PlayerMagic) {
        // No target is passed, and rule 1 makes the player the one affected. The cast type is 1
        // from an ordinary use and 2 from a scroll.
        player->PlayerMagic->CastEnchantment(player->sceneObject(), nullptr, SpellIndex, 1, castType);
    }
}

bool enchantment_base::use() {
    // Tested first, so during a conversation neither the spell nor the object in hand is used.
    if (ConversationVM::InConversation) {
        return false;
    }
    if (ObjectInteraction* inHand = CurrentObjectInHand()) {
        return ActivateByObject(inHand);
    }
    CastOnPlayer(1);
    return true;
}

float enchantment_base::GetWeight() {
    // Mass is held in tenths: 15 weighs 1.5.
    return static_cast<float>(ObjectServices::CommonObject(item_id()).mass) * 0.1f;
}

bool enchantment_base::LookAt() {
    ObjectInteraction* o = objInt();
    StringController* sc = StringController::instance;
    if (!o || !sc) {
        return true;
    }
    // An item still lying in the world gets the ordinary look, without a Lore attempt.
    if (!o->PickedUp()) {
        return object_base::LookAt();
    }
    const std::string name = sc->GetFormattedObjectNameGK(*o);
    const int id = item_id();
    // These item ids show their plain name only and never reach the identification below.
    if (id == 54 || (id >= 184 && id <= 186)) {
        Equipment::AddMessage(name);
        return true;
    }
    const std::string n = Equipment::Str(6, GetActualSpellIndex());
    if (o->identity() != ObjectInteraction::IdentificationFlags::Identified) {
        const GKCharacter* player = GKCharacter::Instance;
        const int difficulty = getIdentificationLevels(GetActualSpellIndex());
        // Each look at an unidentified item makes a new attempt. Success marks it identified
        // through the heading and names the spell; failure prints the plain name and leaves it
        // open to another try.
        if (player && player->PlayerSkills && player->PlayerSkills->TrySkill(Skills::SkillLore, difficulty)) {
            heading(7);
            Equipment::AddMessage(n.empty() ? name : name + " of " + n);
        } else {
            Equipment::AddMessage(name);
        }
        return true;
    }
    // Refreshes the stored name, which ContextMenuDesc shows for identified items.
    DisplayEnchantment = n.empty() ? "UNNAMED" : n;
    Equipment::AddMessage(name + " of " + DisplayEnchantment);
    return true;
}

std::string enchantment_base::ContextMenuDesc(int id) {
    ObjectInteraction* o = objInt();
    StringController* sc = StringController::instance;
    if (o && sc && o->identity() == ObjectInteraction::IdentificationFlags::Identified) {
        return sc->GetFormattedObjectNameGK(*o) + " of " + DisplayEnchantment;
    }
    return object_base::ContextMenuDesc(id);
}

// ---- MagicScroll

bool MagicScroll::use() {
    if (ConversationVM::InConversation) {
        return false;
    }
    if (ObjectInteraction* inHand = CurrentObjectInHand()) {
        return ActivateByObject(inHand);
    }
    // The cast comes before the scroll is consumed because it reads SpellIndex from this object.
    CastOnPlayer(2);
    if (ObjectInteraction* o = objInt()) {
        o->consumeObject();
    }
    return true;
}

std::string MagicScroll::UseVerb() {
    return "cast";
}

bool MagicScroll::ApplyAttack(int16_t damage) {
    quality(static_cast<int16_t>(quality() - damage));
    // A ruined scroll stays in the world as item type 213: damage 5 at quality 3 leaves -2 and
    // gets here. A plain enchantment_base takes over its behaviour, and Destroy is given this
    // component, not the scene object.
    if (quality() <= 0) {
        ChangeType(213);
        sceneObject().AddComponent<enchantment_base>();
        engine::Destroy(*this);
    }
    return true;
}

} // namespace Hollowmark
