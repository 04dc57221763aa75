// Level switching and the store of visited levels: the only way a level is loaded. Every visited level's tile
// map, object list and automap stay in the store, changed by play, until the next set-up of the store.

#include "world/GameWorldController.h"

#include "core/CritLoader.h"
#include "core/GameModel.h"
#include "cutscenes/MusicController.h"
#include "hud/AutoMap.h"
#include "hud/DataErrorPanel.h"
#include "hud/GKHUD.h"
#include "player/GKCharacter.h"
#include "tools/KelldeepGenerator.h"
#include "tools/WhatTheHellIsSCD_ARK.h"
#include "traps/event_processor.h"
#include "world/LevArk.h"
#include "world/LevelSwitchServices.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Hollowmark {

namespace {

// Takes play from one level to another and builds each level on its first visit. The longer
// SwitchLevel overloads leave a start tile and height in members for the short one, which checks
// the request, reads the blocks, fires the exit events, stores the old level's objects, changes
// LevelNo, generates the scene and has PlaceCharacter use up the tile. While LevelNo is -1 it
// first calls InitLevelData, which sizes the store and fills the archive bytes that the block
// loaders read. Refusals come before LevelNo changes, so a failed switch leaves the current level
// in place.
constexpr float kTileSize = 1.2f;
constexpr float kHeightStep = 0.15f;

// The carried objects at the moment of the call: their events may move objects in or out of the inventory.
std::vector<engine::SceneObject*> Carried(const engine::Ref<engine::SceneObject>& inventoryMarker) {
    // The list is a snapshot of the marker's direct children; without a marker it is empty and the
    // event loops do nothing.
    std::vector<engine::SceneObject*> carried;
    if (engine::SceneObject* marker = inventoryMarker.get()) {
        for (engine::Transform* child : marker->transform().children()) {
            carried.push_back(&child->sceneObject());
        }
    }
    return carried;
}

} // namespace

int GameWorldController::NoOfLevels(const std::string& game) {
    if (game == GAME_GKDEMO) {
        return 1;
    }
    if (game == GAME_GK1) {
        return TileMap::GK1_NO_OF_LEVELS;
    }
    if (game == GAME_GK2) {
        return TileMap::GK2_NO_OF_LEVELS;
    }
    if (game == GAME_VOLTAN) {
        return 15;
    }
    // An unknown game has no levels, so the range check in SwitchLevel refuses whatever number it
    // is given.
    return 0;
}

bool GameWorldController::SwitchLevel(int16_t newLevelNo, int16_t newTileX, int16_t newTileY) {
    startX = newTileX;
    startY = newTileY;
    // A height of -1 tells PlaceCharacter to take the floor height of the start tile.
    StartHeight = -1;
    return SwitchLevel(newLevelNo);
}

bool GameWorldController::SwitchLevel(int16_t newLevelNo, int16_t newTileX, int16_t newTileY, int16_t newStartHeight) {
    startX = newTileX;
    startY = newTileY;
    StartHeight = newStartHeight;
    return SwitchLevel(newLevelNo);
}

