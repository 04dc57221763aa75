/*
 * Runs doors, portcullises and hidden doors: their building, movement, locks and player verbs. The
 * item id in the record is the open or closed state; OpenDoor and CloseDoor change it at once,
 * while a routine moves the object over the following frames and DoorBusy holds off a second move.
 * Locks are separate objects reached through the link, and that link or the lock's own chain leads
 * to the triggers fired after a move. Player use enters through use(), which passes a held object
 * or matching key to ActivateByObject and otherwise calls Activate.
 */
#include "objects/DoorControl.h"

#include "core/GKClass.h"
#include "core/StringController.h"
#include "geometry/LevelMaterials.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/DoorKey.h"
#include "objects/DoorObstacle.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectServices.h"
#include "objects/PortcullisInteraction.h"
#include "traps/trigger_base.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace Hollowmark {

// The result is a Skills::SkillRollResult carried as an int, which ActivateByObject casts back, so
// a replacement roll has to return that enum's values. It is defined above `registered` because a
// file's globals are initialised from top to bottom, and the initialiser below assigns to it.
std::function<int(int, int)> DoorControl::LockPickRoll;

namespace {

using OI = ObjectInteraction;

const bool registered = [] {
    auto reset = [] {
        DoorControl::LockPickRoll = [](int skill, int target) {
            return static_cast<int>(Skills::SkillRoll(skill, target));
        };
    };
    reset();
    return engine::Statics::Register(reset);
}();

std::string Str(int block, int number) {
    StringController* sc = StringController::instance;
    return sc ? sc->GetString(block, number) : std::string();
}

// Without a HUD or message scroll the text is dropped, so the door logic also runs where there is
// no interface.
void Say(const std::string& text) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(text);
    }
}

bool IsClosedId(int id) {
    return id >= 320 && id <= 327;
}

// A negative layer index falls back to layer 0.
void SetLayer(engine::SceneObject& object, const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    object.layer(layer < 0 ? 0 : layer);
}

