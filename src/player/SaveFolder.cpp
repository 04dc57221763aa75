/*
 * Writes and restores saved games, each as a whole folder under the game's base path. SaveToSlot
 * builds the new save in a staging folder and swaps it in by renaming, with the previous save set
 * aside until the swap is done. Recover mends a swap that was cut off, so reading, saving and
 * restoring call it before they use the folder. RestoreFromSlot reads and checks the files first,
 * and only then changes the world, switches the level and resets the player and the HUD.
 * LoadingGame and AtMainMenu are raised for that switch and have to be lowered on both ways out.
 */
#include "player/SaveFolder.h"

#include "conversation/BGlobals.h"
#include "core/GameModel.h"
#include "core/Loader.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "hud/DataErrorPanel.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "hud/ScrollController.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/SaveGame.h"
#include "world/GameWorldController.h"
#include "world/LevArk.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <limits>

namespace Hollowmark {

// Called with the file's name after a file of a save is written; returning false makes the whole
// save count as failed.
std::function<bool(const std::string&)> SaveFolder::FileWritten;

void SaveFolder::Reset() {
    FileWritten = [](const std::string&) { return true; };
}

namespace {

// Reset runs at start-up because calling an empty std::function throws; Statics gets the same
// function so the default can be put back.
const bool registered = [] {
    SaveFolder::Reset();
    return engine::Statics::Register(&SaveFolder::Reset);
}();

bool IsGK2() {
    return GKClass::_RES == GKClass::GAME_GK2;
}

void Say(int stringNo) {
    GKHUD* hud = GKHUD::instance;
    if (!hud || !hud->MessageScroll) {
        return;
    }
    StringController* strings = StringController::instance;
    hud->MessageScroll->Set(strings ? strings->GetString(1, stringNo) : std::string());
}

// The demo reads its one level from its own file, whatever a save names.
bool UsesLevelArchive() {
    return GKClass::_RES == GKClass::GAME_GK1 || GKClass::_RES == GKClass::GAME_GK2;
}

// Slots count from 0 and folders from 1, so slot 0 is SAVE1; a maximum of 4 accepts slots 0 to 3.
bool SlotInRange(int SlotNo) {
    return SlotNo >= 0 && SlotNo < GameModel::CurrentModel().MaxSavesCount;
}

} // namespace

std::string SaveFolder::Folder(int n) {
    return GameModel::CurrentModel().BasePath + "SAVE" + std::to_string(n);
}

// Only the retired folder left means the swap stopped between its two renames, so the old save
// gets its name back. Both folders present means the new save is in place and just the clean-up
// was missing, so the retired one goes. A leftover staging folder is not touched here. The result
// tells whether the slot has a save folder.
bool SaveFolder::Recover(int n) {
    const std::string folder = Folder(n);
    const std::string retired = folder + RetiredSuffix;
    if (!engine::files::IsDirectory(folder) && engine::files::IsDirectory(retired)) {
        engine::Log("SaveFolder : " + folder + " was cut off while it was replaced; the previous save is restored");
        engine::files::RenameDurable(retired, folder);
    }
    if (engine::files::IsDirectory(folder) && engine::files::IsDirectory(retired)) {
        engine::files::Remove(retired);
    }
    return engine::files::IsDirectory(folder);
}

std::string SaveFolder::ReadDesc(int n) {
    Recover(n);
    // An empty slot is no data-file error.
    const std::string path = Folder(n) + GKClass::sep + DescFile;
    std::vector<uint8_t> bytes;
    if (!engine::files::Exists(path) || !Loader::ReadStreamFile(path, bytes)) {
        return "";
    }
    return std::string(bytes.begin(), bytes.end());
}

bool SaveFolder::SaveToSlot(int SlotNo, const std::string& text) {
    GameWorldController* world = GameWorldController::instance;
    if (!world || !SlotInRange(SlotNo)) {
        return false;
    }
    if (GKClass::_RES == GKClass::GAME_GK1 && world->LevelNo == 8) {
        if (GKHUD::instance && GKHUD::instance->MessageScroll) {
            GKHUD::instance->MessageScroll->Add(
                StringController::instance
                    ? StringController::instance->GetString(1, StringController::str_impossible_you_are_between_worlds_)
                    : std::string());
        }
        return false;
    }
    const int n = SlotNo + 1;
    const std::string name = text.empty() ? SaveGame::SaveGameName(n) : text;
    const std::string folder = Folder(n);
    const std::string staging = folder + StagingSuffix;
    const std::string retired = folder + RetiredSuffix;
    const std::string in = staging + GKClass::sep;
    // Recover has to come first: a retired folder may be the only good save of the slot, and one
    // left lying would be in the way of the rename below. Staging is removed so that files of an
    // earlier attempt cannot end up in this save.
    Recover(n);
    engine::files::Remove(staging);

    // Combines the write's own result with FileWritten. Since the calls below start with ok &&,
    // the first failure stops any further file from being written.
    const auto written = [](bool ok, const char* file) { return ok && FileWritten(file); };
    std::string why;
    bool ok = engine::files::MakeDirectories(staging, &why);
    if (!ok) {
        engine::LogError("SaveFolder : cannot make the folder " + staging + " : " + why);
    }
    ok = ok && written(LevArk::WriteLevArkTo(in + LevArkFile, IsGK2()), LevArkFile);
    ok = ok && written(engine::files::WriteAllBytesAtomic(in + BGlobals::SaveFile, BGlobals::ToBytes(world->bGlobals)),
                       BGlobals::SaveFile);
    ok = ok && written(engine::files::WriteAllTextAtomic(in + DescFile, name), DescFile);
    ok = ok && written(SaveGame::WritePlayerDatTo(in, IsGK2()), SaveGame::PlayerFile);
    if (ok && IsGK2()) {
        // The scheduled events play came from go with the save.
        std::vector<uint8_t> scd;
        const std::string source = GameModel::CurrentModel().BasePath + world->SCD_Ark_File_Selected;
        // A source that is missing or unreadable does not fail the save; RestoreFromSlot then uses
        // the file in DATA. A failed write does fail it.
        if (!world->SCD_Ark_File_Selected.empty() && engine::files::IsFile(source) &&
            Loader::ReadStreamFile(source, scd)) {
            ok = written(engine::files::WriteAllBytesAtomic(in + ScdArkFile, scd), ScdArkFile);
        }
    }

    // Switch in: the old folder steps aside, the new one takes its name, then the old one goes.
    if (ok) {
        const bool hadOld = engine::files::IsDirectory(folder);
        // At each moment a complete save exists as the folder or as the retired one. If the second
        // rename fails, the old folder is moved back at once; if the program stops between the
        // two, Recover does it later.
        ok = !hadOld || engine::files::RenameDurable(folder, retired);
        if (ok && !engine::files::RenameDurable(staging, folder)) {
            ok = false;
            if (hadOld) {
                engine::files::RenameDurable(retired, folder);
            }
        }
        if (ok && hadOld) {
            // Only done once the new folder has its final name, because until then this is the
            // sole complete save under a name that Recover knows.
            engine::files::Remove(retired);
        }
    }
    if (!ok) {
        engine::files::Remove(staging);
        engine::LogError("SaveFolder : the save into " + folder + " failed; the previous save is kept");
        Say(StringController::str_save_game_failed_);
        return false;
    }
    Say(StringController::str_save_game_succeeded_);
    if (GKHUD::instance) {
        GKHUD::instance->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    }
    return true;
}

bool SaveFolder::RestoreFromSlot(int SlotNo, const std::string& listedName) {
    GameWorldController* world = GameWorldController::instance;
    // ReadDesc gives an empty name for a slot without a description, so such a slot is refused
    // here.
    if (listedName.empty() || !world || !SlotInRange(SlotNo)) {
        return false;
    }
    const int n = SlotNo + 1;
    Recover(n);
    const std::string relative = "SAVE" + std::to_string(n) + GKClass::sep;
    const std::string folder = Folder(n) + GKClass::sep;
    const bool gk2 = IsGK2();

    // Everything is read and checked before the running game changes.
    std::vector<uint8_t> player, globalsFile, templ;
    std::vector<bablGlobal> globals;
    const std::string base = GameModel::CurrentModel().BasePath;
    int level = -1;
    // A negative level marks player data that cannot be used. The level found here is the one
    // checked against the archive below.
    bool ok = Loader::ReadStreamFile(folder + SaveGame::PlayerFile, player) &&
              (level = SaveGame::StartLevelOf(player, gk2)) >= 0;
    if (ok && UsesLevelArchive()) {
        std::vector<uint8_t> archive;
        std::string reason;
        ok = Loader::ReadStreamFile(folder + LevArkFile, archive);
        if (ok && !LevArk::CanLoadLevel(archive, level, gk2, reason)) {
            engine::LogError("SaveFolder : " + folder + LevArkFile + " cannot be loaded: " + reason);
            ok = false;
        }
    }
    if (ok) {
        std::vector<bablGlobal> fromTemplate;
        // An unreadable template is no failure by itself: fromTemplate stays empty and FromSave
        // gets a count of 0.
        if (Loader::ReadStreamFile(base + "DATA" + GKClass::sep + BGlobals::TemplateFile, templ)) {
            BGlobals::FromTemplate(templ, fromTemplate);
        }
        ok = Loader::ReadStreamFile(folder + BGlobals::SaveFile, globalsFile) &&
             BGlobals::FromSave(globalsFile, fromTemplate.size(), globals);
    }
    if (!ok) {
        engine::LogError("SaveFolder : " + folder + " cannot be restored; the game goes on as it was");
        Say(StringController::str_restore_game_failed_);
        return false;
    }

    // From here on the running game is changed and cannot be put back, so whatever may fail on a
    // bad file belongs above this line.
    GameWorldController::LoadingGame = true;
    world->AtMainMenu = true;
    world->LevelNo = -1;
    // Relative to the base path, which SaveToSlot puts in front again when it copies the scheduled
    // events.
    world->Lev_Ark_File_Selected = relative + LevArkFile;
    world->SCD_Ark_File_Selected = relative + ScdArkFile;
    // A save without its own events file falls back to the one in DATA.
    if (gk2 && !engine::files::IsFile(folder + ScdArkFile)) {
        world->SCD_Ark_File_Selected = std::string("DATA") + GKClass::sep + ScdArkFile;
    }
    if (gk2) {
        // The bytes are moved away, so player must not be read after this.
        SaveGame::ApplyPlayerDatGK2(std::move(player), folder, n);
    } else {
        SaveGame::ApplyPlayerDatGK1(std::move(player), folder, n);
    }
    if (!world->SwitchLevel(world->startLevel)) {
        // Checked above, so only a file changed meanwhile gets here; the game in play is gone with the old level.
        const std::string reason = "The saved game in " + folder + " could not be loaded: level " +
                                   std::to_string(world->startLevel) + " did not load from its archive.";
        engine::LogError("SaveFolder : " + reason);
        Say(StringController::str_restore_game_failed_);
        GameWorldController::LoadingGame = false;
        world->AtMainMenu = false;
        DataErrorPanel::Strand(reason);
        return false;
    }
    // Put in place only after the level has loaded; a failed switch returns before the saved
    // globals replace the present ones.
    world->bGlobals = std::move(globals);

    GKCharacter* p = GKCharacter::Instance;
    if (p) {
        p->transform().position(world->StartPos);
        if (Magic* magic = p->PlayerMagic.get()) {
            magic->ReadiedSpell = "";
        }
        if (p->playerInventory) {
            p->playerInventory->ObjectInHand(nullptr); // the default cursor; the hand's object went with the old game
        }
        if (p->playerController) {
            p->playerController->enabled(true);
        }
        if (p->playerMotor) {
            p->playerMotor->enabled(true);
            // Clears the speed from the game before, which would otherwise carry the player away
            // from the start position.
            p->playerMotor->movement.velocity = glm::vec3(0.0f);
        }
    }
    if (GKHUD* hud = GKHUD::instance) {
        if (hud->gameUi) {
            hud->gameUi->SetActive(true);
        }
        for (HealthFlask* flask : {hud->FlaskHealth.get(), hud->FlaskMana.get()}) {
            if (flask) {
                // No real level equals the lowest float, so a comparison with the previous level
                // finds a change and the flask does not keep the old game's state.
                flask->PreviousLevel = std::numeric_limits<float>::lowest();
                flask->PreviousMaxLevel = std::numeric_limits<float>::lowest();
            }
        }
    }
    world->AtMainMenu = false;
    if (p && p->playerInventory) {
        p->playerInventory->Refresh();
        p->playerInventory->UpdateLightSources();
    }
    if (GKHUD::instance) {
        GKHUD::instance->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    }
    Say(StringController::str_restore_game_complete_);
    // Lowered last, so the refreshes above still run with the load marked as in progress.
    GameWorldController::LoadingGame = false;
    return true;
}

} // namespace Hollowmark
