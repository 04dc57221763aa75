/*
 * Turns a creature's page files into numbered sprites and fills the table of sprite numbers that
 * each animation plays. One constructor finds the animations inside the page files, the other
 * takes them from a separate table once its pages are read. Both page readers collect frame
 * headers with ReadFrame and pass them to DrawFrames, which decodes onto a canvas of one size per
 * page and hands the textures to StoreSprite. Sprite numbers run on from page to page, so the
 * pages must be read in order.
 */
#include "core/CritterInfo.h"

#include "core/ArtLoader.h"
#include "core/GameModel.h"
#include "core/NoCoverage.h"
#include "core/TGALoader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <unordered_map>

namespace Hollowmark {

namespace {

constexpr int kSpritesGK1 = 128;
constexpr int kSpritesGK2 = 180;
constexpr int kGK2FrameSlots = 256;
// The offset table takes 2 * 256 bytes from here, so it ends at byte 640.
constexpr int kGK2OffsetTable = 128;
// Eight groups of eight angles with eight bytes each: 8 * 8 * 8 = 512.
constexpr int kCranBytesPerFile = 512;

// Follows the running game, not the constructor in use. The sprite store gets this size once, and
// StoreSprite drops any number beyond it.
int SpriteCount() {
    return GKClass::_RES == GKClass::GAME_GK2 ? kSpritesGK2 : kSpritesGK1;
}

// The length of bytes without its run of zeros at the end.
HM_NO_COVERAGE int64_t UsedLength(std::span<const uint8_t> bytes) {
    const uint8_t* const begin = bytes.data();
    const uint8_t* last = begin + bytes.size();
    // For 5 0 7 0 0 the pointer steps back twice and the result is 3; empty or wholly zero bytes
    // give 0.
    while (last != begin && *(last - 1) == 0) {
        --last;
    }
    return last - begin;
}

std::string CritPath(const std::string& file) {
    return GameModel::CurrentModel().BasePath + "CRIT" + GKClass::sep + file;
}

} // namespace

// The bytes of both pages stay in FilePage0 and FilePage1. DataLoaded turns true as soon as one
// page file is read, even if its contents then prove damaged.
CritterInfo::CritterInfo(int critter_id, const Palette& paletteToUse, int AuxPalNo)
    : pal(paletteToUse), AnimInfo(SpriteCount()) {
    int spriteIndex = 0;
    for (int page = 0; page < 2; ++page) {
        const std::string name = "CR" + DecimalToOct(critter_id) + "PAGE";
        const std::string modPath = CritPath(name + "_N0" + std::to_string(page));
        const bool loadMod = engine::files::IsDirectory(modPath);
        std::vector<uint8_t>& file = page == 0 ? FilePage0 : FilePage1;
        Path = CritPath(name + ".N0" + std::to_string(page));
        if (!ReadStreamFile(Path, file)) {
            continue; // that page has no frames; the other may
        }
        DataLoaded = true;
        const int frames = ReadPageFile(file, critter_id, page, spriteIndex, AuxPalNo, loadMod, modPath);
        // Page 1 numbers its sprites after those of page 0: with 40 frames there, its first is
        // sprite 40. If page 0 cannot be read, page 1 starts at 0.
        if (page == 0) {
            spriteIndex = frames;
        }
    }
}

CritterInfo::CritterInfo(int critter_id, const Palette& paletteToUse, int palno, std::span<const uint8_t> assocData,
                         std::span<const uint8_t> PGMP, std::span<const uint8_t> cran)
    : pal(paletteToUse), AnimInfo(SpriteCount()) {
    const int64_t pages = 8 * static_cast<int64_t>(critter_id);
    // Each file number has eight bytes, so file 3 has bytes 24 to 31. A short list is only logged,
    // because the loop below checks each position itself and the animations can still be read.
    if (pages + 8 > static_cast<int64_t>(PGMP.size())) {
        engine::Logf("CRIT/PG.MP: {} bytes hold no page list for file {}", PGMP.size(), critter_id);
    }
    int spriteIndex = 0;
    int existing = 0;
    for (int i = 0; i < 8; ++i) {
        const int64_t at = pages + i;
        if (at >= static_cast<int64_t>(PGMP.size()) || PGMP[static_cast<size_t>(at)] == 255) {
            continue;
        }
        // The entry's value matters only in being 255 or not; the extension counts the pages
        // present. A list of 0, 255, 1 and then only 255 opens the extensions 00 and 01.
        const std::string file = CritPath("CR" + DecimalToOct(critter_id) + "." + DecimalToOct(existing++));
        spriteIndex = ReadGK2PageFileData(assocData, palno, file, cran, spriteIndex, paletteToUse);
    }

    const int64_t base = kCranBytesPerFile * static_cast<int64_t>(critter_id);
    if (base + kCranBytesPerFile > static_cast<int64_t>(cran.size())) {
        engine::Logf("CRIT/CR.AN: {} bytes hold no animations for file {}", cran.size(), critter_id);
        return;
    }
    for (int g = 0; g < 8; ++g) {
        for (int a = 0; a < 8; ++a) {
            // Groups 0 and 1 have one record per angle; the other groups are read at angle 4
            // alone.
            if (g >= 2 && a != 4) {
                continue;
            }
            // Group 1, angle 2 is the record at base + 80; it becomes animation 130 and goes to
            // slot 20. Group 3, angle 4 is at base + 224 and becomes animation 2 in slot 2.
            const auto record = static_cast<size_t>(base + 64 * g + 8 * a);
            const int anim = GetGK2Anim(g, a);
            const auto slot = static_cast<size_t>(TranslateAnimToIndex(anim));
            AnimInfo.animName[slot] = PrintAnimName(anim);
            // Byte 7 of the record is the frame count, and places from that count on become -1.
            // The sprite numbers are stored as they stand, without the page offset that
            // ReadPageFile adds.
            const int frames = cran[record + 7];
            for (int k = 0; k < CritterAnimInfo::kFramesPerAnim; ++k) {
                AnimInfo.animIndices[slot][static_cast<size_t>(k)] = k < frames ? cran[record + k] : -1;
            }
        }
    }
}

bool CritterInfo::ReadFrame(std::span<const uint8_t> file, int64_t offset, Frame& frame, const std::string& label) {
    // A frame header is 7 bytes: width, height, hotspot x and y, a pixel type, and a word of units
    // for the decoder. On failure the frame is left as the caller passed it.
    if (offset < 0 || offset + 7 > static_cast<int64_t>(file.size())) {
        engine::Logf("{}: frame at {} lies outside the file of {} bytes", label, engine::Hex(offset), file.size());
        return false;
    }
    const auto at = static_cast<size_t>(offset);
    // Type 6 means 5 bits per unit, any other type 4. The coded pixels begin right behind the
    // header, at offset + 7.
    frame = {offset,
             file[at],
             file[at + 1],
             file[at + 2],
             file[at + 3],
             file[at + 4] == 6 ? 5 : 4,
             Loader::ReadWord(file, offset + 5)};
    return true;
}

// Measures the whole header first, then fills the animation table, then draws. A header that is
// cut short returns 0 before anything is stored, so the next page is numbered as if this one had
// no frames.
int CritterInfo::ReadPageFile(std::span<const uint8_t> PageFile, int XX, int YY, int spriteIndex, int AuxPalNo,
                              bool LoadMod, const std::string& ModPath) {
    const std::string label = "CR" + DecimalToOct(XX) + "PAGE.N0" + std::to_string(YY);
    const auto size = static_cast<int64_t>(PageFile.size());
    int64_t at = 0;
    // Each part of the header starts where the one before it ends.
    auto take = [&](int64_t bytes) {
        // The position moves on even when a part does not fit, so every later part fails as well
        // and two parts can be taken before one check. With two slots, the segment count is at 4
        // and the segments start at 5.
        const int64_t start = at;
        at += bytes;
        return at <= size ? start : -1;
    };
    // This reads without a bounds check, so it may be used only on parts that take has accepted.
    auto byte = [&](int64_t offset) { return static_cast<int>(PageFile[static_cast<size_t>(offset)]); };
    auto damaged = [&](const char* part) {
        engine::Logf("{}: the {} at {} runs past the end of the file of {} bytes", label, part, engine::Hex(at), size);
        return 0;
    };
    const int64_t head = take(2);
    if (head < 0) {
        return damaged("page header");
    }
    const int slotBase = byte(0);
    const int slotCount = byte(1);
    const int64_t slots = take(slotCount);
    const int64_t segCountAt = take(1);
    if (slots < 0 || segCountAt < 0) {
        return damaged("slot table");
    }
    const int segments = byte(segCountAt);
    const int64_t segmentsAt = take(8 * static_cast<int64_t>(segments));
    const int64_t palCountAt = take(1);
    if (segmentsAt < 0 || palCountAt < 0) {
        return damaged("segment table");
    }
    const int palettes = byte(palCountAt);
    const int64_t palettesAt = take(kAuxPalSize * static_cast<int64_t>(palettes));
    const int64_t frameCountAt = take(2);
    if (palettesAt < 0 || frameCountAt < 0) {
        return damaged("auxiliary palettes");
    }
    // Only the first of the two bytes is used, which limits a page to 255 frames.
    const int frameCount = byte(frameCountAt);
    const int64_t offsetsAt = take(2 * static_cast<int64_t>(frameCount));
    if (offsetsAt < 0) {
        return damaged("frame offsets");
    }

    std::vector<int> usedSlots;
    // Segments exist for used slots only: segment j belongs to the j-th slot whose byte is not
    // 255. With slotBase 32 and slot bytes 0, 255, 1, segments 0 and 1 are animations 32 and 34.
    for (int t = 0; t < slotCount; ++t) {
        if (byte(slots + t) != 255) {
            usedSlots.push_back(t);
        }
    }
    for (int j = 0; j < segments; ++j) {
        if (static_cast<size_t>(j) >= usedSlots.size()) {
            engine::Logf("{}: {} segments for {} used slots; the rest have no animation", label, segments,
                         usedSlots.size());
            break;
        }
        const int anim = slotBase + usedSlots[static_cast<size_t>(j)];
        const auto slot = static_cast<size_t>(TranslateAnimToIndex(anim));
        AnimInfo.animName[slot] = PrintAnimName(anim);
        for (int k = 0; k < CritterAnimInfo::kFramesPerAnim; ++k) {
            const int v = byte(segmentsAt + 8 * j + k);
            auto& index = AnimInfo.animIndices[slot][static_cast<size_t>(k)];
            if (v == 255) {
                index = -1;
            } else {
                // The file counts v within the page, the table counts through both pages: with
                // spriteIndex 40, v 3 becomes 43. The name in animSequence keeps the page's own
                // number, as in CR05PAGE_N01_0_0003.
                index = v + spriteIndex;
                AnimInfo.animSequence[slot][static_cast<size_t>(k)] =
                    fmt::format("CR{}PAGE_N{}_{}_{:04}", DecimalToOct(XX), DecimalToOct(YY), AuxPalNo, v);
            }
        }
    }

    if (AuxPalNo < 0 || AuxPalNo >= palettes) {
        engine::Logf("{}: auxiliary palette {} of its {}", label, AuxPalNo, palettes);
    }
    // 32 entries cover every value that a 5-bit pixel can take.
    std::array<int, kAuxPalSize> auxpal{};
    for (int e = 0; e < kAuxPalSize; ++e) {
        auxpal[static_cast<size_t>(e)] = ReadByte(PageFile, palettesAt + kAuxPalSize * int64_t{AuxPalNo} + e);
    }
    std::vector<Frame> frames;
    frames.reserve(static_cast<size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i) {
        Frame frame{};
        // A frame that cannot be read stays in the list with width 0. DrawFrames passes over it,
        // and the frames behind it keep the numbers that the segments refer to.
        if (!ReadFrame(PageFile, ReadWord(PageFile, offsetsAt + 2 * i), frame, label)) {
            frame.width = 0;
        }
        frames.push_back(frame);
    }
    DrawFrames(PageFile, frames, auxpal, spriteIndex, -1, label, LoadMod, ModPath, AuxPalNo, pal);
    return frameCount;
}

int CritterInfo::ReadGK2PageFileData(std::span<const uint8_t>, int AuxPalNo, const std::string& fileCrit,
                                     std::span<const uint8_t>, int spriteIndex, const Palette& paletteToUse) {
    std::vector<uint8_t> file;
    // An unreadable page uses up no numbers, so the next page starts where this one would have.
    if (!ReadStreamFile(fileCrit, file)) {
        return spriteIndex;
    }
    const std::string label = fileCrit.substr(fileCrit.find_last_of(sep) + 1);
    if (static_cast<int64_t>(file.size()) < kGK2OffsetTable + 2 * kGK2FrameSlots) {
        engine::Logf("{}: {} bytes, short of its table of {} frame offsets", label, file.size(), kGK2FrameSlots);
    }
    std::array<int, kAuxPalSize> auxpal{};
    // The palettes stand at the very start of the file, ahead of the offset table: palette 2 is
    // bytes 64 to 95.
    for (int e = 0; e < kAuxPalSize; ++e) {
        auxpal[static_cast<size_t>(e)] = ReadByte(file, kAuxPalSize * int64_t{AuxPalNo} + e);
    }
    std::vector<Frame> frames;
    for (int i = 0; i < kGK2FrameSlots; ++i) {
        const int offset = ReadWord(file, kGK2OffsetTable + 2 * i);
        // Empty entries take no sprite number: offsets in entries 0, 1 and 5 give the sprites
        // spriteIndex to spriteIndex + 2. An entry whose frame header cannot be read does take
        // one.
        if (offset == 0) {
            continue;
        }
        Frame frame{};
        if (!ReadFrame(file, offset, frame, label)) {
            frame.width = 0;
        }
        frames.push_back(frame);
    }
    // The last seven characters of a path ending in CR02.00 start with CR02. Pages of that file
    // get a canvas of 100 rows instead of the height of their tallest frame.
    std::string tail = fileCrit.size() >= 7 ? fileCrit.substr(fileCrit.size() - 7, 4) : "";
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
    DrawFrames(file, frames, auxpal, spriteIndex, tail == "CR02" ? kGK2Canvas02Height : -1, label, false, "", AuxPalNo,
               paletteToUse);
    return spriteIndex + static_cast<int>(frames.size());
}

void CritterInfo::DrawFrames(std::span<const uint8_t> file, std::span<const Frame> frames, std::span<const int> auxpal,
                             int spriteIndex, int canvasHeight, const std::string& label, bool LoadMod,
                             const std::string& ModPath, int AuxPalNo, const Palette& palette) {
    int widest = 0, tallest = 0, hotX = 0, hotY = 0;
    for (const Frame& f : frames) {
        widest = std::max(widest, f.width);
        tallest = std::max(tallest, f.height);
        // Each hotspot is held to its own frame's size, so that one wild header value does not
        // stretch the canvas of the whole page.
        hotX = std::max(hotX, std::min(f.hotspotX, f.width));
        hotY = std::max(hotY, std::min(f.hotspotY, f.height));
    }
    // The canvas is wide enough to have the common hotspot no further right than its middle.
    // Frames 20 and 30 wide with hotspots at 8 and 18 give hotX 18 and W = max(30, 36) = 36.
    const int W = std::max(widest, 2 * hotX);
    const int H = canvasHeight > 0 ? canvasHeight : tallest;
    std::vector<uint8_t> canvas(static_cast<size_t>(W) * static_cast<size_t>(H));
    std::vector<uint8_t> pixels;
    ArtLoader::PixelBudget budget(file.size(), label);
    // A damaged offset table can name one record for many frames: each record is drawn once.
    std::unordered_map<int64_t, std::shared_ptr<engine::Texture2D>> drawn;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const int number = spriteIndex + static_cast<int>(i);
        if (LoadMod) {
            // Replacement pictures are numbered within the page: frame 7 with palette 2 is
            // 2/007.tga in the page's folder. The lookup comes before the size test, so it can
            // also supply a frame whose own record has nothing to draw.
            const std::string tga = fmt::format("{}{}{}{}{:03}.tga", ModPath, sep, AuxPalNo, sep, i);
            if (engine::files::IsFile(tga)) {
                StoreSprite(number, TGALoader::LoadTGA(tga), label);
                continue;
            }
        }
        if (f.width == 0 || f.height == 0 || W == 0 || H == 0) {
            continue;
        }
        if (number < 0 || static_cast<size_t>(number) >= AnimInfo.animSprites.size()) {
            StoreSprite(number, nullptr, label); // logs the frame that has no place; nothing is decoded for it
            continue;
        }
        if (const auto same = drawn.find(f.offset); same != drawn.end()) {
            // The texture is shared, but each number gets a Sprite of its own.
            StoreSprite(number, same->second, label);
            continue;
        }
        // The cost is the full canvas plus the frame's own pixels. A frame that the budget refuses
        // gets no sprite, and the loop goes on with the next.
        if (!budget.Take(static_cast<int64_t>(W) * H + int64_t{f.width} * f.height, number)) {
            continue;
        }
        // Zeroed first, so that pixels the coded data does not reach stay index 0.
        pixels.assign(static_cast<size_t>(f.width) * static_cast<size_t>(f.height), 0);
        ArtLoader::kd_image_decode_rle(file, pixels, f.bits, f.units, static_cast<int64_t>(pixels.size()), f.offset + 7,
                                       auxpal);
        // One canvas serves all frames of the page; without this a small frame would show the
        // edges of a larger one before it.
        std::memset(canvas.data(), 0, canvas.size());
        // The column offset is one less than the hotspot difference; the row offset is the difference itself.
        const int colOff = std::max(0, hotX - f.hotspotX - 1);
        // With hotY 44, a frame whose hotspot is at 38 starts at row 6. The floor of 0 is for a
        // hotspot beyond its frame's size, which can exceed the limited hotX or hotY.
        const int rowOff = std::max(0, hotY - f.hotspotY);
        // Rows and columns that would pass the edge of the canvas are left out, which matters most
        // when the canvas height is fixed.
        for (int y = 0; y < f.height && y + rowOff < H; ++y) {
            const int n = std::min(f.width, W - colOff);
            if (n > 0) {
                std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * f.width, n,
                            canvas.begin() + static_cast<ptrdiff_t>(y + rowOff) * W + colOff);
            }
        }
        // Cropped as it is drawn: index 0 is the only index drawn fully transparent, so the rows that the crop
        // would drop are the all-0 rows at the bottom of the canvas.
        const int64_t used = UsedLength(canvas);
        // Rows below the one holding the last non-zero index; none when the canvas is wholly 0.
        const int cut = used == 0 ? 0 : H - 1 - static_cast<int>((used - 1) / W);
        // On a canvas 10 wide and 8 high with used 53, the last non-zero index is at position 52
        // in row 5, so cut is 2 and the texture has 6 rows.
        auto texture = ArtLoader::Image(canvas, 0, W, H - cut, label + "_" + std::to_string(i), palette, true, true);
        drawn.emplace(f.offset, texture);
        StoreSprite(number, std::move(texture), label);
    }
}

