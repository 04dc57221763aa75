/*
 * Answers the verbs of an object by finding its behaviour and calling it, with a fixed answer
 * (false, an empty text, zero weight, the object itself) when there is none. Around that it
 * handles stacks, the sprite and the write-back of the object's place. Start derives the tile,
 * Update sets the sprite up until animationStarted is true, and UpdatePosition turns the transform
 * into tile, offset, height and heading. Merge and consumeObject clear the record's InUseFlag
 * before they destroy the scene object. Carried objects also involve the player's inventory, which
 * is refreshed when their image or quantity changes.
 */
#include "objects/ObjectInteraction.h"

#include "core/GRLoader.h"
#include "creatures/NPC.h"
#include "geometry/TileContact.h"
#include "hud/WindowDetect.h"
#include "objects/ObjectMasters.h"
#include "objects/ObjectServices.h"
#include "objects/Readable.h"
#include "objects/object_base.h"
#include "player/Character.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "traps/a_pressure_trigger.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace Hollowmark {

bool ObjectInteraction::PlaySoundEffects = true;

namespace {

// Hands engine::Statics a function that sets the switch back to its starting value; the constant
// exists so that the call runs during static initialisation.
const bool registered = engine::Statics::Register([] { ObjectInteraction::PlaySoundEffects = true; });

// Null when there is no player or the player has no inventory, so callers test the result.
PlayerInventory* Inventory() {
    GKCharacter* player = GKCharacter::Instance;
    return player ? player->playerInventory.get() : nullptr;
}

void RefreshInventory() {
    if (PlayerInventory* inventory = Inventory()) {
        inventory->Refresh();
    }
}

// The yaw of a world rotation in degrees, as eulerAngles gives it: a level's objects stand at a handful of turns,
// and a write-back asks for every object's.
float Yaw(const glm::quat& rotation) {
    struct Known {
        std::array<uint32_t, 4> bits;
        float yaw;
    };
    // A cache of 64 slots with one rotation each. Every slot starts as the identity rotation with
    // its own yaw, so a slot never pairs bits with a yaw that does not belong to them, not even
    // before its first use.
    static std::array<Known, 64> known = [] {
        std::array<Known, 64> table{};
        for (Known& k : table) {
            k.bits = std::bit_cast<std::array<uint32_t, 4>>(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            k.yaw = engine::Transform::QuatToEuler(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)).y;
        }
        return table;
    }();
    const auto bits = std::bit_cast<std::array<uint32_t, 4>>(rotation);
    // The shift leaves the top 6 of 32 bits, so the slot number is 0 to 63 and needs no range
    // check. Two rotations that share a slot push each other out, which costs a new conversion but
    // never gives a wrong yaw.
    Known& slot = known[(bits[0] ^ bits[1] * 3u ^ bits[2] * 5u ^ bits[3] * 7u) * 2654435761u >> 26];
    // The comparison is on bits, not on float values: 0.0 and -0.0 count as different and are
    // merely converted again.
    if (slot.bits != bits) {
        slot = {bits, engine::Transform::QuatToEuler(rotation).y};
    }
    return slot.yaw;
}

} // namespace

// Looks the behaviour up once and keeps it in a mutable field, which lets const methods use it. A
// search that finds nothing stores null, so an object without a behaviour is searched again on
// each call, and callers must test for null.
object_base* ObjectInteraction::behaviour() const {
    // A clone copies the handle, so the owner is checked too.
    if (object_base* known = behaviour_.get();
        known && !known->destroyed() && &known->sceneObject() == &sceneObject()) {
        return known;
    }
    object_base* found = GetComponent<object_base>();
    behaviour_ = found;
    return found;
}

engine::Component* ObjectInteraction::SoundSource() {
    if (soundWanted_ && !aud) {
        // Cleared before the attempt, so a source that could not be made is not asked for again at
        // every sound.
        soundWanted_ = false;
        aud = ObjectServices::AddSoundSource(sceneObject(), 1.0f);
    }
    return aud.get();
}