bool GameWorldController::SwitchLevel(int16_t newLevelNo) {
    // A refused switch also drops its start tile, which would otherwise wait for the next switch.
    const auto Refuse = [this] {
        startX = -1;
        startY = -1;
        return false;
    };
    const std::string game = _RES;
    // A call with -1 switches nothing: it goes straight to the event step at the end and returns
    // true.
    if (newLevelNo != -1) {
        const int n = newLevelNo;
        // Levels count from 0: with the 15 levels of GAME_VOLTAN, 14 passes and 15 is refused.
        if (n < 0 || n >= NoOfLevels(game)) {
            engine::LogErrorf("SwitchLevel : {} has no level {}; play stays on level {}", game, n, LevelNo);
            return Refuse();
        }
        // LevelNo stays -1 until a switch succeeds, so if the first one is refused further down,
        // the next call sets up the store again.
        if (LevelNo == -1) {
            for (auto& set : critsLoader) {
                set.reset();
            }
            if (!InitLevelData()) {
                return Refuse();
            }
        }
        // The store was sized for the game set when InitLevelData ran, while the check above uses
        // the present _RES, so the index needs its own test against the vector.
        if (n >= static_cast<int>(Tilemaps.size())) {
            engine::LogErrorf("SwitchLevel : the level store holds {} levels, not level {}", Tilemaps.size(), n);
            return Refuse();
        }

        // A first visit reads the level's blocks before anything changes, so that a level the archive does
        // not hold is refused while play is still where it was.
        const bool firstVisit = Tilemaps[n] == nullptr;
        DataLoader::GKBlock lev_ark, tex_ark, ovl_ark;
        std::unique_ptr<TileMap> voltanMap;
        if (firstVisit && game == GAME_VOLTAN) {
            voltanMap = std::make_unique<TileMap>(n);
            // The map is built outside the store. If that fails, the slot stays null and a later
            // attempt still counts as a first visit.
            if (!voltanMap->BuildTileMapVoltan(LevArk::lev_ark_file_data, n)) {
                engine::LogErrorf("SwitchLevel : level {} has no tile map in the level archive; play stays on "
                                  "level {}",
                                  n, LevelNo);
                return Refuse();
            }
        }
        if (firstVisit && game != GAME_VOLTAN) {
            lev_ark = LoadLevArkBlock(static_cast<int16_t>(n));
            if (game == GAME_GK1) {
                // The overlay block is not part of the check below: a level without one is still
                // entered.
                DataLoader::LoadGKBlock(LevArk::lev_ark_file_data, n + 9, TileMap::OVERLAY_BLOCK_SIZE, ovl_ark);
            }
            LoadTexArkBlock(static_cast<int16_t>(n), tex_ark);
            if (lev_ark.DataLen <= 0 || tex_ark.DataLen <= 0) {
                engine::LogErrorf("SwitchLevel : level {} has no tile map in the level archive; play stays on "
                                  "level {}",
                                  n, LevelNo);
                return Refuse();
            }
        }

        // No step from here on refuses the switch, so the track list and the store can now change.
        if (game == GAME_GK2 && MusicController::instance) {
            MusicController::instance->ChangeTrackListForGK2(n);
        }

        if (firstVisit) {
            Tilemaps[n] = std::make_unique<TileMap>(n);
            if (game != GAME_VOLTAN) {
                KelldeepGenerator* generator = EnableKelldeepGenerator ? KelldeepGenerator::instance : nullptr;
                if (EnableKelldeepGenerator && !generator) {
                    engine::LogError("SwitchLevel : the level generator is on but the scene has none; the level "
                                     "is read from the archive");
                }
                if (generator) {
                    generator->GenerateLevel(generator->Seed);
                    // The generated map replaces the empty one made above, and the generator's
                    // start tile overrides the one the caller asked for.
                    Tilemaps[n] = generator->CreateTileMap(static_cast<int16_t>(n));
                    startX = generator->startX;
                    startY = generator->startY;
                } else {
                    Tilemaps[n]->BuildTileMapGK(n, lev_ark, tex_ark, ovl_ark);
                }
                objectList[n] = std::make_unique<ObjectLoader>();
                // The list is read from the archive block even for a generated map. That gives it
                // its records, which the loop below then marks as unused; a report, if asked for,
                // is written before that and still shows the archive's objects.
                objectList[n]->LoadObjectList(*Tilemaps[n], lev_ark);
                if (CreateReports) {
                    CreateObjectReport(*objectList[n], n);
                }
                if (generator) {
                    // A generated level starts without objects.
                    for (ObjectLoaderInfo& record : objectList[n]->objInfo) {
                        record.InUseFlag = 0;
                    }
                }
            } else {
                Tilemaps[n] = std::move(voltanMap);
                objectList[n] = std::make_unique<ObjectLoader>();
                objectList[n]->LoadObjectListVoltan(*Tilemaps[n], LevArk::lev_ark_file_data);
            }
            // This runs on the first visit alone, so a level that play has changed is not put
            // through it again on a return.
            if (!EditorMode) {
                Tilemaps[n]->CleanUp(game);
            }
        }

        // Nothing is left behind on the first switch. A switch to the level already in play does
        // come through here, so it fires the exit and enter events as well.
        if (LevelNo != -1) {
            if (game != GAME_VOLTAN) {
                for (engine::SceneObject* carried : Carried(InventoryMarker)) {
                    LevelSwitchServices::InventoryEventOnLevelExit(*carried);
                }
            }
            // This must come before LevelNo changes, while the current map and list are still
            // those of the level being left, and after the exit events, which may move objects.
            if (!EditorMode) {
                LevelSwitchServices::UpdateObjectList(CurrentTileMap(), CurrentObjectList());
            }
        }

        LevelNo = static_cast<int16_t>(n);

        // The enter events see the new LevelNo. They are held back while a saved game loads,
        // although the exit events above are not.
        if (game != GAME_VOLTAN && !EditorMode && !LoadingGame) {
            for (engine::SceneObject* carried : Carried(InventoryMarker)) {
                LevelSwitchServices::InventoryEventOnLevelEnter(*carried);
            }
        }

        TileMap& map = *Tilemaps[n];
        LevelSwitchServices::GenerateLevelFromTileMap(*this, map, objectList[n].get());
        // The start tile may have been set by the generator above, so the character is placed
        // after the map is built, not when the switch is requested.
        PlaceCharacter(static_cast<int16_t>(n));
        if (objectList[n]) {
            LevelSwitchServices::RenderObjectList(*objectList[n], map, _ObjectMarker.get());
        }
        if (bGenNavMeshes && !EditorMode) {
            std::string signature = map.getSignature();
            if (signature != LevelSignature) { // also while no surfaces were built yet
                // The flag goes down before the rebuild is requested, so surfaces of the previous
                // level do not count as ready in the meantime.
                NavMeshReady = false;
                LevelSwitchServices::StartNavMeshRebuild(*this);
            }
            LevelSignature = std::move(signature);
        }
        if (game == GAME_GK1 && LevelNo == 7) {
            CreateShrineLava();
        }
    }

    // This stands outside the level block, so a call with -1 processes the events too.
    if (_RES == GAME_GK2 && !EditorMode && events && !LoadingGame) {
        events->ProcessEvents();
    }
    return true;
}