// A box from `lo` to `hi` as six quads with their own vertices, so each face keeps flat normals.
std::shared_ptr<engine::Mesh> BoxMesh(const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> tris;
    for (const auto& [lo, hi] : boxes) {
        // Corners 0 to 3 lie at lo.z and 4 to 7 at hi.z, in the same order around the box. The
        // face table winds its corners counter-clockwise as seen from outside, which keeps the
        // calculated normals pointing outwards; reordering a row would flip that face.
        const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                                {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        static constexpr int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                            {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
        for (const auto& f : faces) {
            // The indices count from the vertices already stored. One box adds 24 vertices and 36
            // indices, so the second box in the list starts at base 24.
            const auto base = static_cast<uint32_t>(v.size());
            for (int k = 0; k < 4; ++k) {
                v.push_back(c[f[k]]);
            }
            uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    auto mesh = engine::Mesh::Create();
    mesh->SetVertices(std::move(v));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace

// Climbs exactly two levels, from the bars to the model and on to the door, matching the hierarchy
// RegisterModels builds and CreateDoor hangs under the door. An extra node in between would make
// this look at the wrong object.
ObjectInteraction* PortcullisInteraction::getParentObjectInteraction() const {
    const engine::Transform* model = transform().parent();
    const engine::Transform* door = model ? model->parent() : nullptr;
    return door ? door->sceneObject().GetComponent<ObjectInteraction>() : nullptr;
}

// ---- The models: a door leaf hinged at its origin, and a grille of bars, both 0.8 wide and 1.05 high along
// x from 0 to -0.8 and z up, in the door's frame.

void DoorControl::RegisterModels() {
    engine::Resources::Register(
        "Models/gk1_door", [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& model = scene.CreateObject("gk1_door", parent);
            // The mesh is static, so it is built on the first call and shared by the doors made
            // afterwards; changing it in place would change them all.
            static const std::shared_ptr<engine::Mesh> leaf = BoxMesh({{{-0.8f, -0.02f, 0.0f}, {0.0f, 0.02f, 1.05f}}});
            model.AddComponent<engine::MeshFilter>().mesh = leaf;
            model.AddComponent<engine::MeshRenderer>();
            model.AddComponent<engine::MeshCollider>().sharedMesh(leaf);
            return model;
        });
    engine::Resources::Register("Models/Portcullis",
                                [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
                                    engine::SceneObject& model = scene.CreateObject("Portcullis", parent);
                                    static const std::shared_ptr<engine::Mesh> grille = [] {
                                        std::vector<std::pair<glm::vec3, glm::vec3>> bars;
                                        // Five uprights, 0.04 wide, centred at x -0.08, -0.24,
                                        // -0.40, -0.56 and -0.72, which spaces them evenly over
                                        // the 0.8 width. Two crossbars follow.
                                        for (int k = 0; k < 5; ++k) {
                                            const float x = -0.08f - 0.16f * static_cast<float>(k);
                                            bars.push_back({{x - 0.02f, -0.02f, 0.0f}, {x + 0.02f, 0.02f, 1.05f}});
                                        }
                                        for (float z : {0.3f, 0.75f}) {
                                            bars.push_back({{-0.8f, -0.02f, z - 0.02f}, {0.0f, 0.02f, z + 0.02f}});
                                        }
                                        return BoxMesh(bars);
                                    }();
                                    // SetBarsSolid finds the collider by this object name, so the
                                    // two strings must stay the same.
                                    engine::SceneObject& bars = scene.CreateObject("Portcullis_bars", &model);
                                    bars.AddComponent<engine::MeshFilter>().mesh = grille;
                                    auto& renderer = bars.AddComponent<engine::MeshRenderer>();
                                    auto material = engine::Material::Create(engine::Shader::kUnlit);
                                    material->name = "portcullis_iron";
                                    material->color = engine::Color(0.35f, 0.33f, 0.3f, 1.0f);
                                    renderer.material(material);
                                    bars.AddComponent<engine::MeshCollider>().sharedMesh(grille);
                                    bars.AddComponent<PortcullisInteraction>();
                                    return model;
                                });
}

// ---- Record views.

ObjectInteraction* DoorControl::ObjectAt(int index) {
    ObjectLoader* list = CurrentObjectList();
    if (!list || index <= 0 || index >= static_cast<int>(list->objInfo.size())) {
        return nullptr;
    }
    return list->objInfo[static_cast<size_t>(index)].instance.get();
}

// The link can lead to a trigger instead of a lock, so the type decides. A door linked to a
// trigger counts as having no lock and locked() is false for it.
ObjectInteraction* DoorControl::getLockObjInt() const {
    if (link() == 0) {
        return nullptr;
    }
    ObjectInteraction* lock = ObjectAt(link());
    return lock && lock->GetItemType() == OI::LOCK ? lock : nullptr;
}

// Any id outside 320 to 327 counts as open, not just 328 to 335.
bool DoorControl::state() const {
    return !IsClosedId(item_id());
}

bool DoorControl::locked() const {
    const ObjectInteraction* lock = getLockObjInt();
    return lock && (lock->flags & 1) == 1;
}

// Owner 63 is the mark Spike() writes; OpenDoor clears it by setting the owner to 0.
bool DoorControl::Spiked() const {
    return owner() == 63;
}

bool DoorControl::isPortcullis() const {
    return item_id() == 326 || item_id() == 334;
}

int DoorControl::doordirection() const {
    return doordir() != 0 ? -1 : 1;
}

// Open and closed ids share a table entry: 323 and 331 both give kind 3 and resistance 2. Ids
// outside both ranges give 0. ApplyAttack divides damage by the value, treats 0 as no reduction
// and ignores hits above 2.
int16_t DoorControl::DR() const {
    static constexpr int16_t table[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    const int kind = item_id() - (IsClosedId(item_id()) ? 320 : 328);
    return kind >= 0 && kind < 8 ? table[kind] : 0;
}

// Turns the quality into one of six wordings in string block 5; a quality of 20, for example,
// picks string 2.
std::string DoorControl::DoorQuality() const {
    const int q = quality();
    const int n = q == 0               ? 0
                  : q >= 1 && q <= 14  ? 1
                  : q >= 15 && q <= 31 ? 2
                  : q >= 32 && q <= 40 ? 3
                  : q >= 41 && q <= 47 ? 4
                                       : 5;
    return Str(5, n);
}

// ---- Start and moves.

void DoorControl::Start() {
    if (const ObjectInteraction* lock = getLockObjInt()) {
        // The low six bits of the lock's link are the key number, so a link of 581 gives key 5.
        // use() compares this stored copy with the keys carried, while ActivateByObject reads the
        // lock afresh.
        KeyIndex = lock->link & 63;
    }
    const int id = item_id();
    // A door whose record is already open has to be brought to its open pose. OpenDoor can't do
    // it, as it returns at once when state() is true, so the routines are started directly. That
    // also leaves the id and zpos unshifted and fires no sounds or triggers.
    if (id >= 328 && id <= 335) {
        // Setting bit 3 turns 326 into 334, so either portcullis id passes this test.
        if ((id | 8) == 334) {
            StartRoutine(RaiseDoor(transform(), {0.0f, 1.1f, 0.0f}, 0.1f));
            SetObstacle(false);
        } else {
            StartRoutine(RotateDoor(transform(),
                                    glm::vec3(0, 1, 0) * static_cast<float>(doordirection()) * OpenRotation, 0.01f));
        }
    } else if (id == SecretDoorId) {
        transform().position(transform().position() + glm::vec3(0.0f, 0.0f, 0.01f));
    }
}

void DoorControl::PlayDoorSound(int effect) {
    if (ObjectInteraction::PlaySoundEffects) {
        if (ObjectInteraction* o = objInt()) {
            ObjectServices::PlaySoundEffect(*o, effect);
        }
    }
}

void DoorControl::SetObstacle(bool enabled) {
    if (auto* obstacle = GetComponent<DoorObstacle>()) {
        obstacle->enabled(enabled);
    }
}

// Neither the lock nor a spike is looked at here: callers that must respect a lock test it or call
// UnlockDoor first. The call does nothing when the door is open or still moving.
void DoorControl::OpenDoor(float DoorTravelTime) {
    if (state() || DoorBusy) {
        return;
    }
    // Clearing bit 3 maps 334 to 326, so the test holds whichever state the id is in.
    const bool portcullis = (item_id() & ~8) == 326;
    if (portcullis) {
        PlayDoorSound(SOUND_EFFECT_PORTCULLIS);
        StartRoutine(RaiseDoor(transform(), {0.0f, 1.1f, 0.0f}, DoorTravelTime));
    } else {
        PlayDoorSound(SOUND_EFFECT_DOOR_MOVE);
        StartRoutine(RotateDoor(transform(), glm::vec3(0, 1, 0) * static_cast<float>(doordirection()) * OpenRotation,
                                DoorTravelTime));
    }
    owner(0);
    // Ids 320 to 327 become 328 to 335, so state() reports open from here on although the leaf is
    // still turning. The id and the zpos shift of 24 are undone by CloseDoor, and the two methods
    // must keep matching amounts.
    item_id(item_id() + 8);
    zpos(static_cast<int16_t>(zpos() + 24));
    enchantment(1);
    if (portcullis) {
        flags(4);
        SetObstacle(false);
    } else {
        flags(5);
    }
    // Fired after the record has changed, so a trigger that reads the door sees it open. Close
    // triggers are left out as they belong to the other move, and unlock triggers because
    // UnlockDoor handles them.
    FireLinkedTriggers(OI::A_CLOSE_TRIGGER, OI::A_CLOSE_TRIGGER, OI::AN_UNLOCK_TRIGGER);
}

void DoorControl::CloseDoor(float DoorTravelTime) {
    if (!state() || DoorBusy) {
        return;
    }
    const bool portcullis = (item_id() & ~8) == 326;
    if (portcullis) {
        PlayDoorSound(SOUND_EFFECT_PORTCULLIS);
        // Raised bars are not solid, so they are made solid before they start to fall and not just
        // when they land.
        SetBarsSolid(true);
        StartRoutine(RaiseDoor(transform(), {0.0f, -1.1f, 0.0f}, DoorTravelTime));
    } else {
        PlayDoorSound(SOUND_EFFECT_DOOR_MOVE);
        StartRoutine(RotateDoor(transform(), glm::vec3(0, 1, 0) * static_cast<float>(doordirection()) * CloseRotation,
                                DoorTravelTime));
    }
    item_id(item_id() - 8);
    zpos(static_cast<int16_t>(zpos() - 24));
    flags(0);
    enchantment(0);
    if (portcullis) {
        SetObstacle(true);
    }
    FireLinkedTriggers(OI::AN_OPEN_TRIGGER, OI::AN_OPEN_TRIGGER, OI::AN_OPEN_TRIGGER);
}

// Two layouts are handled. A link straight to a trigger fires that one and stops. A link to a
// lock, or to a trigger of the skipped type, continues along the `next` chain. With lock, close
// trigger, open trigger in a row, opening the door passes over the close trigger and fires the
// open one.
void DoorControl::FireLinkedTriggers(int skipLinked, int skipA, int skipB) {
    if (link() == 0) {
        return;
    }
    ObjectInteraction* linked = ObjectAt(link());
    if (!linked) {
        return;
    }
    const int type = linked->GetItemType();
    if (type != OI::LOCK && type != skipLinked) {
        if (auto* trigger = linked->GetComponent<trigger_base>()) {
            trigger->Activate(&sceneObject());
        }
        return;
    }
    // The walk ends at index 0, at a record without a trigger, or when it has gone round more records than a
    // list holds (a chain that loops back on itself).
    int guard = ObjectLoader::NO_OF_RECORDS_VOLTAN;
    for (int at = linked->next; at != 0 && guard-- > 0;) {
        ObjectInteraction* obj = ObjectAt(at);
        trigger_base* trigger = obj ? obj->GetComponent<trigger_base>() : nullptr;
        if (!trigger) {
            break;
        }
        const int t = obj->GetItemType();
        if (t != skipA && t != skipB) {
            trigger->Activate(&sceneObject());
        }
        at = obj->next;
    }
}

engine::Routine DoorControl::RotateDoor(engine::Transform& door, glm::vec3 turningAngle, float traveltime) {
    // The end rotation is found by applying the turn, reading the result and restoring the start,
    // which leaves the Euler conversion to the transform. The turn is relative to the current
    // pose, so starting from a half-turned door would end at the wrong angle; DoorBusy prevents
    // that.
    const glm::quat start = door.rotation();
    door.eulerAngles(door.eulerAngles() + turningAngle);
    glm::quat end = door.rotation();
    door.rotation(start);
    // A quaternion and its negative are the same rotation. Flipping the sign when the dot product
    // is negative makes the blend take the shorter way round.
    const glm::quat towards = glm::dot(start, end) < 0.0f ? -end : end;
    DoorBusy = true;
    float t = 0.0f;
    while (t <= traveltime) {
        const float a = std::clamp(t, 0.0f, 1.0f);
        door.rotation(glm::normalize(start * (1.0f - a) + towards * a));
        co_await engine::NextFrame{};
        // A travel time of 0 makes t infinite, so the loop ends after one frame instead of
        // dividing by zero.
        t += traveltime > 0.0f ? engine::Time::deltaTime / traveltime : std::numeric_limits<float>::infinity();
    }
    DoorBusy = false;
    // The exact end is assigned after the loop, so the door lands on it whatever the frame rate.
    door.rotation(end);
    // Short moves end silently, among them the 0.01 one Start uses to set up an open door.
    if (traveltime > 1.0f) {
        PlayDoorSound(SOUND_EFFECT_DOOR_FINISH);
    }
}

engine::Routine DoorControl::RaiseDoor(engine::Transform& door, glm::vec3 displacement, float traveltime) {
    const float rate = traveltime > 0.0f ? 1.0f / traveltime : std::numeric_limits<float>::infinity();
    float index = 0.0f;
    // Positions are worked out from the fixed start and end and not added up per step, so no
    // rounding error builds up while the door travels.
    const glm::vec3 start = door.position();
    const glm::vec3 end = start + displacement;
    DoorBusy = true;
    while (index <= traveltime) {
        const float a = std::clamp(index, 0.0f, 1.0f);
        door.position(start + (end - start) * a);
        index += rate * engine::Time::deltaTime;
        co_await engine::WaitForSeconds{0.01f};
    }
    DoorBusy = false;
    door.position(end);
    // Raised, the bars hang just over the doorway's opening, which the player's capsule fills to the top: like the
    // pieces over every doorway they are not collided with until they come down again.
    SetBarsSolid(displacement.y < 0.0f);
}

void DoorControl::SetBarsSolid(bool solid) {
    for (engine::MeshCollider* bars : sceneObject().GetComponentsInChildren<engine::MeshCollider>(true)) {
        if (bars->sceneObject().name() == "Portcullis_bars") {
            bars->enabled(solid);
        }
    }
    // The object's own box rides up at the bars' foot; rays still meet it, so the raised portcullis can be used.
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->isTrigger(!solid);
    }
}

// The lock follows the door here: it is released before opening and set after closing. Unlike
// Activate, this opens a locked door.
void DoorControl::ToggleDoor(float DoorTravelTime, bool bPlayerUse) {
    if (state()) {
        CloseDoor(DoorTravelTime);
        LockDoor();
    } else {
        UnlockDoor(bPlayerUse);
        OpenDoor(DoorTravelTime);
    }
}

// ---- Locks.

void DoorControl::LockDoor() {
    if (ObjectInteraction* lock = getLockObjInt()) {
        lock->flags = static_cast<int16_t>(lock->flags | 1);
    }
}

void DoorControl::UnlockDoor(bool bPlayerUse) {
    ObjectInteraction* lock = getLockObjInt();
    if (!lock) {
        return;
    }
    // Clears bit 0, the locked bit, and keeps bits 1 to 3: flags of 15 become 14. There is no test
    // for the door being locked, so with bPlayerUse set the unlock trigger below fires even if the
    // lock was already open.
    lock->flags = static_cast<int16_t>(lock->flags & 14);
    if (bPlayerUse && lock->next != 0) {
        // Only the first record after the lock is considered; an unlock trigger further along the
        // chain is not fired from here.
        ObjectInteraction* trigger = ObjectAt(lock->next);
        if (trigger && trigger->GetItemType() == OI::AN_UNLOCK_TRIGGER) {
            if (object_base* b = trigger->behaviour()) {
                b->Activate(&sceneObject());
            }
        }
    }
}

void DoorControl::ToggleLock(bool bPlayerUse) {
    if (locked()) {
        UnlockDoor(bPlayerUse);
    } else {
        LockDoor();
    }
}

// Returns true only when the spike went in, which tells ActivateByObject to use it up. An open or
// already spiked door leaves the spike with the player.
bool DoorControl::Spike() {
    if (Spiked()) {
        Say(Str(1, 131));
        return false;
    }
    if (!state()) {
        Say(Str(1, 129));
        owner(63);
        return true;
    }
    Say(Str(1, 128));
    return false;
}

void DoorControl::BreakLockPick(ObjectInteraction& lockpick) {
    Say(_RES == GAME_GK2 ? Str(1, 134) : std::string("You broke your pick. \n"));
    lockpick.consumeObject();
}

// ---- Verbs.

bool DoorControl::Activate(engine::SceneObject* /*src*/) {
    if (!locked()) {
        if (state()) {
            CloseDoor(DefaultDoorTravelTime);
        } else {
            OpenDoor(DefaultDoorTravelTime);
        }
    } else if (PlayerUse) {
        StringController* sc = StringController::instance;
        Say("The " + (sc ? sc->GetObjectNounGK(item_id()) : std::string()) + " is locked.");
    }
    return true;
}

bool DoorControl::use() {
    trigger_base* remembered = nullptr;
    if (link() != 0) {
        ObjectInteraction* linked = ObjectAt(link());
        if (linked && linked->GetItemType() != OI::LOCK) {
            remembered = linked->GetComponent<trigger_base>();
        }
    }
    // No branch of ActivateByObject opens or closes the door, so FireLinkedTriggers does not run
    // for a held object. A trigger linked directly to the door is therefore fired from here.
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        ActivateByObject(hand);
        CurrentObjectInHand(nullptr);
        if (remembered) {
            remembered->Activate(&sceneObject());
        }
        return true;
    }
    // Every return below has to clear PlayerUse again, or a later activation by a trigger would
    // show the player the "is locked" message.
    PlayerUse = true;
    if (!Character::AutoKeyUse || !locked()) {
        Activate(&sceneObject());
        PlayerUse = false;
        return true;
    }
    const GameWorldController* world = GameWorldController::instance;
    if (world && world->InventoryMarker) {
        for (const engine::Transform* child : world->InventoryMarker->transform().children()) {
            DoorKey* key = child->sceneObject().GetComponent<DoorKey>();
            // The first carried key with the right number is turned in the lock and the call ends
            // there. The door stays shut until it is used again.
            if (key && key->KeyId == KeyIndex) {
                ActivateByObject(key->objInt());
                if (remembered) {
                    remembered->Activate(&sceneObject());
                }
                PlayerUse = false;
                return true;
            }
        }
    }
    Activate(&sceneObject());
    PlayerUse = false;
    return true;
}

bool DoorControl::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (!ObjectUsed) {
        return false;
    }
    switch (ObjectUsed->GetItemType()) {
    case OI::SPIKE:
        if (Spike()) {
            ObjectUsed->consumeObject();
        }
        return true;
    case OI::LOCKPICK: {
        const ObjectInteraction* lock = getLockObjInt();
        if (!lock) {
            Say(Str(1, 3));
            return true;
        }
        const GameWorldController* world = GameWorldController::instance;
        const Skills* skills = world && world->Character ? world->Character->PlayerSkills.get() : nullptr;
        // The roll gets the skill plus one, so a player without the skill still rolls with 1. The
        // lock's zpos is its level and the target is three times that: level 5 is rolled against
        // 15.
        const int skill = (skills ? skills->PickLock : 0) + 1;
        const int lockLevel = lock->zpos;
        using R = Skills::SkillRollResult;
        const auto roll = static_cast<R>(LockPickRoll(skill, lockLevel * 3));
        // From level 14 up no roll opens the lock; a critical failure still breaks the pick and
        // any other result is reported as a failed attempt.
        if (lockLevel < 14) {
            if (roll == R::Success || roll == R::CriticalSuccess) {
                Say(Str(1, StringController::str_you_succeed_in_picking_the_lock_));
                UnlockDoor(true);
            } else if (roll == R::Failure) {
                Say(Str(1, StringController::str_your_lockpicking_attempt_failed_));
            } else {
                BreakLockPick(*ObjectUsed);
            }
        } else if (roll == R::CriticalFailure) {
            BreakLockPick(*ObjectUsed);
        } else {
            Say(Str(1, StringController::str_your_lockpicking_attempt_failed_));
        }
        return true;
    }
    case OI::KEY: {
        const DoorKey* key = ObjectUsed->GetComponent<DoorKey>();
        if (!key) {
            return true;
        }
        if (state()) {
            Say(Str(1, 6));
            return true;
        }
        const ObjectInteraction* lock = getLockObjInt();
        if (!lock) {
            Say(Str(1, 3));
            return false;
        }
        // The key's owner field holds its number and must equal the low six bits of the lock's
        // link. The message is chosen after the toggle, so locked() already tells the new state:
        // string 4 for locked, 5 for unlocked.
        if ((lock->link & 63) == ObjectUsed->owner) {
            ToggleLock(true);
            Say(Str(1, locked() ? 4 : 5));
        } else {
            Say(Str(1, link() == 53 ? 3 : 2));
        }
        return true;
    }
    default:
        return false;
    }
}

bool DoorControl::ApplyAttack(int16_t damage, engine::SceneObject* /*source*/) {
    return ApplyAttack(damage);
}

// Kinds with resistance 3, such as 325 and the portcullis 326, take no damage. Otherwise integer
// division applies: 9 damage on resistance 2 removes 4 quality, and 1 damage removes none. At
// quality 0 or below the door is unlocked as if by the player, so its unlock trigger fires, and
// then opened.
bool DoorControl::ApplyAttack(int16_t damage) {
    const int16_t dr = DR();
    if (dr > 2) {
        return true;
    }
    if (dr != 0) {
        damage = static_cast<int16_t>(damage / dr);
    }
    quality(static_cast<int16_t>(quality() - damage));
    if (quality() <= 0) {
        UnlockDoor(true);
        OpenDoor(DefaultDoorTravelTime);
    }
    return true;
}

bool DoorControl::LookAt() {
    StringController* sc = StringController::instance;
    ObjectInteraction* o = objInt();
    if (!sc || !o) {
        return true;
    }
    if (isPortcullis()) {
        Say(sc->GetFormattedObjectNameGK(*o));
    } else {
        Say(sc->GetFormattedObjectNameGK(*o, DoorQuality()));
        if (Spiked() && _RES != GAME_GK2) {
            Say(Str(1, 131));
        }
    }
    return true;
}

std::string DoorControl::ContextMenuDesc(int item_id) {
    const ObjectInteraction* o = objInt();
    // A closed hidden door answers with an empty text so that the menu doesn't give it away. Once
    // open it is described like any other object.
    if (o && o->GetItemType() == OI::HIDDENDOOR && !state()) {
        return "";
    }
    return object_base::ContextMenuDesc(item_id);
}

std::string DoorControl::ContextMenuUsedDesc() {
    const ObjectInteraction* o = objInt();
    if (o && o->GetItemType() == OI::HIDDENDOOR && !state()) {
        return "";
    }
    return object_base::ContextMenuUsedDesc();
}

std::string DoorControl::UseVerb() {
    return state() ? "close" : "open";
}

std::string DoorControl::UseObjectOnVerb_World() {
    if (const ObjectInteraction* hand = CurrentObjectInHand()) {
        switch (hand->GetItemType()) {
        case OI::KEY:
            return "turn key in lock";
        case OI::LOCKPICK:
            return "attempt lockpicking";
        case OI::SPIKE:
            return "spike door";
        default:
            break;
        }
    }
    return object_base::UseObjectOnVerb_Inv();
}

// ---- Building.

std::string DoorControl::DoorName(int tileX, int tileY) {
    return fmt::format("door_{:03}_{:03}", tileX, tileY);
}

engine::SceneObject* DoorControl::findDoor(int tileX, int tileY) {
    const GameWorldController* world = GameWorldController::instance;
    if (!world) {
        return nullptr;
    }
    return world->scene().Find(DoorName(tileX, tileY));
}

// Adds the physical parts to an object that already carries its record. The obstacle comes first,
// before the early returns, so hidden doors and portcullises have one for SetObstacle to switch.
void DoorControl::CreateDoor(engine::SceneObject& myObj, ObjectInteraction& objInt) {
    auto& obstacle = myObj.AddComponent<DoorObstacle>();
    obstacle.center = {-0.4f, 0.0f, 0.5f};
    obstacle.size = {0.8f, 0.1f, 1.1f};

    const TileMap* map = CurrentTileMap();
    int textureIndex = 0;
    if (objInt.GetItemType() != OI::HIDDENDOOR) {
        // Open and closed forms of a door share a texture: 323 and 331 both give n 3, which is map
        // entry 61, or 67 in GK2.
        const int n = objInt.item_id >= 320 && objInt.item_id <= 325 ? objInt.item_id - 320 : objInt.item_id - 328;
        const int entry = n + (_RES == GAME_GK2 ? 64 : 58);
        textureIndex = map ? map->TextureMapAt(entry) : 0;
    } else if (map && objInt.ObjectTileX < 64 && objInt.ObjectTileX >= 0 && objInt.ObjectTileY >= 0 &&
               objInt.ObjectTileY < 64) {
        // A hidden door takes the wall texture of its own tile, which makes it blend in with the
        // wall around it.
        textureIndex = map->Tiles[objInt.ObjectTileX][objInt.ObjectTileY].wallTexture;
    }
    SetLayer(myObj, "Doors");

    if (objInt.GetItemType() == OI::HIDDENDOOR) {
        if (DoorControl* door = myObj.GetComponent<DoorControl>()) {
            RenderHiddenDoor(*door, textureIndex);
        }
        return;
    }
    const bool portcullis = objInt.GetItemType() == OI::PORTCULLIS;
    const char* path = portcullis ? "Models/Portcullis" : "Models/gk1_door";
    // The models are registered when the first door needs them, and later doors find them in
    // place.
    if (!engine::Resources::Exists(path)) {
        RegisterModels();
    }
    engine::SceneObject* model = engine::Resources::Instantiate(path, myObj.scene(), &myObj);
    if (!model) {
        return;
    }
    model->name(myObj.name() + "_Model");
    model->transform().localPosition(glm::vec3(0.0f));
    if (portcullis) {
        return;
    }
    auto* renderer = model->GetComponent<engine::MeshRenderer>();
    if (renderer) {
        // Door numbers past the table's 13 take its last entry.
        const auto& doors = LevelMaterials::MaterialDoors;
        renderer->material(doors[static_cast<size_t>(std::clamp(textureIndex, 0, static_cast<int>(doors.size()) - 1))]);
    }
    // The collider moves from the model to the door object, so a hit lands directly on the object
    // that has the door's components. The portcullis returned earlier and keeps its collider on
    // the bars, where PortcullisInteraction leads back to the door.
    if (auto* own = model->GetComponent<engine::MeshCollider>()) {
        own->enabled(false);
    }
    if (auto* filter = model->GetComponent<engine::MeshFilter>()) {
        myObj.AddComponent<engine::MeshCollider>().sharedMesh(filter->mesh);
    }
}

void DoorControl::RenderHiddenDoor(DoorControl& door, int textureIndex) {
    engine::Transform& t = door.transform();
    const glm::vec3 at = t.position();
    // The face heights below are measured from height 0 and not from the door's own position, so
    // the object is brought down to 0 first; otherwise the floor height would count twice.
    t.position({at.x, 0.0f, at.z});
    if (door.ObjectTileX() == 99) {
        return;
    }
    const TileMap* map = CurrentTileMap();
    const int tx = door.ObjectTileX();
    const int ty = door.ObjectTileY();
    const int h = map && TileMap::ValidTile(tx, ty) ? map->Tiles[tx][ty].floorHeight : 0;
    // One height step is 0.15 units and the leaf is seven steps tall. On floor height 4 it runs
    // from 0.6 to 1.65.
    const float b = static_cast<float>(h) * 0.15f;
    const float top = static_cast<float>(h + 7) * 0.15f;
    // The texture spans 1.2 units, and the 0.8 wide leaf sits in its middle: 0.2 / 1.2 is 1/6 on
    // either side. Vertically a step is an eighth of the texture, so floor height 4 starts at 0.5.
    // This lines the door up with the wall pattern.
    const float u0 = 1.0f / 6.0f;
    const float u1 = 5.0f / 6.0f;
    const float v0 = static_cast<float>(h) / 8.0f;
    const float v1 = v0 + 7.0f / 8.0f;
    const std::vector<glm::vec2> side{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    struct Face {
        glm::vec3 v[4];
        std::vector<glm::vec2> uv;
    };
    const Face faces[6] = {
        {{{0, -0.02f, top}, {0, 0.02f, top}, {-0.8f, 0.02f, top}, {-0.8f, -0.02f, top}},
         {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {{{-0.8f, -0.02f, b}, {-0.8f, -0.02f, top}, {-0.8f, 0.02f, top}, {-0.8f, 0.02f, b}}, side},
        {{{0, 1.2f, b}, {0, 0, b}, {-1.2f, 0, b}, {-1.2f, 1.2f, b}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {{{0, 0.02f, b}, {0, 0.02f, top}, {0, -0.02f, top}, {0, -0.02f, b}}, side},
        {{{-0.8f, 0.02f, b}, {-0.8f, 0.02f, top}, {0, 0.02f, top}, {0, 0.02f, b}}, side},
        {{{0, -0.02f, b}, {0, -0.02f, top}, {-0.8f, -0.02f, top}, {-0.8f, -0.02f, b}}, side},
    };
    std::vector<glm::vec3> verts;
    std::vector<glm::vec2> uvs;
    verts.reserve(24);
    uvs.reserve(24);
    for (const Face& f : faces) {
        verts.insert(verts.end(), std::begin(f.v), std::end(f.v));
        uvs.insert(uvs.end(), f.uv.begin(), f.uv.end());
    }
    auto mesh = engine::Mesh::Create();
    mesh->SetVertices(std::move(verts));
    mesh->SetUVs(std::move(uvs));
    // The six faces become separate submeshes, and the renderer below gets six materials to match;
    // the two counts have to change together.
    mesh->SetSubMeshCount(6);
    for (uint32_t s = 0; s < 6; ++s) {
        mesh->SetTriangles({4 * s, 4 * s + 1, 4 * s + 2, 4 * s, 4 * s + 2, 4 * s + 3}, static_cast<int>(s));
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();

    engine::SceneObject& model = door.scene().CreateObject(door.sceneObject().name() + "_Model", &door.sceneObject());
    SetLayer(model, "MapMesh");
    model.transform().localPosition(glm::vec3(0.0f));
    model.transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    model.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    const int texture = map ? map->TextureMapAt(textureIndex) : 0;
    renderer.materials.assign(6, LevelMaterials::Material(texture));

    auto& box = door.sceneObject().AddComponent<engine::BoxCollider>();
    const int ceiling = map ? map->CEILING_HEIGHT : 32;
    // With a ceiling height of 32 the first part comes to h * 0.15, the foot of the leaf, and
    // 0.525 is half its height. Floor height 4 puts the centre at 1.125, midway between 0.6 and
    // 1.65.
    box.center(
        {-0.4f, 0.0f, (static_cast<float>(h) * 4.0f / 128.0f) * static_cast<float>(ceiling) * 15.0f / 100.0f + 0.525f});
    box.size({0.8f, 0.04f, 1.05f});
}

} // namespace Hollowmark
