// Map objects and bridges, decals, force fields, boulders, fountains, beds, bedrolls, coins and splashes.
#include "objects/Bed.h"
#include "objects/Bedroll.h"
#include "objects/Boulder.h"
#include "objects/Bridge.h"
#include "objects/Coin.h"
#include "objects/Decal.h"
#include "objects/Fountain.h"
#include "objects/a_splash.h"
#include "objects/forcefield.h"
#include "objects/map_object.h"

#include "core/StringController.h"
#include "cutscenes/MusicController.h"
#include "geometry/TileMapRenderer.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "traps/trigger_base.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

// ---- Map objects and bridges

void map_object::Start() {
    object_base::Start();
    // A visible object finds its model among the scenery's children by name. A hidden one has no
    // model to find and is put on the map mesh layer instead.
    if (invis() == 0) {
        const GameWorldController* world = GameWorldController::instance;
        if (engine::SceneObject* scenery = world ? world->SceneryModel.get() : nullptr) {
            for (engine::Transform* child : scenery->transform().children()) {
                // A child waiting to be destroyed can still carry the same name. Taking it would
                // leave ModelInstance on a model that is about to vanish.
                if (child->sceneObject().name() == sceneObject().name() && !child->sceneObject().pendingDestroy()) {
                    ModelInstance = &child->sceneObject();
                    break;
                }
            }
        }
    } else if (const int layer = engine::Layers::NameToLayer("MapMesh"); layer >= 0) {
        sceneObject().layer(layer);
    }
}

void map_object::DestroyEvent() {
    object_base::DestroyEvent();
    // The model is a child of the scenery and not of this object, so it would stay behind if it
    // were not destroyed here. Clearing the reference keeps a second event from destroying it
    // again.
    if (ModelInstance) {
        engine::Destroy(*ModelInstance);
        ModelInstance = nullptr;
    }
}

void Bridge::Start() {
    GameWorldController* world = GameWorldController::instance;
    TileMap* map = CurrentTileMap();
    if (invis() == 0 && world && world->SceneryModel && map) {
        TileMapRenderer::RenderBridge(*world->SceneryModel, *map, CurrentObjectList(), ObjectIndex());
    }
    // The model has to be rendered before this call, because map_object::Start looks it up in the
    // scenery by name.
    map_object::Start();
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &sceneObject().AddComponent<engine::BoxCollider>();
    }
    box->center({0.08f, 0.006f, 0.08f});
    // A flat slab: with the centre at 0.006 and a height of 0.18 it reaches from -0.084 to 0.096
    // around the object's origin.
    box->size({1.2f, 0.18f, 1.2f});
    const int x = ObjectTileX();
    const int y = ObjectTileY();
    // Only texture codes 0 and 1 mark the tile as bridged. The tile test comes first because x and
    // y index the tile array directly.
    if (map && TileMap::ValidTile(x, y) && TextureCode() <= 1) {
        map->Tiles[x][y].hasBridge = true;
    }
}

bool Bridge::LookAt() {
    // A hidden bridge answers the look without a message, so nothing gives it away.
    if (invis() != 0) {
        return true;
    }
    const int t = TextureCode();
    if (t < 2) {
        return object_base::LookAt();
    }
    if (StringController::instance) {
        // Codes from 2 up are described by their texture, counted down from 720: code 2 asks for
        // 718, code 5 for 715. Codes 0 and 1 were described above as ordinary objects.
        ObjectVerbs::Say(StringController::instance->TextureDescription(720 - t));
    }
    return true;
}

bool Bridge::use() {
    // Flags of 0 or 1 leave the link unused. Above that the link is looked up as a trigger, and a
    // missing one gives false.
    if (flags() <= 1) {
        return false;
    }
    ObjectInteraction* linked = ObjectLoader::getObjectIntAt(link());
    auto* trigger = linked ? linked->sceneObject().GetComponent<trigger_base>() : nullptr;
    return trigger ? trigger->Activate(&sceneObject()) : false;
}

std::string Bridge::ContextMenuUsedDesc() {
    return "";
}

// ---- Decals

