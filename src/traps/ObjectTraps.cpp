/*
 * Carries out traps that act on the player, on objects, on the screen or on the log. Most keep
 * their work in ExecuteTrap, which unpacks small object fields such as quality, owner and zpos
 * into item ids, spell effects, string numbers or positions. The inventory trap hands its result
 * from ExecuteTrap to TriggerNext through ObjectFound, so the two must run in that order. The
 * proximity and ward traps are driven by collider contacts instead, and need their Start to have
 * set up the box first.
 */
#include "traps/a_arrow_trap.h"
#include "traps/a_combination_trap.h"
#include "traps/a_damage_trap.h"
#include "traps/a_delete_object_trap.h"
#include "traps/a_proximity_trap.h"
#include "traps/a_sfx_trap.h"
#include "traps/a_spelltrap.h"
#include "traps/a_teleport_trap.h"
#include "traps/a_tell_trap.h"
#include "traps/a_text_string_trap.h"
#include "traps/a_ward_trap.h"
#include "traps/an_experience_trap.h"
#include "traps/an_inventory_trap.h"

#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "creatures/SpellProp_Fireball.h"
#include "creatures/SpellProp_RuneOfWarding.h"
#include "creatures/SpellProp_Tym.h"
#include "cutscenes/CutsAnimator.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "objects/ObjectVerbs.h"
#include "objects/map_object.h"
#include "player/CameraShake.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/ProjectileDamage.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Hollowmark {

namespace {

// The object type table holds 512 item ids; an id built from a trap's fields past it names nothing.
constexpr int kItemIds = 512;

// Stops an id built as quality times 32 plus owner from running past the table: quality 15 with
// owner 31 gives 511, the last one accepted, while quality 16 with owner 0 gives 512 and is logged
// and refused.
bool ValidItemId(int id, const engine::SceneObject& trap) {
    if (id >= 0 && id < kItemIds) {
        return true;
    }
    engine::Log(trap.name() + " names item id " + std::to_string(id) + ", which no object has");
    return false;
}

} // namespace

// ---- Teleport.

