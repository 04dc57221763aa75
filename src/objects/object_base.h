#pragma once

#include "core/GKEBase.h"
#include "objects/ObjectInteraction.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Hollowmark {

// Base of every object behaviour. It sits beside the object's ObjectInteraction, reads and writes the record
// through same-named properties of that component, and declares the operations through which the component, the
// player and every other object kind act on it. Subclasses append their own operations after these.
class object_base : public GKEBase {
    // A record property: the component's field, 0 without a component (writes are then dropped).
    template <auto Field> auto get() const {
        const ObjectInteraction* o = objInt();
        return o ? o->*Field : std::remove_cvref_t<decltype(o->*Field)>{};
    }
    template <auto Field, typename V> void set(V value) {
        if (ObjectInteraction* o = objInt()) {
            o->*Field = value;
        }
    }

public:
    // Set from the scene: the next Update clears it and uses the object once.
    bool testUse = false;

    // The parts of the context text built last (what the pointer input over the 3D view reads).
    static std::string ItemDesc;
    static std::string UseableDesc;
    static std::string PickableDesc;
    static std::string UseObjectOnDesc;
    static bool UseAvail;
    static bool PickAvail;
    static bool TalkAvail;

    // The component on the same scene object, looked up once; null when there is none.
    ObjectInteraction* objInt() const;

