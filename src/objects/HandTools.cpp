// The rune bag, oil, pole and spike, the pocket watch, storage crystals and zanium.
#include "objects/Oil.h"
#include "objects/PocketWatch.h"
#include "objects/Pole.h"
#include "objects/RuneBag.h"
#include "objects/RuneStone.h"
#include "objects/Spike.h"
#include "objects/StorageCrystal.h"
#include "objects/Zanium.h"

#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectVerbs.h"
#include "creatures/Magic.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameClock.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

namespace Hollowmark {

namespace {

using S = StringController;

// What the three hand tools share: lying in the world they refuse, carried they go onto the cursor (the message
// `inHandText` shown when there is one) to be used on another object.
bool UseTool(object_base& tool, const std::string* inHandText) {
    ObjectInteraction* o = tool.objInt();
    if (!o || !o->PickedUp()) {
        if (o) {
            o->FailMessage();
        }
        return false;
    }
    if (ObjectInteraction* hand = GKEBase::CurrentObjectInHand()) {
        return tool.ActivateByObject(hand);
    }
    tool.BecomeObjectInHand();
    if (inHandText) {
        ObjectVerbs::SetScroll(*inHandText);
    }
    return true;
}

} // namespace

// ---- Rune bag

bool RuneBag::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    return Activate(&sceneObject());
}

bool RuneBag::Activate(engine::SceneObject*) {
    OpenRuneBag();
    return true;
}

void RuneBag::OpenRuneBag() {
    if (GKHUD::instance) {
        GKHUD::instance->RefreshPanels(2);
    }
}

bool RuneBag::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (ObjectUsed && ObjectUsed->GetComponent<RuneStone>()) {
        const int rune = ObjectUsed->item_id - 232;
        GKCharacter* player = ObjectVerbs::Player();
        // A stone outside An to Ylem has no place among the runes: it stays in hand.
        if (rune < 0 || rune >= 24 || !player || !player->PlayerMagic) {
            return false;
        }
        player->PlayerMagic->PlayerRunes[static_cast<size_t>(rune)] = true;
        ObjectUsed->consumeObject();
        CurrentObjectInHand(nullptr);
        return true;
    }
    if (Character::InteractionMode == Character::InteractionModeUse && ObjectUsed) {
        return ObjectUsed->FailMessage();
    }
    return false;
}

std::string RuneBag::UseVerb() {
    return "open";
}

std::string RuneBag::UseObjectOnVerb_Inv() {
    const ObjectInteraction* hand = CurrentObjectInHand();
    return hand && hand->GetItemType() == ObjectInteraction::RUNE ? "place rune in bag" : "swap/combine";
}

// ---- Hand tools

bool Oil::use() {
    static const std::string text = "Use oil on?";
    return UseTool(*this, &text);
}

bool Oil::FailMessage() {
    ObjectVerbs::Say(1, S::str_you_cannot_use_oil_on_that_);
    return false;
}

bool Pole::use() {
    return UseTool(*this, nullptr);
}

bool Pole::FailMessage() {
    ObjectVerbs::Say(1, S::str_the_pole_cannot_be_used_on_that_);
    return false;
}

bool Spike::use() {
    const std::string text = ObjectVerbs::Str(1, 130);
    return UseTool(*this, &text);
}

// ---- Pocket watch

bool PocketWatch::use() {
    ObjectVerbs::Say(ObjectVerbs::Str(1, 39) + fmt::format("{}:{:02}", GameClock::hour(), GameClock::minute()));
    return true;
}

// ---- Storage crystal

void StorageCrystal::Start() {
    object_base::Start();
    DisplayName = BuildCrystalName(quality());
}

bool StorageCrystal::use() {
    ObjectInteraction* o = objInt();
    if (o && o->PickedUp() && !CurrentObjectInHand()) {
        ObjectVerbs::Say(ObjectVerbs::Str(1, 352) + DisplayName);
        return true;
    }
    return object_base::use();
}

std::string StorageCrystal::ContextMenuDesc(int) {
    return ObjectVerbs::Str(1, 352) + DisplayName;
}

std::string StorageCrystal::BuildCrystalName(int quality) {
    int a = 16 - ((2 * quality) % 26);
    if (a < 0) {
        a += 26;
    }
    int b = 6 - (quality % 10);
    if (b < 0) {
        b += 10;
    }
    int d = 6 + (quality % 10);
    if (d >= 11) {
        d -= 10;
    }
    return fmt::format("{}{}{}{}", static_cast<char>('A' + a), b, static_cast<char>('A' + 24), d);
}

// ---- Zanium

void Zanium::OnTriggerEnter(engine::Collider& other) {
    const GKCharacter* player = GKCharacter::Instance;
    if (player && other.sceneObject().name() == player->sceneObject().name()) {
        SuckUpZanium();
    }
}

void Zanium::SuckUpZanium() {
    ObjectInteraction* pile = objInt();
    GKCharacter* player = ObjectVerbs::Player();
    PlayerInventory* inventory = player ? player->playerInventory.get() : nullptr;
    ObjectInteraction* stack = pile && inventory ? inventory->findObjInteractionByID(pile->item_id) : nullptr;
    if (!stack || stack == pile) {
        return;
    }
    stack->isquant = 1;
    stack->link += pile->link;
    // The stack has the whole pile now, so the pile goes whole (a pile of several would otherwise lose only one).
    pile->isquant = 1;
    pile->link = 1;
    pile->consumeObject();
    inventory->Refresh();
}

} // namespace Hollowmark