// Only the direct parent counts: an object that hangs under another object below the marker is not
// reported as carried.
bool ObjectInteraction::PickedUp() const {
    const GameWorldController* world = GameWorldController::instance;
    const engine::Transform* parent = transform().parent();
    return world && parent && world->InventoryMarker && &parent->sceneObject() == world->InventoryMarker.get();
}

// Stores nothing. Whether an object is carried follows from its parent, so it changes by moving
// the scene object under the marker or away from it.
void ObjectInteraction::PickedUp(bool) {
    engine::Log("obsolete pickup");
}

// Index 0 stands for an object without a record.
int ObjectInteraction::ObjectIndex() const {
    return objectloaderinfo ? objectloaderinfo->index : 0;
}

bool ObjectInteraction::isUsable() const {
    return ObjectMasters::CurrentRow(item_id).isUseable;
}

bool ObjectInteraction::CanBePickedUp() const {
    if (ObjectServices::CommonObject(item_id).FlagCanBePickedUp == 1) {
        return true;
    }
    object_base* b = behaviour();
    return b && b->CanBePickedUp();
}

int ObjectInteraction::GetItemType() const {
    return ObjectMasters::CurrentRow(item_id).type;
}
std::string ObjectInteraction::getDesc() const {
    return ObjectMasters::CurrentRow(item_id).desc;
}
bool ObjectInteraction::isMoveable() const {
    return ObjectMasters::CurrentRow(item_id).isMoveable;
}
int ObjectInteraction::WorldIndex() const {
    return ObjectMasters::CurrentRow(item_id).WorldIndex;
}
int ObjectInteraction::InventoryIndex() const {
    return ObjectMasters::CurrentRow(item_id).InventoryIndex;
}
// True when the table's useSprite column is 0. Update sets the sprite up only while this is false.
bool ObjectInteraction::UseSprite() const {
    return ObjectMasters::CurrentRow(item_id).useSprite == 0;
}
bool ObjectInteraction::IsAnimated() const {
    return ObjectMasters::CurrentRow(item_id).startFrame == 1;
}

// The record's heading doubles as the degree of identification: 1 is partial, 2 to 7 is full, and
// 0 or anything else is none.
ObjectInteraction::IdentificationFlags ObjectInteraction::identity() const {
    if (heading == 1) {
        return IdentificationFlags::PartiallyIdentified;
    }
    if (heading >= 2 && heading <= 7) {
        return IdentificationFlags::Identified;
    }
    return IdentificationFlags::Unidentified;
}

// The link is a quantity only when isquant is 1 and it lies below 512. A link of 12 then gives 12
// and a link of 0 gives 0, while 600 names a record and counts as one object. Enchanted and
// readable objects count as one whatever the link says.
int ObjectInteraction::GetQty() const {
    if (enchantment == 1 || GetComponent<Readable>() || isquant != 1) {
        return 1;
    }
    return link < 512 ? link : 1;
}

bool ObjectInteraction::IsStackable() const {
    return isquant == 1 && link < 512 && enchantment != 1;
}

// The NPC test comes first, so the critter lookup, which counts from item id 64, is made for
// creatures alone. A creature with blood uses frames 0 to 5, everything else 45 to 49.
int ObjectInteraction::GetHitFrameStart() const {
    return GetComponent<NPC>() && ObjectServices::CritterBlood(item_id - 64) != 0 ? 0 : 45;
}

int ObjectInteraction::GetHitFrameEnd() const {
    return GetComponent<NPC>() && ObjectServices::CritterBlood(item_id - 64) != 0 ? 5 : 49;
}

std::shared_ptr<engine::Sprite> ObjectInteraction::GetInventoryDisplay() const {
    return ObjectServices::RequestSprite(GRLoader::OBJECTS_GR, InvDisplayIndex);
}

