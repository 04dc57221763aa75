#include "core/Loader.h"

#include "TestSupport.h"
#include "fixtures/GameFolder.h"
#include "hud/GKHUD.h"

#include <gtest/gtest.h>

#include <vector>

using Hollowmark::GKHUD;
using Hollowmark::Loader;

namespace {

// Publishes a HUD for one test and takes it down again.
class HudScope {
public:
    HudScope() : saved_(GKHUD::instance) { GKHUD::instance = &hud; }
    ~HudScope() { GKHUD::instance = saved_; }
    HudScope(const HudScope&) = delete;
    HudScope& operator=(const HudScope&) = delete;
    GKHUD hud;

private:
    GKHUD* saved_;
};

} // namespace

TEST(Loader, getValAtAddressReadsLittleEndianFieldsAndZerosOutsideTheBuffer) {
    struct Case {
        std::vector<uint8_t> bytes;
        int64_t address;
        int size;
        int64_t expected;
    };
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

TEST(Loader, getValAtAddressRejectsOtherSizesWithALogLine) {
    testing_support::LogCapture log;
    const std::vector<uint8_t> bytes{1, 2, 3, 4};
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
    buffer = {9};
    EXPECT_TRUE(Loader::ReadStreamFile(folder.BasePath() + "DATA--EMPTY.DAT", buffer));
    EXPECT_TRUE(buffer.empty());
}

TEST(Loader, missingFileShowsTheHudTextLogsAndGivesNoData) {
    fixtures::GameFolder folder;
    const std::string path = folder.BasePath() + "DATA/NONE.DAT";
    HudScope scope;
    testing_support::LogCapture log;
    std::vector<uint8_t> buffer{1, 2, 3};

    EXPECT_FALSE(Loader::ReadStreamFile(folder.BasePath() + "DATA--NONE.DAT", buffer));
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(scope.hud.ErrorText, "File not found " + path +
                                       "\nCheck your paths in config.ini and ensure game files have been extracted. "
                                       "See readme.txt");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"DataLoader.ReadStreamFile : File not found : " + path});

    // Before the HUD exists the log line is all there is.
    GKHUD::instance = nullptr;
    EXPECT_FALSE(Loader::ReadStreamFile(path, buffer));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(Loader, unreadableFileGivesAnEmptyImageAndNoMessage) {
    fixtures::GameFolder folder;
    HudScope scope;
    testing_support::LogCapture log;
    std::vector<uint8_t> buffer{1, 2, 3};
    EXPECT_FALSE(Loader::ReadStreamFile(folder.BasePath() + "DATA", buffer)); // a folder cannot be read as a file
    EXPECT_TRUE(buffer.empty());
    EXPECT_TRUE(scope.hud.ErrorText.empty());
    EXPECT_TRUE(log.Lines().empty());
}
