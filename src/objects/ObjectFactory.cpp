// The object factory: the scene object of one list record, its component, and the behaviour chosen by item type.

#include "objects/ObjectInteraction.h"

#include "core/ObjectDatLoader.h"
#include "creatures/BouncingProjectile.h"
#include "creatures/MagicProjectile.h"
#include "creatures/NPC.h"
#include "creatures/NPC_VoidCreature.h"
#include "creatures/NPC_Wisp.h"
#include "creatures/SpellProp_Acid.h"
#include "creatures/SpellProp_Fireball.h"
#include "creatures/SpellProp_Homing.h"
#include "creatures/SpellProp_MagicArrow.h"
#include "objects/Anvil.h"
#include "objects/Armour.h"
#include "objects/Arrow.h"
#include "objects/Barrel.h"
#include "objects/Bed.h"
#include "objects/Bedroll.h"
#include "objects/Boots.h"
#include "objects/Boulder.h"
#include "objects/Bridge.h"
#include "objects/ButtonHandler.h"
#include "objects/Chest.h"
#include "objects/Coin.h"
#include "objects/DarkstoneGem.h"
#include "objects/DjinnBottle.h"
#include "objects/DoorControl.h"
#include "objects/DoorKey.h"
#include "objects/DreamPlant.h"
#include "objects/Drink.h"
#include "objects/FishingPole.h"
#include "objects/Food.h"
#include "objects/Fountain.h"
#include "objects/GKPainting.h"
#include "objects/GenericModel3D.h"
#include "objects/Gloves.h"
#include "objects/Grave.h"
#include "objects/Helm.h"
#include "objects/Instrument.h"
#include "objects/Lantern.h"
#include "objects/LargeDarkstoneGem.h"
#include "objects/Leech.h"
#include "objects/Leggings.h"
#include "objects/LightSource.h"
#include "objects/LockPick.h"
#include "objects/MagicScroll.h"
#include "objects/Map.h"
#include "objects/MapPiece.h"
#include "objects/MoonGate.h"
#include "objects/MoonStone.h"
#include "objects/ObjectMasters.h"
#include "objects/ObjectServices.h"
#include "objects/Oil.h"
#include "objects/Orb.h"
#include "objects/OrbRock.h"
#include "objects/Pillar.h"
#include "objects/PocketWatch.h"
#include "objects/Pole.h"
#include "objects/Potion.h"
#include "objects/Readable.h"
#include "objects/ReadableTrap.h"
#include "objects/Ring.h"
#include "objects/RuneBag.h"
#include "objects/RuneStone.h"
#include "objects/Shield.h"
#include "objects/Shrine.h"
#include "objects/Sign.h"
#include "objects/SilverSeed.h"
#include "objects/SilverTree.h"
#include "objects/Spike.h"
#include "objects/StorageCrystal.h"
#include "objects/TMAP.h"
#include "objects/Wand.h"
#include "objects/WeaponMelee.h"
#include "objects/WeaponRanged.h"
#include "objects/Zanium.h"
#include "objects/a_candle.h"
#include "objects/a_lock.h"
#include "objects/a_spell.h"
#include "objects/a_splash.h"
#include "objects/container_obj.h"
#include "objects/forcefield.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <array>

namespace Hollowmark {

namespace {

using OI = ObjectInteraction;

// A layer found by name, looked up again only when a layer is renamed: every object of a level takes one.
struct NamedLayer {
    // Only a view is kept, so the text must outlive this struct; the users below pass string
    // literals.
    std::string_view name;
    // A start value that no ordinary version count matches, so the first SetLayer call does the
    // lookup.
    uint32_t version = UINT32_MAX;
    int layer = -1;
};

// Compares the stored version with the current one and searches by name only when they differ. A
// name that isn't found is remembered as well, as a negative number, and the object then keeps the
// layer it had.
void SetLayer(engine::SceneObject& object, NamedLayer& named) {
    if (named.version != engine::Layers::version()) {
        named.layer = engine::Layers::NameToLayer(named.name);
        named.version = engine::Layers::version();
    }
    if (named.layer >= 0) {
        object.layer(named.layer);
    }
}

// The form without a memory, which searches on each call; it serves the few item types that need a
// layer of their own. An unknown name leaves the object's layer alone.
void SetLayer(engine::SceneObject& object, std::string_view name) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) {
        object.layer(layer);
    }
}

// EulerToQuat({pitch, heading * 45 + offset, 0}), made once for each of the eight headings: every object of a level
// turns by its heading.
class HeadingTurns {
public:
    // Pitch and offset are set before the body runs, which matters because Make reads both.
    HeadingTurns(float pitch, float offset) : pitch_(pitch), offset_(offset) {
        for (int h = 0; h < 8; ++h) {
            turns_[static_cast<size_t>(h)] = Make(h);
        }
    }
    glm::quat operator()(int heading) const {
        // A heading outside 0 to 7 is worked out on the spot instead of indexing past the array.
        return heading >= 0 && heading < 8 ? turns_[static_cast<size_t>(heading)] : Make(heading);
    }

private:
    // Heading 3 gives a yaw of 135 degrees with offset 0, and -45 with the doors' offset of -180.
    glm::quat Make(int heading) const {
        return engine::Transform::EulerToQuat({pitch_, static_cast<float>(heading) * 45.0f + offset_, 0.0f});
    }
    float pitch_;
    float offset_;
    std::array<glm::quat, 8> turns_;
};

