#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Rigidbody;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Hollowmark {

class NPC;
class ObjectLoaderInfo;
class TileMap;
class object_base;

// The component on every listed object, in the world and in the inventory: a copy of the object's list record, a
// pointer back to that record, the sprite, the tile and the inventory slot. Every verb comes here and goes on to
// the object's behaviour, the first object_base on the same scene object.
class ObjectInteraction : public GKEBase {
public:
    // Item types: the `type` column of the object type tables (0 to 136 occur there); 999 and up name the trigger
    // kinds of Voltan levels. The value 20 has no name.
    static constexpr int NPC_TYPE = 0;
    static constexpr int WEAPON = 1;
    static constexpr int ARMOUR = 2;
    static constexpr int AMMO = 3;
    static constexpr int DOOR = 4;
    static constexpr int KEY = 5;
    static constexpr int RUNE = 6;
    static constexpr int BRIDGE = 7;
    static constexpr int BUTTON = 8;
    static constexpr int LIGHT = 9;
    static constexpr int SIGN = 10;
    static constexpr int BOOK = 11;
    static constexpr int WAND = 12;
    static constexpr int SCROLL = 13;
    static constexpr int POTIONS = 14;
    static constexpr int INSERTABLE = 15;
    static constexpr int INVENTORY = 16;
    static constexpr int ACTIVATOR = 17;
    static constexpr int TREASURE = 18;
    static constexpr int CONTAINER = 19;
    static constexpr int LOCK = 21;
    static constexpr int TORCH = 22;
    static constexpr int CLUTTER = 23;
    static constexpr int FOOD = 24;
    static constexpr int SCENERY = 25;
    static constexpr int INSTRUMENT = 26;
    static constexpr int FIRE = 27;
    static constexpr int MAP = 28;
    static constexpr int HIDDENDOOR = 29;
    static constexpr int PORTCULLIS = 30;
    static constexpr int PILLAR = 31;
    static constexpr int SOUND = 32;
    static constexpr int CORPSE = 33;
    static constexpr int TMAP_SOLID = 34;
    static constexpr int TMAP_CLIP = 35;
    static constexpr int MAGICSCROLL = 36;
    static constexpr int A_DAMAGE_TRAP = 37;
    static constexpr int A_TELEPORT_TRAP = 38;
    static constexpr int A_ARROW_TRAP = 39;
    static constexpr int A_DO_TRAP = 40;
    static constexpr int A_PIT_TRAP = 41;
    static constexpr int A_CHANGE_TERRAIN_TRAP = 42;
    static constexpr int A_SPELLTRAP = 43;
    static constexpr int A_CREATE_OBJECT_TRAP = 44;
    static constexpr int A_DOOR_TRAP = 45;
    static constexpr int A_WARD_TRAP = 46;
    static constexpr int A_TELL_TRAP = 47;
    static constexpr int A_DELETE_OBJECT_TRAP = 48;
    static constexpr int AN_INVENTORY_TRAP = 49;
    static constexpr int A_SET_VARIABLE_TRAP = 50;
    static constexpr int A_CHECK_VARIABLE_TRAP = 51;
    static constexpr int A_COMBINATION_TRAP = 52;
    static constexpr int A_TEXT_STRING_TRAP = 53;
    static constexpr int A_MOVE_TRIGGER = 54;
    static constexpr int A_PICK_UP_TRIGGER = 55;
    static constexpr int A_USE_TRIGGER = 56;
    static constexpr int A_LOOK_TRIGGER = 57;
    static constexpr int A_STEP_ON_TRIGGER = 58;
    static constexpr int AN_OPEN_TRIGGER = 59;
    static constexpr int AN_UNLOCK_TRIGGER = 60;
    static constexpr int A_FOUNTAIN = 61;
    static constexpr int VOLTAN_DECAL = 62;
    static constexpr int COMPUTER_SCREEN = 63;
    static constexpr int VOLTAN_WORDS = 64;
    static constexpr int VOLTAN_GRATING = 65;
    static constexpr int VOLTAN_DOOR = 66;
    static constexpr int VOLTAN_DOOR_TRANSPARENT = 67;
    static constexpr int GK_PAINTING = 68;
    static constexpr int PARTICLE = 69;
    static constexpr int RUNEBAG = 70;
    static constexpr int VOLTAN_BRIDGE = 71;
    static constexpr int FORCE_DOOR = 72;
    static constexpr int HELM = 73;
    static constexpr int RING = 74;
    static constexpr int BOOT = 75;
    static constexpr int GLOVES = 76;
    static constexpr int LEGGINGS = 77;
    static constexpr int SHIELD = 78;
    static constexpr int LOCKPICK = 79;
    static constexpr int ANIMATION = 80;
    static constexpr int SILVERSEED = 81;
    static constexpr int FOUNTAIN = 82;
    static constexpr int SHRINE = 83;
    static constexpr int GRAVE = 84;
    static constexpr int ANVIL = 85;
    static constexpr int POLE = 86;
    static constexpr int SPIKE = 87;
    static constexpr int REFILLABLE_LANTERN = 88;
    static constexpr int OIL = 89;
    static constexpr int MOONSTONE = 90;
    static constexpr int LEECH = 91;
    static constexpr int FISHING_POLE = 92;
    static constexpr int ZANIUM = 93;
    static constexpr int BEDROLL = 94;
    static constexpr int FORCEFIELD = 95;
    static constexpr int MOONGATE = 96;
    static constexpr int BOULDER = 97;
    static constexpr int ORB = 98;
    static constexpr int SPELL = 99;
    static constexpr int AN_OSCILLATOR = 100;
    static constexpr int A_TIMER_TRIGGER = 101;
    static constexpr int A_SCHEDULED_TRIGGER = 102;
    static constexpr int A_CHANGE_FROM_TRAP = 103;
    static constexpr int A_CHANGE_TO_TRAP = 104;
    static constexpr int AN_EXPERIENCE_TRAP = 105;
    static constexpr int A_POCKETWATCH = 106;
    static constexpr int A_3D_MODEL = 107;
    static constexpr int A_LARGE_DARKSTONE_GEM = 108;
    static constexpr int A_NULL_TRAP = 109;
    static constexpr int AN_ORB_ROCK = 110;
    static constexpr int AN_EXPLODING_BOOK = 111;
    static constexpr int A_MAGIC_PROJECTILE = 112;
    static constexpr int A_MOVING_DOOR = 113;
    static constexpr int A_PRESSURE_TRIGGER = 114;
    static constexpr int A_CLOSE_TRIGGER = 115;
    static constexpr int A_DARKSTONE_GEM = 116;
    static constexpr int AN_ENTER_TRIGGER = 117;
    static constexpr int A_JUMP_TRAP = 118;
    static constexpr int A_SKILL_TRAP = 119;
    static constexpr int AN_EXIT_TRIGGER = 120;
    static constexpr int UNIMPLEMENTED_TRAP = 121;
    static constexpr int A_STORAGECRYSTAL = 122;
    static constexpr int NPC_WISP = 123;
    static constexpr int NPC_VOID = 124;
    static constexpr int DREAM_PLANT = 125;
    static constexpr int BED = 126;
    static constexpr int ARROW = 127;
    static constexpr int A_PROXIMITY_TRAP = 128;
    static constexpr int BOUNCING_PROJECTILE = 129;
    static constexpr int MAPPIECE = 130;
    static constexpr int SPECIAL_EFFECT = 131;
    static constexpr int DRINK = 132;
    static constexpr int A_BRIDGE_TRAP = 133;
    static constexpr int A_DJINN_BOTTLE = 134;
    static constexpr int A_SPLASH = 135;
    static constexpr int A_CANDLE = 136;

