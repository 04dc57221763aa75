/*
 * Checks the buttons that pick a game: CheckPath looks at the folder set for the button's RES,
 * writes the result to a shared status text and sets Game_Found, and OnClick starts the game only
 * if it was found. CheckPath must therefore run before OnClick, which the tests do by hand. The
 * scene is bare, with a world controller and no HUD.
 */
#include "hud/GameSelect.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GKEBase.h"
#include "world/GameWorldController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

class GameSelectTest : public EngineTest {
protected:
    GameSelectTest() {
        world = &Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
        status = &Scene().CreateObject("Status").AddComponent<engine::ui::Text>();
    }
    // RES and PathStatus are set before the caller runs CheckPath, which uses both.
    GameSelect& Button(const std::string& res) {
        auto& button = Scene().CreateObject("GameSelect_" + res).AddComponent<GameSelect>();
        button.RES = res;
        button.PathStatus = status;
        return button;
    }
    GameWorldController* world = nullptr;
    engine::ui::Text* status = nullptr;
};

} // namespace

TEST_F(GameSelectTest, aGameWithoutItsFolderReportsItAndIgnoresPresses) {
    world->path_gk2 = "/nowhere/at/all";
    GameSelect& gk2 = Button("GK2");
    gk2.CheckPath();
    EXPECT_FALSE(gk2.Game_Found);
    EXPECT_EQ(status->text(), "GK2 not found at /nowhere/at/all");
    // No path belongs to this name, so the message stops after the word "at".
    GameSelect& other = Button("ELSEWHERE");
    other.CheckPath();
    EXPECT_EQ(status->text(), "ELSEWHERE not found at ");
    gk2.OnClick();
    EXPECT_EQ(GKEBase::_RES, "GK1") << "no game began";
}

TEST_F(GameSelectTest, aVoltanButtonStartsAtTheChosenLevelOrTheCurrentOneWithoutAList) {
    testing_support::StartableGameFolder voltan("VOLTAN");
    world->path_voltan = voltan.folder.BasePath();
    world->startLevel = 3;
    GameSelect& button = Button("VOLTAN");
    button.CheckPath();
    ASSERT_TRUE(button.Game_Found);
    EXPECT_EQ(status->text(), "VOLTAN found at " + voltan.folder.BasePath());
    button.OnClick();
    EXPECT_EQ(GKEBase::_RES, "VOLTAN");
    EXPECT_EQ(world->startLevel, 3);

    // OnClick finds the list by this object name; until it exists, startLevel keeps its 3.
    auto& list = Scene().CreateObject("VTLevelSelect").AddComponent<engine::ui::Dropdown>();
    list.options = {"0", "1", "2", "3", "4", "5", "6"};
    list.value(5);
    button.OnClick();
    EXPECT_EQ(world->startLevel, 5);
}
