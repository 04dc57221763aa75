/*
 * Supplies the default behaviour of world objects, which subclasses override piece by piece.
 * Record data is reached through objInt(), the ObjectInteraction on the same scene object, and the
 * code here copes with that component being absent. Looking, using and picking up can each fire a
 * trigger record named by the link field, through ActivateLinked. With something in hand, use()
 * passes control to ActivateByObject; otherwise the object is taken in hand or its trigger runs.
 * The context text is assembled from overridable verbs and left in statics shared by all
 * instances.
 */
#include "objects/object_base.h"

#include "core/GRLoader.h"
#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/ScrollController.h"
#include "objects/ObjectServices.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Hollowmark {

std::string object_base::ItemDesc;
std::string object_base::UseableDesc;
std::string object_base::PickableDesc;
std::string object_base::UseObjectOnDesc;
bool object_base::UseAvail = false;
bool object_base::PickAvail = false;
bool object_base::TalkAvail = false;

namespace {

// The initialiser exists for its side effect: it hands over a callback that puts the shared
// context text back to its starting state. A new static holding state needs a line here too, or
// its old value would survive the reset.
const bool registered = engine::Statics::Register([] {
    object_base::ItemDesc.clear();
    object_base::UseableDesc.clear();
    object_base::PickableDesc.clear();
    object_base::UseObjectOnDesc.clear();
    object_base::UseAvail = false;
    object_base::PickAvail = false;
    object_base::TalkAvail = false;
});

// No chain of links can visit more records than the largest object list holds without coming back on itself.
constexpr int MaxChainLength = ObjectLoader::NO_OF_RECORDS_VOLTAN;

std::string Str(int block, int number) {
    StringController* sc = StringController::instance;
    return sc ? sc->GetString(block, number) : std::string();
}

void AddMessage(const std::string& text) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(text);
    }
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// The reference is mutable so that this const getter can fill it on first use. A lookup that finds
// nothing is not remembered and runs again on the next call.
ObjectInteraction* object_base::objInt() const {
    if (!_objInt) {
        _objInt = GetComponent<ObjectInteraction>();
    }
    return _objInt.get();
}

int16_t object_base::ObjectIndex() const {
    const ObjectInteraction* o = objInt();
    return o ? static_cast<int16_t>(o->ObjectIndex()) : int16_t{0};
}

glm::vec3 object_base::GetImpactPoint() {
    return transform().position();
}

void object_base::Start() {
    InitSound();
}

bool object_base::Activate(engine::SceneObject*) {
    return false;
}

bool object_base::ApplyAttack(int16_t) {
    return false;
}

// Forwards to the virtual form without a source, so a subclass that overrides only that one also
// receives attacks that name their source.
bool object_base::ApplyAttack(int16_t damage, engine::SceneObject*) {
    return ApplyAttack(damage);
}

// True means a behaviour was found and called; the result of its Activate is ignored. The type
// check lets callers pass on whatever link they hold: a record of another type is left untouched
// and gives false.
bool object_base::ActivateLinked(int type) {
    ObjectInteraction* linked = ObjectLoader::getObjectIntAt(link());
    if (!linked || linked->GetItemType() != type) {
        return false;
    }
    if (object_base* trigger = linked->behaviour()) {
        trigger->Activate(&sceneObject());
        return true;
    }
    return false;
}

bool object_base::LookAt() {
    ObjectInteraction* o = objInt();
    StringController* sc = StringController::instance;
    if (o && sc) {
        AddMessage(sc->GetFormattedObjectNameGK(*o) + OwnershipString());
    }
    if (o && o->link != 0 && !o->isQuant() && o->enchantment == 0) {
        ActivateLinked(ObjectInteraction::A_LOOK_TRIGGER);
    }
    return true;
}

bool object_base::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (Character::InteractionMode != Character::InteractionModeUse) {
        return false;
    }
    if (ObjectUsed && ObjectUsed->GetItemType() == ObjectInteraction::ANVIL) {
        AddMessage(Str(1, StringController::str_you_cannot_repair_that_));
    } else {
        FailMessage();
    }
    // The object leaves the hand on both branches, so a failed use also ends the attempt. True
    // tells the caller that the use was dealt with, although FailMessage itself returns false.
    ObjectServices::CursorToDefault();
    CurrentObjectInHand(nullptr);
    return true;
}

bool object_base::use() {
    if (ObjectInteraction* inHand = CurrentObjectInHand()) {
        return ActivateByObject(inHand);
    }
    ObjectInteraction* o = objInt();
    if (!o || !o->isUsable()) {
        return false;
    }
    if (o->PickedUp()) {
        BecomeObjectInHand();
        return true;
    }
    // Link is taken as a record index for plain objects, and also for a quantity object whose link
    // is exactly 1; a quantity link of 5, say, is not followed. ActivateLinked still checks the
    // type of the record reached. Whether the trigger fires does not change the result, which is
    // false on this path.
    const bool namesEntry = (o->link != 0 && !o->isQuant()) || (o->isQuant() && o->link == 1);
    if (namesEntry && o->enchantment == 0) {
        ActivateLinked(ObjectInteraction::A_USE_TRIGGER);
    }
    return false;
}