    static constexpr int HIDDENPLACEHOLDER = 999;
    static constexpr int VOLTAN_TRIGGER_ENTRY = 1000;
    static constexpr int VOLTAN_TRIGGER_NULL = 1001;
    static constexpr int VOLTAN_TRIGGER_FLOOR = 1002;
    static constexpr int VOLTAN_TRIGGER_PLAYER_DEATH = 1003;
    static constexpr int VOLTAN_TRIGGER_DEATHWATCH = 1004;
    static constexpr int VOLTAN_TRIGGER_AOE_ENTRY = 1005;
    static constexpr int VOLTAN_TRIGGER_AOE_CONTINOUS = 1006;
    static constexpr int VOLTAN_TRIGGER_AI_HINT = 1007;
    static constexpr int VOLTAN_TRIGGER_LEVEL = 1008;
    static constexpr int VOLTAN_TRIGGER_CONTINUOUS = 1009;
    static constexpr int VOLTAN_TRIGGER_REPULSOR = 1010;
    static constexpr int VOLTAN_TRIGGER_ECOLOGY = 1011;
    static constexpr int VOLTAN_TRIGGER_KORVAX = 1012;
    static constexpr int VOLTAN_TRIGGER_TRIPBEAM = 1013;
    static constexpr int VOLTAN_TRIGGER_BIOHAZARD = 1014;
    static constexpr int VOLTAN_TRIGGER_RADHAZARD = 1015;
    static constexpr int VOLTAN_TRIGGER_CHEMHAZARD = 1016;
    static constexpr int VOLTAN_TRIGGER_MAPNOTE = 1017;
    static constexpr int VOLTAN_TRIGGER_MUSIC = 1018;