bool GameWorldController::InitLevelData() {
    const std::string game = _RES;
    const auto count = static_cast<size_t>(NoOfLevels(game));
    // Clearing before resizing matters: resize alone would keep the old pointers, and levels of an
    // earlier game would pass as already visited.
    Tilemaps.clear();
    Tilemaps.resize(count);
    objectList.clear();
    objectList.resize(count);
    if (game != GAME_VOLTAN) {
        AutoMaps.clear();
        AutoMaps.resize(count);
    }

    LevelSwitchServices::SetUpMaterials(*this);

    std::string path;
    if (game == GAME_VOLTAN) {
        path = std::string("RES") + sep() + "DATA" + sep() + "ARCHIVE.DAT";
    } else if (game == GAME_GKDEMO) {
        path = std::string("DATA") + sep() + "LEVEL13.ST";
    } else {
        path = Lev_Ark_File_Selected;
    }
    const std::string basePath = GameModel::CurrentModel().BasePath;
    if (!Loader::ReadStreamFile(basePath + path, LevArk::lev_ark_file_data)) {
        // A failed read must not leave bytes behind, since the block loaders take whatever this
        // buffer holds.
        LevArk::lev_ark_file_data.clear();
        const std::string file = Loader::DataFilePath(basePath + path);
        engine::LogError(file + " File not loaded");
        // Play cannot go on without the archive: the reason stays on screen with the way back to the start screen.
        const GKHUD* hud = GKHUD::instance;
        const std::string shown = hud ? hud->ErrorMessage() : std::string();
        DataErrorPanel::Strand(shown.empty() ? "The level archive " + file + " could not be loaded." : shown);
        return false;
    }
    const std::vector<uint8_t>& archive = LevArk::lev_ark_file_data;

    if (game == GAME_GKDEMO) {
        // The demo has one level, so the vector was sized to 1 and index 0 is its only slot.
        AutoMaps[0] = std::make_unique<AutoMap>();
        AutoMaps[0]->InitAutoMapDemo();
    } else if (game == GAME_GK1 || game == GAME_GK2) {
        for (size_t level = 0; level < count; ++level) {
            AutoMaps[level] = std::make_unique<AutoMap>();
            if (game == GAME_GK1) {
                AutoMaps[level]->InitAutoMapGK1(static_cast<int>(level), archive);
            } else {
                AutoMaps[level]->InitAutoMapGK2(static_cast<int>(level), archive);
            }
        }
    }

    if (game == GAME_GK2) {
        // A new processor replaces any earlier one, so no event state is carried over from a
        // previous set-up.
        events = std::make_unique<event_processor>();
        if (whatTheHellIsThatFileFor) {
            whatTheHellIsThatFileFor->DumpScdArkInfo(SCD_Ark_File_Selected);
        }
    }
    return true;
}

DataLoader::GKBlock GameWorldController::LoadLevArkBlock(int16_t n) {
    DataLoader::GKBlock block;
    if (_RES == GAME_GKDEMO) {
        // The demo's file is itself the level block, so n is not used.
        block.Data = LevArk::lev_ark_file_data;
        block.Address = 0;
        block.DataLen = LevArk::LEVEL_BYTES_READ;
        return block;
    }
    DataLoader::LoadGKBlock(LevArk::lev_ark_file_data, n, LevArk::LEVEL_BYTES_READ, block);
    return block;
}