    // Record properties: the component's fields. Without a component they read 0 and ignore writes.
    int item_id() const { return get<&ObjectInteraction::item_id>(); }
    void item_id(int value) { set<&ObjectInteraction::item_id>(value); }
    int16_t xpos() const { return get<&ObjectInteraction::xpos>(); }
    void xpos(int16_t value) { set<&ObjectInteraction::xpos>(value); }
    int16_t ypos() const { return get<&ObjectInteraction::ypos>(); }
    void ypos(int16_t value) { set<&ObjectInteraction::ypos>(value); }
    int16_t zpos() const { return get<&ObjectInteraction::zpos>(); }
    void zpos(int16_t value) { set<&ObjectInteraction::zpos>(value); }
    int16_t heading() const { return get<&ObjectInteraction::heading>(); }
    void heading(int16_t value) { set<&ObjectInteraction::heading>(value); }
    int16_t ObjectTileX() const { return get<&ObjectInteraction::ObjectTileX>(); }
    void ObjectTileX(int16_t value) { set<&ObjectInteraction::ObjectTileX>(value); }
    int16_t ObjectTileY() const { return get<&ObjectInteraction::ObjectTileY>(); }
    void ObjectTileY(int16_t value) { set<&ObjectInteraction::ObjectTileY>(value); }
    int16_t flags() const { return get<&ObjectInteraction::flags>(); }
    void flags(int16_t value) { set<&ObjectInteraction::flags>(value); }
    int16_t enchantment() const { return get<&ObjectInteraction::enchantment>(); }
    void enchantment(int16_t value) { set<&ObjectInteraction::enchantment>(value); }
    int16_t doordir() const { return get<&ObjectInteraction::doordir>(); }
    void doordir(int16_t value) { set<&ObjectInteraction::doordir>(value); }
    int16_t invis() const { return get<&ObjectInteraction::invis>(); }
    void invis(int16_t value) { set<&ObjectInteraction::invis>(value); }
    int16_t isquant() const { return get<&ObjectInteraction::isquant>(); }
    void isquant(int16_t value) { set<&ObjectInteraction::isquant>(value); }
    int16_t quality() const { return get<&ObjectInteraction::quality>(); }
    void quality(int16_t value) { set<&ObjectInteraction::quality>(value); }
    int16_t owner() const { return get<&ObjectInteraction::owner>(); }
    void owner(int16_t value) { set<&ObjectInteraction::owner>(value); }
    int next() const { return get<&ObjectInteraction::next>(); }
    void next(int value) { set<&ObjectInteraction::next>(value); }
    int link() const { return get<&ObjectInteraction::link>(); }
    void link(int value) { set<&ObjectInteraction::link>(value); }
    int16_t npc_whoami() const { return get<&ObjectInteraction::npc_whoami>(); }
    void npc_whoami(int16_t value) { set<&ObjectInteraction::npc_whoami>(value); }
    int16_t npc_voidanim() const { return get<&ObjectInteraction::npc_voidanim>(); }
    void npc_voidanim(int16_t value) { set<&ObjectInteraction::npc_voidanim>(value); }
    int16_t npc_xhome() const { return get<&ObjectInteraction::npc_xhome>(); }
    void npc_xhome(int16_t value) { set<&ObjectInteraction::npc_xhome>(value); }
    int16_t npc_yhome() const { return get<&ObjectInteraction::npc_yhome>(); }
    void npc_yhome(int16_t value) { set<&ObjectInteraction::npc_yhome>(value); }
    int16_t npc_hunger() const { return get<&ObjectInteraction::npc_hunger>(); }
    void npc_hunger(int16_t value) { set<&ObjectInteraction::npc_hunger>(value); }
    int16_t npc_health() const { return get<&ObjectInteraction::npc_health>(); }
    void npc_health(int16_t value) { set<&ObjectInteraction::npc_health>(value); }
    int16_t npc_hp() const { return get<&ObjectInteraction::npc_hp>(); }
    void npc_hp(int16_t value) { set<&ObjectInteraction::npc_hp>(value); }
    int16_t npc_arms() const { return get<&ObjectInteraction::npc_arms>(); }
    void npc_arms(int16_t value) { set<&ObjectInteraction::npc_arms>(value); }
    int16_t npc_power() const { return get<&ObjectInteraction::npc_power>(); }
    void npc_power(int16_t value) { set<&ObjectInteraction::npc_power>(value); }
    int16_t npc_goal() const { return get<&ObjectInteraction::npc_goal>(); }
    void npc_goal(int16_t value) { set<&ObjectInteraction::npc_goal>(value); }
    int16_t npc_attitude() const { return get<&ObjectInteraction::npc_attitude>(); }
    void npc_attitude(int16_t value) { set<&ObjectInteraction::npc_attitude>(value); }
    int16_t npc_gtarg() const { return get<&ObjectInteraction::npc_gtarg>(); }
    void npc_gtarg(int16_t value) { set<&ObjectInteraction::npc_gtarg>(value); }
    int16_t npc_heading() const { return get<&ObjectInteraction::npc_heading>(); }
    void npc_heading(int16_t value) { set<&ObjectInteraction::npc_heading>(value); }
    int16_t npc_talkedto() const { return get<&ObjectInteraction::npc_talkedto>(); }
    void npc_talkedto(int16_t value) { set<&ObjectInteraction::npc_talkedto>(value); }
    int16_t npc_level() const { return get<&ObjectInteraction::npc_level>(); }
    void npc_level(int16_t value) { set<&ObjectInteraction::npc_level>(value); }
    int16_t npc_name() const { return get<&ObjectInteraction::npc_name>(); }
    void npc_name(int16_t value) { set<&ObjectInteraction::npc_name>(value); }
    int16_t npc_height() const { return get<&ObjectInteraction::npc_height>(); }
    void npc_height(int16_t value) { set<&ObjectInteraction::npc_height>(value); }
    int16_t ProjectileHeadingMajor() const { return get<&ObjectInteraction::ProjectileHeadingMajor>(); }
    void ProjectileHeadingMajor(int16_t value) { set<&ObjectInteraction::ProjectileHeadingMajor>(value); }
    int16_t ProjectileHeadingMinor() const { return get<&ObjectInteraction::ProjectileHeadingMinor>(); }
    void ProjectileHeadingMinor(int16_t value) { set<&ObjectInteraction::ProjectileHeadingMinor>(value); }
    int16_t Projectile_Speed() const { return get<&ObjectInteraction::Projectile_Speed>(); }
    void Projectile_Speed(int16_t value) { set<&ObjectInteraction::Projectile_Speed>(value); }
    int16_t Projectile_Pitch() const { return get<&ObjectInteraction::Projectile_Pitch>(); }
    void Projectile_Pitch(int16_t value) { set<&ObjectInteraction::Projectile_Pitch>(value); }
    int16_t Projectile_Sign() const { return get<&ObjectInteraction::Projectile_Sign>(); }
    void Projectile_Sign(int16_t value) { set<&ObjectInteraction::Projectile_Sign>(value); }
    // The record's index in the level list.
    int16_t ObjectIndex() const;

