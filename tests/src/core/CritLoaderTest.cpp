/*
 * Checks how creature animation sets are assembled from a kind table and page files, which the
 * tests write with fixture writers. A kind number leads to a file number and an auxiliary palette,
 * the pages of that file supply frames, and these become numbered sprites that the animation slots
 * refer to. Auxiliary palettes turn small units into palette indices, so an expected colour
 * reveals which unit landed at a pixel. GK1 and GK2 store these tables differently and have
 * separate fixtures. Later tests damage the files or exceed the limits and expect a log entry with
 * whatever could still be loaded.
 */
#include "core/CritLoader.h"

#include "ImageTestSupport.h"
#include "TestSupport.h"
#include "fixtures/Bytes.h"
#include "fixtures/CritterWriter.h"
#include "fixtures/TgaWriter.h"

#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Color32;
using fixtures::CritterAuxPal;
using fixtures::CritterFrame;
using fixtures::CritterPage;
using Hollowmark::CritLoader;
using Hollowmark::CritterInfo;
using Hollowmark::GKClass;
using Bytes = std::vector<uint8_t>;

namespace {

// Auxiliary palette 1 maps unit u to index 100 + u, palette 0 to 10 + u (both clear of the transfer colours).
std::vector<CritterAuxPal> AuxPalettes() {
    CritterAuxPal a{}, b{};
    // Starting at 1 leaves unit 0 mapped to index 0, the transparent one, which cropping depends
    // on.
    for (int u = 1; u < 32; ++u) {
        a[static_cast<size_t>(u)] = static_cast<uint8_t>(10 + u);
        b[static_cast<size_t>(u)] = static_cast<uint8_t>(100 + u);
    }
    return {a, b};
}

// Units are listed from the top row down, w * h of them; hx and hy give the hotspot that lines up
// the frames of a page.
CritterFrame Frame(int w, int h, int hx, int hy, Bytes units, bool fiveBit = false) {
    return {w, h, hx, hy, fiveBit, std::move(units)};
}

class CritLoaderTest : public ImageTest {
protected:
    // The store has to be ready before a test constructs a CritLoader, since the constructor
    // already draws the sprites.
    explicit CritLoaderTest(const std::string& game = GKClass::GAME_GK1) : ImageTest(game) { UsePaletteStore(); }

    const Hollowmark::CritterAnimInfo& Anim(const CritLoader& set) { return set.critter->AnimInfo; }
    std::shared_ptr<engine::Texture2D> Sprite(const CritLoader& set, int n) {
        // at() throws for a number beyond the sprite store, while a place within it that was never
        // filled gives null.
        const auto& sprite = Anim(set).animSprites.at(static_cast<size_t>(n));
        return sprite ? sprite->texture() : nullptr;
    }
};

class CritLoaderGK2Test : public CritLoaderTest {
protected:
    CritLoaderGK2Test() : CritLoaderTest(GKClass::GAME_GK2) {}
};

// Kind 5 uses file 8 ("10" in octal) with auxiliary palette 1.
fixtures::CritterKinds Kinds() {
    // Each entry is a file number and an auxiliary palette; the kinds not set here use file 0 and
    // palette 0.
    fixtures::CritterKinds kinds(64, {0, 0});
    kinds[5] = {8, 1};
    return kinds;
}

} // namespace

