/*
 * Implements a family of special-purpose traps, from a temporary camera view to moved buttons,
 * changed wall textures, a conversation and the end cutscene. Most override ExecuteTrap and find
 * their target through link(), or by scanning the current object list for item numbers. Their own
 * fields, such as owner and zpos, serve as parameters. Where a trap moves or retextures an object,
 * it updates the live object and its list entry together. The camera trap alone spreads its work
 * over time, using viewing_ to guard the view.
 */
#include "traps/a_do_trap_EndGame.h"
#include "traps/a_do_trap_camera.h"
#include "traps/a_do_trap_conversation.h"
#include "traps/a_hack_trap.h"
#include "traps/a_hack_trap_button_flicker.h"
#include "traps/a_hack_trap_button_mover.h"
#include "traps/a_hack_trap_forcefield.h"
#include "traps/a_hack_trap_scintpuzzlereset.h"
#include "traps/a_hack_trap_texture.h"
#include "traps/a_hack_trap_tmap_range_change.h"
#include "traps/a_hack_trap_unlink.h"
#include "traps/a_hack_trap_visibility.h"

#include "conversation/ConversationVM.h"
#include "creatures/NPC_Door.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "cutscenes/Cutscene_EndGame.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/WindowDetectGK.h"
#include "objects/ButtonHandler.h"
#include "objects/TMAP.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <array>
#include <utility>

