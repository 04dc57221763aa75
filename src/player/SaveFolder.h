#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Hollowmark {

// A saved game: the folder "SAVE<n>" of the game data folder (n = menu slot + 1) holding "LEV.ARK",
// "BGLOBALS.DAT", "DESC", "PLAYER.DAT", "playertmp.dat", GK1's "player.json" and GK2's "SCD.ARK", and the two
// sequences that write and read it. A save is written whole into "SAVE<n>.new" and switched in by renames only
// when every file is on disk, so a failed save leaves the previous one as it was.
class SaveFolder {
public:
    static constexpr const char* DescFile = "DESC";
    static constexpr const char* LevArkFile = "LEV.ARK";
    static constexpr const char* ScdArkFile = "SCD.ARK";
    static constexpr const char* StagingSuffix = ".new";
    static constexpr const char* RetiredSuffix = ".old";

    // "<BasePath>SAVE<n>".
    static std::string Folder(int n);
    // Saves into folder SlotNo + 1 under `text` ("" takes SaveGame::SaveGameName). Refused in GK1 on level
    // index 8, and for a slot outside 0 to MaxSavesCount - 1. True when the new save is in place.
    static bool SaveToSlot(int SlotNo, const std::string& text);
    // Restores folder SlotNo + 1 when `listedName` (the menu's name for the slot) is not "". The files are
    // checked before anything changes; a save that cannot be read leaves the running game as it was.
    static bool RestoreFromSlot(int SlotNo, const std::string& listedName);
    // A save cut off between its two renames is put back. True when folder n exists afterwards.
    static bool Recover(int n);
    // The name in "DESC", one byte per character; "" without one.
    static std::string ReadDesc(int n);

    // Called after each file of a save is written, with its name; false stops the save there (tests make a
    // save fail halfway with it).
    static std::function<bool(const std::string& fileName)> FileWritten;
    static void Reset();
};

} // namespace Hollowmark