void a_teleport_trap::ExecuteTrap(object_base*, int, int, int) {
    GKCharacter* player = ObjectVerbs::Player();
    // Refused before any player state is touched; a zpos of 0 stays on the same level and is still
    // allowed in the demo.
    if (_RES == GAME_GKDEMO && zpos() != 0) {
        ObjectVerbs::Say("You have reached level 2 of the Kelldeep. This level is not in the demo.");
        return;
    }
    // In GK2 a player whose JustTeleported flag is still set does not teleport again, which keeps
    // a pair of linked teleports from bouncing the player back and forth.
    if (!player || EditorMode || (_RES == GAME_GK2 && player->JustTeleported)) {
        return;
    }
    GameWorldController* world = GameWorldController::instance;
    // The zpos counts levels from one, so 3 leads to level index 2. A zpos of 0 gives -1 here, but
    // means a move within the level and skips the range check.
    const int level = zpos() - 1;
    if (zpos() != 0 && (level < 0 || level >= GameWorldController::NoOfLevels(_RES))) {
        engine::Log(sceneObject().name() + " leads to level " + std::to_string(level) + ", which the game has not");
        return;
    }
    // Heading is in eighths of a turn: 6 gives 270 degrees. Pitch and roll are cleared.
    player->transform().eulerAngles({0.0f, heading() * 45.0f, 0.0f});
    if (player->playerCam) {
        // The identity rotation drops any look up or down, so the view follows the new heading.
        player->playerCam->transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    player->JustTeleported = true;
    player->teleportedTimer = 0.0f;
    if (zpos() != 0) {
        // A level change starts the timer a second lower than the 0 used for a move within the
        // level.
        player->teleportedTimer = -1.0f;
        if (_RES == GAME_GK1) {
            GKCharacter::ResetTrueMana();
        }
        // Speed from before the teleport, such as that of a fall, must not carry over into the new
        // level.
        if (player->playerMotor) {
            player->playerMotor->movement.velocity = glm::vec3(0.0f);
        }
        if (world) {
            // Bit 0 of xpos picks the SwitchLevel call with the extra argument; both forms take
            // quality and owner as the destination tile.
            if ((xpos() & 1) != 0) {
                world->SwitchLevel(static_cast<int16_t>(level), quality(), owner(), 24);
            } else {
                world->SwitchLevel(static_cast<int16_t>(level), quality(), owner());
            }
        }
        return;
    }
    const TileMap* map = CurrentTileMap();
    const float floor = map ? static_cast<float>(map->GetFloorHeight(quality(), owner())) : 0.0f;
    // Tiles are 1.2 units wide, and 0.6 reaches the tile's middle: quality 10 gives x = 12.6. A
    // floor height of 16 gives y = 16 * 0.15 + 0.5 = 2.9, half a unit above the floor. With no map
    // the floor counts as 0.
    const glm::vec3 at{quality() * 1.2f + 0.6f, floor * 0.15f + 0.5f, owner() * 1.2f + 0.6f};
    player->transform().position(at);
    player->TeleportPosition = at;
}

// ---- Damage and experience.

void a_damage_trap::ExecuteTrap(object_base*, int, int, int) {
    GKCharacter* player = ObjectVerbs::Player();
    if (!player) {
        return;
    }
    // A non-zero owner makes this a poison trap; otherwise it takes vitality. Poison is applied
    // only when the player is not resistant and play_poison is 0, so an existing dose is never
    // replaced.
    if (owner() != 0) {
        if (!player->isPoisonResistant() && player->play_poison() == 0) {
            player->play_poison(static_cast<int16_t>(engine::Random::Range(1, 6)));
        }
    } else if (engine::Random::Range(0, 11) >= 7) {
        // Quality is the amount lost, and the roll above means that not every firing hurts.
        player->CurVIT(player->CurVIT() - quality());
    }
}

void an_experience_trap::ExecuteTrap(object_base*, int, int, int) {
    if (GKCharacter* player = ObjectVerbs::Player()) {
        player->AddXP(owner());
    }
}

// ---- Inventory test.

void an_inventory_trap::ExecuteTrap(object_base*, int, int, int) {
    // Cleared before the early return below, so that a success from an earlier firing cannot let
    // this one through.
    ObjectFound = false;
    // Quality holds the high bits and owner the low five: quality 5 with owner 3 gives 163.
    const int id = (quality() << 5) | owner();
    const GKCharacter* player = ObjectVerbs::Player();
    if (!ValidItemId(id, sceneObject()) || !player || !player->playerInventory) {
        return;
    }
    if (const ObjectInteraction* found = player->playerInventory->findObjInteractionByID(id)) {
        engine::Log("Inventory trap " + sceneObject().name() + " found " + found->sceneObject().name());
        ObjectFound = true;
    }
}

// The chain goes on only when the last ExecuteTrap found the item, which makes this trap a
// condition for whatever it links to.
void an_inventory_trap::TriggerNext(int triggerX, int triggerY, int State) {
    if (ObjectFound) {
        trap_base::TriggerNext(triggerX, triggerY, State);
    }
}

// ---- Arrow.

void a_arrow_trap::ExecuteTrap(object_base*, int triggerX, int triggerY, int) {
    // NewITemId, when set, replaces the id packed in quality and owner; either way the id must
    // pass the range check.
    const int id = NewITemId.value_or((quality() << 5) | owner());
    if (!ValidItemId(id, sceneObject())) {
        return;
    }
    glm::vec3 at = transform().position();
    // A trap kept on the storage tile has no useful place of its own in the level, so the arrow
    // starts over the triggering tile, but at the trap's own height.
    if (ObjectTileX() == TileMap::ObjectStorageTile) {
        const TileMap* map = CurrentTileMap();
        const glm::vec3 tile = map ? map->getTileVector(triggerX, triggerY) : at;
        at = {tile.x, at.y, tile.z};
    }
    ObjectInteraction* arrow = ObjectVerbs::NewObject(id, 0, 0, 0, 256, GameWorldController::DynamicObjectMarker(), at);
    if (!arrow) {
        return; // a full list launches nothing (logged)
    }
    // The force below follows the arrow's forward axis, so the rotation has to be copied first.
    arrow->transform().rotation(transform().rotation());
    auto* body = arrow->GetComponent<engine::Rigidbody>();
    if (!body) {
        body = &arrow->sceneObject().AddComponent<engine::Rigidbody>();
    }
    // Movement is released before the force is added, since a frozen body would not be pushed by
    // it.
    UnFreezeMovement(*arrow);
    // Continuous detection keeps a fast arrow from passing through a thin collider between two
    // physics steps.
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    // Owner also sets the strength: 16 gives a force of 320, and 0 gives none.
    body->AddForce(arrow->transform().forward() * (20.0f * owner()));
    ProjectileDamage::Attach(*arrow, sceneObject(), 10, 15, 100.0f, 0);
}

// ---- Delete object.

bool a_delete_object_trap::Activate(object_base*, int triggerX, int triggerY, int State) {
    // Goes from the effect straight to PostActivate with no TriggerNext between them, and passes
    // itself as the source in place of the caller's. It returns true even when the link leads to
    // no object.
    ExecuteTrap(this, triggerX, triggerY, State);
    PostActivate(this);
    return true;
}

void a_delete_object_trap::ExecuteTrap(object_base*, int, int, int) {
    ObjectInteraction* target = ObjectLoader::getObjectIntAt(link());
    if (!target) {
        return;
    }
    if (target->objectloaderinfo) {
        // The record is marked free as well as the scene object destroyed, so that the object list
        // does not keep an entry for something that is gone.
        target->objectloaderinfo->InUseFlag = 0;
    }
    if (const auto* model = target->GetComponent<map_object>(); model && model->ModelInstance) {
        // The model is an instance of its own and is destroyed separately, while the target that
        // refers to it can still be read.
        sceneObject().scene().Destroy(*model->ModelInstance);
    }
    engine::Log(sceneObject().name() + " deleting " + target->sceneObject().name());
    sceneObject().scene().Destroy(target->sceneObject());
}

// ---- Spell.

int a_spelltrap::GetSpellIndex() {
    // The low four bits of quality become the high half of the byte and those of owner the low
    // half: quality 13 with owner 4 gives 212. EffectId masks before shifting rather than after,
    // with the same result.
    return ((quality() << 4) & 255) | (owner() & 15);
}

int a_spelltrap::EffectId() {
    return ((quality() & 15) << 4) | (owner() & 15);
}

void a_spelltrap::ExecuteTrap(object_base*, int, int, int) {
    GKCharacter* player = ObjectVerbs::Player();
    if (!player || !player->PlayerMagic) {
        return;
    }
    const int effect = EffectId();
    constexpr int SpellRule_TargetSelf = 1, SpellRule_TargetVector = 2;
    // Effects 212 and 213 are cast on the player in GK2 only; each other case uses the vector
    // rule.
    const int rule =
        _RES == GAME_GK2 && (effect == 212 || effect == 213) ? SpellRule_TargetSelf : SpellRule_TargetVector;
    player->PlayerMagic->CastEnchantment(sceneObject(), nullptr, effect, rule, 0);
}

// ---- Special effects.

void a_special_effect_trap::ExecuteTrap(object_base*, int, int, int) {
    // Quality selects the effect, and owner matters only to the earthquake, where 10 gives 10 *
    // 0.05 = 0.5. A quality with no case is logged and otherwise does nothing.
    switch (quality()) {
    case 5:
        StartRoutine(Flash("FadeToRed"));
        break;
    case 4:
        if (CameraShake* shake = CameraShake::instance) {
            shake->ShakeEarthQuake(owner() * 0.05f);
        }
        break;
    case 2: {
        GKCharacter* player = ObjectVerbs::Player();
        const MusicController* music = MusicController::instance;
        constexpr size_t laugh = MusicController::SOUND_EFFECT_GUARDIAN_LAUGH_1;
        // The bounds check comes before the element is read, so a short effects list leaves the
        // trap silent.
        if (player && player->aud && music && laugh < music->SoundEffects.size() && music->SoundEffects[laugh]) {
            player->aud->clip = music->SoundEffects[laugh];
            player->aud->Play();
        }
        break;
    }
    default:
        engine::Log("unimplemented special effect " + sceneObject().name() + " q=" + std::to_string(quality()));
        break;
    }
}

// Takes the name by value because the routine outlives the call that starts it; its frame keeps
// its own copy across the wait.
engine::Routine a_special_effect_trap::Flash(std::string anim) {
    // Looks the HUD up afresh at each use instead of holding a pointer over the wait, during which
    // it may have gone.
    const auto animator = [] {
        GKHUD* hud = GKHUD::instance;
        HudAnimation* small = hud ? hud->CutScenesSmall.get() : nullptr;
        return small ? small->anim.get() : nullptr;
    };
    const auto panel = [](bool shown) {
        if (GKHUD* hud = GKHUD::instance; hud && hud->CutsceneFullPanel) {
            hud->CutsceneFullPanel->SetActive(shown);
        }
    };
    panel(true);
    if (CutsAnimator* a = animator()) {
        a->SetAnimation = anim;
    }
    // The panel stays up for 0.2 seconds; after that the animation is put back to its base before
    // the panel is hidden.
    co_await engine::WaitForSeconds{0.2f};
    if (CutsAnimator* a = animator()) {
        a->SetAnimation = "Anim_Base";
    }
    panel(false);
}

// ---- Text string.

int a_text_string_trap::StringNo() const {
    // GK2 packs the number into the trap itself: quality 3 with owner 5 gives 101. The other games
    // give each level a run of 64 strings, so owner 7 on LevelNo 2 gives 135. With no world the
    // level counts as 0.
    if (_RES == GAME_GK2) {
        return (quality() << 5) + owner();
    }
    const GameWorldController* world = GameWorldController::instance;
    return ((world ? world->LevelNo : 0) << 6) + owner();
}

void a_text_string_trap::ExecuteTrap(object_base*, int, int, int) {
    if (const StringController* sc = StringController::instance) {
        ObjectVerbs::Say(sc->GetString(9, StringNo()));
    }
}

bool a_text_string_trap::WillFireRepeatedly() {
    // Bit 2 of flags marks a trap that fires once: flags 4 to 7 give false, 0 to 3 true.
    return (flags() & 4) == 0;
}

void a_text_string_trap::PostActivate(object_base* src) {
    engine::Log("Overridden PostActivate to test " + sceneObject().name());
    trap_base::PostActivate(src);
}

// ---- Proximity and tell.

void a_proximity_trap::Start() {
    // Quality and owner are the box's size in tiles. The centre is offset by half that size, so
    // the box stretches from the trap's position along positive x and z: quality 3 gives a width
    // of 3.6 centred at 1.8.
    boxDimensions = {quality() * 1.2f, 0.2f, owner() * 1.2f};
    boxCenter = {quality() * 0.6f, 0.0f, owner() * 0.6f};
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &sceneObject().AddComponent<engine::BoxCollider>();
    }
    box->size(boxDimensions);
    box->center(boxCenter);
    box->isTrigger(true);
    trap_base::Start();
}

