/*
 * Builds a small live scene holding the objects that player-file code reaches through pointers and
 * static instances. The constructor creates the world controller, one body carrying all the player
 * parts, the quest state and the clock, then links them to each other. UseGame next selects the
 * game whose file format is wanted, and Carry adds items under the inventory marker. Everything
 * lives in the scene of the engine member, which the raw pointers only refer to.
 */
#pragma once

// The player's parts, the quest state, the clock and the world controller's anchors: what the player-file
// readers and writers reach.
#include "core/GKClass.h"
#include "core/GKEBase.h"
#include "creatures/Magic.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>

struct PlayerFileScene {
    PlayerFileScene() {
        engine::Scene& scene = engine.scene();
        world = &scene.CreateObject("GameWorldController").AddComponent<Hollowmark::GameWorldController>();
        world->objectMaster = std::make_unique<Hollowmark::ObjectMasters>();
        world->_ObjectMarker = &scene.CreateObject("_ObjectMarker");
        world->InventoryMarker = &scene.CreateObject("InventoryMarker");
        engine::SceneObject& body = scene.CreateObject("Gronk");
        body.AddComponent<Hollowmark::Skills>();
        body.AddComponent<Hollowmark::Magic>();
        backpack = &body.AddComponent<Hollowmark::Container>();
        inventory = &body.AddComponent<Hollowmark::PlayerInventory>();
        player = &body.AddComponent<Hollowmark::GKCharacter>();
        player->playerInventory = inventory;
        // Both container pointers start on the same backpack, so code that goes through either one
        // sees the same contents.
        inventory->playerContainer = backpack;
        inventory->currentContainer = backpack;
        // Quest and clock are published through static pointers, so building another
        // PlayerFileScene redirects them to the newer objects.
        Hollowmark::Quest::instance = &scene.CreateObject("Quest").AddComponent<Hollowmark::Quest>();
        Hollowmark::GameClock::instance = &scene.CreateObject("GameClock").AddComponent<Hollowmark::GameClock>();
    }
    // The choice is static state and holds until the next call, whichever scene is in use. Both
    // classes get the same id so that readers of either `_RES` agree on the game.
    void UseGame(bool gk2) {
        const std::string& id = gk2 ? Hollowmark::GKClass::GAME_GK2 : Hollowmark::GKClass::GAME_GK1;
        Hollowmark::GKClass::_RES = id;
        Hollowmark::GKEBase::_RES = id;
    }
    // Parents the new object to InventoryMarker but puts it in no container; a caller that wants
    // it in the backpack adds it there itself. The returned reference is to a component in this
    // scene.
    Hollowmark::ObjectInteraction& Carry(const std::string& name, int item) {
        auto& o = engine.scene()
                      .CreateObject(name, world->InventoryMarker.get())
                      .AddComponent<Hollowmark::ObjectInteraction>();
        o.item_id = item;
        return o;
    }

    // Constructed before the constructor body runs, which needs its scene. The pointers below
    // don't own what they point at.
    engine::Engine engine;
    Hollowmark::GameWorldController* world = nullptr;
    Hollowmark::Container* backpack = nullptr;
    Hollowmark::PlayerInventory* inventory = nullptr;
    Hollowmark::GKCharacter* player = nullptr;
};