std::shared_ptr<engine::Sprite> ObjectInteraction::GetEquipDisplay() {
    object_base* b = behaviour();
    return b ? b->GetEquipDisplay() : GetInventoryDisplay();
}

std::shared_ptr<engine::Sprite> ObjectInteraction::GetWorldDisplay() const {
    return ObjectSprite ? ObjectSprite->sprite : nullptr;
}

void ObjectInteraction::SetWorldDisplay(std::shared_ptr<engine::Sprite> sprite) {
    if (ObjectSprite) {
        ObjectSprite->sprite = std::move(sprite);
    }
}

// Takes the first child that has a sprite renderer and keeps it for later calls. Setting
// animationStarted on both ways out is what stops Update from coming here every frame.
void ObjectInteraction::UpdateAnimation() {
    if (!ObjectSprite) {
        for (engine::Transform* child : transform().children()) {
            if (auto* renderer = child->sceneObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
                ObjectSprite = renderer;
                break;
            }
        }
        if (!ObjectSprite) {
            // Nothing to show: searching again every frame would find nothing new (RefreshAnim asks again).
            animationStarted = true;
            return;
        }
    }
    ObjectSprite->sprite = ObjectServices::RequestSprite(GRLoader::OBJECTS_GR, WorldDisplayIndex);
    if (inventorySlot != -1) {
        RefreshInventory();
    }
    animationStarted = true;
}

// The value is kept even when no sprite has been found yet. Update leaves the sprite alone while
// invis is not 0, so an object made visible later still gets its set-up then.
void ObjectInteraction::setInvis(int16_t val) {
    invis = val;
    if (ObjectSprite) {
        ObjectSprite->sceneObject().SetActive(val == 0);
    }
}

// An object in the player's hand is tried as a recipe partner first. If something is made it takes
// the place in the hand, and the behaviour's own use is not called.
bool ObjectInteraction::Use() {
    if (ObjectInteraction* inHand = CurrentObjectInHand()) {
        // A failed combination is no failure: the behaviour's use follows.
        if (ObjectInteraction* made = CombineObject(*this, *inHand)) {
            CurrentObjectInHand(made);
            return true;
        }
    }
    object_base* b = behaviour();
    return b && b->use();
}

bool ObjectInteraction::LookDescription() {
    object_base* b = behaviour();
    return b && b->LookAt();
}

std::string ObjectInteraction::LookDescriptionContext() {
    object_base* b = behaviour();
    if (!b) {
        return "";
    }
    const bool usable = isUsable() && WindowDetect::ContextUIUse;
    const bool pickable = CanBePickedUp() && WindowDetect::ContextUIUse;
    // In pickup mode an object in the hand is not offered for use on this one.
    const bool inHand = CurrentObjectInHand() && Character::InteractionMode != Character::InteractionModePickup;
    return b->GetContextMenuText(item_id, usable, pickable, inHand);
}

std::string ObjectInteraction::UseVerb() {
    object_base* b = behaviour();
    return b ? b->UseVerb() : "";
}

std::string ObjectInteraction::PickupVerb() {
    object_base* b = behaviour();
    return b ? b->PickupVerb() : "";
}

std::string ObjectInteraction::ExamineVerb() {
    object_base* b = behaviour();
    return b ? b->ExamineVerb() : "";
}

std::string ObjectInteraction::UseObjectOnVerb_World() {
    object_base* b = behaviour();
    return b ? b->UseObjectOnVerb_World() : "";
}

std::string ObjectInteraction::UseObjectOnVerb_Inv() {
    object_base* b = behaviour();
    return b ? b->UseObjectOnVerb_Inv() : "";
}