    // Trigger actions of Voltan levels.
    static constexpr int ACTION_DO_NOTHING = 0;
    static constexpr int ACTION_TRANSPORT_LEVEL = 1;
    static constexpr int ACTION_RESURRECTION = 2;
    static constexpr int ACTION_CLONE = 3;
    static constexpr int ACTION_SET_VARIABLE = 4;
    static constexpr int ACTION_ACTIVATE = 6;
    static constexpr int ACTION_LIGHTING = 7;
    static constexpr int ACTION_EFFECT = 8;
    static constexpr int ACTION_MOVING_PLATFORM = 9;
    static constexpr int ACTION_TIMER = 11;
    static constexpr int ACTION_CHOICE = 12;
    static constexpr int ACTION_EMAIL = 15;
    static constexpr int ACTION_RADAWAY = 16;
    static constexpr int ACTION_CHANGE_STATE = 19;
    static constexpr int ACTION_AWAKEN = 21;
    static constexpr int ACTION_MESSAGE = 22;
    static constexpr int ACTION_SPAWN = 23;
    static constexpr int ACTION_CHANGE_TYPE = 24;

    // Headings in degrees.
    static constexpr int HEADINGSOUTH = 0;
    static constexpr int HEADINGSOUTHWEST = 45;
    static constexpr int HEADINGWEST = 90;
    static constexpr int HEADINGNORTHWEST = 135;
    static constexpr int HEADINGNORTH = 180;
    static constexpr int HEADINGNORTHEAST = 225;
    static constexpr int HEADINGEAST = 270;
    static constexpr int HEADINGSOUTHEAST = 315;

    enum class IdentificationFlags { Unidentified = 0, PartiallyIdentified = 1, Identified = 2 };