namespace Hollowmark {

namespace {

// The live object of the current list's entry `index`, or none.
ObjectInteraction* LiveObjectAt(int index) {
    ObjectLoaderInfo* info = ObjectLoader::getObjectInfoAt(index);
    // A missing entry and an entry without a live object both give null, so callers need one test.
    return info ? info->instance.get() : nullptr;
}

} // namespace

// ---- The family's base.

void a_hack_trap::Start() {
    const GameWorldController* world = GameWorldController::instance;
    // Without a world the level is -1, which passes both level tests below.
    const int level = world ? world->LevelNo : -1;
    if (level != 0 && level != 16 && quality() == 62) {
        engine::Log("oh hey another instance of that hack trap I'm trying to figure out");
    }
}

// The fallback for members without their own ExecuteTrap: it only logs.
void a_hack_trap::ExecuteTrap(object_base*, int triggerX, int triggerY, int) {
    engine::Log("Hack Trap " + std::to_string(ObjectIndex()) + " qual = " + std::to_string(quality()) +
                " triggers:" + std::to_string(triggerX) + "," + std::to_string(triggerY));
}

void a_hack_trap::PostActivateWithTestLine(object_base* src) {
    engine::Log("Overridden PostActivate to test " + sceneObject().name());
    // Named with its class, so the call does not dispatch back into an override that called this
    // helper.
    trap_base::PostActivate(src);
}

// ---- Camera.

void a_do_trap_camera::Start() {
    a_hack_trap::Start();
    engine::Camera& camera = sceneObject().AddComponent<engine::Camera>();
    camera.isMainCamera = true;
    camera.rect = _RES == GAME_GK2 ? window_gk2 : window_gk1;
    camera.depth = 100.0f;
    // Camera and light are created switched off; ActivateCamera turns them on for the length of a
    // view.
    camera.enabled(false);
    cam = &camera;
    engine::PointLight& light = sceneObject().AddComponent<engine::PointLight>();
    light.range = 8.0f;
    light.enabled(false);
    lt = &light;
}

void a_do_trap_camera::ExecuteTrap(object_base*, int, int, int) {
    // A second firing while the view runs would cut the first view short.
    if (viewing_ || !cam) {
        return;
    }
    // Set before the routine starts, so PostActivate and further firings see the view as running.
    viewing_ = true;
    StartRoutine(ActivateCamera());
}

// Takes the view from the player, waits ViewSeconds and gives it back through EndView. Other
// calls, such as PostActivate or OnDestroy, can run during the wait.
engine::Routine a_do_trap_camera::ActivateCamera() {
    const GKHUD* hud = GKHUD::instance;
    const bool full = hud && hud->window && hud->window->FullScreen;
    // Chosen anew for each view, since the window may have gone to or from full screen since
    // Start.
    cam->rect = full ? fullscreen : (_RES == GAME_GK2 ? window_gk2 : window_gk1);
    if (GKCharacter* player = GKCharacter::Instance) {
        if (player->playerCam) {
            player->playerCam->isMainCamera = false;
            player->playerCam->enabled(false);
        }
        player->isRoaming = true;
    }
    cam->enabled(true);
    if (lt) {
        lt->enabled(true);
    }
    co_await engine::WaitForSeconds{ViewSeconds};
    EndView();
    // A removal that PostActivate put off happens here, once EndView has given the player's camera
    // back. Nothing touches the trap after DestroyTrap.
    if (removeAfterView_) {
        removeAfterView_ = false;
        DestroyTrap(nullptr);
    }
}

void a_do_trap_camera::EndView() {
    // Both the routine and OnDestroy come here. Whichever is second finds viewing_ false and
    // leaves the player alone, so a trap that shows no view cannot end someone else's roaming.
    if (!viewing_) {
        return;
    }
    viewing_ = false;
    if (GKCharacter* player = GKCharacter::Instance) {
        player->isRoaming = false;
        if (player->playerCam) {
            player->playerCam->isMainCamera = true;
            player->playerCam->enabled(true);
        }
    }
    if (cam) {
        cam->enabled(false);
    }
    if (lt) {
        lt->enabled(false);
    }
}

void a_do_trap_camera::PostActivate(object_base* src) {
    if (viewing_ && !WillFireRepeatedly()) {
        // Removing the trap now would take its camera with it and strand the player in roaming.
        engine::Log("Overridden PostActivate to test " + sceneObject().name());
        removeAfterView_ = true;
        return;
    }
    PostActivateWithTestLine(src);
}

void a_do_trap_camera::OnDestroy() {
    // A trap destroyed in mid-view still returns camera and control to the player, and does so
    // before the base class cleans up.
    EndView();
    a_hack_trap::OnDestroy();
}

// ---- Small members.

void a_hack_trap_scintpuzzlereset::ExecuteTrap(object_base*, int, int, int) {
    Quest* quest = Quest::instance;
    // The trap's height field holds the number of the bit variable to clear.
    const int bit = zpos();
    if (!quest || bit < 0 || bit >= static_cast<int>(quest->BitVariables.size())) {
        engine::Log(sceneObject().name() + " names bit variable " + std::to_string(bit) + ", which does not exist");
        return;
    }
    quest->BitVariables[bit] = 0;
}

void a_hack_trap_button_mover::ExecuteTrap(object_base* src, int, int, int) {
    // Each switch, known by its owner value, moves two neighbouring buttons, and the last pair
    // closes the ring back to 950. Owner 4 moves 952 and 953.
    static constexpr std::array<std::pair<int, std::pair<int, int>>, 5> kPairs{
        {{1, {950, 951}}, {2, {951, 952}}, {4, {952, 953}}, {8, {953, 954}}, {16, {954, 950}}}};
    // A missing source counts as owner 0, which matches no pair and is only logged.
    const int owner = src ? src->owner() : 0;
    for (const auto& [key, pair] : kPairs) {
        if (key == owner) {
            MoveButton(pair.first);
            MoveButton(pair.second);
            return;
        }
    }
    engine::Log("unknown switch to move " + std::to_string(owner));
}

void a_hack_trap_button_mover::MoveButton(int index) {
    ObjectLoaderInfo* info = ObjectLoader::getObjectInfoAt(index);
    ObjectInteraction* button = info ? info->instance.get() : nullptr;
    if (!button) {
        return;
    }
    // Toggles between two heights. With trap zpos 20 and owner 8, a button at 20 goes to 28, and
    // one at 28 or any other height goes to 20.
    const int16_t height = button->zpos == zpos() ? static_cast<int16_t>(zpos() + owner()) : zpos();
    button->zpos = height;
    // The entry gets the same height as the live object, before the new position is worked out
    // from the index.
    info->zpos = height;
    button->transform().position(ObjectLoader::CalcObjectXYZ(index, 0));
}

void a_hack_trap_forcefield::ExecuteTrap(object_base*, int, int, int) {
    ObjectLoader* list = CurrentObjectList();
    if (!list) {
        return;
    }
    // Starts behind the mobile entries and looks for item 365 on the trap's own tile.
    for (int i = ObjectLoader::NO_OF_MOBILE; i < static_cast<int>(list->objInfo.size()); ++i) {
        ObjectLoaderInfo& info = list->objInfo[i];
        ObjectInteraction* field = info.instance.get();
        if (!info.isInUse() || !field || info.item_id != 365 || field->ObjectTileX != ObjectTileX() ||
            field->ObjectTileY != ObjectTileY()) {
            continue;
        }
        // Toggles the field: 127 becomes 0, and any other height becomes 127.
        const int16_t height = field->zpos == 127 ? 0 : 127;
        field->zpos = height;
        info.zpos = height;
        field->transform().position(ObjectLoader::CalcObjectXYZ(i, 1));
        // Only the first matching field on the tile is moved.
        return;
    }
}

namespace {

// The wall-texture object takes `owner` and the texture-map entry at it, and is built again.
void Retexture(ObjectInteraction& obj, ObjectLoaderInfo* info, TMAP& tmap, int owner, const TileMap* map) {
    obj.owner = static_cast<int16_t>(owner);
    if (info) {
        info->owner = static_cast<int16_t>(owner);
    }
    // The owner value is an index into the level's texture map, not a texture number; without a
    // map the texture is 0. It must be set before CreateTMAP, which is given the result.
    tmap.TextureIndex = map ? map->TextureMapAt(owner) : 0;
    TMAP::CreateTMAP(tmap.sceneObject(), tmap.TextureIndex);
}

} // namespace

void a_hack_trap_texture::ExecuteTrap(object_base*, int, int, int) {
    // Link 0 means no target, so entry 0 is never looked up.
    ObjectInteraction* target = link() == 0 ? nullptr : LiveObjectAt(link());
    if (!target) {
        return;
    }
    TMAP* tmap = target->GetComponent<TMAP>();
    if (!tmap) {
        engine::Log("no tmap found on " + target->sceneObject().name());
        return;
    }
    ObjectLoader* list = CurrentObjectList();
    // Null when the link lies outside the list; Retexture then changes the live object alone.
    ObjectLoaderInfo* info =
        list && link() < static_cast<int>(list->objInfo.size()) ? &list->objInfo[static_cast<size_t>(link())] : nullptr;
    Retexture(*target, info, *tmap, owner(), CurrentTileMap());
}

void a_hack_trap_tmap_range_change::ExecuteTrap(object_base*, int, int, int) {
    ObjectLoader* list = CurrentObjectList();
    if (!list) {
        return;
    }
    for (ObjectLoaderInfo& info : list->objInfo) {
        ObjectInteraction* obj = info.instance.get();
        // Picks items 366 and 367 on valid tiles whose owner is 63.
        if (!obj || (info.item_id != 366 && info.item_id != 367) || !TileMap::ValidTile(obj->ObjectTileX, obj->ObjectTileY) ||
            obj->owner != 63) {
            continue;
        }
        if (TMAP* tmap = obj->GetComponent<TMAP>()) {
            // The new owner is the trap's plus 40, so 5 gives 45. An object changed this way no
            // longer has owner 63 and is passed over by a later firing, unless the trap's owner is
            // 23.
            Retexture(*obj, &info, *tmap, owner() + 40, CurrentTileMap());
        }
    }
}

bool a_hack_trap_unlink::Activate(object_base* src, int triggerX, int triggerY, int State) {
    // Here link() names the object whose own link ExecuteTrap clears, not a next trap to fire.
    return ActivateWithoutNext(src, triggerX, triggerY, State);
}

void a_hack_trap_unlink::ExecuteTrap(object_base*, int, int, int) {
    if (ObjectInteraction* target = LiveObjectAt(link())) {
        target->link = 0;
    }
}

void a_hack_trap_button_flicker::Start() {
    a_hack_trap::Start();
    ObjectLoader* list = CurrentObjectList();
    // Points at the list's own entries, not a copy, so later changes show; the list must outlive
    // this pointer's use.
    objList = list ? &list->objInfo : nullptr;
}

void a_hack_trap_button_flicker::ExecuteTrap(object_base*, int, int, int) {
    if (!objList) {
        return;
    }
    for (size_t i = ObjectLoader::NO_OF_MOBILE; i < objList->size(); ++i) {
        const ObjectLoaderInfo& info = (*objList)[i];
        const int id = info.item_id;
        // Only live buttons of these four item numbers with link 0 qualify; a button linked to
        // something is not pressed.
        if (!info.isInUse() || (id != 368 && id != 372 && id != 376 && id != 380) || info.link != 0 || !info.instance) {
            continue;
        }
        // Drawn separately for each qualifying button, so a firing presses a random selection of
        // them.
        if (engine::Random::Range(0, 2) != 1) {
            continue;
        }
        if (ButtonHandler* button = info.instance->sceneObject().GetComponent<ButtonHandler>()) {
            button->Activate(&sceneObject());
        }
    }
}

void a_hack_trap_visibility::ExecuteTrap(object_base*, int, int, int) {
    if (ObjectInteraction* target = LiveObjectAt(link())) {
        target->setInvis(0);
    }
}

void a_do_trap_conversation::Start() {
    a_hack_trap::Start();
    // The trap's object gets a door character to speak for it; Activate looks this component up
    // again.
    NPC_Door& door = sceneObject().AddComponent<NPC_Door>();
    door.npc_whoami(ConversationWhoAmI);
}

// Replaces the usual activation outright: ExecuteTrap is not called from here, and the result is
// that of TalkTo. A conversation already running is left undisturbed.
bool a_do_trap_conversation::Activate(object_base*, int, int, int) {
    if (ConversationVM::InConversation) {
        return false;
    }
    NPC_Door* door = sceneObject().GetComponent<NPC_Door>();
    if (!door) {
        return false;
    }
    // The mode is switched and its refresh requested before the talk begins.
    Character::InteractionMode = 1;
    InteractionModeControl::UpdateNow = true;
    return door->TalkTo();
}

void a_do_trap_EndGame::ExecuteTrap(object_base*, int, int, int) {
    engine::Log(sceneObject().name());
    GKHUD* hud = GKHUD::instance;
    if (!hud || !hud->CutScenesFull) {
        return;
    }
    // The cutscene is added to the HUD's object, not the trap's, and must be set before Begin.
    hud->CutScenesFull->cs = &hud->sceneObject().AddComponent<Cutscene_EndGame>();
    hud->CutScenesFull->Begin();
}

} // namespace Hollowmark
