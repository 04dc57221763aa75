/*
 * Runs Loader's byte reader, its path translation and its whole-file read against real files in
 * temporary game folders, checking the data returned and the messages a failure leaves. Tests that
 * expect an on-screen message use the LoaderHud fixture, which publishes a HUD through the static
 * GKHUD::instance; the others run without it and look at results or log lines. Buffers are filled
 * before a read that must leave them empty, so stale bytes would show. A log capture is opened
 * before the call whose lines it is to hold.
 */
#include "core/Loader.h"

#include "core/GameModel.h"
#include "engine/core/Files.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "fixtures/GameFolder.h"
#include "hud/GKHUD.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

using Hollowmark::GKHUD;
using Hollowmark::Loader;

namespace {

// A HUD with its error label, published for one test.
class LoaderHud : public EngineTest {
protected:
    LoaderHud() {
        engine::SceneObject& object = Scene().CreateObject("HUD");
        hud = &object.AddComponent<GKHUD>();
        hud->ErrorText = &Scene().CreateObject("ErrorText", &object).AddComponent<engine::ui::Text>();
        GKHUD::instance = hud;
    }
    // The pointer is static and outlives the fixture, so a later test would reach the HUD of a
    // finished scene if it were left set.
    ~LoaderHud() override { GKHUD::instance = nullptr; }
    GKHUD* hud = nullptr;
};

} // namespace

// The address counts bytes and the size counts bits. Each byte is bounds-checked on its own:
// {0x34, 0x12} read at -1 with 16 bits takes 0 as the low byte and 0x34 as the high one, giving
// 0x3400.
TEST(Loader, getValAtAddressReadsLittleEndianFieldsAndZerosOutsideTheBuffer) {
    struct Case {
        std::vector<uint8_t> bytes;
        int64_t address;
        int size;
        int64_t expected;
    };
    // Only 32-bit values carry a sign: four 0xFF bytes give -1, while three give 16777215. The
    // INT64_MAX and INT64_MIN rows hold the bounds check to addresses at which adding or
    // subtracting a byte offset would overflow.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0, 32, -1},
        {{0x78, 0x56, 0x34, 0x12}, 0, 32, 0x12345678},
        {{0xFF, 0xFF, 0xFF}, 0, 24, 16777215},
        {{0x34, 0x12}, 0, 16, 0x1234},
        {{0x00, 0x80}, 0, 16, 0x8000}, // 16 bits stay unsigned
        {{0x00, 0x9A}, 1, 8, 0x9A},
        {{0x34, 0x12}, 1, 16, 0x12},    // the byte past the end reads 0
        {{0x34, 0x12}, -1, 16, 0x3400}, // so does the byte before the start
        {{0x34, 0x12}, 2, 32, 0},
        {{0x34, 0x12}, INT64_MAX, 32, 0},
        {{0x34, 0x12}, INT64_MIN, 32, 0},
        {{}, 0, 8, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Loader::getValAtAddress(c.bytes, c.address, c.size), c.expected)
            << "address " << c.address << " size " << c.size;
    }
}

// The -1 returned here is also what a valid 32-bit read of four 0xFF bytes gives, so the log line
// is what tells a refused size from data.
TEST(Loader, getValAtAddressRejectsOtherSizesWithALogLine) {
    testing_support::LogCapture log;
    const std::vector<uint8_t> bytes{1, 2, 3, 4};
    // 12 is not a whole number of bytes; 0 and 64 are, yet are refused as well.
    for (int size : {0, 12, 64}) {
        EXPECT_EQ(Loader::getValAtAddress(bytes, 0, size), -1);
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>(3, "Invalid data size in getValAtAddress"));
}

TEST(Loader, readStreamFileTurnsDoubleDashesIntoFolders) {
    fixtures::GameFolder folder;
    const std::vector<uint8_t> bytes{0, 1, 2, 0xFF};
    folder.Write("DATA/W64.TR", bytes);
    std::vector<uint8_t> buffer;
    EXPECT_TRUE(Loader::ReadStreamFile(folder.BasePath() + "DATA--W64.TR", buffer));
    EXPECT_EQ(buffer, bytes);

    folder.Write("DATA/EMPTY.DAT", {});
    // The leftover 9 shows that reading an empty file clears the buffer. The result is still true,
    // which sets an empty file apart from a missing one.
    buffer = {9};
    EXPECT_TRUE(Loader::ReadStreamFile(folder.BasePath() + "DATA--EMPTY.DAT", buffer));
    EXPECT_TRUE(buffer.empty());
}

