/*
 * Checks how a string archive or a text dump becomes the text a caller gets from StringController.
 * Archives are built in memory, by hand or by a writer fixture, loaded, and then read back by
 * block and number or through the helpers that phrase object and texture names. The active game id
 * and the named string numbers are static, so they outlive a single controller. A test that
 * depends on a particular game sets the id in a scope and loads or asks inside it. The last two
 * tests cover the controller as a scene component and its use by the Voltan startup.
 */
#include "core/StringController.h"
#include "core/GameModel.h"
#include "core/VoltanStartup.h"
#include "objects/Words.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "fixtures/GameFolder.h"
#include "fixtures/StringsPakWriter.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Hollowmark::GKClass;
using Hollowmark::GKEBase;
using Hollowmark::StringController;
using Bytes = std::vector<uint8_t>;

namespace {

// A hand-made archive with the tree a = 0, "|" = 10, b = 11 (nodes: 0 a, 1 |, 2 b, 3 (| b), root 4 (a 3)), so
// the bit order and the byte alignment are checked against bytes no writer of ours produced.
Bytes HandMadeArchive(const Bytes& blockBytes, int strings, int blockNo = 7) {
    // The node count comes first, low byte then high byte. Four bytes per node follow: character,
    // parent, left child, right child, with 255 where there is none.
    Bytes out{5, 0};
    const uint8_t nodes[5][4] = {
        {'a', 4, 255, 255}, {'|', 3, 255, 255}, {'b', 3, 255, 255}, {0, 4, 1, 2}, {0, 255, 0, 3}};
    for (const auto& node : nodes) {
        out.insert(out.end(), node, node + 4);
    }
    // The count and nodes take 2 + 5 * 4 = 22 bytes. The block count adds 2 and the single
    // directory entry 6, so the block starts at 30. That fits the one byte used for it here; a
    // larger tree would need the higher offset bytes filled as well.
    const auto blockAt = static_cast<uint8_t>(out.size() + 2 + 6);
    // One block, then its entry: the number in two bytes and the file offset in four, low byte
    // first. The malformed cases below patch these bytes by position, so the layout must not
    // shift.
    out.insert(out.end(), {1, 0, static_cast<uint8_t>(blockNo), 0, blockAt, 0, 0, 0});
    out.insert(out.end(), {static_cast<uint8_t>(strings), 0});
    out.insert(out.end(), static_cast<size_t>(2 * strings), 0); // string offsets, not read
    out.insert(out.end(), blockBytes.begin(), blockBytes.end());
    return out;
}

// What the name rules read of an object.
struct Item {
    int item_id = 0;
    // Counts as a quantity when the object is a quant and is not enchanted; otherwise the name
    // ignores it.
    int link = 0;
    bool quant = false;
    bool enchanted = false;
    bool isQuant() const { return quant; }
    bool isEnchanted() const { return enchanted; }
};

// Sets the game id for the length of a block. Both static copies are written so that code reading
// either one sees the same game.
class GameIdScope {
public:
    explicit GameIdScope(const std::string& id) {
        GKClass::_RES = id;
        GKEBase::_RES = id;
    }
    ~GameIdScope() {
        // Goes back to GK1, not to the id that was active before. Scopes must therefore not be
        // nested: leaving an inner one would put the outer block on GK1 too.
        GKClass::_RES = GKClass::GAME_GK1;
        GKEBase::_RES = GKClass::GAME_GK1;
    }
};

} // namespace