glm::vec2 Decal::Offset(int tileType, int xpos, int ypos, int heading) {
    // The two heading pairs exclude each other, so a decal in the corner of an open tile is moved
    // along one axis only.
    const bool alongX = heading == 0 || heading == 4;
    const bool alongZ = heading == 2 || heading == 6;
    switch (tileType) {
    case TileMap::TILE_OPEN:
        // At the tile's edge the decal moves 0.2 inwards, out of the wall: position 7 goes back
        // and position 0 goes forward. Positions 1 to 6 stay where they are.
        if (xpos == 7 && alongX) {
            return {-0.2f, 0.0f};
        }
        if (xpos == 0 && alongX) {
            return {0.2f, 0.0f};
        }
        if (ypos == 7 && alongZ) {
            return {0.0f, -0.2f};
        }
        if (ypos == 0 && alongZ) {
            return {0.0f, 0.2f};
        }
        break;
    case TileMap::TILE_DIAG_SE:
        // A diagonal tile moves a decal for a single odd heading, a different one for each of the
        // four shapes. With any other heading it stays in place.
        return heading == 7 ? glm::vec2(-0.08f, 0.08f) : glm::vec2(0.0f);
    case TileMap::TILE_DIAG_SW:
        return heading == 1 ? glm::vec2(0.08f, 0.08f) : glm::vec2(0.0f);
    case TileMap::TILE_DIAG_NE:
        return heading == 5 ? glm::vec2(0.02f, 0.02f) : glm::vec2(0.0f);
    case TileMap::TILE_DIAG_NW:
        return heading == 3 ? glm::vec2(-0.02f, 0.02f) : glm::vec2(0.0f);
    default:
        break;
    }
    return glm::vec2(0.0f);
}

void Decal::Start() {
    object_base::Start();
    const int x = ObjectTileX();
    const int y = ObjectTileY();
    const TileMap* map = CurrentTileMap();
    // Must come before the tile array is read; an object off the map keeps its position.
    if (!map || !TileMap::ValidTile(x, y)) {
        return;
    }
    const glm::vec2 d = Offset(map->Tiles[x][y].tileType, xpos(), ypos(), heading());
    if (d != glm::vec2(0.0f)) {
        // The second part of the offset goes to the world's z axis, since y is the height and does
        // not change.
        transform().position(transform().position() + glm::vec3(d.x, 0.0f, d.y));
    }
}

// ---- Force fields

void forcefield::Start() {
    object_base::Start();
    engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &sceneObject().AddComponent<engine::BoxCollider>();
    }
    box->size({1.2f, 5.0f, 1.2f});
    // Half of the height of 5, so the field rises from the object's origin instead of reaching
    // below it.
    box->center({0.0f, 2.5f, 0.0f});
    // Kept for Update(), which switches this collider on and off and does nothing while there is
    // none.
    bx = box;
    if (const int layer = engine::Layers::NameToLayer("MapMesh"); layer >= 0) {
        sceneObject().layer(layer);
    }
}

void forcefield::Update() {
    object_base::Update();
    if (!bx) {
        return;
    }
    bool open = false;
    if (_RES == GAME_GK2) {
        const GKCharacter* player = ObjectVerbs::Player();
        const PlayerInventory* inventory = player ? player->playerInventory.get() : nullptr;
        const ObjectInteraction* gloves = inventory ? inventory->GetObjectAtSlot(4) : nullptr;
        // In GK2 the field lets the player through while item 51 is in slot 4. Tested on every
        // update, so taking the item off closes the field again. In GK1 it stays closed.
        open = gloves && gloves->item_id == 51;
    }
    // The collider has to be the opposite of open, so equal values mean it is out of date. It is
    // written only then: enabled and open both true switches it off, and the next update changes
    // nothing.
    if (bx->enabled() == open) {
        bx->enabled(!open);
    }
}

// ---- Boulders

void Boulder::Start() {
    Model3D::Start();
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) {
        body = &sceneObject().AddComponent<engine::Rigidbody>();
    }
    body->angularDrag = 0.0f;
    FreezeMovement(sceneObject());
}

std::string Boulder::UseObjectOnVerb_World() {
    const ObjectInteraction* hand = CurrentObjectInHand();
    return hand && hand->item_id == Hammer ? "break with hammer" : "swap/combine";
}

