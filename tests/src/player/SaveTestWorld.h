/*
 * Provides the scene that the save tests derive from: it attaches skills, magic, a backpack and an
 * inventory to the player, then publishes the quest and clock through their static instances. The
 * helpers create carried objects, pack and refill bags, choose the game and produce file images
 * and folders. The objects belong to the scene; the fixture holds plain pointers to them.
 */
#pragma once

// A game scene with the player's parts, the quest state and the clock, on a game folder that is the data folder.
#include "EngineTest.h"
#include "core/GKClass.h"
#include "core/GKEBase.h"
#include "creatures/Magic.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/SaveGame.h"
#include "player/Skills.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"

#include "../world/LevelWorld.h"
#include "../world/WorldTestSupport.h"

#include "engine/core/Files.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace save_test {

using Hollowmark::GKClass;
using Bytes = std::vector<uint8_t>;

// Item numbers for the tests; the constructor registers their types, so these values and that
// table have to agree.
constexpr int kSword = 10, kBag = 20, kGem = 30;

class SaveWorld : public EngineTest {
protected:
    // The base class supplies the scene, so w can be built on it before the body attaches
    // components to w.player.
    SaveWorld() : w(Scene(), GKClass::GAME_GK1) {
        world_test::UseItemTypes({{kSword, Hollowmark::ObjectInteraction::WEAPON},
                                  {kBag, Hollowmark::ObjectInteraction::CONTAINER},
                                  {kGem, Hollowmark::ObjectInteraction::TREASURE}});
        skills = &w.player.AddComponent<Hollowmark::Skills>();
        magic = &w.player.AddComponent<Hollowmark::Magic>();
        backpack = &w.player.AddComponent<Hollowmark::Container>();
        inventory = &w.player.AddComponent<Hollowmark::PlayerInventory>();
        player = Hollowmark::GKCharacter::Instance;
        // The parts find one another through these pointers, so all of them are set before a test
        // saves or loads.
        player->PlayerSkills = skills;
        player->PlayerMagic = magic;
        player->playerInventory = inventory;
        inventory->playerContainer = backpack;
        // The open container starts out as the backpack itself, meaning that no bag is open.
        inventory->currentContainer = backpack;
        quest = &Scene().CreateObject("Quest").AddComponent<Hollowmark::Quest>();
        Hollowmark::Quest::instance = quest;
        clock = &Scene().CreateObject("GameClock").AddComponent<Hollowmark::GameClock>();
        Hollowmark::GameClock::instance = clock;
        w.world.LevelNo = 0;
        w.world.bGenNavMeshes = false; // no navigation surfaces: the frames stay short
    }
    // The game is kept in two statics that must agree. The choice lasts until it is set again, so
    // anything that depends on the earlier game has to be done first.
    void UseGame(const std::string& game) {
        GKClass::_RES = game;
        Hollowmark::GKEBase::_RES = game;
    }
    Hollowmark::ObjectInteraction& Carry(const std::string& name, int item) {
        auto& o = w.Carry(name).AddComponent<Hollowmark::ObjectInteraction>();
        o.item_id = item;
        return o;
    }
    // A carried bag holding `contents` at their cells.
    Hollowmark::Container& FillBag(Hollowmark::ObjectInteraction& bag,
                                   std::initializer_list<std::pair<Hollowmark::ObjectInteraction*, int>> contents) {
        auto& cells = bag.sceneObject().AddComponent<Hollowmark::Container>();
        // Ties the container to the object it belongs to; both sit on the same scene object.
        cells.objInt = &bag;
        for (const auto& [object, cell] : contents) {
            cells.AddItemToContainer(object, cell);
        }
        return cells;
    }
    // A restored bag filled again from its records (its link, then each record's next), the way a container fills
    // itself: the n-th record goes into cell cellOf(n).
    void RefillBag(Hollowmark::ObjectInteraction& bag, const std::function<int(int)>& cellOf) {
        const Hollowmark::ObjectLoader& list = *w.world.inventoryLoader;
        // A bag that already has a Container keeps it; otherwise one is added before filling.
        auto* cells = bag.sceneObject().GetComponent<Hollowmark::Container>();
        if (!cells) {
            cells = &bag.sceneObject().AddComponent<Hollowmark::Container>();
        }
        cells->objInt = &bag;
        int n = 0;
        // With link 3, next 4 and then next 0, records 3 and 4 are visited as n = 0 and n = 1. The
        // limit of 40 ends the walk even if the records form a loop. The bag must not be
        // enchanted, since its link would then be no record number.
        for (int k = bag.link; k != 0 && n < 40; k = list.objInfo[static_cast<size_t>(k)].next) {
            if (cells->GetItemAt(n) == nullptr) {
                cells->AddItemToContainer(list.objInfo[static_cast<size_t>(k)].instance.get(), cellOf(n));
            }
            // Counts skipped records too, so n stays the position in the chain.
            ++n;
        }
    }
    // Returns the image before scrambling, so tests can read and edit fields at their offsets. The
    // side data that the GK1 writer takes is dropped here.
    Bytes Plain(bool gk2) {
        Hollowmark::SaveGame::SaveModel side;
        return gk2 ? Hollowmark::SaveGame::PlayerDatBytesGK2() : Hollowmark::SaveGame::PlayerDatBytesGK1(side);
    }
    std::string Folder(int n) {
        // The directory is made first because callers write into it at once, appending file names
        // directly to the returned path.
        engine::files::MakeDirectories(w.folder.PathOf("SAVE" + std::to_string(n)));
        return Hollowmark::SaveGame::FolderPath(n);
    }

    // Declared ahead of the pointers, which refer to components created on its player or in the
    // same scene.
    world_test::LevelWorld w;
    Hollowmark::Skills* skills;
    Hollowmark::Magic* magic;
    Hollowmark::Container* backpack;
    Hollowmark::PlayerInventory* inventory;
    Hollowmark::GKCharacter* player;
    Hollowmark::Quest* quest;
    Hollowmark::GameClock* clock;
};

} // namespace save_test