void CritterInfo::StoreSprite(int number, std::shared_ptr<engine::Texture2D> texture, const std::string& label) {
    auto& sprites = AnimInfo.animSprites;
    // The number is checked before the texture, so a null texture with a number out of range is
    // still logged. A null texture with a good number changes nothing.
    if (number < 0 || static_cast<size_t>(number) >= sprites.size()) {
        engine::Logf("{}: sprite {} does not fit the animation store of {}; it is dropped", label, number,
                     sprites.size());
        return;
    }
    if (!texture) {
        return;
    }
    texture->filterMode = engine::FilterMode::Point;
    // The pivot is halfway across. Frames drawn by DrawFrames share one canvas width per page, so
    // their pivots fall on the same canvas column and the animation does not jitter sideways.
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.0f});
    sprite->name = texture->name;
    sprites[static_cast<size_t>(number)] = std::move(sprite);
}

std::string CritterInfo::DecimalToOct(int data) {
    // 5 gives 05, 10 gives 12 and 64 gives 100; a negative number gives 00.
    return fmt::format("{:02o}", std::max(data, 0));
}

// Packs the scattered animation numbers into slots 0 to 41: 0-7 stay, 12-13 go to 8-9, 32-39 to
// 10-17, 128-135 to 18-25, 80-87 to 26-33 and 40-47 to 34-41. Any other number gives 0, the slot
// of idle_combat.
int CritterInfo::TranslateAnimToIndex(int animNo) {
    if (animNo >= 0 && animNo <= 7) {
        return animNo;
    }
    if (animNo == 12 || animNo == 13) {
        return animNo - 4;
    }
    if (animNo >= 32 && animNo <= 39) {
        return animNo - 22;
    }
    if (animNo >= 128 && animNo <= 135) {
        return animNo - 110;
    }
    if (animNo >= 80 && animNo <= 87) {
        return animNo - 54;
    }
    if (animNo >= 40 && animNo <= 47) {
        return animNo - 6;
    }
    return 0;
}

