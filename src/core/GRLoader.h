#pragma once

#include "core/ArtLoader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Sprite;
}

namespace Hollowmark {

// One ".GR" image set of the GK games, chosen by file number, decoded image by image on demand; or Voltan's
// object art from a resource chunk, decoded whole.
class GRLoader : public ArtLoader {
public:
    static constexpr int ThreeDWIN_GR = 0;
    static constexpr int ANIMO_GR = 1;
    static constexpr int ARMOR_F_GR = 2;
    static constexpr int ARMOR_M_GR = 3;
    static constexpr int BODIES_GR = 4;
    static constexpr int BUTTONS_GR = 5;
    static constexpr int CHAINS_GR = 6;
    static constexpr int CHARHEAD_GR = 7;
    static constexpr int CHRBTNS_GR = 8;
    static constexpr int COMPASS_GR = 9;
    static constexpr int CONVERSE_GR = 10;
    static constexpr int CURSORS_GR = 11;
    static constexpr int DOORS_GR = 12;
    static constexpr int DRAGONS_GR = 13;
    static constexpr int EYES_GR = 14;
    static constexpr int FLASKS_GR = 15;
    static constexpr int GENHEAD_GR = 16;
    static constexpr int HEADS_GR = 17;
    static constexpr int INV_GR = 18;
    static constexpr int LFTI_GR = 19;
    static constexpr int OBJECTS_GR = 20;
    static constexpr int OPBTN_GR = 21;
    static constexpr int OPTB_GR = 22;
    static constexpr int OPTBTNS_GR = 23;
    static constexpr int PANELS_GR = 24;
    static constexpr int POWER_GR = 25;
    static constexpr int QUEST_GR = 26;
    static constexpr int SCRLEDGE_GR = 27;
    static constexpr int SPELLS_GR = 28;
    static constexpr int TMFLAT_GR = 29;
    static constexpr int TMOBJ_GR = 30;
    static constexpr int WEAPONS_GR = 31;
    static constexpr int GEMPT_GR = 32;
    static constexpr int GHED_GR = 33;

    // States of the run-length decoder.
    static constexpr int repeat_record_start = 0;
    static constexpr int repeat_record = 1;
    static constexpr int run_record = 2;

    // Record kinds.
    static constexpr int kPlain8Bit = 4;
    static constexpr int kRle4Bit = 8;
    static constexpr int kPlain4Bit = 10;

    std::array<std::string, 34> pathGR{
        "DATA--3DWIN.GR",    "DATA--ANIMO.GR",   "DATA--ARMOR_F.GR",  "DATA--ARMOR_M.GR", "DATA--BODIES.GR",
        "DATA--BUTTONS.GR",  "DATA--CHAINS.GR",  "DATA--CHARHEAD.GR", "DATA--CHRBTNS.GR", "DATA--COMPASS.GR",
        "DATA--CONVERSE.GR", "DATA--CURSORS.GR", "DATA--DOORS.GR",    "DATA--DRAGONS.GR", "DATA--EYES.GR",
        "DATA--FLASKS.GR",   "DATA--GENHEAD.GR", "DATA--HEADS.GR",    "DATA--INV.GR",     "DATA--LFTI.GR",
        "DATA--OBJECTS.GR",  "DATA--OPBTN.GR",   "DATA--OPTB.GR",     "DATA--OPTBTNS.GR", "DATA--PANELS.GR",
        "DATA--POWER.GR",    "DATA--QUEST.GR",   "DATA--SCRLEDGE.GR", "DATA--SPELLS.GR",  "DATA--TMFLAT.GR",
        "DATA--TMOBJ.GR",    "DATA--WEAPONS.GR", "DATA--GEMPT.GR",    "DATA--GHED.GR"};
    std::string AuxPalPath = "DATA--ALLPALS.DAT";
    bool useOverrideAuxPalIndex = false;
    int OverrideAuxPalIndex = 0;
    int FileToLoad = 0;
    bool ImageFileDataLoaded = false;
    int NoOfImages = 0;
    std::vector<TexturePtr> ImageCache = std::vector<TexturePtr>(1);
    // This loader's own number, never given to another one (also not to one made later at the same address):
    // what was made from its images may be kept under it.
    uint64_t serial = NextSerial();

    explicit GRLoader(int File);
    GRLoader(int File, int PalToUse);
    // The image set File from its file's bytes, already read; its replacement folder is looked for as usual.
    GRLoader(int File, int PalToUse, std::vector<uint8_t> fileData);
    // Voltan object art: chunk ChunkNo of the resource file at the game data folder + FileName.
    GRLoader(const std::string& FileName, int ChunkNo);

    static uint64_t NextSerial();

    bool LoadImageFile() override;
    TexturePtr LoadImageAt(int index) override;
    TexturePtr LoadImageAt(int index, bool Alpha) override;

    // The whole image, pivot at the bottom centre; the "Common/null" sprite when there is no image.
    // The sprite given for an image that cannot be had: 1x1, transparent, pivoted at the bottom centre.
    static std::shared_ptr<engine::Sprite> NullSprite();

    std::shared_ptr<engine::Sprite> RequestSprite(int index);
    std::shared_ptr<engine::Sprite> RequestSprite(int index, int offset);
    int NoOfFileImages() const;

    // Bytes add_ptr .. add_ptr + NoOfNibbles - 1 of the file into elements 2k (high half) and 2k + 1 (low half);
    // bytes outside the file and elements outside the output are skipped.
    static void copyNibbles(std::span<const uint8_t> InputData, std::vector<uint8_t>& OutputData, int64_t NoOfNibbles,
                            int64_t add_ptr);
    // Run-length coded 4-bit units into imageWidth x imageHeight palette indices (auxpal maps units to indices).
    // Ends once every pixel is written or datalen units are read, whichever comes first.
    static std::vector<uint8_t> DecodeRLEBitmap(std::span<const uint8_t> imageData, int64_t datalen, int imageWidth,
                                                int imageHeight, int BitSize, std::span<const int> auxpal);
    static int getcount(std::span<const uint8_t> nibbles, int64_t& addr_ptr, int size);
    // Units past the buffer read as 0.
    static int getNibble(std::span<const uint8_t> nibbles, int64_t& addr_ptr);

    // Every image of a Voltan object-art chunk, drawn at once.
    void LoadVoltanArt(std::span<const uint8_t> chunkData);

private:
    // Reads the header of the set in ImageFileData, named path.
    bool UseImageFile(const std::string& path);
    bool voltanArt_ = false;
    // The file was looked for and is not there (or cannot be read): later requests do not look again.
    bool readFailed_ = false;
    PixelBudget budget_;
    // Images already drawn, by offset in the file: records named by several entries are drawn once.
    std::unordered_map<int64_t, TexturePtr> drawnAt_;
    std::string FilePath() const;
    // Null for a record that cannot be drawn; keep is cleared for a stand-in that must not be cached.
    TexturePtr DecodeImage(int index, bool Alpha, bool& keep);
    TexturePtr DrawRecord(int index, int64_t offset, bool Alpha, bool& keep);
    std::string ImageLabel(int index) const;
};

} // namespace Hollowmark