// Transform::Rotate's two forms with a turn already made.
void TurnInPlace(engine::Transform& t, const glm::quat& turn) {
    // Multiplying on the right turns the object about its own axes; the world form below
    // multiplies on the left, which turns it about the world's axes. Swapping the order changes
    // the result as soon as the object is already turned.
    t.localRotation(t.localRotation() * turn);
}
void TurnInWorld(engine::Transform& t, const glm::quat& turn) {
    t.rotation(turn * t.rotation());
}

// "Materials/objects_bounce": loose objects bounce a little off what they land on.
constexpr engine::PhysicsMaterial ObjectsBounce{0.6f, 0.4f};

// What one object is being built from.
struct Build {
    // All four are references to what CreateNewObject is working on, so a Build must not be kept
    // after that call.
    engine::SceneObject& myObj;
    ObjectInteraction& objInt;
    ObjectLoaderInfo& currObj;
    std::vector<ObjectLoaderInfo>& objList;
};

// Adds the object's behaviour, which is its first object_base, and gives it.
using Attach = object_base* (*)(Build&);

template <typename T> object_base* Add(Build& b) {
    return &b.myObj.AddComponent<T>();
}

// UpdateQuality runs as soon as the component exists. CreateObjectInteraction has copied the
// record's quality by then, so this must not be used on an object that has not been through it.
template <typename T> object_base* AddArmour(Build& b) {
    T& armour = b.myObj.AddComponent<T>();
    armour.UpdateQuality();
    return &armour;
}

// The creature itself is handed back as the behaviour; the container is an extra component beside
// it.
object_base* AddCreature(Build& b) {
    NPC* npc = ObjectInteraction::CreateNPC(b.myObj, b.objInt, b.currObj);
    b.myObj.AddComponent<Container>(); // the creature's inventory
    return npc;
}

// Both kinds share one item type, so the item id decides: 24, 25, 26 and 31 are ranged, and any
// other id is melee.
object_base* AddWeapon(Build& b) {
    switch (b.objInt.item_id) {
    case 24:
    case 25:
    case 26:
    case 31:
        return Add<WeaponRanged>(b);
    default:
        return Add<WeaponMelee>(b);
    }
}

// The door is turned here, about the world's axes and with a pitch of -90 degrees, so the door
// rows switch off the usual turn by heading. Without that it would be turned twice. Heading 2
// gives a yaw of 2 * 45 - 180 = -90 degrees.
object_base* AddDoor(Build& b) {
    DoorControl& door = b.myObj.AddComponent<DoorControl>();
    DoorControl::CreateDoor(b.myObj, b.objInt);
    static const HeadingTurns doorTurns(-90.0f, -180.0f);
    TurnInWorld(b.myObj.transform(), doorTurns(b.objInt.heading));
    return &door;
}

// The tests run from special to general. Item 276 is a trap in GK1 whatever its other fields say;
// after that an enchanted item with a link becomes a magic scroll, and the rest can simply be
// read.
object_base* AddReadable(Build& b) {
    if (GKEBase::_RES == GKEBase::GAME_GK1 && b.objInt.item_id == 276) {
        return Add<ReadableTrap>(b);
    }
    if (b.objInt.enchantment == 1 && b.objInt.link != 0) {
        return Add<MagicScroll>(b);
    }
    return Add<Readable>(b);
}

// Barrels and chests keep 40 slots; any other container has capacity + 1 from its row of the container table
// (40 without a row).
object_base* AddContainer(Build& b) {
    // This is added before the barrel or chest component because the behaviour must be the
    // object's first object_base.
    object_base* behaviour = Add<container_obj>(b);
    Container& cn = b.myObj.AddComponent<Container>();
    if (b.objInt.item_id == 347) {
        b.myObj.AddComponent<Barrel>();
    } else if (b.objInt.item_id == 349) {
        b.myObj.AddComponent<Chest>();
    } else if (const GameWorldController* world = GameWorldController::instance; world && world->objDat) {
        // The container table starts at item id 128. Item 130 reads row 2, and a capacity of 5
        // there gives 6 slots; ids below 128 or past the table's end leave the slot count as it
        // was.
        const int row = b.objInt.item_id - 128;
        if (row >= 0 && row < static_cast<int>(world->objDat->containerStats.size())) {
            cn.SetSlotCount(world->objDat->containerStats[static_cast<size_t>(row)].capacity + 1);
        }
    }
    return behaviour;
}

// Clutter acts as a wand only when it is enchanted and its link is at least 2. The link test
// matters because isMagicallyEnchanted accepts an enchantment of 1 without looking at the link.
object_base* AddClutter(Build& b) {
    if (b.objInt.isMagicallyEnchanted(b.currObj, b.objList) && b.objInt.link >= 2) {
        return Add<Wand>(b);
    }
    return Add<object_base>(b);
}

// One item type covers two things: item 458 is the tree, and other ids are the seed. Making a tree
// also moves the player's resurrection point to it, which works because CreateNewObject places the
// object before attaching a behaviour. With no player yet, the tree is made and the point is left
// alone.
object_base* AddSilverSeed(Build& b) {
    if (b.objInt.item_id == 458) {
        object_base* tree = Add<SilverTree>(b);
        if (GKCharacter* player = GKCharacter::Instance) {
            player->ResurrectPosition = b.myObj.transform().position();
        }
        return tree;
    }
    return Add<SilverSeed>(b);
}

object_base* AddMoonStone(Build& b) {
    object_base* stone = Add<MoonStone>(b);
    if (GKCharacter* player = GKCharacter::Instance) {
        // If several stones are built, the last one made sets this position.
        player->MoonGatePosition = b.myObj.transform().position();
    }
    return stone;
}

