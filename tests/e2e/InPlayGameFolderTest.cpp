// A game folder that cannot hold the game, as a player meets it: chosen on the start screen with the folder
// browser, Start, the reason on screen in words, and the way back to the start screen by Escape or the button.
#include "InPlay.h"

#include "TestSupport.h"
#include "fixtures/SampleGame.h"
#include "hud/GKHUD.h"
#include "shell/FolderBrowserView.h"
#include "shell/ShellScene.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Files.h"
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Hollowmark;

namespace {

class InPlayGameFolder : public InPlay {
protected:
    // The start screen's "Choose..." for the game folder, the folder clicked in the browser, then Start.
    void ChooseAndStart(const std::string& folder) {
        Click("_setPathToGameButton");
        Step(1);
        Click("Folder: " + folder);
        Click("ChooseButton");
        Step(1);
        Click("_startGameButton");
        Step(3);
    }
    std::string Shown() const { return GKHUD::instance ? GKHUD::instance->ErrorMessage() : std::string(); }
    void ExpectStranded(const std::string& reason, const std::string& picture) {
        ASSERT_EQ(Engine().activeSceneIndex(), GameScene::Index);
        EXPECT_TRUE(InPlay::Shown("DataErrorPanel/ErrorBackdrop")) << "the reason covers the screen";
        EXPECT_TRUE(InPlay::Shown("ErrorBackButton"));
        EXPECT_NE(Shown().find(reason), std::string::npos) << Shown();
        EXPECT_TRUE(Picture(picture));
    }
    void ExpectStartScreen() {
        EXPECT_EQ(Engine().activeSceneIndex(), Game::ShellScene::Index);
        EXPECT_TRUE(InPlay::Shown("_startGameButton")) << "the start screen, to choose another folder";
        EXPECT_FALSE(Engine().quitRequested());
    }
    testing_support::TempDir dir;
};

} // namespace

TEST_F(InPlayGameFolder, anEmptyFolderOrAnEmptyLevelArchiveIsToldOnScreenAndEscapeGoesBackToTheStartScreen) {
    engine::files::MakeDirectories(dir.Path() + "Empty");
    fixtures::WriteSampleGame(dir.Path() + "NoLevels");
    std::filesystem::resize_file(dir.Path() + "NoLevels/DATA/LEV.ARK", 0);
    Game::FolderBrowserView::startFolder = dir.Path();
    StartScreen();

    ChooseAndStart("Empty");
    ExpectStranded("lacks files that GK1 needs: DATA/PALS.DAT, DATA/STRINGS.PAK, DATA/LEV.ARK",
                   "inplay_empty_game_folder");
    Key(engine::KeyCode::Escape);
    Step(2);
    ExpectStartScreen();

    ChooseAndStart("NoLevels");
    ExpectStranded("DATA/LEV.ARK is empty", "inplay_empty_level_archive");
    Click("ErrorBackButton");
    Step(2);
    ExpectStartScreen();
}

TEST_F(InPlayGameFolder, aLevelArchiveGoneByTheLevelSwitchIsToldOnScreenAndPlayDoesNotQuit) {
    fixtures::WriteSampleGame(dir.Path() + "Game");
    Game::FolderBrowserView::startFolder = dir.Path();
    StartScreen();
    ChooseAndStart("Game");
    ASSERT_TRUE(GameWorldController::instance && GameWorldController::instance->AtMainMenu) << "the title menu";
    PlayOutStartUpStills();

    std::filesystem::remove(dir.Path() + "Game/DATA/LEV.ARK");
    Click("SpeedStartButton");
    Step(2);
    ExpectStranded("File not found " + dir.Path() + "Game/DATA/LEV.ARK", "inplay_level_archive_gone");
    Key(engine::KeyCode::Escape);
    Step(2);
    ExpectStartScreen();
}