TEST_F(CritLoaderTest, twoFramesShareTheCanvasOfTheirPageAndAreCroppedToTheirLowestVisibleRow) {
    folder.Write("CRIT/ASSOC.ANM", fixtures::AssocAnm(Kinds()));
    CritterPage page0;
    page0.slotBase = 32; // animations 32 (slot 10) and 34 (slot 12)
    // The position gives the animation number, base 32 + 0 and 32 + 2, and 255 marks an unused
    // place. The used places take the segments in turn, so animation 34 gets the second segment
    // although its entry says 2.
    page0.slots = {0, 255, 2};
    // A segment lists up to eight frame numbers, and 255 fills the places after the last one.
    page0.segments = {{0, 1, 255, 255, 255, 255, 255, 255}, {1, 255, 255, 255, 255, 255, 255, 255}};
    page0.auxPalettes = AuxPalettes();
    // Frame 0: 4 x 4, hotspot (3, 4), its bottom row blank. Frame 1: 2 x 2, hotspot (0, 2).
    Bytes tall(16, 0);
    // Units 1 to 12 fill the top three rows and leave the fourth at 0, which is the row that must
    // be cropped away.
    for (int i = 0; i < 12; ++i) {
        tall[static_cast<size_t>(i)] = static_cast<uint8_t>(1 + i);
    }
    page0.frames = {Frame(4, 4, 3, 4, tall), Frame(2, 2, 0, 2, {7, 8, 9, 10})};
    folder.Write("CRIT/CR10PAGE.N00", fixtures::Gk1PageFile(page0));
    CritterPage page1;
    page1.slotBase = 0;
    page1.slots = {255, 255, 0}; // animation 2
    page1.segments = {{0, 255, 255, 255, 255, 255, 255, 255}};
    page1.auxPalettes = AuxPalettes();
    // The last argument selects 5-bit units; 31 would not fit into four bits.
    page1.frames = {Frame(3, 1, 1, 1, {20, 31, 20}, true)};
    folder.Write("CRIT/CR10PAGE.N01", fixtures::Gk1PageFile(page1));

    const CritLoader set(5);
    ASSERT_NE(set.critter, nullptr);
    const auto& anim = Anim(set);
    EXPECT_EQ(anim.animSprites.size(), 128u);
    EXPECT_EQ(anim.animName[10], "idle_rear");
    EXPECT_EQ(anim.animIndices[10][0], 0);
    EXPECT_EQ(anim.animIndices[10][1], 1);
    // The 255 of the segment becomes -1, which marks the end of the animation.
    EXPECT_EQ(anim.animIndices[10][2], -1);
    EXPECT_EQ(anim.animName[12], "idle_right");
    EXPECT_EQ(anim.animIndices[12][0], 1);
    // The name is made of the page file, auxiliary palette 1 and the frame number. That number
    // restarts on each page, so page 1's first frame ends in 0000 while its sprite index is 2.
    EXPECT_EQ(anim.animSequence[10][1], "CR10PAGE_N00_1_0001");
    // Page 1 numbers its sprites on from page 0's two frames.
    EXPECT_EQ(anim.animName[2], "attack_slash");
    EXPECT_EQ(anim.animIndices[2][0], 2);
    EXPECT_EQ(anim.animSequence[2][0], "CR10PAGE_N01_1_0000");
    EXPECT_EQ(anim.animIndices[0][0], -1); // never filled

    // The canvas is max(4, 2 * 3) = 6 wide and 4 high. Frame 0 (hotspot x the largest) lands at column 0 and
    // loses its blank bottom row; texture row 0 is its third row.
    const auto f0 = Sprite(set, 0);
    ASSERT_NE(f0, nullptr);
    EXPECT_EQ(f0->width(), 6);
    EXPECT_EQ(f0->height(), 3);
    // The top left pixel is unit 1, index 101. Unit 12 closes the third row and, with the blank
    // row gone, sits at y = 0.
    EXPECT_EQ(At(f0, 0, 2), PalsColour(0, 101));
    EXPECT_EQ(At(f0, 3, 0), PalsColour(0, 112));
    EXPECT_EQ(At(f0, 4, 0).a, 0);
    // The pivot is the middle of the bottom edge, so cropping moves the lowest visible row onto
    // the creature's position.
    EXPECT_EQ(anim.animSprites[0]->pivot(), glm::vec2(0.5f, 0.0f));
    // Frame 1's hotspot x is 3 smaller: column 2; its hotspot y 2 below the largest: rows 2 and 3.
    const auto f1 = Sprite(set, 1);
    ASSERT_NE(f1, nullptr);
    // This frame reaches the canvas's bottom row, so nothing is cropped and the height stays at 4
    // even though its own picture has two rows.
    EXPECT_EQ(f1->height(), 4);
    EXPECT_EQ(At(f1, 2, 1), PalsColour(0, 107));
    EXPECT_EQ(At(f1, 3, 0), PalsColour(0, 110));
    EXPECT_EQ(At(f1, 1, 1).a, 0);
    // 5-bit units reach entries above 15.
    const auto f2 = Sprite(set, 2);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(At(f2, 1, 0), PalsColour(0, 131));
}