// The spell parameters of a projectile found in a level's list.
std::shared_ptr<SpellProp> ProjectileSpell(int item_id, int& effect) {
    const bool gk2 = GKEBase::_RES == GKEBase::GAME_GK2;
    switch (item_id) {
    case 20:
        effect = 83;
        return std::make_shared<SpellProp_Fireball>();
    case 21:
        effect = 82;
        return std::make_shared<SpellProp_Fireball>();
    case 22:
        effect = gk2 ? 321 : 305;
        return std::make_shared<SpellProp_Acid>();
    case 27:
        if (gk2) {
            effect = 85;
            return std::make_shared<SpellProp_Homing>();
        }
        effect = 81;
        return std::make_shared<SpellProp_MagicArrow>();
    default:
        effect = 81;
        return std::make_shared<SpellProp_MagicArrow>();
    }
}

object_base* AddMagicProjectile(Build& b) {
    MagicProjectile& projectile = b.myObj.AddComponent<MagicProjectile>();
    // The set-up below is only for projectiles that come in while objects are being loaded. At
    // other times the caller gets the bare component, with no spell parameters from here.
    if (GameWorldController::LoadingObjects) {
        if (auto* box = b.myObj.GetComponent<engine::BoxCollider>()) {
            box->size(glm::vec3(0.2f));
            box->center({0.0f, 0.1f, 0.0f});
        }
        // It flies by its flight fields and needs a free body to meet the level, creatures and the player, on the
        // layer that passes through its own trail.
        SetLayer(b.myObj, "MagicProjectile");
        // A moveable type already has a body from CreateObjectInteraction, but a frozen one. It is
        // reused so that the object doesn't end up with two, and then unfrozen; a newly added body
        // is also recorded in the interaction.
        engine::Rigidbody* body = b.myObj.GetComponent<engine::Rigidbody>();
        if (!body) {
            body = &b.myObj.AddComponent<engine::Rigidbody>();
            b.objInt.rg = body;
        }
        GKEBase::UnFreezeMovement(b.myObj);
        body->useGravity = false;
        body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        projectile.rgd = body;
        int effect = 0;
        projectile.spellprop = ProjectileSpell(b.objInt.item_id, effect);
        // The homing and trail flags are read after init, so whatever init sets in them takes
        // effect.
        projectile.spellprop->init(effect, &b.myObj);
        if (projectile.spellprop->homing) {
            projectile.BeginHoming();
        }
        if (projectile.spellprop->hasTrail) {
            projectile.BeginVapourTrail();
        }
    }
    return &projectile;
}

object_base* AddZanium(Build& b) {
    // This replaces the general object layer that CreateNewObject set before it attached the
    // behaviour.
    SetLayer(b.myObj, "Zanium");
    return Add<Zanium>(b);
}

object_base* AddOrbRock(Build& b) {
    SetLayer(b.myObj, "MagicProjectile");
    return Add<OrbRock>(b);
}

// When an item gets a sprite. NotMesh leaves out items 347 and 349, the barrel and the chest;
// GK2Only depends on the running game. Editor mode overrides all of these in CreateNewObject.
enum class Sprite : uint8_t { Yes, No, GK2Only, NotMesh };
// When an item gets an animation overlay; Item458 limits it to that one id within its type.
enum class Overlay : uint8_t { None, Always, Item458 };

// One row of the switch from item type to behaviour.
struct SwitchRow {
    // The defaults are what an item type without a row of its own gets: a plain behaviour and a
    // camera-facing sprite, with the object turned by its heading.
    Attach attach = &Add<object_base>;
    Sprite sprite = Sprite::Yes;
    bool billboard = true; // the sprite turns to face the camera
    bool heading = true;   // the heading turns the object
    Overlay overlay = Overlay::None;
};

// The highest item type with a row. A row for a higher type would index past the array while the
// table is worked out as a constant, which stops the build, so this bound must be raised first.
constexpr int LastItemType = OI::A_CANDLE;

