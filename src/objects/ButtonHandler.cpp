/*
 * Runs a switch: its picture, its state and the trigger it is linked to. The state lives in the
 * item id for a two-way button and in the flags for a rotary one, and Update redraws the picture
 * when it no longer matches. use sends a held object through ActivateByObject, where only a pole
 * works, and a bare hand straight to Activate. Activate fires the trigger first and moves the
 * switch afterwards.
 */
#include "objects/ButtonHandler.h"

#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectServices.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "traps/a_use_trigger.h"
#include "traps/trigger_base.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

// Off ids run from 368 to 375 and their on ids from 376, so the two forms of a button are 8 apart.
constexpr int kFirstOff = 368, kFirstOn = 376;

engine::SpriteRenderer* Picture(engine::SceneObject& obj) {
    return obj.GetComponentInChildren<engine::SpriteRenderer>(true);
}

} // namespace

void ButtonHandler::Start() {
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->size(glm::vec3(0.3f, 0.3f, 0.1f));
        box->center(glm::vec3(0.0f, 0.16f, 0.0f));
    }
    const int id = item_id();
    // Eight pictures in a row per rotary switch: 353 uses 4 to 11, 354 uses 12 to 19. Id 353 with
    // flags 3 shows picture 7.
    if (isRotarySwitch()) {
        const int base = id == 353 ? 4 : 12;
        for (int i = 0; i < 8; ++i) {
            RotaryImageIDs[static_cast<size_t>(i)] = base + i;
        }
        setRotarySprite(flags());
    } else if (id >= kFirstOff && id < kFirstOn) {
        // Both forms of a button give the same pair: 370 and 378 each have off picture 2 and on
        // picture 10. Only isOn differs.
        itemdIDOff = id - kFirstOff;
        itemdIDOn = id - 360;
        isOn = false;
        setSprite(itemdIDOff);
    } else {
        itemdIDOff = id - kFirstOn;
        itemdIDOn = id - kFirstOff;
        isOn = true;
        setSprite(itemdIDOn);
    }
}

bool ButtonHandler::isRotarySwitch() const {
    return item_id() == 353 || item_id() == 354;
}

void ButtonHandler::setSprite(int SpriteID) {
    if (invis() != 0) {
        return;
    }
    setSpriteTMFLAT(Picture(sceneObject()), SpriteID);
    currentItemID = SpriteID;
}

void ButtonHandler::setRotarySprite(int spriteId) {
    if (invis() != 0 || spriteId < 0 || spriteId > 7) {
        return;
    }
    setSpriteTMOBJ(Picture(sceneObject()), RotaryImageIDs[static_cast<size_t>(spriteId)]);
    // Holds the position from 0 to 7, not the picture number, because Update compares it with the
    // flags.
    currentItemID = spriteId;
}

void ButtonHandler::Update() {
    if (isRotarySwitch()) {
        if (currentItemID != flags()) {
            setRotarySprite(flags());
        }
        return;
    }
    const int shown = isOn ? itemdIDOn : itemdIDOff;
    if (currentItemID != shown) {
        setSprite(shown);
    }
}

bool ButtonHandler::use() {
    // Tested before visibility, so a pole can work an invisible switch that a bare hand cannot.
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    if (invis() != 0) {
        return false;
    }
    return Activate(&sceneObject());
}

// Puts the held object away: into the open container if it has a free slot, else into the world at
// the player's position. The hand is cleared first in either case.
void ButtonHandler::EmptyHand() {
    ObjectInteraction* hand = CurrentObjectInHand();
    ObjectServices::CursorToDefault();
    CurrentObjectInHand(nullptr);
    if (!hand) {
        return;
    }
    GKCharacter* player = GKCharacter::Instance;
    PlayerInventory* inventory = player ? player->playerInventory.get() : nullptr;
    Container* pc = inventory ? inventory->currentContainer.get() : nullptr;
    if (pc && Container::GetFreeSlot(*pc) >= 0) {
        pc->AddItemToContainer(hand);
        GameWorldController* world = GameWorldController::instance;
        if (world && world->InventoryMarker) {
            hand->transform().SetParent(&world->InventoryMarker->transform());
        }
        GameWorldController::MoveToInventory(*hand);
        hand->transform().localPosition(glm::vec3(0.0f));
        inventory->Refresh();
        return;
    }
    if (player) {
        hand->transform().position(player->transform().position());
    }
    GameWorldController::MoveToWorld(*hand);
}

bool ButtonHandler::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (!ObjectUsed) {
        return false;
    }
    // The hand is emptied before the type is checked, so an object that does not work is put away
    // as well.
    EmptyHand();
    if (ObjectUsed->GetItemType() != ObjectInteraction::POLE) {
        ObjectUsed->FailMessage();
        return false;
    }
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        StringController* sc = StringController::instance;
        GKHUD::instance->MessageScroll->Set(
            sc ? sc->GetString(1, StringController::str_using_the_pole_you_trigger_the_switch_) : std::string());
    }
    return Activate(&sceneObject());
}

// A link that leads to no object or no trigger returns false before the switch moves; a switch
// without a link still moves.
bool ButtonHandler::Activate(engine::SceneObject*) {
    if (link() != 0) {
        ObjectInteraction* linked = ObjectLoader::getObjectIntAt(link());
        if (!linked) {
            return false;
        }
        trigger_base* trigger = linked->sceneObject().GetComponent<trigger_base>();
        if (!trigger) {
            return false;
        }
        if (auto* use = dynamic_cast<a_use_trigger*>(trigger)) {
            // The trigger is given the state from before this press, since isOn changes only
            // below.
            use->Activate(&sceneObject(), isOn);
        } else {
            trigger->Activate(&sceneObject());
        }
    }
    if (isRotarySwitch()) {
        // Steps through 0 to 7 and wraps back to 0.
        flags(static_cast<int16_t>(flags() >= 7 ? 0 : flags() + 1));
        setRotarySprite(flags());
    } else if (isOn) {
        isOn = false;
        // The id changes along with isOn, 378 back to 370, because Start works out the state from
        // the id.
        item_id(item_id() - 8);
        setSprite(itemdIDOff);
    } else {
        isOn = true;
        item_id(item_id() + 8);
        setSprite(itemdIDOn);
    }
    return true;
}

bool ButtonHandler::LookAt() {
    ObjectInteraction* linked = link() != 0 ? ObjectLoader::getObjectIntAt(link()) : nullptr;
    if (!linked) {
        return object_base::LookAt();
    }
    const bool lookTrigger = linked->GetItemType() == ObjectInteraction::A_LOOK_TRIGGER;
    object_base::LookAt();
    // Looking at a switch linked to a look trigger also activates it, and so moves the switch.
    if (lookTrigger) {
        Activate(&sceneObject());
    }
    return true;
}

std::string ButtonHandler::UseObjectOnVerb_World() {
    const ObjectInteraction* hand = CurrentObjectInHand();
    if (hand && hand->GetItemType() == ObjectInteraction::POLE) {
        return "trigger with pole";
    }
    return UseObjectOnVerb_Inv();
}

} // namespace Hollowmark