TEST_F(CritLoaderTest, aReplacementFolderPerAuxiliaryPaletteSuppliesUncroppedFrames) {
    folder.Write("CRIT/ASSOC.ANM", fixtures::AssocAnm(Kinds()));
    CritterPage page;
    // Without slots or segments no animation refers to the frames, yet they still become sprites.
    page.slots = {};
    page.auxPalettes = AuxPalettes();
    page.frames = {Frame(2, 2, 1, 2, {1, 1, 0, 0}), Frame(2, 2, 1, 2, {1, 1, 0, 0})};
    folder.Write("CRIT/CR10PAGE.N00", fixtures::Gk1PageFile(page));
    const std::vector<Color32> pixels{{0, 0, 0, 0}, {9, 9, 9, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // The path names the page file, then the auxiliary palette, then the frame, so 001 replaces
    // the second frame only.
    folder.Write("CRIT/CR10PAGE_N00/1/001.tga", fixtures::Tga(2, 2, 32, pixels));

    testing_support::LogCapture log;
    const CritLoader set(5);
    ASSERT_NE(set.critter, nullptr);
    EXPECT_EQ(Sprite(set, 0)->height(), 1);
    // Frame 1 has the same units as frame 0 and would also shrink to one row; height 2 shows that
    // it came from the file.
    EXPECT_EQ(Sprite(set, 1)->height(), 2);
    EXPECT_EQ(At(Sprite(set, 1), 1, 0), pixels[1]);
    EXPECT_TRUE(log.Contains("CR10PAGE.N01")) << log.Joined(); // the missing page 1 is reported, page 0 kept
}

TEST(CritterInfo, animationNumbersSlotsNamesAndOctalFileNumbers) {
    // Each block of animations is given by its two ends: 32 to 39 take slots 10 to 17, so 35 takes
    // slot 13. The last four numbers belong to no block and give slot 0.
    const std::pair<int, int> slots[] = {{0, 0},    {7, 7},    {12, 8},  {13, 9},  {32, 10}, {39, 17},
                                         {128, 18}, {135, 25}, {80, 26}, {87, 33}, {40, 34}, {47, 41},
                                         {8, 0},    {-1, 0},   {200, 0}, {48, 0}};
    for (const auto& [anim, slot] : slots) {
        EXPECT_EQ(CritterInfo::TranslateAnimToIndex(anim), slot) << anim;
        // Slot 0 stands for animation 0 and also for unknown numbers, so it cannot be turned back
        // reliably and is left out of the reverse check.
        if (slot != 0) {
            EXPECT_EQ(CritterInfo::TranslateIndexToAnim(slot), anim);
        }
    }
    // Slots end at 41, so 42 falls back to animation 0.
    EXPECT_EQ(CritterInfo::TranslateIndexToAnim(42), 0);
    EXPECT_EQ(CritterInfo::TranslateIndexToAnim(0), 0);

    EXPECT_EQ(CritterInfo::PrintAnimName(0), "idle_combat");
    EXPECT_EQ(CritterInfo::PrintAnimName(12), "death");
    EXPECT_EQ(CritterInfo::PrintAnimName(135), "walking_rear_left");
    // 40 and 87 have slots but no proper name, so the number is put into the text; 99 has no slot
    // and gets the bare text and a log entry.
    EXPECT_EQ(CritterInfo::PrintAnimName(40), "unknown_anim_40");
    EXPECT_EQ(CritterInfo::PrintAnimName(87), "unknown_anim_87");
    testing_support::LogCapture log;
    EXPECT_EQ(CritterInfo::PrintAnimName(99), "unknown_anim");
    EXPECT_TRUE(log.Contains("unknown animation 99"));

    // The number is padded to at least two octal digits and grows when needed: 8 is 10 and 64 is
    // 100.
    for (const auto& [n, text] : {std::pair{0, "00"}, {7, "07"}, {8, "10"}, {63, "77"}, {64, "100"}}) {
        EXPECT_EQ(CritterInfo::DecimalToOct(n), text);
    }
    // Groups 0 and 1 add the direction to a base, 32 + 3 = 35 and 128 + 7 = 135. The higher groups
    // tested here name one animation each, given with direction 4.
    for (const auto& [group, angle, anim] :
         {std::tuple{0, 3, 35}, {1, 7, 135}, {2, 4, 1}, {4, 4, 3}, {5, 4, 5}, {7, 4, 12}}) {
        EXPECT_EQ(CritterInfo::GetGK2Anim(group, angle), anim);
    }
    EXPECT_TRUE(CritterInfo::isAnimUnAngled(2));
    EXPECT_TRUE(CritterInfo::isAnimUnAngled(13));
    EXPECT_FALSE(CritterInfo::isAnimUnAngled(1));
    EXPECT_FALSE(CritterInfo::isAnimUnAngled(12));
}

TEST_F(CritLoaderTest, cropImageDataDropsTransparentBottomRowsButKeepsABlankPicture) {
    Hollowmark::Palette pal;
    auto picture = engine::Texture2D::Create(2, 3);
    picture->Fill(pal.ColorAtPixel(0, false));
    // One visible pixel in the top row makes the two rows below it removable, so it ends up at y =
    // 0.
    picture->SetPixel(1, 2, Color32{5, 5, 5, 255});
    auto blank = engine::Texture2D::Create(2, 3);
    blank->Fill(pal.ColorAtPixel(0, false));
    CritterInfo::CropImageData(picture, pal);
    CritterInfo::CropImageData(blank, pal);
    EXPECT_EQ(picture->height(), 1);
    EXPECT_EQ(At(picture, 1, 0), (Color32{5, 5, 5, 255}));
    // With no visible row there is nothing to crop to, and the picture keeps its size instead of
    // shrinking to nothing.
    EXPECT_EQ(blank->height(), 3);
}

TEST_F(CritLoaderGK2Test, gk2KindsReadTheirListedPagesAndTheirDirectionRecords) {
    fixtures::CritterKinds kinds(64, {255, 0});
    kinds[3] = {2, 1};
    kinds[4] = {3, 0};
    folder.Write("CRIT/AS.AN", fixtures::AsAn(kinds));
    std::vector<std::array<bool, 8>> pages(4, std::array<bool, 8>{});
    // The flags say which pages exist. Flags 0 and 2 are set but the files written are 00 and 01,
    // so the file ending counts the set flags and not their positions.
    pages[2] = {true, false, true, false, false, false, false, false};
    pages[3] = {true, false, false, false, false, false, false, false};
    folder.Write("CRIT/PG.MP", fixtures::PgMp(pages));
    // A record holds file, group, direction and frame numbers. Group 0 with direction 3 is
    // animation 35, slot 13; group 1 with direction 0 is 128, slot 18. Group 2 counts only with
    // direction 4, so the record with frame 9 must not overwrite attack_bash.
    const std::vector<fixtures::CritterAnimRecord> records{
        {2, 0, 3, {0, 1, 2}}, {2, 1, 0, {3, 2, 1, 0, 3, 2, 1}}, {2, 2, 4, {4}}, {2, 2, 3, {9}}, {2, 7, 4, {2, 3}}};
    folder.Write("CRIT/CR.AN", fixtures::CrAn(4, records));
    const auto aux = AuxPalettes();
    const std::vector<CritterFrame> first{Frame(2, 2, 1, 2, {1, 2, 3, 4}), Frame(1, 1, 0, 1, {5})};
    const std::vector<CritterFrame> second{Frame(2, 1, 1, 1, {6, 6}), Frame(3, 3, 1, 3, Bytes(9, 0)),
                                           Frame(1, 1, 0, 1, {7})};
    folder.Write("CRIT/CR02.00", fixtures::Gk2PageFile(aux, first));
    folder.Write("CRIT/CR02.01", fixtures::Gk2PageFile(aux, second));
    folder.Write("CRIT/CR03.00", fixtures::Gk2PageFile(aux, first));

    const CritLoader set(3);
    ASSERT_NE(set.critter, nullptr);
    const auto& anim = Anim(set);
    EXPECT_EQ(anim.animSprites.size(), 180u);
    const std::vector<int> idleFrontRight(anim.animIndices[13].begin(), anim.animIndices[13].end());
    EXPECT_EQ(anim.animName[13], "idle_front_right");
    EXPECT_EQ(idleFrontRight, (std::vector<int>{0, 1, 2, -1, -1, -1, -1, -1}));
    EXPECT_EQ(anim.animName[18], "walking_rear");
    // The walking record has seven frames, so place 6 holds its last one and place 7 stays -1.
    EXPECT_EQ(anim.animIndices[18][6], 1);
    EXPECT_EQ(anim.animIndices[18][7], -1);
    EXPECT_EQ(anim.animName[1], "attack_bash"); // group 2, direction 4 only
    EXPECT_EQ(anim.animIndices[1][0], 4);
    EXPECT_EQ(anim.animName[8], "death");
    // GK2 sets fill the indices but leave the sequence names empty.
    EXPECT_TRUE(anim.animSequence[13][0].empty());

    // Sprites number on across the two existing pages; the page file of file 2 has a 100-row canvas, seen in the
    // blank frame that cannot be cropped.
    for (int n = 0; n < 5; ++n) {
        // The pages hold two and three frames, so sprites 0 to 4 exist and 5 is the first empty
        // place.
        EXPECT_NE(Sprite(set, n), nullptr) << n;
    }
    EXPECT_EQ(Sprite(set, 5), nullptr);
    // Unit 3 starts the frame's lower row, so index 103 belongs at the bottom left after cropping.
    EXPECT_EQ(At(Sprite(set, 0), 0, 0), PalsColour(0, 103));
    EXPECT_EQ(Sprite(set, 3)->height(), 100);
    EXPECT_EQ(Sprite(set, 3)->width(), 3);
    // This hotspot x is 1 below the page's largest and the frame still starts at column 0, just as
    // 3 below gave column 2 in the GK1 test.
    EXPECT_EQ(At(Sprite(set, 4), 0, 0), PalsColour(0, 107));

    const CritLoader other(4);
    // CR.AN has no record for file 3, so this set has sprites without animations of its own and
    // must still be created.
    ASSERT_NE(other.critter, nullptr);
    EXPECT_EQ(Sprite(other, 0)->height(), 2);  // its own canvas height
    EXPECT_EQ(CritLoader(0).critter, nullptr); // file number 255: no animations
}

TEST_F(CritLoaderTest, damagedTablesAndPagesGiveNoSetOrNoFramesAndNeverOverflowTheSpriteStore) {
    testing_support::LogCapture log;
    EXPECT_EQ(CritLoader(5).critter, nullptr); // no ASSOC.ANM
    folder.Write("CRIT/ASSOC.ANM", Bytes(260, 0));
    EXPECT_EQ(CritLoader(5).critter, nullptr); // its entry lies past the end
    // The table has kinds 0 to 63, so 64 is the first number without an entry.
    EXPECT_EQ(CritLoader(64).critter, nullptr);
    EXPECT_TRUE(log.Contains("no entry for creature kind 5")) << log.Joined();

    folder.Write("CRIT/ASSOC.ANM", fixtures::AssocAnm(Kinds()));
    CritterPage page;
    page.slots = {0};
    // Two segments for one used slot: the surplus is reported and the page is still loaded.
    page.segments = {{0, 255, 255, 255, 255, 255, 255, 255}, {1, 255, 255, 255, 255, 255, 255, 255}};
    page.auxPalettes = AuxPalettes();
    // 130 frames are two more than the 128 sprites a GK1 set can store; 127 is the last to fit,
    // and 128 is reported instead of written.
    for (int i = 0; i < 130; ++i) {
        page.frames.push_back(Frame(1, 1, 0, 1, {1}));
    }
    auto bytes = fixtures::Gk1PageFile(page);
    folder.Write("CRIT/CR10PAGE.N00", bytes);
    {
        const CritLoader set(5);
        ASSERT_NE(set.critter, nullptr);
        EXPECT_NE(Sprite(set, 127), nullptr);
        EXPECT_TRUE(log.Contains("sprite 128 does not fit the animation store of 128")) << log.Joined();
        EXPECT_TRUE(log.Contains("2 segments for 1 used slots")) << log.Joined();
    }
    // A frame offset past the end, then a header cut off inside its palettes.
    fixtures::Put16(bytes, 2 + 1 + 1 + 16 + 1 + 64 + 2, 0xFFF0);
    // The sum above is 87, the place of the first frame offset. It steps over the slot, two
    // segments of 8 bytes and two palettes of 32 bytes, so it must change along with the page's
    // slots, segments or palettes.
    folder.Write("CRIT/CR10PAGE.N00", bytes);
    EXPECT_EQ(Sprite(CritLoader(5), 0), nullptr);
    EXPECT_TRUE(log.Contains("frame at 0xFFF0 lies outside the file")) << log.Joined();
    // The two palettes alone need 64 bytes, so a file of 40 ends inside them.
    bytes.resize(40);
    folder.Write("CRIT/CR10PAGE.N00", bytes);
    const CritLoader cut(5);
    // An unreadable page costs its frames but not the set, so only the sprite is null.
    ASSERT_NE(cut.critter, nullptr);
    EXPECT_EQ(Sprite(cut, 0), nullptr);
    EXPECT_TRUE(log.Contains("auxiliary palettes at")) << log.Joined();
}

TEST_F(CritLoaderTest, framesNamingOneRecordShareOneImageAndTakeThePixelBudgetOnce) {
    folder.Write("CRIT/ASSOC.ANM", fixtures::AssocAnm(Kinds()));
    CritterPage page;
    page.slots = {};
    page.auxPalettes = AuxPalettes();
    // One 255 x 255 frame: every canvas of the page is 255 x 255, and a few dozen such frames use up what a
    // page file of this size may decode.
    page.frames.push_back(Frame(255, 255, 0, 255, Bytes(255 * 255, 1)));
    // These small frames only create entries in the offset table, which are then pointed at the
    // first frame's record.
    for (int i = 1; i < 130; ++i) {
        page.frames.push_back(Frame(1, 1, 0, 1, {2}));
    }
    auto bytes = fixtures::Gk1PageFile(page);
    // The frame offsets begin at byte 70: 4 bytes of header, 64 of palettes and 2 more. Entry i is
    // at 70 + 2 * i.
    const size_t offsets = 2 + 1 + 1 + 32 * 2 + 2; // no slots, no segments, two palettes
    // Offsets are 16 bits with the low byte first, so the second byte is shifted up by eight.
    const int first = bytes[offsets] | (bytes[offsets + 1] << 8);
    for (size_t i = 1; i < 130; ++i) {
        fixtures::Put16(bytes, offsets + 2 * i, first);
    }
    folder.Write("CRIT/CR10PAGE.N00", bytes);

    testing_support::LogCapture log;
    const CritLoader set(5);
    ASSERT_NE(set.critter, nullptr);
    const auto image = Sprite(set, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 255);
    for (const int n : {1, 64, 127}) {
        // Comparing the pointers proves that the image was decoded once and shared; equal pixels
        // would also come from separate copies.
        EXPECT_EQ(Sprite(set, n), image) << n;
    }
    // One frame is 65025 pixels, so counting it for every entry would reach more than eight
    // million and exhaust the budget. Counted once, it stays within it.
    EXPECT_FALSE(log.Contains("passes what the data can hold")) << log.Joined().substr(0, 400);
    // Sharing an image does not lift the limit on sprites, so the last two entries are still
    // refused.
    EXPECT_TRUE(log.Contains("sprite 129 does not fit the animation store of 128")) << log.Joined().substr(0, 400);
}