// Starts with default rows and overwrites those listed. The helper sets only behaviour and sprite,
// so the other flags are changed by separate statements next to the row they belong to.
constexpr std::array<SwitchRow, LastItemType + 1> MakeSwitch() {
    std::array<SwitchRow, LastItemType + 1> t{};
    auto row = [&t](int type, Attach attach, Sprite sprite = Sprite::Yes) {
        t[type].attach = attach;
        t[type].sprite = sprite;
    };
    const Sprite N = Sprite::No;
    row(OI::NPC_TYPE, &AddCreature, N);
    row(OI::WEAPON, &AddWeapon);
    row(OI::ARMOUR, &AddArmour<Armour>);
    row(OI::HELM, &AddArmour<Helm>);
    row(OI::BOOT, &AddArmour<Boots>);
    row(OI::GLOVES, &AddArmour<Gloves>);
    row(OI::LEGGINGS, &AddArmour<Leggings>);
    row(OI::DOOR, &AddDoor, N);
    row(OI::HIDDENDOOR, &AddDoor, N);
    row(OI::PORTCULLIS, &AddDoor, N);
    // AddDoor has already turned these by their heading.
    t[OI::DOOR].heading = t[OI::HIDDENDOOR].heading = t[OI::PORTCULLIS].heading = false;
    row(OI::KEY, &Add<DoorKey>);
    row(OI::RUNE, &Add<RuneStone>);
    row(OI::BRIDGE, &Add<Bridge>, N);
    row(OI::BUTTON, &Add<ButtonHandler>);
    row(OI::SIGN, &Add<Sign>);
    // Buttons and signs keep the direction their heading gives them instead of facing the camera.
    t[OI::BUTTON].billboard = t[OI::SIGN].billboard = false;
    row(OI::BOOK, &AddReadable);
    row(OI::SCROLL, &AddReadable);
    row(OI::WAND, &Add<Wand>);
    row(OI::POTIONS, &Add<Potion>);
    row(OI::TREASURE, &Add<Coin>);
    row(OI::CONTAINER, &AddContainer, Sprite::NotMesh);
    row(OI::LOCK, &Add<a_lock>, N);
    row(OI::TORCH, &Add<LightSource>);
    row(OI::CLUTTER, &AddClutter);
    row(OI::FOOD, &Add<Food>);
    row(OI::INSTRUMENT, &Add<Instrument>);
    row(OI::MAP, &Add<Map>);
    row(OI::PILLAR, &Add<Pillar>, N);
    row(OI::TMAP_SOLID, &Add<TMAP>, N);
    row(OI::TMAP_CLIP, &Add<TMAP>, N);
    // These rows ask for no sprite, so the flag counts only in editor mode, where a sprite is made
    // regardless.
    t[OI::TMAP_SOLID].billboard = t[OI::TMAP_CLIP].billboard = false;
    // Traps and triggers get the behaviours that their own code registers (RegisterBehaviour); the rows only
    // keep them without a sprite.
    row(OI::A_DAMAGE_TRAP, &Add<object_base>, N);
    row(OI::A_TELEPORT_TRAP, &Add<object_base>, N);
    row(OI::A_ARROW_TRAP, &Add<object_base>, N);
    row(OI::A_DO_TRAP, &Add<object_base>, N);
    row(OI::A_PIT_TRAP, &Add<object_base>, N);
    row(OI::A_CHANGE_TERRAIN_TRAP, &Add<object_base>, N);
    row(OI::A_SPELLTRAP, &Add<object_base>, N);
    row(OI::A_CREATE_OBJECT_TRAP, &Add<object_base>, N);
    row(OI::A_DOOR_TRAP, &Add<object_base>, N);
    // The one trap row whose sprite depends on the game: it is drawn in GK2 and hidden otherwise.
    row(OI::A_WARD_TRAP, &Add<object_base>, Sprite::GK2Only);
    row(OI::A_TELL_TRAP, &Add<object_base>, N);
    row(OI::A_DELETE_OBJECT_TRAP, &Add<object_base>, N);
    row(OI::AN_INVENTORY_TRAP, &Add<object_base>, N);
    row(OI::A_SET_VARIABLE_TRAP, &Add<object_base>, N);
    row(OI::A_CHECK_VARIABLE_TRAP, &Add<object_base>, N);
    row(OI::A_COMBINATION_TRAP, &Add<object_base>, N);
    row(OI::A_TEXT_STRING_TRAP, &Add<object_base>, N);
    row(OI::A_MOVE_TRIGGER, &Add<object_base>, N);
    row(OI::A_PICK_UP_TRIGGER, &Add<object_base>, N);
    row(OI::A_USE_TRIGGER, &Add<object_base>, N);
    row(OI::A_LOOK_TRIGGER, &Add<object_base>, N);
    row(OI::A_STEP_ON_TRIGGER, &Add<object_base>, N);
    row(OI::AN_OPEN_TRIGGER, &Add<object_base>, N);
    row(OI::AN_UNLOCK_TRIGGER, &Add<object_base>, N);
    row(OI::A_FOUNTAIN, &Add<Fountain>);
    row(OI::FOUNTAIN, &Add<Fountain>);
    row(OI::GK_PAINTING, &Add<GKPainting>, N);
    row(OI::RUNEBAG, &Add<RuneBag>);
    row(OI::RING, &Add<Ring>);
    row(OI::SHIELD, &Add<Shield>);
    row(OI::LOCKPICK, &Add<LockPick>);
    row(OI::ANIMATION, &Add<object_base>);
    t[OI::ANIMATION].overlay = Overlay::Always;
    row(OI::SILVERSEED, &AddSilverSeed);
    // Only the tree is animated; the seed shares the type but not the overlay.
    t[OI::SILVERSEED].overlay = Overlay::Item458;
    row(OI::SHRINE, &Add<Shrine>, N);
    row(OI::GRAVE, &Add<Grave>, N);
    row(OI::ANVIL, &Add<Anvil>);
    row(OI::POLE, &Add<Pole>);
    row(OI::SPIKE, &Add<Spike>);
    row(OI::REFILLABLE_LANTERN, &Add<Lantern>);
    row(OI::OIL, &Add<Oil>);
    row(OI::MOONSTONE, &AddMoonStone);
    row(OI::LEECH, &Add<Leech>);
    row(OI::FISHING_POLE, &Add<FishingPole>);
    row(OI::ZANIUM, &AddZanium);
    row(OI::BEDROLL, &Add<Bedroll>);
    row(OI::FORCEFIELD, &Add<forcefield>);
    row(OI::MOONGATE, &Add<MoonGate>, N);
    row(OI::BOULDER, &Add<Boulder>, N);
    row(OI::ORB, &Add<Orb>);
    row(OI::SPELL, &Add<a_spell>, N);
    row(OI::AN_OSCILLATOR, &Add<object_base>, N);
    row(OI::A_TIMER_TRIGGER, &Add<object_base>, N);
    row(OI::A_SCHEDULED_TRIGGER, &Add<object_base>, N);
    row(OI::A_CHANGE_FROM_TRAP, &Add<object_base>, N);
    row(OI::A_CHANGE_TO_TRAP, &Add<object_base>, N);
    row(OI::AN_EXPERIENCE_TRAP, &Add<object_base>, N);
    row(OI::A_POCKETWATCH, &Add<PocketWatch>);
    row(OI::A_3D_MODEL, &Add<GenericModel3D>, N);
    row(OI::A_LARGE_DARKSTONE_GEM, &Add<LargeDarkstoneGem>, N);
    row(OI::A_NULL_TRAP, &Add<object_base>, N);
    row(OI::AN_ORB_ROCK, &AddOrbRock);
    row(OI::AN_EXPLODING_BOOK, &Add<ReadableTrap>);
    row(OI::A_MAGIC_PROJECTILE, &AddMagicProjectile);
    // A projectile is not turned by the heading field, whether it was loaded or made later.
    t[OI::A_MAGIC_PROJECTILE].heading = false;
    row(OI::A_PRESSURE_TRIGGER, &Add<object_base>, N);
    row(OI::A_CLOSE_TRIGGER, &Add<object_base>, N);
    row(OI::A_DARKSTONE_GEM, &Add<DarkstoneGem>);
    row(OI::AN_ENTER_TRIGGER, &Add<object_base>, N);
    row(OI::A_JUMP_TRAP, &Add<object_base>, N);
    row(OI::A_SKILL_TRAP, &Add<object_base>, N);
    row(OI::AN_EXIT_TRIGGER, &Add<object_base>, N);
    row(OI::UNIMPLEMENTED_TRAP, &Add<object_base>, N);
    row(OI::A_STORAGECRYSTAL, &Add<StorageCrystal>);
    row(OI::NPC_WISP, &Add<NPC_Wisp>);
    t[OI::NPC_WISP].overlay = Overlay::Always;
    row(OI::NPC_VOID, &Add<NPC_VoidCreature>);
    row(OI::DREAM_PLANT, &Add<DreamPlant>);
    row(OI::BED, &Add<Bed>, N);
    row(OI::ARROW, &Add<Arrow>, N);
    row(OI::A_PROXIMITY_TRAP, &Add<object_base>, N);
    row(OI::BOUNCING_PROJECTILE, &Add<BouncingProjectile>);
    t[OI::BOUNCING_PROJECTILE].heading = false;
    row(OI::MAPPIECE, &Add<MapPiece>);
    row(OI::SPECIAL_EFFECT, &Add<object_base>, N);
    row(OI::DRINK, &Add<Drink>);
    row(OI::A_BRIDGE_TRAP, &Add<object_base>, N);
    row(OI::A_DJINN_BOTTLE, &Add<DjinnBottle>);
    row(OI::A_SPLASH, &Add<a_splash>);
    t[OI::A_SPLASH].overlay = Overlay::Always;
    row(OI::A_CANDLE, &Add<a_candle>);
    return t;
}