TEST(StringController, readsAHandMadeArchiveMostSignificantBitFirstWithEachStringOnItsOwnByte) {
    // "ab" 0 11 10; "" 10; "a" 0 10 with padding bits set; "ba" 11 0 10; "aaaaaaab" 0000000 11 10 over two bytes.
    const Bytes block{0x70, 0x80, 0x5F, 0xD0, 0x01, 0xC0};
    StringController sc;
    ASSERT_TRUE(sc.LoadStringsPakBytes(HandMadeArchive(block, 5), "hand"));
    EXPECT_EQ(sc.GetString(7, 0), "ab");
    EXPECT_EQ(sc.GetString(7, 1), "");
    EXPECT_FALSE(sc.GameStrings.contains("007_001")); // an empty string is not stored
    EXPECT_EQ(sc.GetString(7, 2), "a");
    EXPECT_EQ(sc.GetString(7, 3), "ba");
    EXPECT_EQ(sc.GetString(7, 4), "aaaaaaab");
    // The count is kept as text under "_" plus the block number. It includes the empty string that
    // was not stored, so it can exceed the number of stored entries for that block.
    EXPECT_EQ(sc.EntryCounts.at("_7"), "5");
}

TEST(StringController, readsEveryStringOfAWrittenArchiveBackAcrossBlocks) {
    const std::vector<std::string> general{"", "You see ", "x", "", "The last one of the block."};
    const std::vector<std::string> names{"a_coin&coins", "some_bread", "an_axe"};
    // A count of 300 does not fit in one byte, so a reader that dropped the high byte would see 44
    // strings and lose number 299.
    std::vector<std::string> textures(300, "stone");
    textures[299] = "the last string";
    fixtures::StringsPakWriter writer;
    writer.Add(1, general);
    writer.Add(4, names);
    writer.Add(10, textures);
    // The escape \xE9 ends at "t" because that is no hex digit. A following letter from a to f
    // would be swallowed into the escape. The loaded text is UTF-8, where each of these characters
    // takes two bytes.
    writer.Add(12, {"\xE9t\xE9"}); // codes from 128 up are the Latin-1 characters

    StringController sc;
    EXPECT_EQ(sc.GetString(4, 5), ""); // before any loading
    ASSERT_TRUE(sc.LoadStringsPakBytes(writer.Bytes(), "STRINGS.PAK"));
    for (size_t s = 0; s < general.size(); ++s) {
        EXPECT_EQ(sc.GetString(1, static_cast<int>(s)), general[s]) << "block 1 string " << s;
    }
    for (size_t s = 0; s < names.size(); ++s) {
        EXPECT_EQ(sc.GetString(4, static_cast<int>(s)), names[s]) << "block 4 string " << s;
    }
    EXPECT_EQ(sc.GetString(10, 0), "stone");
    EXPECT_EQ(sc.GetString(10, 299), "the last string");
    EXPECT_EQ(sc.GetString(12, 0), "\u00E9t\u00E9");
    // One past the last string, and on the next line a block that was never written: both give an
    // empty string instead of failing.
    EXPECT_EQ(sc.GetString(10, 300), "");
    EXPECT_EQ(sc.GetString(2, 0), "");
    EXPECT_EQ(sc.EntryCounts.at("_1"), "5");
    EXPECT_EQ(sc.EntryCounts.at("_4"), "3");
    EXPECT_EQ(sc.EntryCounts.at("_10"), "300");
}

// Three digits are a minimum width, not a limit: 22 is padded to 022, while 1000 and 3584 are
// written whole. Nothing is cut off, so large numbers cannot collide with small ones.
TEST(StringController, keysWriteBothNumbersWithAtLeastThreeDigits) {
    EXPECT_EQ(StringController::StringKey(1, 22), "001_022");
    EXPECT_EQ(StringController::StringKey(1, 7), "001_007");
    EXPECT_EQ(StringController::StringKey(10, 1000), "010_1000");
    EXPECT_EQ(StringController::StringKey(12, 1234), "012_1234");
    EXPECT_EQ(StringController::StringKey(3584, 21), "3584_021");
}