// The reverse of TranslateAnimToIndex for slots 0 to 41: slot 20 gives 130. The ranges in both
// must change together. Slot 0 and anything outside the ranges end at the final 0.
int CritterInfo::TranslateIndexToAnim(int animIndex) {
    if (animIndex >= 1 && animIndex <= 7) {
        return animIndex;
    }
    if (animIndex == 8 || animIndex == 9) {
        return animIndex + 4;
    }
    if (animIndex >= 10 && animIndex <= 17) {
        return animIndex + 22;
    }
    if (animIndex >= 18 && animIndex <= 25) {
        return animIndex + 110;
    }
    if (animIndex >= 26 && animIndex <= 33) {
        return animIndex + 54;
    }
    if (animIndex >= 34 && animIndex <= 41) {
        return animIndex + 6;
    }
    return 0;
}

// The order of names in each array is the order of the animation numbers, so 34 takes entry 2 of
// kIdle, idle_right. A number in no known range is logged and gets one common name.
std::string CritterInfo::PrintAnimName(int animNo) {
    static constexpr std::array<const char*, 8> kLow{"idle_combat",   "attack_bash",    "attack_slash",
                                                     "attack_thrust", "attack_unk4",    "attack_secondary",
                                                     "attack_unk6",   "walking_towards"};
    static constexpr std::array<const char*, 8> kIdle{"idle_rear",  "idle_rear_right", "idle_right", "idle_front_right",
                                                      "idle_front", "idle_front_left", "idle_left",  "idle_rear_left"};
    static constexpr std::array<const char*, 8> kWalking{
        "walking_rear",  "walking_rear_right", "walking_right", "walking_front_right",
        "walking_front", "walking_front_left", "walking_left",  "walking_rear_left"};
    if (animNo >= 0 && animNo <= 7) {
        return kLow[static_cast<size_t>(animNo)];
    }
    if (animNo == death) {
        return "death";
    }
    if (animNo == begin_combat) {
        return "begin_combat";
    }
    if (animNo >= 32 && animNo <= 39) {
        return kIdle[static_cast<size_t>(animNo - 32)];
    }
    if (animNo >= 128 && animNo <= 135) {
        return kWalking[static_cast<size_t>(animNo - 128)];
    }
    if ((animNo >= 40 && animNo <= 47) || (animNo >= 80 && animNo <= 87)) {
        return "unknown_anim_" + std::to_string(animNo);
    }
    engine::Log("unknown animation " + std::to_string(animNo));
    return "unknown_anim";
}