constexpr std::array<SwitchRow, LastItemType + 1> Switch = MakeSwitch();

// Types below 0 or above the last row share one plain row, so a caller can pass any number and
// always gets a valid reference.
const SwitchRow& SwitchFor(int itemType) {
    static constexpr SwitchRow Plain{};
    return itemType >= 0 && itemType <= LastItemType ? Switch[static_cast<size_t>(itemType)] : Plain;
}

bool WantsSprite(const SwitchRow& row, int item_id) {
    switch (row.sprite) {
    case Sprite::Yes:
        return true;
    case Sprite::No:
        return false;
    case Sprite::GK2Only:
        return GKEBase::_RES == GKEBase::GAME_GK2;
    case Sprite::NotMesh:
        return item_id != 347 && item_id != 349;
    }
    return true;
}

bool WantsOverlay(const SwitchRow& row, int item_id) {
    switch (row.overlay) {
    case Overlay::None:
        return false;
    case Overlay::Always:
        return true;
    case Overlay::Item458:
        return item_id == 458;
    }
    return false;
}

// Picks the last argument of the animation overlay in CreateNewObject. Ids 450 to 453 and 459
// count in both games; 448 and 462 count only in GK2.
bool PlaysOnce(int item_id) {
    if (GKEBase::_RES == GKEBase::GAME_GK2) {
        switch (item_id) {
        case 448:
        case 450:
        case 451:
        case 452:
        case 453:
        case 459:
        case 462:
            return true;
        default:
            return false;
        }
    }
    switch (item_id) {
    case 450:
    case 451:
    case 452:
    case 453:
    case 459:
        return true;
    default:
        return false;
    }
}

enum class NpcSize { None, Big, Medium, Small };

// Both ends of a range belong to it, so a single id is written as a pair such as {79, 79}.
bool In(int id, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [low, high] : ranges) {
        if (id >= low && id <= high) {
            return true;
        }
    }
    return false;
}

// The ranges of one game don't overlap, so the order of the three tests has no effect on the
// result. In GK2 they cover 64 to 127 without a gap, and the log line is reached only by ids
// outside that. In the other games 127 falls in no range and gives None without a message.
NpcSize SizeOf(int id) {
    if (GKEBase::_RES == GKEBase::GAME_GK2) {
        if (In(id, {{72, 74}, {79, 79}, {82, 83}, {85, 85}, {91, 108}, {110, 110}, {112, 127}})) {
            return NpcSize::Big;
        }
        if (In(id, {{71, 71}, {75, 77}, {81, 81}, {84, 84}, {87, 90}, {109, 109}, {111, 111}})) {
            return NpcSize::Medium;
        }
        if (In(id, {{64, 70}, {78, 78}, {80, 80}, {86, 86}})) {
            return NpcSize::Small;
        }
        engine::Log("unimplemented npc");
        return NpcSize::None;
    }
    if (In(id, {{70, 71}, {74, 74}, {76, 80}, {84, 86}, {88, 91}, {93, 101}, {103, 121}, {123, 126}})) {
        return NpcSize::Big;
    }
    if (In(id, {{67, 68}, {72, 72}, {75, 75}, {81, 81}, {83, 83}, {92, 92}, {102, 102}})) {
        return NpcSize::Medium;
    }
    if (In(id, {{64, 66}, {69, 69}, {73, 73}, {82, 82}, {87, 87}, {122, 122}})) {
        return NpcSize::Small;
    }
    return NpcSize::None;
}