TEST(StringController, malformedArchivesEndTheLoadingAndKeepWhatWasDecoded) {
    // Two strings, "ab" (0x70) and "ba" (0xD0). The copies below each damage one spot of this
    // 38-byte image, located as 2 count bytes, 20 node bytes, then the directory at 22 and the
    // block at 30.
    const Bytes good = HandMadeArchive({0x70, 0xD0}, 2);
    struct Case {
        const char* what;
        Bytes image;
        std::vector<std::string> kept; // strings 0.. of block 7 that stay
        const char* logged;
    };
    Bytes badChild = HandMadeArchive({0x40, 0xD0}, 2); // "a", then "ba" needs node 3's right child
    badChild[2 + 4 * 3 + 3] = 9;                       // which is now outside the five nodes
    Bytes leafRoot = good;
    leafRoot[2 + 4 * 4 + 2] = 255; // the root becomes a leaf of character 0: no string would ever end
    Bytes farBlock = good;
    // Byte 26 is the low byte of the block offset. 0xF0 moves it from 30 to 240, well beyond the
    // 38 bytes present.
    farBlock[2 + 20 + 4] = 0xF0; // the block's offset points past the end
    Bytes manyNodes = good;
    // Setting the high byte gives 256 + 5 = 261 nodes, which would need 1044 bytes.
    manyNodes[1] = 1; // 261 nodes
    Bytes manyStrings = good;
    // Byte 30 is the low byte of the string count. 200 strings would need 400 bytes of offsets.
    manyStrings[2 + 20 + 2 + 6] = 200; // the block declares more string offsets than the file holds
    const Case cases[] = {
        {"a string that runs past the end", HandMadeArchive({0x70, 0xD0, 0x00}, 3), {"ab", "ba"}, "runs past the end"},
        {"a child outside the tree", badChild, {"a"}, "outside the 5 nodes"},
        {"a leaf as the root", leafRoot, {}, "root is a leaf"},
        {"a block offset past the end", farBlock, {}, "past the end of the file"},
        {"more nodes than the file holds", manyNodes, {}, "do not fit"},
        {"more strings than the file holds", manyStrings, {}, "more than the file holds"},
        {"an empty file", {}, {}, "too short"},
    };
    // The log is captured anew for each case, so a message left by an earlier archive cannot
    // satisfy a later check.
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        StringController sc;
        EXPECT_FALSE(sc.LoadStringsPakBytes(c.image, "bad.pak")) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << ": " << log.Joined();
        for (size_t s = 0; s < c.kept.size(); ++s) {
            EXPECT_EQ(sc.GetString(7, static_cast<int>(s)), c.kept[s]) << c.what;
        }
        // The size check shows that a half-decoded string is dropped. In the first case the third
        // string reads eight 0 bits, meaning eight times "a", and then runs out of data; only "ab"
        // and "ba" remain.
        EXPECT_EQ(sc.GameStrings.size(), c.kept.size()) << c.what;
    }
}

TEST(StringController, aMissingArchiveLeavesNoStrings) {
    testing_support::LogCapture log;
    fixtures::GameFolder folder;
    StringController sc;
    // A leftover from earlier use. It must be gone even though the load fails, so the maps are
    // emptied whether or not the file can be opened.
    sc.GameStrings.insert_or_assign("001_001", "old");
    EXPECT_FALSE(sc.LoadStringsPak(folder.PathOf("DATA/STRINGS.PAK")));
    EXPECT_EQ(sc.GetString(1, 1), "");
    EXPECT_TRUE(log.Contains("File not found"));
}