bool object_base::TalkTo() {
    AddMessage(Str(1, StringController::str_you_cannot_talk_to_that_));
    return true;
}

bool object_base::Eat() {
    return false;
}

bool object_base::PickupEvent() {
    ObjectInteraction* o = objInt();
    if (!o) {
        return false;
    }
    // A pick-up trigger fires once.
    if (o->link != 0 && !o->isQuant() && o->enchantment == 0 && ActivateLinked(ObjectInteraction::A_PICK_UP_TRIGGER)) {
        // Cleared only after ActivateLinked reported a call, so a link to another kind of record
        // is kept.
        o->link = 0;
    }
    // The low five bits of owner hold the race: 45 & 31 is 13. The exemption compares the whole
    // owner value, so 45 would not qualify where 13 does. Exempt or not, the owner is then zeroed,
    // so picking the object up again raises no second theft.
    if (CanBeOwned() && (o->owner & 31) != 0) {
        const bool exempt = _RES == GAME_GK1 && o->owner == 13 && ObjectServices::QuestVariable(32) == 4;
        if (!exempt) {
            GKCharacter* player = GKCharacter::Instance;
            const glm::vec3 where = player ? player->transform().position() : transform().position();
            SignalTheft(where, o->owner, 0.0f);
        }
        o->owner = 0;
    }
    return false;
}

bool object_base::DropEvent() {
    return false;
}
bool object_base::PutItemAwayEvent(int16_t) {
    return false;
}
bool object_base::EquipEvent(int16_t) {
    return false;
}
bool object_base::UnEquipEvent(int16_t) {
    return false;
}

bool object_base::FailMessage() {
    AddMessage(Str(1, StringController::str_you_cannot_use_that_));
    return false;
}

float object_base::GetWeight() {
    ObjectInteraction* o = objInt();
    if (!o) {
        return 0.0f;
    }
    return static_cast<float>(o->GetQty()) * static_cast<float>(ObjectServices::CommonObject(o->item_id).mass) * 0.1f;
}

void object_base::MergeEvent() {}

int object_base::AliasItemId() {
    return item_id();
}

void object_base::Split() {}

bool object_base::ChangeType(int newID) {
    if (ObjectInteraction* o = objInt()) {
        o->ChangeType(newID);
    }
    return true;
}

std::shared_ptr<engine::Sprite> object_base::GetEquipDisplay() {
    const ObjectInteraction* o = objInt();
    return o ? o->GetInventoryDisplay() : nullptr;
}

std::string object_base::ContextMenuDesc(int item_id) {
    StringController* sc = StringController::instance;
    return sc ? sc->GetSimpleObjectNameGK(item_id) : std::string();
}

std::string object_base::ContextMenuUsedDesc() {
    return "L-Click to " + UseVerb();
}
std::string object_base::ContextMenuUsedPickup() {
    return "R-Click to " + PickupVerb();
}
std::string object_base::ContextMenuUseObjectOn_World() {
    return "L-Click to " + UseObjectOnVerb_World();
}
std::string object_base::ContextMenuUseObjectOn_Inv() {
    return "R-Click to " + UseObjectOnVerb_Inv();
}

std::string object_base::UseVerb() {
    return "use";
}
std::string object_base::PickupVerb() {
    return "pickup";
}
std::string object_base::ExamineVerb() {
    return "examine";
}
std::string object_base::UseObjectOnVerb_World() {
    return "use object on";
}
std::string object_base::UseObjectOnVerb_Inv() {
    return "swap/combine";
}

engine::SceneObject* object_base::GetImpactGameObject() {
    return &sceneObject();
}

void object_base::InventoryEventOnLevelEnter() {}
void object_base::InventoryEventOnLevelExit() {}
void object_base::OnSaveObjectEvent() {}

bool object_base::CanBePickedUp() {
    return false;
}

// The race picks its name from block 1 at 370 plus the number: race 13 reads string 383. Race 0
// means unowned and gives no text.
std::string object_base::OwnershipString() {
    const int race = owner() & 31;
    if (CanBeOwned() && race != 0) {
        return " belonging to" + Str(1, 370 + race);
    }
    return "";
}

ObjectInteraction* object_base::FindObjectInChain(int link, int ItemType) {
    const int start = link;
    for (int step = 0; step < MaxChainLength; ++step) {
        if (link == 0) {
            return nullptr;
        }
        ObjectInteraction* found = ObjectLoader::getObjectIntAt(link);
        if (!found) {
            return nullptr;
        }
        const int type = found->GetItemType();
        // The walk ends at the trap, so a matching object linked behind it is not found.
        if (type == ObjectInteraction::A_DELETE_OBJECT_TRAP) {
            return ItemType == ObjectInteraction::A_DELETE_OBJECT_TRAP ? found : nullptr;
        }
        if (type == ItemType) {
            return found;
        }
        link = found->link;
    }
    engine::Logf("FindObjectInChain: the link chain from {} comes back on itself", start);
    return nullptr;
}