// Applies one size to the controller and the launcher. Radius and skin width are the same for all
// sizes; only centre, height and launch point vary. If the creature has no controller, the
// launcher is still moved.
void SizeNPC(NPC& npc, engine::SceneObject& launcher, glm::vec3 center, float height, glm::vec3 launcherAt) {
    if (engine::CharacterController* controller = npc.CharController.get()) {
        controller->center(center);
        controller->radius(0.3f);
        controller->height(height);
        controller->skinWidth = 0.02f;
        controller->isTrigger(false);
    }
    launcher.transform().localPosition(launcherAt);
}

} // namespace

// Builds the scene object for one record in a fixed order: place it, copy the record's fields,
// attach the behaviour, apply mobile data, add graphics, turn it, add an overlay. The behaviour
// makers read the position and the copied fields, so those steps must stay ahead of them. Null
// comes back only when there is neither a parent nor a running engine to supply a scene.
ObjectInteraction* ObjectInteraction::CreateNewObject(TileMap*, ObjectLoaderInfo& currObj,
                                                      std::vector<ObjectLoaderInfo>& objList,
                                                      engine::SceneObject* parent, glm::vec3 position) {
    engine::Engine* running = engine::Engine::instance();
    if (!parent && !running) {
        engine::LogError("CreateNewObject: no scene to build " + currObj.getDesc() + " in");
        return nullptr;
    }
    engine::Scene& scene = parent ? parent->scene() : running->scene();
    // Unturned and unscaled in the world: under a plain parent (the usual markers) it can be made there at once.
    const bool plainParent = parent && parent->transform().rotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                             parent->transform().lossyScale() == glm::vec3(1.0f);
    // Under a plain parent the object is made as its child right away. Under a turned or scaled
    // one it starts without a parent, gets its world position, and is attached afterwards.
    engine::SceneObject& myObj =
        scene.CreateObject(ObjectLoader::UniqueObjectName(currObj), plainParent ? parent : nullptr);
    myObj.transform().position(position);
    if (parent && !plainParent) {
        myObj.transform().SetParent(&parent->transform(), true);
    }
    // Static, so the stored layer number carries over from one object to the next.
    static NamedLayer objects{"GKObjects"};
    SetLayer(myObj, objects);

    ObjectInteraction& objInt = *CreateObjectInteraction(myObj, currObj);
    // Record and object now point at each other. The record is not copied, so it must stay at its
    // address for as long as the object uses this pointer.
    objInt.objectloaderinfo = &currObj;
    currObj.instance = &objInt;
    // These are copied before the behaviour is attached because makers use them; AddDoor, for one,
    // turns the door by the heading.
    objInt.doordir = currObj.doordir;
    objInt.invis = currObj.invis;
    objInt.zpos = currObj.zpos;
    objInt.heading = currObj.heading;
    objInt.xpos = currObj.xpos;
    objInt.ypos = currObj.ypos;
    objInt.ObjectTileX = currObj.ObjectTileX;
    objInt.ObjectTileY = currObj.ObjectTileY;
    objInt.next = currObj.next;

    const int itemType = currObj.GetItemType();
    const SwitchRow& row = SwitchFor(itemType);
    Build build{myObj, objInt, currObj, objList};
    const BehaviourMaker maker = RegisteredBehaviour(itemType);
    // A registered maker wins over the table's behaviour, but the row still decides sprite,
    // billboard, heading and overlay.
    object_base* behaviour = maker ? maker(myObj, objInt, currObj) : row.attach(build);
    objInt.behaviour_ = behaviour;
    bool turnByHeading = row.heading;
    if (itemType == ZANIUM) {
        // Needs the box from CreateObjectInteraction, and must fetch it before the second is
        // added. The first box becomes a trigger, and the smaller one, 0.1 wide and centred at
        // 0.05, reaches from the object's base up to 0.1.
        myObj.GetComponent<engine::BoxCollider>()->isTrigger(true);
        engine::BoxCollider& core = myObj.AddComponent<engine::BoxCollider>();
        core.size(glm::vec3(0.1f));
        core.center({0.0f, 0.05f, 0.0f});
    }

    // Mobile data is copied only for records in the mobile part of the list, below NO_OF_MOBILE,
    // and only when the object goes under the dynamic marker. The same record built under another
    // parent skips this block.
    if (parent && parent == GameWorldController::DynamicObjectMarker() && currObj.index < ObjectLoader::NO_OF_MOBILE) {
        SetMobileProps(myObj, objInt, currObj);
        if (itemType != NPC_TYPE) {
            turnByHeading = false;
        }
        // What is left here is an ordinary moveable object in a mobile slot, which is sent off as
        // a missile. Its body was created frozen, so it has to be released before the push.
        // SetMobileProps has already filled in the projectile fields by this time. Creatures and
        // the two projectile types are left out.
        if (objInt.rg && itemType != NPC_TYPE && itemType != A_MAGIC_PROJECTILE && itemType != BOUNCING_PROJECTILE) {
            UnFreezeMovement(myObj);
            objInt.rg->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
            objInt.rg->AddForce(150.0f * object_base::ProjectilePropsToVector(*behaviour));
        }
    }

    // Editor mode shows a sprite even for things that are normally invisible, such as traps and
    // triggers.
    if (WantsSprite(row, objInt.item_id) || EditorMode) {
        objInt.ObjectSprite = CreateObjectGraphics(myObj, row.billboard);
    }
    // The turn follows the graphics, so the sprite child, made while the object is unturned, turns
    // along with it.
    if (turnByHeading) {
        static const HeadingTurns objectTurns(0.0f, 0.0f);
        TurnInPlace(myObj.transform(), objectTurns(objInt.heading));
    }
    if (WantsOverlay(row, objInt.item_id)) {
        const ObjectMasters::ObjectProperties& type = ObjectMasters::CurrentRow(objInt.item_id);
        const int frames = type.useSprite;
        // With 5 frames, an item that PlaysOnce accepts passes 5 as the last argument, and any
        // other passes 65535.
        ObjectServices::AddAnimationOverlay(myObj, type.startFrame, frames, PlaysOnce(objInt.item_id) ? frames : 65535);
    }
    return &objInt;
}