void a_proximity_trap::OnTriggerEnter(engine::Collider& other) {
    const GKCharacter* player = ObjectVerbs::Player();
    const std::string& name = other.sceneObject().name();
    // The player is recognised by object name, with the name Feet accepted as well; a contact with
    // any other name is ignored.
    const bool isPlayer = (player && name == player->sceneObject().name()) || name == "Feet";
    const Quest* quest = Quest::instance;
    if (!isPlayer || EditorMode || (quest && quest->InDreamWorld)) {
        return;
    }
    // Calls ExecuteTrap directly instead of Activate, with owner and quality standing in for the
    // trigger's tile.
    ExecuteTrap(this, owner(), quality(), flags());
}

// ---- Ward.

a_ward_trap::a_ward_trap() = default;
// Defined here, where the spell classes are complete types, as destroying the object held by
// spellprop requires.
a_ward_trap::~a_ward_trap() = default;

void a_ward_trap::Start() {
    object_base::Start();
    // A negative result means there is no such layer, and the object then keeps the one it has.
    if (const int layer = engine::Layers::NameToLayer("Ward"); layer >= 0) {
        sceneObject().layer(layer);
    }
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &sceneObject().AddComponent<engine::BoxCollider>();
    }
    box->size({0.35f, 0.35f, 0.35f});
    box->center({0.0f, 0.1f, 0.0f});
    box->isTrigger(true);
    GKCharacter* player = ObjectVerbs::Player();
    engine::SceneObject* caster = player ? &player->sceneObject() : nullptr;
    // Outside GK2 there is one kind of ward, and it spares the player. In GK2 the item id chooses
    // the spell, and CanHitPlayer is left as it was.
    if (_RES != GAME_GK2) {
        spellprop = std::make_unique<SpellProp_RuneOfWarding>();
        spellprop->init(131, caster);
        CanHitPlayer = false;
    } else if (item_id() == 415) {
        spellprop = std::make_unique<SpellProp_Tym>();
        spellprop->init(117, caster);
    } else if (item_id() == 414) {
        spellprop = std::make_unique<SpellProp_Fireball>();
        spellprop->init(83, caster);
    } else {
        // No spell is made here; with spellprop empty, OnTriggerEnter ignores contacts.
        engine::Log("unimplemented ward trap type " + std::to_string(item_id()));
    }
}