void object_base::MoveToWorldEvent() {}
void object_base::MoveToInventoryEvent() {}

void object_base::Update() {
    if (testUse) {
        // Lowered before the call, so a flag raised again while use() runs survives to the next
        // Update.
        testUse = false;
        use();
    }
}

void object_base::DestroyEvent() {}
void object_base::InitSound() {}
int object_base::repairEstimate() {
    return -1;
}

void object_base::BecomeObjectInHand() {
    CurrentObjectInHand(objInt());
    Character::InteractionMode = Character::InteractionModeUse;
    InteractionModeControl::UpdateNow = true;
}

bool object_base::CanBeOwned() const {
    return ObjectServices::CommonObject(item_id()).CanBelongTo == 1;
}

void object_base::SignalTheft(glm::vec3 position, int Owner, float) {
    const int race = Owner & 31;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(position, 4.0f)) {
        engine::SceneObject& other = collider->sceneObject();
        if (ObjectServices::CreatureRace(other) != race) {
            continue;
        }
        ObjectInteraction* creature = other.GetComponent<ObjectInteraction>();
        if (!creature) {
            continue;
        }
        const std::string raceName = Trim(Str(1, 370 + race));
        // An attitude of 2 becomes 1 and the creature is annoyed; 1 becomes 0 and it turns on the
        // player. A creature already at 0 drops to -1 here, and the hostile branch puts it back to
        // 0.
        creature->npc_attitude = static_cast<int16_t>(creature->npc_attitude - 1);
        if (creature->npc_attitude <= 0) {
            creature->npc_attitude = 0; // hostile
            creature->npc_gtarg = 1;    // the player
            creature->npc_goal = 5;     // attack
            AddMessage(raceName + Str(1, StringController::str__is_angered_by_your_action_));
        } else {
            AddMessage(raceName + Str(1, StringController::str__is_annoyed_by_your_action_));
        }
    }
}

// Builds the text and leaves its parts in the statics. With both flags set and nothing in hand,
// the second line reads "L-Click to use R-Click to pickup" unless a subclass changes the verbs. An
// invisible object gives empty text and clears the three availability flags.
std::string object_base::GetContextMenuText(int item_id, bool isUseable, bool isPickable, bool ObjectInHand) {
    if (invis() == 1) {
        UseAvail = false;
        PickAvail = false;
        TalkAvail = false;
        return "";
    }
    ItemDesc = ContextMenuDesc(item_id);
    TalkAvail = false;
    UseableDesc = isUseable ? ContextMenuUsedDesc() : "";
    UseAvail = isUseable;
    if (ObjectInHand) {
        UseObjectOnDesc = ContextMenuUseObjectOn_World();
    } else if (isPickable) {
        PickableDesc = ContextMenuUsedPickup();
        PickAvail = true;
    } else {
        PickableDesc = "";
        PickAvail = false;
    }
    // While an object is held in pickup mode both action texts are blanked, so without
    // ObjectInHand the result is empty and even the name is not shown.
    if (Character::InteractionMode == Character::InteractionModePickup && CurrentObjectInHand()) {
        UseAvail = false;
        UseableDesc = "";
        PickableDesc = "";
    }
    if (ObjectInHand) {
        return UseAvail ? ItemDesc + "\n" + UseObjectOnDesc : ItemDesc;
    }
    if (UseableDesc.empty() && PickableDesc.empty()) {
        return "";
    }
    return ItemDesc + "\n" + UseableDesc + " " + PickableDesc;
}

int object_base::getIdentificationLevels(int) {
    return engine::Random::Range(1, 31);
}

bool object_base::setSpriteFrom(int imageSet, engine::SpriteRenderer* sprt, int SpriteIndex) {
    if (SpriteIndex == -1 || !sprt) {
        return false;
    }
    sprt->sprite = ObjectServices::RequestSprite(imageSet, SpriteIndex);
    if (ObjectInteraction* o = objInt()) {
        o->animationStarted = true;
    }
    return true;
}

bool object_base::setSpriteTMOBJ(engine::SpriteRenderer* sprt, int SpriteIndex) {
    return setSpriteFrom(GRLoader::TMOBJ_GR, sprt, SpriteIndex);
}

bool object_base::setSpriteTMFLAT(engine::SpriteRenderer* sprt, int SpriteIndex) {
    return setSpriteFrom(GRLoader::TMFLAT_GR, sprt, SpriteIndex);
}

glm::vec3 object_base::ProjectilePropsToVector(const object_base& obj) {
    static constexpr float X[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr float Z[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    const int major = obj.ProjectileHeadingMajor();
    // A major outside 1 to 7 falls back to 0, which keeps the table index in range.
    const int h = major >= 1 && major <= 7 ? major : 0;
    float y = static_cast<float>(obj.Projectile_Pitch()) / 7.0f;
    if (obj.Projectile_Sign() == 0) {
        y = -y;
    }
    const float yaw = static_cast<float>(obj.ProjectileHeadingMinor()) * 45.0f / 32.0f;
    return engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}) * glm::vec3(X[h], y, Z[h]);
}

} // namespace Hollowmark