TEST(StringController, loadingForGK2SetsTheNamedNumbersOfGK2AndOtherGamesGetGK1s) {
    fixtures::GameFolder folder;
    fixtures::StringsPakWriter writer;
    writer.Add(1, std::vector<std::string>(300, "m"));
    const std::string path = folder.Write("DATA/STRINGS.PAK", writer.Bytes());
    StringController sc;
    {
        // The id has to be in place before the load, because loading is what assigns the static
        // numbers.
        GameIdScope gk2(GKClass::GAME_GK2);
        ASSERT_TRUE(sc.LoadStringsPak(path));
        EXPECT_EQ(StringController::str_you_see_, 276);
        EXPECT_EQ(StringController::str_it_looks_to_be_that_of_, 26);
        EXPECT_EQ(StringController::str_far_far_below_you_2, 48);
        EXPECT_EQ(StringController::str_you_flip_the_switch_3, 205);
        EXPECT_EQ(StringController::str_you_cannot_save_or_restore_games_in_the_demo_version_, 297);
    }
    // The same controller loads again, and the numbers left by GK2 must be overwritten. The demo
    // id gets the GK1 set, for example 260 instead of 276 for str_you_see_.
    GameIdScope gk0(GKClass::GAME_GKDEMO);
    ASSERT_TRUE(sc.LoadStringsPak(path));
    EXPECT_EQ(StringController::str_you_see_, 260);
    EXPECT_EQ(StringController::str_far_far_below_you_2, 45);
    EXPECT_EQ(StringController::str_you_cannot_save_or_restore_games_in_the_demo_version_, 281);
}

TEST(StringController, theNamedNumberTableHas225NamesAndOnlyTwoKeepTheirNumberInGK2) {
    // Collects the addresses of the variables, not their values. Two rows that point at the same
    // variable would shrink the set below 225, even if their numbers differ.
    std::set<int*> names;
    int same = 0;
    for (const auto& named : StringController::NamedStrings) {
        names.insert(named.number);
        same += named.GK1 == named.GK2;
    }
    EXPECT_EQ(names.size(), 225u);
    EXPECT_EQ(same, 2);
}

// The new number is the block's count plus one. Twenty declared strings are numbered 0 to 19, so
// the first addition becomes 21 and the next 22. A block without a count starts from zero and gets
// 1.
TEST(StringController, addStringNumbersAfterTheDeclaredStrings) {
    fixtures::StringsPakWriter writer;
    writer.Add(3584, std::vector<std::string>(20, "line"));
    StringController sc;
    ASSERT_TRUE(sc.LoadStringsPakBytes(writer.Bytes(), "STRINGS.PAK"));
    EXPECT_EQ(sc.AddString(3584, "Tyrvald"), 21);
    EXPECT_EQ(sc.GameStrings.at("3584_021"), "Tyrvald");
    EXPECT_EQ(sc.AddString(3584, "yes"), 22);
    EXPECT_EQ(sc.GetString(3584, 22), "yes");
    EXPECT_EQ(sc.GetString(3584, 20), ""); // number 20 stays free
    EXPECT_EQ(sc.AddString(99, "undeclared"), 1);
    EXPECT_EQ(sc.GetString(99, 1), "undeclared");
}

TEST(StringController, readsATextDumpFromTheVoltanDataFolder) {
    fixtures::GameFolder folder;
    const std::string path = StringController::VoltanStringsPath(folder.BasePath());
    EXPECT_EQ(path, folder.BasePath() + "voltan_strings.txt");
    // An entry is "~block~number~text". Lines without a leading "~" continue the text, joined by a
    // newline, so the blank line adds the final one; the carriage return is removed. Text after a
    // further "~" is dropped, as "extra" shows.
    folder.WriteText("voltan_strings.txt", "~001~022~Access denied\r\n"
                                           "second line\n"
                                           "\n"
                                           "~1~5~short numbers~extra\n"
                                           "~002~001~\n"
                                           "~001~999999~far beyond any block\n");
    StringController sc;
    sc.GameStrings.insert_or_assign("004_001", "from the archive");
    ASSERT_TRUE(sc.InitStringController(path));
    EXPECT_EQ(sc.GetString(1, 22), "Access denied\nsecond line\n");
    EXPECT_EQ(sc.GetString(4, 1), ""); // the maps were replaced
    EXPECT_EQ(sc.GetString(1, 5), ""); // stored as 1_5, which GetString never asks for
    EXPECT_EQ(sc.GameStrings.at("1_5"), "short numbers");
    // Unlike the archive, the dump stores a key whose text is empty.
    EXPECT_TRUE(sc.GameStrings.contains("002_001"));
    EXPECT_EQ(sc.GetString(1, 999999), "far beyond any block");
    EXPECT_EQ(sc.GetString(-1, 5), "");
    // The four dump entries are 001_022, 1_5, 002_001 and 001_999999. The entry put in by hand
    // beforehand is not among them.
    EXPECT_EQ(sc.GameStrings.size(), 4u);
}