    // The record's fields, the live values while the object exists.
    int item_id = 0;
    int16_t flags = 0;
    int16_t enchantment = 0;
    int16_t doordir = 0;
    int16_t invis = 0;
    int16_t isquant = 0;
    int16_t zpos = 0;
    int16_t heading = 0;
    int16_t xpos = 0;
    int16_t ypos = 0;
    int16_t quality = 0;
    int next = 0;
    int16_t owner = 0;
    int link = 0;
    // Creature fields of a mobile record.
    int16_t npc_whoami = 0;
    int16_t npc_voidanim = 0;
    int16_t npc_xhome = 0;
    int16_t npc_yhome = 0;
    int16_t npc_hunger = 0;
    int16_t npc_health = 0;
    int16_t npc_hp = 0;
    int16_t npc_arms = 0;
    int16_t npc_power = 0;
    int16_t npc_goal = 0;
    int16_t npc_attitude = 0;
    int16_t npc_gtarg = 0;
    int16_t npc_heading = 0;
    int16_t npc_talkedto = 0;
    int16_t npc_level = 0;
    int16_t npc_name = 0;
    int16_t npc_height = 0;
    // Further fields of a mobile record, named by byte offset (and bit position and mask) in its mobile part.
    int16_t MobileUnk_0xA = 0;
    int16_t MobileUnk_0xB_12_F = 0;
    int16_t MobileUnk_0xD_4_FF = 0;
    int16_t MobileUnk_0xD_12_1 = 0;
    int16_t MobileUnk_0xF_0_3F = 0;
    int16_t MobileUnk_0xF_C_F = 0;
    int16_t MobileUnk_0x11 = 0;
    int16_t ProjectileSourceID = 0;
    int16_t MobileUnk_0x13 = 0;
    int16_t MobileUnk_0x15_4_1F = 0;
    int16_t MobileUnk_0x16_0_F = 0;
    int16_t MobileUnk_0x18_5_7 = 0;
    int16_t MobileUnk_0x19_6_3 = 0;
    // Flight fields: the launch direction of a projectile.
    int16_t ProjectileHeadingMajor = 0;
    int16_t ProjectileHeadingMinor = 0;
    int16_t Projectile_Speed = 0;
    int16_t Projectile_Pitch = 0;
    int16_t Projectile_Sign = 0;

    int WorldDisplayIndex = 0; // images of the object-art image set
    int InvDisplayIndex = 0;
    engine::Ref<engine::SpriteRenderer> ObjectSprite;
    bool animationStarted = false; // the sprite is set; the per-frame set-up is done
    int16_t inventorySlot = -1;    // -1: in no slot
    int16_t ObjectTileX = 0;       // 99: on no tile (off the map or carried)
    int16_t ObjectTileY = 0;
    glm::vec3 startPos{0.0f}; // world position last written back to the record
    // The object's own sound source; the audio layer gives it its type. Made when first asked for (SoundSource).
    engine::Ref<engine::Component> aud;
    engine::Ref<engine::Rigidbody> rg;
    // The list entry this object stands for; its `instance` points back here.
    ObjectLoaderInfo* objectloaderinfo = nullptr;

    // New objects get a sound source, and objects, doors and food play their sounds.
    static bool PlaySoundEffects;

    // The behaviour that the verbs go to: the first object_base on the scene object.
    object_base* behaviour() const;
    // `aud`, which the factory leaves for the first sound: most objects never make one, and a level makes hundreds
    // of objects. Null when the object has none and gets none.
    engine::Component* SoundSource();

    // Carried: the scene object hangs under the inventory marker.
    bool PickedUp() const;
    void PickedUp(bool value);
    int ObjectIndex() const;
    bool isQuant() const { return isquant == 1 && link < 512; }
    bool isEnchanted() const { return enchantment == 1; }
    bool isUsable() const;
    // The common property first, then the behaviour's answer.
    bool CanBePickedUp() const;

    // Columns of the object type table at item_id.
    int GetItemType() const;
    std::string getDesc() const;
    bool isMoveable() const;
    int WorldIndex() const;
    int InventoryIndex() const;
    bool UseSprite() const;
    bool IsAnimated() const;

    IdentificationFlags identity() const;
    int GetQty() const;
    bool IsStackable() const;
    int GetHitFrameStart() const;
    int GetHitFrameEnd() const;

    std::shared_ptr<engine::Sprite> GetInventoryDisplay() const;
    std::shared_ptr<engine::Sprite> GetEquipDisplay();
    std::shared_ptr<engine::Sprite> GetWorldDisplay() const;
    void SetWorldDisplay(std::shared_ptr<engine::Sprite> sprite);
    void UpdateAnimation();
    // The sprite is set again on the next frame.
    void RefreshAnim() { animationStarted = false; }
    void setInvis(int16_t val);