DataLoader::GKBlock GameWorldController::LoadTexArkBlock(int16_t n, DataLoader::GKBlock& tex_ark) {
    if (_RES == GAME_GKDEMO) {
        // Emptied first, so that a failed read cannot pass off an earlier block as this one.
        tex_ark = {};
        const std::string path = GameModel::CurrentModel().BasePath + "DATA" + sep() + "LEVEL13.TXM";
        if (Loader::ReadStreamFile(path, tex_ark.Data)) {
            tex_ark.DataLen = static_cast<int64_t>(tex_ark.Data.size());
        }
    } else if (_RES == GAME_GK2) {
        // The texture block's number is the level's plus an offset: level 5 reads block 85 here,
        // and block 23 in the branch below.
        DataLoader::LoadGKBlock(LevArk::lev_ark_file_data, n + 80, 255, tex_ark);
    } else {
        DataLoader::LoadGKBlock(LevArk::lev_ark_file_data, n + 18, TileMap::TEXTURE_MAP_BLOCK_SIZE_GK1, tex_ark);
    }
    return tex_ark;
}

void GameWorldController::PlaceCharacter(int16_t n) {
    // With either coordinate at -1 the character stays where it is.
    if (startX != -1 && startY != -1) {
        int height = StartHeight;
        if (height == -1) {
            const bool known = n >= 0 && n < static_cast<int>(Tilemaps.size()) && Tilemaps[n];
            height = known ? Tilemaps[n]->GetFloorHeight(startX, startY) : 0;
        }
        // Adding 0.6, half a tile, puts the character in the middle of the tile. Tile (10, 20) at
        // height 16 gives x = 12.6, y = 2.4 + 0.5 = 2.9 and z = 24.6; the teleport position below
        // has the same x and z but y = 2.5.
        const glm::vec3 position(static_cast<float>(startX) * kTileSize + 0.6f,
                                 static_cast<float>(height) * kHeightStep + 0.5f,
                                 static_cast<float>(startY) * kTileSize + 0.6f);
        GKCharacter* player = Character ? Character.get() : GKCharacter::Instance;
        if (player) {
            player->transform().position(position);
            player->TeleportPosition =
                glm::vec3(position.x, static_cast<float>(height) * kHeightStep + 0.1f, position.z);
        }
        if (EnableKelldeepGenerator) {
            StartPos = position;
        }
    }
    // The tile serves one switch; left in place, it would move the character again on the next
    // switch that names no tile.
    startX = -1;
    startY = -1;
}

void GameWorldController::CreateShrineLava() {
    engine::SceneObject* scenery = SceneryModel.get();
    if (!scenery) {
        engine::LogError("CreateShrineLava : the scene has no SceneryModel");
        return;
    }
    // A revisit whose scenery was not rebuilt keeps the one pool.
    if (engine::Transform* kept = scenery->transform().Find("ShrineLava")) {
        kept->localPosition(glm::vec3(-39.0f, 39.61f, 0.402f));
        kept->localScale(glm::vec3(6.0f, 0.2f, 4.8f));
        return;
    }
    // The pool is made a child of the scenery under this name, which is how the search above finds
    // it on a revisit.
    engine::SceneObject& lava = scene().CreateObject("ShrineLava", scenery);
    lava.transform().localPosition(glm::vec3(-39.0f, 39.61f, 0.402f));
    lava.transform().localScale(glm::vec3(6.0f, 0.2f, 4.8f));
    LevelSwitchServices::AddShrineLava(lava);
}

GameWorldController::Worlds GameWorldController::GetWorld(int levelNo) {
    if (_RES != GAME_GK2) {
        return Worlds::Velmora;
    }
    if (levelNo >= 0 && levelNo <= 4) {
        return Worlds::Velmora;
    }
    if (levelNo >= 8 && levelNo <= 15) {
        return Worlds::PrisonTower;
    }
    if (levelNo == 16 || levelNo == 17) {
        return Worlds::Vazarir;
    }
    if (levelNo == 24 || levelNo == 25) {
        return Worlds::Ice;
    }
    if (levelNo == 32 || levelNo == 33) {
        return Worlds::Vizuvov;
    }
    if (levelNo >= 40 && levelNo <= 47) {
        return Worlds::Academy;
    }
    if (levelNo >= 48 && levelNo <= 51) {
        return Worlds::Tomb;
    }
    if (levelNo >= 56 && levelNo <= 58) {
        return Worlds::Pits;
    }
    if (levelNo >= 64 && levelNo <= 72) {
        return Worlds::Ethereal;
    }
    // The ranges have gaps: level 5 lies between the first two, so it is logged and gets the same
    // world as levels 64 to 72.
    engine::Log("Unknown level/world");
    return Worlds::Ethereal;
}

} // namespace Hollowmark