TEST(StringController, aDumpStopsAtABadLineAndKeepsWhatCameBefore) {
    testing_support::LogCapture log;
    fixtures::GameFolder folder;
    // The second entry has no "~" after its number and so no text field. Reading ends there, and
    // the well-formed third entry is never reached.
    const std::string path = folder.WriteText("dump.txt", "~001~001~first\n~001~002\n~001~003~never\n");
    StringController sc;
    EXPECT_FALSE(sc.Load(path));
    EXPECT_EQ(sc.GetString(1, 1), "first");
    EXPECT_EQ(sc.GetString(1, 3), "");
    EXPECT_FALSE(sc.Load(folder.PathOf("missing.txt")));
}

TEST(StringController, formatsObjectNames) {
    fixtures::StringsPakWriter writer;
    // Index 260 is the number str_you_see_ has outside GK2, so the vector must have at least 261
    // elements. The rest stay empty.
    std::vector<std::string> general(261);
    general[260] = "You see ";
    writer.Add(1, general);
    writer.Add(4, {"a_coin&coins", "some_bread", "a_sword", "an_axe", "sword", "a_bottle_of_ale&bottles",
                   "a_giant_tan_rat", "a_Guardian_signet_ring", "a_box&boxes&crates",
                   "leather_leggings&pairs_of_leggings"});
    StringController sc;
    ASSERT_TRUE(sc.LoadStringsPakBytes(writer.Bytes(), "STRINGS.PAK"));
    // The values are string numbers in block 4, so their order must match the list above. Being
    // plain integers, they serve both as item_id and for the calls that take a bare number.
    enum { Coin, Bread, Sword, Axe, BareSword, Ale, TanRat, Signet, Box, Leggings };

    struct Case {
        Item item;
        const char* quality; // null: the plain form
        const char* expected;
    };
    // In the plain form the quantity takes the place of the article, so "sword", which has none,
    // becomes "swords" without a number. A quality chooses "a" or "an" by its own first letter, in
    // either case. The trailing spaces in some results are part of the exact text compared.
    const Case cases[] = {
        {{Coin, 3, true}, nullptr, "You see 3 coins"},
        {{Coin, 1, true}, nullptr, "You see a coin"},
        {{Coin, 3, true, true}, nullptr, "You see a coin"}, // enchanted: link is no quantity
        {{Coin, 3, false}, nullptr, "You see a coin"},
        {{Bread, 4, true}, nullptr, "You see 4 breads"},
        {{Bread, 1, true}, nullptr, "You see some bread"},
        {{BareSword, 2, true}, nullptr, "You see swords"},
        {{Box, 2, true}, nullptr, "You see 2 boxes"}, // the plural ends at a second "&"
        {{Ale, 0, false}, nullptr, "You see a bottle of ale"},
        {{TanRat, 2, true}, nullptr, "You see 2 giant tan rats"},
        {{Sword}, "excellent", "You see an excellent sword"},
        {{Axe}, "sturdy", "You see a sturdy axe"},
        {{Axe}, "excellent", "You see an excellent axe"},
        {{Sword}, "Old", "You see an Old sword"},
        {{Bread}, "old", "You see some old bread"},
        {{BareSword}, "old", "You see old sword "},
        {{Bread, 4, true}, "old", "You see some old bread"}, // a quantity without "&" keeps its name here
        {{Coin, 3, true}, "shiny", "You see shiny 3 coins "},
        {{TanRat}, "hostile", "You see a hostile giant tan rat"},
        {{TanRat}, "angry", "You see an angry giant tan rat"},
        {{Leggings}, "worn", "You see worn leather leggings"},
    };
    for (const Case& c : cases) {
        const std::string got =
            c.quality ? sc.GetFormattedObjectNameGK(c.item, c.quality) : sc.GetFormattedObjectNameGK(c.item);
        EXPECT_EQ(got, c.expected) << "item " << c.item.item_id << " quality " << (c.quality ? c.quality : "-");
    }

    EXPECT_EQ(sc.GetObjectNounGK(Ale), "bottle_of_ale");
    EXPECT_EQ(sc.GetObjectNounGK(Item{Bread}), "bread");
    // "tan_rat" contains "an_", and so does "Guardian_signet_ring" below. Removing articles
    // wherever they occur would damage both names.
    EXPECT_EQ(sc.GetObjectNounGK(TanRat), "giant_tan_rat"); // only the leading article goes
    EXPECT_EQ(sc.GetObjectNounGK(Signet), "Guardian_signet_ring");
    EXPECT_EQ(sc.GetSimpleObjectNameGK(Ale), "a bottle of ale");
    // The simple form keeps the singular with its article, even for a quantity of 5.
    EXPECT_EQ(sc.GetSimpleObjectNameGK(Item{Coin, 5, true}), "a coin");
    EXPECT_EQ(sc.GetSimpleObjectNameGK(400), "");
}