// Frees a pressure plate before the behaviour hears of the pickup. The plate is found through the
// stored tile, not the transform, so ObjectTileX and ObjectTileY must still name the tile the
// object lay on. A trigger index of 0 means that the tile has no plate.
bool ObjectInteraction::Pickup() {
    const TileMap* map = CurrentTileMap();
    if (map && TileMap::ValidTile(ObjectTileX, ObjectTileY)) {
        const int trigger = map->Tiles[ObjectTileX][ObjectTileY].PressureTriggerIndex;
        engine::SceneObject* plate = trigger != 0 ? ObjectLoader::getGameObjectAt(trigger) : nullptr;
        if (a_pressure_trigger* pressure = plate ? plate->GetComponent<a_pressure_trigger>() : nullptr) {
            pressure->ReleaseWeightFrom();
        }
    }
    object_base* b = behaviour();
    return b && b->PickupEvent();
}

bool ObjectInteraction::Drop() {
    object_base* b = behaviour();
    return b && b->DropEvent();
}

bool ObjectInteraction::PutItemAway(int16_t SlotNo) {
    // Set before the event, so the behaviour already sees the new slot, and set even when there is
    // no behaviour to tell. Equip follows the same order.
    inventorySlot = SlotNo;
    object_base* b = behaviour();
    return b && b->PutItemAwayEvent(SlotNo);
}

bool ObjectInteraction::Equip(int16_t SlotNo) {
    inventorySlot = SlotNo;
    object_base* b = behaviour();
    return b && b->EquipEvent(SlotNo);
}

bool ObjectInteraction::UnEquip(int16_t SlotNo) {
    // The slot is already cleared when the behaviour is called; it learns the old one from SlotNo
    // alone.
    inventorySlot = -1;
    object_base* b = behaviour();
    return b && b->UnEquipEvent(SlotNo);
}

bool ObjectInteraction::Eat() {
    object_base* b = behaviour();
    return b && b->Eat();
}

bool ObjectInteraction::TalkTo() {
    object_base* b = behaviour();
    return b && b->TalkTo();
}

// Reports true even when there is no behaviour to take the damage.
bool ObjectInteraction::Attack(int16_t damage, engine::SceneObject* source) {
    if (object_base* b = behaviour()) {
        b->ApplyAttack(damage, source);
    }
    return true;
}

bool ObjectInteraction::FailMessage() {
    object_base* b = behaviour();
    return b && b->FailMessage();
}

float ObjectInteraction::GetWeight() {
    object_base* b = behaviour();
    return b ? b->GetWeight() : 0.0f;
}

void ObjectInteraction::OnSaveObjectEvent() {
    if (object_base* b = behaviour()) {
        b->OnSaveObjectEvent();
    }
}

glm::vec3 ObjectInteraction::GetImpactPoint() {
    object_base* b = behaviour();
    return b ? b->GetImpactPoint() : transform().position();
}

engine::SceneObject* ObjectInteraction::GetImpactGameObject() {
    object_base* b = behaviour();
    return b ? b->GetImpactGameObject() : &sceneObject();
}

int ObjectInteraction::AliasItemId() {
    object_base* b = behaviour();
    return b ? b->AliasItemId() : item_id;
}

// Table lookups read item_id and so follow the new id at once. The behaviour component stays the
// one the object had.
bool ObjectInteraction::ChangeType(int newID) {
    item_id = newID;
    WorldDisplayIndex = newID;
    InvDisplayIndex = newID;
    UpdateAnimation();
    return true;
}

int ObjectInteraction::Alias(int id) {
    switch (id) {
    case 160:
        return 161;
    case 161:
        return 160;
    default:
        return id;
    }
}

// A door's name follows from its tile, so it can be worked out again: tile 5, 12 gives
// door_005_012. Any other name ends in a new Guid and differs at each call, so it must be kept,
// not recomputed.
std::string ObjectInteraction::UniqueObjectName(const ObjectInteraction& currObj) {
    switch (currObj.GetItemType()) {
    case DOOR:
    case HIDDENDOOR:
    case PORTCULLIS:
        return fmt::format("door_{:03}_{:03}", currObj.ObjectTileX, currObj.ObjectTileY);
    default:
        return currObj.getDesc() + engine::NewGuid();
    }
}