// The directional ranges from 32 and 128 give false, but so do 0, 1 and 12.
bool CritterInfo::isAnimUnAngled(int animationNo) {
    return (animationNo >= 2 && animationNo <= 7) || animationNo == 13;
}

// Turns a group of the animation table into an animation number. The angle counts for groups 0 and
// 1 only: group 0 at angle 4 is 36, idle_front. Groups 2 to 4 become 1 to 3, 7 becomes death, and
// 5 and 6 stay as they are.
int CritterInfo::GetGK2Anim(int animation, int angle) {
    switch (animation) {
    case 0:
        return angle + 32;
    case 1:
        return angle + 128;
    case 2:
    case 3:
    case 4:
        return animation - 1;
    case 7:
        return 12;
    default:
        return animation;
    }
}

// Replaces the caller's pointer with a smaller texture when there are rows to drop; other holders
// of the old texture keep it unchanged. PalUsed decides which colour counts as empty, through its
// entry 0.
void CritterInfo::CropImageData(std::shared_ptr<engine::Texture2D>& imgData, const Palette& PalUsed) {
    if (!imgData) {
        return;
    }
    const engine::Color32 clear = PalUsed.ColorAtPixel(0, false);
    const int w = imgData->width();
    const int h = imgData->height();
    const auto& pixels = imgData->GetPixels32();
    for (int row = 0; row < h; ++row) {
        const auto begin = pixels.begin() + static_cast<ptrdiff_t>(row) * w;
        // The first row with any other colour ends the search. If rows 0 to 3 of 16 are empty, the
        // new texture takes rows 4 to 15; if row 0 already has content, nothing is copied.
        if (std::any_of(begin, begin + w, [&](const engine::Color32& c) { return !(c == clear); })) {
            if (row > 0) {
                auto cropped = engine::Texture2D::Create(w, h - row);
                cropped->name = imgData->name;
                cropped->filterMode = engine::FilterMode::Point;
                cropped->SetPixels32(std::span(pixels).subspan(static_cast<size_t>(row) * static_cast<size_t>(w)));
                cropped->Apply();
                imgData = std::move(cropped);
            }
            return;
        }
    }
}

} // namespace Hollowmark