TEST(StringController, namesTexturesFromBlock10) {
    fixtures::StringsPakWriter writer;
    // Both vectors end exactly at the highest index used, 260 for the phrase and 510 for the
    // textures.
    std::vector<std::string> general(261);
    general[260] = "You see ";
    std::vector<std::string> textures(511);
    for (size_t i = 0; i < textures.size(); ++i) {
        textures[i] = "t" + std::to_string(i);
    }
    writer.Add(1, general);
    writer.Add(10, textures);
    const Bytes image = writer.Bytes();
    StringController sc;
    {
        GameIdScope gk1(GKClass::GAME_GK1);
        ASSERT_TRUE(sc.LoadStringsPakBytes(image, "STRINGS.PAK"));
        EXPECT_EQ(sc.GetTextureName(209), "t209");
        // From 210 on, GK1 names run backwards from 510: the string number is 720 minus the index,
        // so 210 gives 510 and 215 gives 505.
        EXPECT_EQ(sc.GetTextureName(210), "t510");
        EXPECT_EQ(sc.GetTextureName(215), "t505");
        // The description uses the index as it stands and does not take the reversed numbering.
        EXPECT_EQ(sc.TextureDescription(215), "You see t215");
    }
    GameIdScope gk2(GKClass::GAME_GK2);
    // The strings were loaded under GK1 and are not loaded again; the name lookup reads the game
    // id at the time of the call.
    EXPECT_EQ(sc.GetTextureName(215), "t215");
}

class StringControllerScene : public EngineTest {};

TEST_F(StringControllerScene, publishesItselfWhileItLives) {
    auto& object = Scene().CreateObject("Strings");
    auto& sc = object.AddComponent<StringController>();
    // The static pointer is set once the component is added and is cleared with its object, so it
    // does not dangle after the scene object is destroyed.
    EXPECT_EQ(StringController::instance, &sc);
    Scene().DestroyImmediate(object);
    EXPECT_EQ(StringController::instance, nullptr);
}

class VoltanStartupTest : public EngineTest {};

TEST_F(VoltanStartupTest, theLetterWordsReadTheTextDumpOfTheDataFolder) {
    fixtures::GameFolder folder;
    // The base path must be set and the dump written before the component is added, as nothing
    // later in the test triggers a load.
    Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
    folder.WriteText("voltan_strings.txt", "~001~022~Access denied\r\n");
    auto& startup = Scene().CreateObject("VoltanStartup").AddComponent<Hollowmark::VoltanStartup>();
    // Words must share the controller the startup component owns. The test stops here if they
    // differ, since the next line dereferences the pointer.
    ASSERT_EQ(Hollowmark::Words::sc, startup.StringControl.get());
    EXPECT_EQ(Hollowmark::Words::sc->GetString(1, 22), "Access denied");
}
