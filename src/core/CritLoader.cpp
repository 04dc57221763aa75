/*
 * Looks up one creature kind in the running game's table and builds its CritterInfo from the two
 * bytes found there, a file number and an auxiliary palette number. The constructor does the whole
 * job, so critter is either ready or null once it returns. A file that cannot be read or a kind
 * outside the table leaves it null.
 */
#include "core/CritLoader.h"

#include "core/GameModel.h"

#include "engine/core/Log.h"

namespace Hollowmark {

CritLoader::CritLoader(int CritterToLoad) {
    if (_RES == GAME_GK2) {
        ReadGK2AssocFile(CritterToLoad);
    } else {
        ReadGk1AssocFile(CritterToLoad, std::string("CRIT") + sep + (_RES == GAME_GKDEMO ? "DASSOC.ANM" : "ASSOC.ANM"));
    }
}

void CritLoader::ReadGk1AssocFile(int CritterToLoad, const std::string& assocPath) {
    Path = assocPath;
    if (!LoadImageFile()) {
        return;
    }
    // The entries follow the first 256 bytes, two bytes per kind: kind 5 has its file number at
    // 266 and its palette number at 267.
    const int64_t at = 256 + 2 * static_cast<int64_t>(CritterToLoad);
    if (CritterToLoad < 0 || CritterToLoad >= kKinds || at + 2 > static_cast<int64_t>(ImageFileData.size())) {
        engine::Logf("{}: no entry for creature kind {} in {} bytes", assocPath, CritterToLoad, ImageFileData.size());
        return;
    }
    const int fileNo = ImageFileData[static_cast<size_t>(at)];
    const int auxPal = ImageFileData[static_cast<size_t>(at + 1)];
    critter = std::make_unique<CritterInfo>(fileNo, StorePalette(0), auxPal);
}

void CritLoader::ReadGK2AssocFile(int CritterToLoad) {
    const std::string base = GameModel::CurrentModel().BasePath + "CRIT" + sep;
    std::vector<uint8_t> pgmp;
    std::vector<uint8_t> cran;
    Path = std::string("CRIT") + sep + "AS.AN";
    if (!LoadImageFile() || !ReadStreamFile(base + "PG.MP", pgmp) || !ReadStreamFile(base + "CR.AN", cran)) {
        return;
    }
    // This table has no leading block: kind 5 is at bytes 10 and 11.
    const int64_t at = 2 * static_cast<int64_t>(CritterToLoad);
    if (CritterToLoad < 0 || CritterToLoad >= kKinds || at + 2 > static_cast<int64_t>(ImageFileData.size())) {
        engine::Logf("CRIT/AS.AN: no entry for creature kind {} in {} bytes", CritterToLoad, ImageFileData.size());
        return;
    }
    const int fileNo = ImageFileData[static_cast<size_t>(at)];
    if (fileNo == 255) {
        return; // the kind has no animations
    }
    const int auxPal = ImageFileData[static_cast<size_t>(at + 1)];
    critter = std::make_unique<CritterInfo>(fileNo, StorePalette(0), auxPal, ImageFileData, pgmp, cran);
}

} // namespace Hollowmark