namespace {
// The array is created on first use, so a registration made during static initialisation still
// finds it ready. Its entries start out null, meaning that nothing is registered.
std::array<ObjectInteraction::BehaviourMaker, LastItemType + 1>& Registered() {
    static std::array<ObjectInteraction::BehaviourMaker, LastItemType + 1> makers{};
    return makers;
}
} // namespace

// A later registration for the same type replaces the earlier one, and types outside the table are
// ignored. It affects only objects created afterwards.
void ObjectInteraction::RegisterBehaviour(int itemType, BehaviourMaker maker) {
    if (itemType >= 0 && itemType <= LastItemType) {
        Registered()[static_cast<size_t>(itemType)] = maker;
    }
}

// Null means that CreateNewObject uses the behaviour from the table.
ObjectInteraction::BehaviourMaker ObjectInteraction::RegisteredBehaviour(int itemType) {
    return itemType >= 0 && itemType <= LastItemType ? Registered()[static_cast<size_t>(itemType)] : nullptr;
}

// Adds the parts that every object shares, before any behaviour exists: the interaction component,
// a collider and, for moveable types, a body. Makers rely on this, for instance when they read the
// item id or look for the box.
ObjectInteraction* ObjectInteraction::CreateObjectInteraction(engine::SceneObject& myObj, ObjectLoaderInfo& currObj) {
    ObjectInteraction& objInt = myObj.AddComponent<ObjectInteraction>();
    // Every object gets this box; behaviours resize it, make it a trigger or add their own.
    engine::BoxCollider& box = myObj.AddComponent<engine::BoxCollider>();
    // A side of 0.2 centred at 0.08 makes the box reach from -0.02 to 0.18 in height, slightly
    // below the object's origin.
    box.size(glm::vec3(0.2f));
    box.center({0.0f, 0.08f, 0.0f});
    box.material(ObjectsBounce);
    objInt.item_id = currObj.item_id;
    objInt.link = currObj.link;
    objInt.quality = currObj.quality;
    objInt.owner = currObj.owner;
    objInt.flags = currObj.flags;
    const ObjectMasters::ObjectProperties& type = ObjectMasters::CurrentRow(currObj.item_id);
    objInt.WorldDisplayIndex = type.WorldIndex;
    objInt.InvDisplayIndex = type.InventoryIndex;
    // Types that can't move have no body, so code that uses rg must test it first. A new body is
    // frozen at once and stays so until something such as CreateNewObject or AddMagicProjectile
    // releases it.
    if (type.isMoveable) {
        engine::Rigidbody& body = myObj.AddComponent<engine::Rigidbody>();
        body.angularDrag = 0.0f;
        objInt.rg = &body;
        FreezeMovement(myObj);
    }
    objInt.isquant = currObj.is_quant;
    objInt.enchantment = currObj.enchantment;
    // Traps and triggers never ask for sound. The setting is read once here, so changing it later
    // doesn't alter objects that already exist.
    objInt.soundWanted_ = PlaySoundEffects && !ObjectLoader::isTrap(currObj) && !ObjectLoader::isTrigger(currObj);
    return &objInt;
}

// Puts the sprite on a child so that it can be scaled, and turned to the camera, without affecting
// the object's own transform and colliders. The renderer is returned for the caller to keep; no
// picture is chosen here.
engine::SpriteRenderer* ObjectInteraction::CreateObjectGraphics(engine::SceneObject& myObj, bool BillBoard) {
    // At the object's own position, unturned, as the object is while its graphics are made.
    engine::SceneObject& child = myObj.scene().CreateObject("_sprite", &myObj);
    child.transform().localScale(glm::vec3(2.0f));
    // A renderer starts with the shared sprite-shader material.
    engine::SpriteRenderer& renderer = child.AddComponent<engine::SpriteRenderer>();
    if (BillBoard) {
        ObjectServices::AddBillboard(child, false);
    }
    return &renderer;
}

// Gives the creature its layer, a launch point, a sprite child and a character controller. The
// sprite is always made here, which is why the creature row in the table asks for none.
NPC* ObjectInteraction::CreateNPC(engine::SceneObject& myObj, ObjectInteraction& objInt, ObjectLoaderInfo&) {
    static NamedLayer creatures{"NPCs"};
    SetLayer(myObj, creatures);
    NPC& npc = myObj.AddComponent<NPC>();
    engine::SceneObject& launcher = myObj.scene().CreateObject("_NPC_Launcher", &myObj);
    // A starting place that SetNPCSizes replaces; it remains only for ids without a size.
    launcher.transform().localPosition({0.0f, 0.5f, 0.3f});
    npc.NPC_Launcher = &launcher;

    engine::SceneObject& sprite = myObj.scene().CreateObject("_Sprite", &myObj);
    ObjectServices::AddBillboard(sprite, true);
    sprite.AddComponent<engine::SpriteRenderer>(); // with the shared sprite-shader material
    sprite.transform().localScale(glm::vec3(GKEBase::_RES == GKEBase::GAME_GK2 ? 1.2f : 2.0f));

    // Must be set before the sizes are applied, because SizeNPC reaches the controller through
    // this reference.
    npc.CharController = &myObj.AddComponent<engine::CharacterController>();
    SetNPCSizes(objInt, npc, launcher);
    npc.CharController->stepOffset = 0.1f;
    return &npc;
}