    // Verbs, passed on to the behaviour.
    bool Use();
    bool LookDescription();
    std::string LookDescriptionContext();
    std::string UseVerb();
    std::string PickupVerb();
    std::string ExamineVerb();
    std::string UseObjectOnVerb_World();
    std::string UseObjectOnVerb_Inv();
    bool Pickup();
    bool Drop();
    bool PutItemAway(int16_t SlotNo);
    bool Equip(int16_t SlotNo);
    bool UnEquip(int16_t SlotNo);
    bool Eat();
    bool TalkTo();
    bool Attack(int16_t damage, engine::SceneObject* source);
    bool FailMessage();
    float GetWeight();
    void OnSaveObjectEvent();
    glm::vec3 GetImpactPoint() override;
    virtual bool ChangeType(int newID);
    virtual engine::SceneObject* GetImpactGameObject();
    int AliasItemId();

    // 160 and 161 (the two coin ids) swap; any other id stays.
    static int Alias(int id);
    static std::string UniqueObjectName(const ObjectInteraction& currObj);

    // Stacks.
    static bool CanMerge(ObjectInteraction& mergingInto, ObjectInteraction& mergingFrom);
    // False, and nothing changes, when the sum would reach 512 (the link would stop being a quantity).
    static bool Merge(ObjectInteraction& mergingInto, ObjectInteraction& mergingFrom);
    static void Split(ObjectInteraction& splitFrom);
    static void Split(ObjectInteraction& splitFrom, ObjectInteraction& splitTo);
    // One unit is used up: a stack of several loses one, anything else is destroyed and its record freed.
    void consumeObject();

    // The scene position written back into the record.
    void UpdatePosition();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    // The recipe of the current game that the two fit makes a new object in the inventory, which this gives;
    // none (and nothing changes) when no recipe fits or the level's list has no free record for the result.
    static ObjectInteraction* CombineObject(ObjectInteraction& InputObject1, ObjectInteraction& InputObject2);

    // The object factory.
    static ObjectInteraction* CreateNewObject(TileMap* tm, ObjectLoaderInfo& currObj,
                                              std::vector<ObjectLoaderInfo>& objList, engine::SceneObject* parent,
                                              glm::vec3 position);
    static ObjectInteraction* CreateObjectInteraction(engine::SceneObject& myObj, ObjectLoaderInfo& currObj);
    // The behaviour that the code above the objects (traps and triggers) gives an item type: the factory adds
    // the behaviour that a registered maker makes in place of its own choice for that type.
    using BehaviourMaker = object_base* (*)(engine::SceneObject& myObj, ObjectInteraction& objInt,
                                            ObjectLoaderInfo& currObj);
    static void RegisterBehaviour(int itemType, BehaviourMaker maker);
    static BehaviourMaker RegisteredBehaviour(int itemType);
    static engine::SpriteRenderer* CreateObjectGraphics(engine::SceneObject& myObj, bool BillBoard);
    static NPC* CreateNPC(engine::SceneObject& myObj, ObjectInteraction& objInt, ObjectLoaderInfo& objI);
    static void SetNPCSizes(ObjectInteraction& objInt, NPC& npc, engine::SceneObject& NpcLauncher);
    static void SetBigNPC(NPC& npc, engine::SceneObject& NpcLauncher);
    static void SetMediumNPC(NPC& npc, engine::SceneObject& NpcLauncher);
    static void SetSmallNPC(NPC& npc, engine::SceneObject& NpcLauncher);
    static void SetMobileProps(engine::SceneObject& myObj, ObjectInteraction& objInt, const ObjectLoaderInfo& objI);
    bool isMagicallyEnchanted(const ObjectLoaderInfo& currObj, const std::vector<ObjectLoaderInfo>& objList) const;

private:
    bool soundWanted_ = false; // the factory found that it should have a sound source, not made yet
    // The behaviour last found: it stays the first until it goes, as components are only ever added after it.
    mutable engine::Ref<object_base> behaviour_;
};

} // namespace Hollowmark