    // The virtual operations, in their table's order.
    glm::vec3 GetImpactPoint() override;
    void Start() override;
    virtual bool Activate(engine::SceneObject* src);
    virtual bool ApplyAttack(int16_t damage);
    virtual bool ApplyAttack(int16_t damage, engine::SceneObject* source);
    virtual bool LookAt();
    virtual bool ActivateByObject(ObjectInteraction* ObjectUsed);
    virtual bool use();
    virtual bool TalkTo();
    virtual bool Eat();
    virtual bool PickupEvent();
    virtual bool DropEvent();
    virtual bool PutItemAwayEvent(int16_t slotNo);
    virtual bool EquipEvent(int16_t slotNo);
    virtual bool UnEquipEvent(int16_t slotNo);
    virtual bool FailMessage();
    virtual float GetWeight();
    virtual void MergeEvent();
    virtual int AliasItemId();
    virtual void Split();
    virtual bool ChangeType(int newID);
    virtual std::shared_ptr<engine::Sprite> GetEquipDisplay();
    virtual std::string ContextMenuDesc(int item_id);
    virtual std::string ContextMenuUsedDesc();
    virtual std::string ContextMenuUsedPickup();
    virtual std::string ContextMenuUseObjectOn_World();
    virtual std::string ContextMenuUseObjectOn_Inv();
    virtual std::string UseVerb();
    virtual std::string PickupVerb();
    virtual std::string ExamineVerb();
    virtual std::string UseObjectOnVerb_World();
    virtual std::string UseObjectOnVerb_Inv();
    virtual engine::SceneObject* GetImpactGameObject();
    virtual void InventoryEventOnLevelEnter();
    virtual void InventoryEventOnLevelExit();
    virtual void OnSaveObjectEvent();
    virtual bool CanBePickedUp();
    virtual std::string OwnershipString();
    // Follows link fields through the current level's list: the first object of ItemType, or none at link 0, at a
    // record without an object, at a delete-object trap (unless that is the type asked for), or when the chain
    // comes back on itself.
    virtual ObjectInteraction* FindObjectInChain(int link, int ItemType);
    virtual void MoveToWorldEvent();
    virtual void MoveToInventoryEvent();
    void Update() override;
    virtual void DestroyEvent();
    virtual void InitSound();
    virtual int repairEstimate();

    // The object becomes the object in hand and the player goes to use mode.
    void BecomeObjectInHand();
    // The common property CanBelongTo of the item is 1.
    bool CanBeOwned() const;
    // The creatures of race Owner & 31 within 4 units of position resent the theft; range is not used.
    static void SignalTheft(glm::vec3 position, int Owner, float range);
    std::string GetContextMenuText(int item_id, bool isUseable, bool isPickable, bool ObjectInHand);
    // A random difficulty from 1 to 30, whatever the effect.
    int getIdentificationLevels(int EffectID);
    // Image SpriteIndex of the wall-object or flat-object image set on the renderer; false for -1 or none.
    bool setSpriteTMOBJ(engine::SpriteRenderer* sprt, int SpriteIndex);
    bool setSpriteTMFLAT(engine::SpriteRenderer* sprt, int SpriteIndex);
    // The launch direction of a projectile from its flight fields (not normalised).
    static glm::vec3 ProjectilePropsToVector(const object_base& obj);

private:
    // The record at `link` has item type `type` and an object whose behaviour is activated with this object.
    bool ActivateLinked(int type);
    bool setSpriteFrom(int imageSet, engine::SpriteRenderer* sprt, int SpriteIndex);

    mutable engine::Ref<ObjectInteraction> _objInt;
};

} // namespace Hollowmark
