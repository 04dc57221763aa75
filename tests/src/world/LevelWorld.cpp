/*
 * Builds a game world for level tests without running a frame. The constructor sets up the
 * controller and the player and points the game's base path at the test folder. WriteArchive then
 * has to put an archive there before a level is read from it. ReadSave looks for saves in the same
 * folder, and Restore makes a save's archive the selected one.
 */
#include "LevelWorld.h"

#include "WorldTestSupport.h"

#include "core/GKClass.h"
#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "player/GKCharacter.h"

#include "engine/core/Files.h"

namespace world_test {

using Hollowmark::GameWorldController;

namespace {

GameWorldController& MakeWorld(engine::Scene& scene, const std::string& game) {
    Hollowmark::GKClass::_RES = game;
    Hollowmark::GKEBase::_RES = game;
    auto& world = scene.CreateObject("GameWorldController").AddComponent<GameWorldController>();
    // What the controller's start sets; these tests never run a frame, which would begin play at the title.
    world.Lev_Ark_File_Selected = "DATA/LEV.ARK";
    world.SCD_Ark_File_Selected = "DATA/SCD.ARK";
    world.LevelModel = &scene.CreateObject("LevelModel");
    world.SceneryModel = &scene.CreateObject("SceneryModel");
    world._ObjectMarker = &scene.CreateObject("ObjectMarker");
    world.InventoryMarker = &scene.CreateObject("InventoryMarker");
    return world;
}

} // namespace

// Members are initialized in the order the class declares them, so the folder exists before
// MakeWorld runs and the body can take its path.
LevelWorld::LevelWorld(engine::Scene& s, const std::string& game)
    : scene(s), world(MakeWorld(s, game)), player(s.CreateObject("Gronk")) {
    player.AddComponent<Hollowmark::GKCharacter>();
    Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
    UseItemTypes(); // the game's own object type table
}

std::vector<uint8_t> LevelWorld::WriteArchive(const fixtures::LevelArchiveWriter& ark) const {
    std::vector<uint8_t> bytes = ark.Bytes();
    folder.Write("DATA/LEV.ARK", bytes);
    return bytes;
}

engine::SceneObject& LevelWorld::Carry(const std::string& name) {
    return scene.CreateObject(name, world.InventoryMarker.get());
}

// A save that can't be read gives an empty vector, so callers see no bytes instead of an error.
std::vector<uint8_t> LevelWorld::ReadSave(int slot) const {
    return engine::files::ReadAllBytes(folder.PathOf("SAVE" + std::to_string(slot) + "/LEV.ARK"))
        .value_or(std::vector<uint8_t>{});
}

void LevelWorld::Restore(int slot) {
    // Slot 1 selects SAVE1/LEV.ARK.
    world.Lev_Ark_File_Selected = "SAVE" + std::to_string(slot) + "/LEV.ARK";
    world.LevelNo = -1;
}

} // namespace world_test