// Compares kind, quality and, for two keys, the owner, since keys with different owners must not
// become one stack. Either object's alias may match the other's id. The size of the sum is left to
// Merge.
bool ObjectInteraction::CanMerge(ObjectInteraction& mergingInto, ObjectInteraction& mergingFrom) {
    const bool sameKind = mergingInto.item_id == mergingFrom.item_id ||
                          mergingInto.AliasItemId() == mergingFrom.item_id ||
                          mergingInto.item_id == mergingFrom.AliasItemId();
    const bool keysOfOthers =
        mergingInto.GetItemType() == KEY && mergingFrom.GetItemType() == KEY && mergingInto.owner != mergingFrom.owner;
    return sameKind && mergingInto.quality == mergingFrom.quality && !keysOfOthers;
}

// Does not ask CanMerge; the caller does that first. On success mergingFrom is destroyed and must
// not be used again.
bool ObjectInteraction::Merge(ObjectInteraction& mergingInto, ObjectInteraction& mergingFrom) {
    // From 512 up a link names a record, so a larger sum would turn the stack into a link.
    if (mergingInto.link + mergingFrom.link > 511) {
        engine::Logf("Merge: {} and {} would make a stack of more than 511", mergingInto.sceneObject().name(),
                     mergingFrom.sceneObject().name());
        return false;
    }
    mergingInto.link += mergingFrom.link;
    // Without this flag the sum would not be read as a quantity, and GetQty would answer 1.
    mergingInto.isquant = 1;
    if (object_base* b = mergingInto.behaviour()) {
        b->MergeEvent();
    }
    if (mergingFrom.objectloaderinfo) {
        mergingFrom.objectloaderinfo->InUseFlag = 0;
    }
    engine::Destroy(mergingFrom.sceneObject());
    return true;
}

// Only tells the behaviour that the stack was divided. The quantities are the caller's work, as in
// consumeObject, which lowers the link first.
void ObjectInteraction::Split(ObjectInteraction& splitFrom) {
    if (object_base* b = splitFrom.behaviour()) {
        b->Split();
    }
}

void ObjectInteraction::Split(ObjectInteraction& splitFrom, ObjectInteraction& splitTo) {
    Split(splitFrom);
    Split(splitTo);
}

void ObjectInteraction::consumeObject() {
    // A stack of several loses one unit; a stack of one (or of none) goes whole.
    if (isquant == 1 && link <= 511 && link > 1 && enchantment != 1) {
        --link;
        Split(*this);
        RefreshInventory();
        return;
    }
    // The behaviour is told first, while the object is still in its container or slot and its
    // record is still in use.
    if (object_base* b = behaviour()) {
        b->DestroyEvent();
    }
    if (PlayerInventory* inventory = Inventory()) {
        Container* open = inventory->currentContainer.get();
        // The equipment is searched only when no container is open or the open one did not hold
        // the object. The hand is checked separately, so that it does not keep pointing at a
        // destroyed object.
        if (!open || !open->RemoveItemFromContainer(this)) {
            inventory->RemoveItemFromEquipment(this);
        }
        if (inventory->ObjectInHand() == this) {
            inventory->ObjectInHand(nullptr);
        }
        inventory->Refresh();
    }
    if (objectloaderinfo) {
        objectloaderinfo->InUseFlag = 0;
    }
    engine::Destroy(sceneObject());
}