// Firing the ward as a trap only logs. Its effect comes from OnTriggerEnter.
void a_ward_trap::ExecuteTrap(object_base*, int, int, int) {
    engine::Log("Base Execute Trap " + sceneObject().name());
}

void a_ward_trap::OnTriggerEnter(engine::Collider& other) {
    SpellProp* sp = spellprop.get();
    ObjectInteraction* self = objInt();
    if (!sp || !self) {
        return;
    }
    GKCharacter* player = ObjectVerbs::Player();
    engine::SceneObject& what = other.sceneObject();
    if (NPC* npc = what.GetComponent<NPC>()) {
        // A spell without base damage skips the attack but still runs its impact and hit effects,
        // and the ward is used up either way.
        if (sp->BaseDamage != 0) {
            npc->ApplyAttack(sp->BaseDamage);
        }
        sp->onImpact(npc->transform());
        if (ObjectInteraction* o = npc->objInt()) {
            sp->onHit(*o);
        }
        self->consumeObject();
    } else if (player && &what == &player->sceneObject()) {
        // Returns before consumeObject, so a ward that spares the player stays in place when
        // walked over.
        if (!CanHitPlayer) {
            return;
        }
        if (sp->BaseDamage != 0) {
            player->ApplyDamage(sp->BaseDamage);
        }
        sp->onHitPlayer();
        self->consumeObject();
    } else if (_RES == GAME_GK2) {
        // In GK2 contact with anything else also uses the ward up, with no spell effect; in the
        // other games it stays.
        self->consumeObject();
    }
}

void a_tell_trap::Start() {
    trap_base::Start();
    engine::Log("Oh hey a tell trap!");
}

} // namespace Hollowmark