// A hammer breaks a large boulder into two medium ones, a medium one into two small ones, and any
// other into a single pile of stones. Other objects go to the base class.
bool Boulder::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (!ObjectUsed || ObjectUsed->item_id != Hammer) {
        return Model3D::ActivateByObject(ObjectUsed);
    }
    ObjectInteraction* self = objInt();
    if (!self) {
        return false;
    }
    int piece = Stone;
    int pieces = 1;
    switch (item_id()) {
    case LargeBoulder1:
    case LargeBoulder2:
        piece = MediumBoulder;
        pieces = 2;
        break;
    case MediumBoulder:
        piece = SmallBoulder;
        pieces = 2;
        break;
    default:
        break;
    }
    // Read once up front, so that all pieces scatter around the same point, up to 0.6 to each side
    // at the same height.
    const glm::vec3 at = transform().position();
    for (int i = 0; i < pieces; ++i) {
        const glm::vec3 p =
            at + glm::vec3(engine::Random::Range(-0.6f, 0.6f), 0.0f, engine::Random::Range(-0.6f, 0.6f));
        // A missing object list gives null just as a failed request does, so one test below covers
        // both.
        ObjectLoaderInfo* record =
            CurrentObjectList() ? ObjectLoader::newObject(piece, 0, 0, piece == Stone ? 1 : 0, 256) : nullptr;
        if (!record) {
            // Pieces already made stay, and the boulder is removed below either way.
            break;
        }
        if (piece == Stone) {
            // Stones come as a pile: with is_quant set the link holds how many there are. Boulders
            // get no quantity.
            record->is_quant = 1;
            record->link = static_cast<int16_t>(engine::Random::Range(1, 3));
        }
        record->InUseFlag = 1;
        ObjectInteraction::CreateNewObject(CurrentTileMap(), *record, CurrentObjectList()->objInfo,
                                           GameWorldController::DynamicObjectMarker(), p);
    }
    // The record is marked free as well as the scene object destroyed, otherwise the broken
    // boulder would go on holding its place in the object list.
    if (self->objectloaderinfo) {
        self->objectloaderinfo->InUseFlag = 0;
    }
    engine::Destroy(sceneObject());
    // The hammer is only taken off the cursor; it is not consumed.
    CurrentObjectInHand(nullptr);
    return true;
}

// ---- Fountains, beds and bedrolls

bool Fountain::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    // Links carry a spell only from 512 up, so the subtraction cannot go below zero: link 530
    // casts spell 18. The refreshing message follows with or without a spell.
    if (enchantment() == 1 && link() >= 512) {
        ObjectServices::CastEnchantmentOnPlayer(link() - 512, 1, 2);
    }
    ObjectVerbs::Say(1, StringController::str_the_water_refreshes_you_);
    return true;
}

std::string Fountain::UseVerb() {
    return "drink";
}

namespace {
// Shared by beds and bedrolls. An object on the cursor is used on the bed instead, so sleeping
// needs an empty cursor.
bool Sleep(object_base& bed) {
    if (ObjectInteraction* hand = GKEBase::CurrentObjectInHand()) {
        return bed.ActivateByObject(hand);
    }
    ObjectServices::PlayerSleep();
    return true;
}
} // namespace

bool Bed::use() {
    return Sleep(*this);
}

std::string Bed::UseVerb() {
    return "sleep";
}

bool Bedroll::use() {
    return Sleep(*this);
}

std::string Bedroll::UseVerb() {
    return "sleep";
}

// ---- Coins

void Coin::Start() {
    object_base::Start();
}

void Coin::MergeEvent() {
    object_base::MergeEvent();
}

// The two coin ids name each other as alias, because ChangeCoinType() turns one into the other as
// the quantity changes.
int Coin::AliasItemId() {
    switch (item_id()) {
    case 160:
        return 161;
    case 161:
        return 160;
    default:
        return object_base::AliasItemId();
    }
}

void Coin::Split() {
    object_base::Split();
}

// Keeps the id in step with the quantity: 161 is a single coin, 160 a pile. A pile of 5 reduced to
// 1 becomes 161, and a single coin raised to 2 becomes 160. A quantity of 0 changes nothing.
void Coin::ChangeCoinType() {
    const ObjectInteraction* o = objInt();
    if (!o) {
        return;
    }
    if (item_id() == 160 && o->GetQty() == 1) {
        ChangeType(161);
    } else if (item_id() == 161 && o->GetQty() > 1) {
        ChangeType(160);
    }
}

// ---- Splashes

void a_splash::InitSound() {
    object_base::InitSound();
    ObjectInteraction* o = objInt();
    // Null when there is no object or its sound source is of another kind; the splash then stays
    // silent.
    auto* source = o ? dynamic_cast<engine::AudioSource*>(o->SoundSource()) : nullptr;
    const MusicController* music = MusicController::instance;
    if (!source) {
        return;
    }
    source->loop = true;
    // Starting is left to the Play() call at the end, after loop, volume, range and clip have been
    // set.
    source->playOnAwake = false;
    source->volume = 0.1f;
    source->maxDistance = 10.0f;
    // The index is checked against the loaded effects, so a shorter list leaves the source's clip
    // as it was.
    if (music && MusicController::SOUND_EFFECT_SPLASH_1 < static_cast<int>(music->SoundEffects.size())) {
        source->clip = music->SoundEffects[MusicController::SOUND_EFFECT_SPLASH_1];
    }
    source->Play();
}

} // namespace Hollowmark