// Writes back the place only: tile, offsets in the tile, height and heading. Static objects, and
// objects without a record, return before any field changes.
void ObjectInteraction::UpdatePosition() {
    if (!objectloaderinfo) {
        engine::Log(sceneObject().name() + " has no objectloaderinfo");
        return;
    }
    if (ObjectLoader::isStatic(*objectloaderinfo)) {
        return;
    }
    const glm::vec3 local = transform().localPosition();
    const glm::vec3 world = transform().position();
    // floor, not a plain cast: a local x of -0.6 gives -1 and so counts as off the map, where a
    // cast would put it on tile 0. A local x of 12.6 gives tile 10.
    ObjectTileX = static_cast<int16_t>(std::floor(local.x / 1.2f));
    ObjectTileY = static_cast<int16_t>(std::floor(local.z / 1.2f));
    if (ObjectTileX != 99) {
        if (ObjectTileX < 0 || ObjectTileX > 63) {
            ObjectTileX = 99;
        }
        if (ObjectTileY < 0 || ObjectTileY > 63) {
            ObjectTileY = 99;
        }
        const int type = GetItemType();
        if (type != DOOR && type != HIDDENDOOR) {
            const TileMap* map = CurrentTileMap();
            const float ceiling = map && map->CEILING_HEIGHT > 0 ? map->CEILING_HEIGHT : 32.0f;
            // The record holds 0 to 127: below the floor is on the floor.
            int h = static_cast<int>(local.y * 100.0f / 15.0f / ceiling * 128.0f);
            h = std::clamp(h, 0, 127);
            // A difference of 1 or 2 steps is ignored, so a stored height of 78 stays when 80 is
            // measured and small shifts do not creep into the record.
            if (std::abs(h - zpos) > 2) {
                zpos = static_cast<int16_t>(h);
            }
        }
        // An object off the map keeps its earlier offsets, as tile 99 is a marker and not a place
        // to measure from.
        if (ObjectTileX <= 98 && ObjectTileY <= 98) {
            // The distance into the tile in sevenths, cut down to a whole number: 0.6 into a tile
            // 1.2 wide is 3.5 and is stored as 3.
            xpos = static_cast<int16_t>((world.x - ObjectTileX * 1.2f) / 1.2f * 7.0f);
            ypos = static_cast<int16_t>((world.z - ObjectTileY * 1.2f) / 1.2f * 7.0f);
        }
        // Quaternion round trips leave a little noise; a thousandth of a degree keeps exact halves exact.
        const double yaw = std::round(static_cast<double>(Yaw(transform().rotation())) * 1000.0) / 1000.0;
        // Halves go to the even neighbour; a full turn (8) is heading 0 again in the record's three bits.
        heading = static_cast<int16_t>(static_cast<int>(std::nearbyint(yaw / 45.0)) & 7);
    }
    objectloaderinfo->zpos = zpos;
    objectloaderinfo->heading = heading;
    objectloaderinfo->xpos = xpos;
    objectloaderinfo->ypos = ypos;
    objectloaderinfo->ObjectTileX = ObjectTileX;
    objectloaderinfo->ObjectTileY = ObjectTileY;
    startPos = world;
}

// Takes the tile from the scene position. When both numbers are negative it calls UpdatePosition,
// which marks them as 99. The sprite is then shown or hidden by invis, which may have been set
// before the sprite existed.
void ObjectInteraction::Start() {
    animationStarted = false;
    startPos = transform().position();
    const glm::vec3 local = transform().localPosition();
    ObjectTileX = static_cast<int16_t>(std::floor(local.x / 1.2f));
    ObjectTileY = static_cast<int16_t>(std::floor(local.z / 1.2f));
    if (ObjectTileX < 0 && ObjectTileY < 0) {
        UpdatePosition();
    }
    if (ObjectSprite) {
        ObjectSprite->sceneObject().SetActive(invis == 0);
    }
}

void ObjectInteraction::Update() {
    if (!animationStarted && !UseSprite() && invis == 0) {
        UpdateAnimation();
    }
}

void ObjectInteraction::OnCollisionEnter(engine::Collision& collision) {
    // SoundSource comes last in the test because asking for it may create the source; objects
    // without gravity, or with sounds switched off, never cause that here.
    if (PlaySoundEffects && rg && rg->useGravity && SoundSource()) {
        ObjectServices::PlaySoundEffect(*this, 0);
    }
    // Water, mud and lava swallow what falls onto them.
    TileContact::Touched(*this, collision);
}

} // namespace Hollowmark