void ObjectInteraction::SetNPCSizes(ObjectInteraction& objInt, NPC& npc, engine::SceneObject& NpcLauncher) {
    switch (SizeOf(objInt.item_id)) {
    case NpcSize::Big:
        SetBigNPC(npc, NpcLauncher);
        break;
    case NpcSize::Medium:
        SetMediumNPC(npc, NpcLauncher);
        break;
    case NpcSize::Small:
        SetSmallNPC(npc, NpcLauncher);
        break;
    case NpcSize::None:
        break; // the controller keeps the platform's defaults
    }
}

void ObjectInteraction::SetBigNPC(NPC& npc, engine::SceneObject& NpcLauncher) {
    // The launch point sits 0.5 up and 0.2 forward of the creature's origin.
    SizeNPC(npc, NpcLauncher, {0.0f, 0.55f, 0.0f}, 1.0f, {0.0f, 0.5f, 0.2f});
}

void ObjectInteraction::SetMediumNPC(NPC& npc, engine::SceneObject& NpcLauncher) {
    SizeNPC(npc, NpcLauncher, {0.0f, 0.3f, 0.0f}, 0.7f, {0.0f, 0.3f, 0.2f});
}

void ObjectInteraction::SetSmallNPC(NPC& npc, engine::SceneObject& NpcLauncher) {
    // Same centre as the medium size, but 0.1 lower in height and with the launch point at half
    // the level, 0.15 instead of 0.3.
    SizeNPC(npc, NpcLauncher, {0.0f, 0.3f, 0.0f}, 0.6f, {0.0f, 0.15f, 0.2f});
}

// Copies the mobile part of the record field by field and changes nothing in the record. A field
// added to the mobile data has to be added here too, or the object won't receive it.
void ObjectInteraction::SetMobileProps(engine::SceneObject&, ObjectInteraction& objInt, const ObjectLoaderInfo& objI) {
    objInt.npc_whoami = objI.npc_whoami;
    objInt.npc_voidanim = objI.npc_voidanim;
    objInt.npc_xhome = objI.npc_xhome;
    objInt.npc_yhome = objI.npc_yhome;
    objInt.npc_hunger = objI.npc_hunger;
    objInt.npc_health = objI.npc_health;
    objInt.npc_hp = objI.npc_hp;
    objInt.npc_arms = objI.npc_arms;
    objInt.npc_power = objI.npc_power;
    objInt.npc_goal = objI.npc_goal;
    objInt.npc_attitude = objI.npc_attitude;
    objInt.npc_gtarg = objI.npc_gtarg;
    objInt.npc_heading = objI.npc_heading;
    objInt.npc_talkedto = objI.npc_talkedto;
    objInt.npc_level = objI.npc_level;
    objInt.npc_name = objI.npc_name;
    objInt.npc_height = objI.npc_height;
    objInt.MobileUnk_0xA = objI.MobileUnk_0xA;
    objInt.MobileUnk_0xB_12_F = objI.MobileUnk_0xB_12_F;
    objInt.MobileUnk_0xD_4_FF = objI.MobileUnk_0xD_4_FF;
    objInt.MobileUnk_0xD_12_1 = objI.MobileUnk_0xD_12_1;
    objInt.MobileUnk_0xF_0_3F = objI.MobileUnk_0xF_0_3F;
    objInt.MobileUnk_0xF_C_F = objI.MobileUnk_0xF_C_F;
    objInt.MobileUnk_0x11 = objI.MobileUnk_0x11;
    objInt.ProjectileSourceID = objI.ProjectileSourceID;
    objInt.MobileUnk_0x13 = objI.MobileUnk_0x13;
    objInt.MobileUnk_0x15_4_1F = objI.MobileUnk_0x15_4_1F;
    objInt.MobileUnk_0x16_0_F = objI.MobileUnk_0x16_0_F;
    objInt.MobileUnk_0x18_5_7 = objI.MobileUnk_0x18_5_7;
    objInt.MobileUnk_0x19_6_3 = objI.MobileUnk_0x19_6_3;
    objInt.ProjectileHeadingMajor = objI.ProjectileHeadingMajor;
    objInt.ProjectileHeadingMinor = objI.ProjectileHeadingMinor;
    objInt.Projectile_Speed = objI.Projectile_Speed;
    objInt.Projectile_Pitch = objI.Projectile_Pitch;
    objInt.Projectile_Sign = objI.Projectile_Sign;
}

// The tests run in order and the first that applies decides. A quantity flag of 1 rules out magic
// even when the enchantment is set, and an enchantment of 1 is enough without a link. Otherwise
// the link must lead to a spell record: link 5 counts if entry 5 of the list is a spell.
bool ObjectInteraction::isMagicallyEnchanted(const ObjectLoaderInfo& currObj,
                                             const std::vector<ObjectLoaderInfo>& objList) const {
    if (isquant == 1) {
        return false;
    }
    if (enchantment == 1) {
        return true;
    }
    const int target = currObj.link;
    // Link 0 means no target here, and a link past the end of the list is refused before the entry
    // is read.
    return target > 0 && target < static_cast<int>(objList.size()) &&
           objList[static_cast<size_t>(target)].GetItemType() == SPELL;
}

} // namespace Hollowmark