TEST_F(LoaderHud, missingFileShowsTheHudTextLogsAndGivesNoData) {
    fixtures::GameFolder folder;
    const std::string path = folder.BasePath() + "DATA/NONE.DAT";
    testing_support::LogCapture log;
    std::vector<uint8_t> buffer{1, 2, 3};

    EXPECT_FALSE(Loader::ReadStreamFile(folder.BasePath() + "DATA--NONE.DAT", buffer));
    EXPECT_TRUE(buffer.empty());
    // Both messages name the translated path with its slash, although the call was given
    // "DATA--NONE.DAT".
    EXPECT_EQ(hud->ErrorMessage(),
              "File not found " + path +
                  "\nCheck the game folder on the start screen and make sure the game's files have "
                  "been extracted.");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"DataLoader.ReadStreamFile : File not found : " + path});

    // Before the HUD exists the log line is all there is.
    GKHUD::instance = nullptr;
    // This path already has its slash and goes through the same translation unchanged. The capture
    // is still the first one, so its count rises from one line to two.
    EXPECT_FALSE(Loader::ReadStreamFile(path, buffer));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(LoaderHud, aFileThatExistsButCannotBeReadIsShownAndLoggedWithTheSystemsReason) {
    fixtures::GameFolder folder;
    // A folder bearing the file's name exists, so a plain existence check would let it through;
    // the failure has to come from the read.
    engine::files::MakeDirectories(folder.PathOf("DATA/STRINGS.PAK"));
    const std::string locked = folder.Write("DATA/LOCKED.DAT", std::vector<uint8_t>{1});
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Permission bits do not bind a superuser, who could open the file anyway. The probe finds
    // that out, and the loop then skips the locked case instead of failing.
    const bool lockHolds = !std::ifstream(locked).is_open(); // not for a superuser
    struct Case {
        const char* relative;
        const char* reason;
    };
    const Case cases[] = {{"DATA--STRINGS.PAK", "Is a directory"}, {"DATA--LOCKED.DAT", "Permission denied"}};
    for (const auto& c : cases) {
        if (std::string(c.reason) == "Permission denied" && !lockHolds) {
            continue;
        }
        // A fresh capture for each case lets the check below demand exactly one line.
        testing_support::LogCapture log;
        std::vector<uint8_t> buffer{1, 2, 3};
        EXPECT_FALSE(Loader::ReadStreamFile(folder.BasePath() + c.relative, buffer)) << c.relative;
        EXPECT_TRUE(buffer.empty());
        const std::string path = Loader::DataFilePath(folder.BasePath() + c.relative);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the advice after the newline is left open.
        EXPECT_EQ(hud->ErrorMessage().rfind("Cannot read " + path + ": " + c.reason + "\n", 0), 0u)
            << hud->ErrorMessage();
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{"DataLoader.ReadStreamFile : Cannot read : " + path + " : " + c.reason});
    }
}

TEST_F(LoaderHud, onlyRegularFilesUpToTheCapAreReadWhole) {
    fixtures::GameFolder folder;
    engine::files::MakeDirectories(folder.PathOf("DATA"));
    // A named pipe nobody writes to would wait for ever; a device never ends; a huge file would fill memory.
    const std::string pipe = folder.PathOf("DATA/OBJECTS.GR");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The link itself is harmless; what counts is the type of its target, so the check must follow
    // links.
    std::filesystem::create_symlink("/dev/zero", folder.PathOf("DATA/DOORS.GR"));
    // The file has to exist before it can be stretched to one byte over the cap.
    const std::string huge = folder.Write("DATA/LEV.ARK", std::vector<uint8_t>{1});
    std::filesystem::resize_file(huge, engine::files::kMaxReadBytes + 1); // sparse: no disk space taken
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {{"DATA--OBJECTS.GR", "not a regular file"},
                          {"DATA--DOORS.GR", "not a regular file"},
                          {"DATA--LEV.ARK", "larger than 256 MB"}};
    for (const auto& c : cases) {
        testing_support::LogCapture log;
        std::vector<uint8_t> buffer{1};
        EXPECT_FALSE(Loader::ReadStreamFile(folder.BasePath() + c.file, buffer)) << c.file;
        EXPECT_TRUE(buffer.empty());
        const std::string path = Loader::DataFilePath(folder.BasePath() + c.file);
        EXPECT_TRUE(log.Contains("DataLoader.ReadStreamFile : Cannot read : " + path + " : " + c.reason))
            << log.Joined();
        EXPECT_NE(hud->ErrorMessage().find(path + ": " + c.reason), std::string::npos) << hud->ErrorMessage();
    }
    // A small one is read as ever.
    std::filesystem::resize_file(huge, 16);
    // The same file, shrunk to 16 bytes, now passes, so the refusal depended on its size at the
    // time of the read and not on its name.
    std::vector<uint8_t> buffer;
    EXPECT_TRUE(Loader::ReadStreamFile(folder.BasePath() + "DATA--LEV.ARK", buffer));
    EXPECT_EQ(buffer.size(), 16u);
}

// Both the temporary folder and the game folder inside it have "--" in their names. Translating
// the whole path would turn those into slashes and look for folders that do not exist, so only the
// part after the chosen base may change.
TEST(Loader, doubleDashesInTheChosenFoldersStayAsTheyAre) {
    const fixtures::TempFolder temp("hm_my--games_");
    fixtures::GameFolder folder(temp.Path() + "old--gk1");
    const std::vector<uint8_t> bytes{7, 8};
    folder.Write("DATA/W64.TR", bytes);
    Hollowmark::GameModel& model = Hollowmark::GameModel::CurrentModel();
    const std::string savedBase = model.BasePath;
    // The loader learns which prefix to leave alone from the current model, so the base must be
    // set before the read.
    model.BasePath = folder.BasePath();
    std::vector<uint8_t> buffer;
    EXPECT_TRUE(Loader::ReadStreamFile(folder.BasePath() + "DATA--W64.TR", buffer));
    EXPECT_EQ(buffer, bytes);
    EXPECT_EQ(Loader::DataFilePath(folder.BasePath() + "DATA--W64.TR"), folder.BasePath() + "DATA/W64.TR");
    // A path outside the chosen folders is a data name throughout.
    EXPECT_EQ(Loader::DataFilePath("DATA--W64.TR"), "DATA/W64.TR");
    // The model is shared between tests. A failed EXPECT does not end the test, so the old base is
    // put back even then.
    model.BasePath = savedBase;
}
