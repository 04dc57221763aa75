/*
 * Builds the real game scene over a temporary game folder and checks what the world controller
 * does with it: start-up to the title menu, settings, start positions, palette cycling, file
 * readers and refusals. Build creates the scene without starting it. From there a test either runs
 * a frame, which starts the game by itself, or calls Begin with a game id to choose the game
 * directly. Settings and special files have to be in place before that step. Tests that go through
 * several cases destroy the scene between them, because the controller and the HUD are reached
 * through static instances.
 */
#include "world/GameWorldController.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "conversation/ConversationVM.h"
#include "core/BytLoader.h"
#include "core/CritLoader.h"
#include "core/CutsLoader.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/PaletteLoader.h"
#include "core/StringController.h"
#include "core/TextureLoader.h"
#include "core/WeaponsLoader.h"
#include "creatures/Magic.h"
#include "creatures/NPC_Audio.h"
#include "cutscenes/MusicController.h"
#include "fixtures/GameFolder.h"
#include "fixtures/ImageSetWriter.h"
#include "fixtures/PaletteWriter.h"
#include "fixtures/StringsPakWriter.h"
#include "fixtures/WeaponWriter.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/MainMenuHud.h"
#include "hud/WeaponAnimation.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "objects/LightSource.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "shell/MouseLook.h"
#include "shell/NavigatorHolder.h"
#include "world/GameScene.h"

#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

using namespace Hollowmark;

namespace {

// "PALS.DAT" with palette 0 entry j = (j, 63 - j, j / 4) in 6-bit channels: every entry of the cycled ranges
// differs from its neighbours.
std::vector<uint8_t> PalsDat() {
    // Room for eight palettes of 256 entries with 3 bytes each. Only palette 0 is filled; the
    // others stay zero.
    std::vector<uint8_t> bytes(6144);
    for (int j = 0; j < 256; ++j) {
        // Red and green repeat every 64 entries, and the slower blue channel tells the repeats
        // apart.
        bytes[static_cast<size_t>(3 * j)] = static_cast<uint8_t>(j & 63);
        bytes[static_cast<size_t>(3 * j + 1)] = static_cast<uint8_t>(63 - (j & 63));
        bytes[static_cast<size_t>(3 * j + 2)] = static_cast<uint8_t>(j / 4);
    }
    return bytes;
}

// The colour that entry j should have once loaded: each 6-bit channel times 4. Entry 5 is (5, 58,
// 1) in the file and (20, 232, 4) here. Alpha is a parameter because pixel 0 of a palette texture
// is transparent.
engine::Color32 Entry(int j, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(4 * (j & 63)), static_cast<uint8_t>(4 * (63 - (j & 63))),
            static_cast<uint8_t>(4 * (j / 4)), alpha};
}

class GameWorldControllerTest : public EngineTest {
protected:
    // Prepares one folder that can pass the file check of each game listed below. The palettes and
    // strings with real contents are written first, and the loop then fills in only what is
    // missing.
    GameWorldControllerTest() {
        folder.Write("DATA/PALS.DAT", PalsDat());
        fixtures::StringsPakWriter strings;
        strings.Add(1, {"Welcome", "to the dungeon"});
        strings.Write(folder.PathOf("DATA/STRINGS.PAK"));
        // The other files that some game cannot start without, as long as their headers; their contents are not
        // read here.
        for (const auto& res : {"GK1", "GK0", "GK2", "VOLTAN"}) {
            for (const auto& file : GameWorldController::RequiredFiles(res)) {
                // Games share files, and some already have contents, so an existing file must not
                // be replaced by zeros.
                if (!engine::files::Exists(folder.PathOf(file.path))) {
                    folder.Write(file.path, std::vector<uint8_t>(static_cast<size_t>(file.minBytes)));
                }
            }
        }
        // The model is global and is read when the scene is built or begun, so the path is set
        // before a test can call Build.
        GameModel::CurrentModel().BasePath = folder.BasePath();
    }

    // The game scene, built but not yet started.
    GameWorldController& Build() {
        // The instance is available as soon as the scene is built, so tests can change the
        // controller before its first frame.
        GameScene::Build(Scene());
        return *GameWorldController::instance;
    }

    // Holds the files on disk for the whole test; some tests take files out or add their own.
    fixtures::GameFolder folder;
};

} // namespace

TEST_F(GameWorldControllerTest, startingTheGameSceneOnAGameFolderReachesTheTitleMenu) {
    GameWorldController& world = Build();
    // A single frame runs the start of all components, which here includes beginning GK1, since no
    // test code calls Begin.
    Frames(1);

    EXPECT_EQ(GKClass::_RES, "GK1");
    EXPECT_EQ(GKEBase::_RES, "GK1");
    EXPECT_TRUE(world.AtMainMenu);
    EXPECT_EQ(world.LevelNo, -1);
    // No level is loaded at the title menu, so everything that belongs to a level is still null.
    EXPECT_EQ(GKEBase::CurrentTileMap(), nullptr);
    EXPECT_EQ(GKEBase::CurrentObjectList(), nullptr);
    EXPECT_EQ(GKEBase::CurrentAutoMap(), nullptr);
    EXPECT_EQ(world.Lev_Ark_File_Selected, "DATA/LEV.ARK");
    EXPECT_EQ(world.SCD_Ark_File_Selected, "DATA/SCD.ARK");

    GKHUD& hud = *GKHUD::instance;
    // The start-up has swapped the game-select panel for the game's own interface, with the GK1
    // window and not the GK2 one.
    EXPECT_FALSE(hud.gameSelectUi->activeSelf());
    EXPECT_TRUE(hud.gameUi->activeSelf());
    EXPECT_TRUE(hud.CutsceneFullPanel->activeSelf());
    EXPECT_TRUE(hud.mainmenu->sceneObject().activeInHierarchy());
    EXPECT_TRUE(hud.main_windowGK1->activeSelf());
    EXPECT_FALSE(hud.main_windowGK2->activeSelf());

    GKCharacter& player = *GKCharacter::Instance;
    EXPECT_EQ(player.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(Character::InteractionMode, Character::DefaultInteractionMode);
    // At the menu the mouse works the cursor, so it must not turn the view.
    EXPECT_FALSE(player.XAxis->enabled());
    EXPECT_FALSE(player.MouseLookEnabled);
    EXPECT_TRUE(PlayerInventory::Ready);
    EXPECT_TRUE(MusicController::instance->InIntro);
    EXPECT_EQ(StringController::instance->GetString(1, 1), "to the dungeon");
    ASSERT_NE(world.objectMaster, nullptr);
    EXPECT_EQ(world.objectMaster->objProp[128].type, ObjectInteraction::CONTAINER);
    ASSERT_NE(world.weaps, nullptr);
    EXPECT_EQ(world.weaps->frames, WeaponAnimation::WeaponAnimationFramesGK1());
    EXPECT_NE(world.bytloader, nullptr);
    EXPECT_NE(world.weapongr, nullptr); // made by the player's start
    EXPECT_EQ(world.cutsLoader, nullptr);
    for (const auto& set : world.critsLoader) {
        EXPECT_EQ(set, nullptr);
    }
    // Masks hold one bit per layer, so the expected value is 1 shifted by the layer's number.
    EXPECT_EQ(world.MapMeshLayerMask, 1 << world.LevelModel->layer());
    EXPECT_EQ(world.DoorLayerMask, 1 << engine::Layers::NameToLayer("Doors"));
    for (const auto& frame : world.paletteArray) {
        EXPECT_NE(frame, nullptr);
    }

    // The palette cycles from 0.2 s on, and the title menu stays up.
    EXPECT_EQ(engine::ShaderGlobals::GetTexture("_ColorPaletteIn"), nullptr);
    // Frames last 0.1 s, so each pair of frames brings one palette step: entry 0 of the array
    // first, then entry 1.
    Frames(2);
    EXPECT_EQ(engine::ShaderGlobals::GetTexture("_ColorPaletteIn"), world.paletteArray[0]);
    Frames(2);
    EXPECT_EQ(engine::ShaderGlobals::GetTexture("_ColorPaletteIn"), world.paletteArray[1]);
    EXPECT_TRUE(world.AtMainMenu);
    EXPECT_EQ(world.LevelNo, -1);
    EXPECT_TRUE(MusicController::ready);
}

TEST_F(GameWorldControllerTest, creationAppliesTheSettingsToTheScene) {
    GameModel& model = GameModel::CurrentModel();
    // Each number is different, so a setting that lands in the wrong field or on the wrong axis
    // shows up below.
    model.TouchXSensitivity = 11;
    model.TouchYSensitivity = 12;
    model.GyroXSensitivity = 13;
    model.GyroYSensitivity = 14;
    model.GamepadXSensitivity = 15;
    model.GamepadYSensitivity = 16;
    model.MouseXSensitivity = 17;
    model.MouseYSensitivity = 18;
    model.GamepadMouseEmulationSensitivity = 19;
    model.DefaultLightLevel = 3;
    model.FOV = 90;
    model.InfiniteMana = true;
    model.PlayerSpeed = 2;
    model.PlayerSwimSpeed = 0.5f;
    model.InfiniteFlyMode = true;
    model.NoClipEnable = true;
    model.GodMode = true;
    model.ContextUIEnabled = false;
    model.GK1SoundBank = "/music/";
    model.SpeakableNpc = true;
    model.AutoKeyUse = false;
    model.AutoEat = false;
    model.ShowFps = true;
    model.MaxFps = 30;

    // The settings are in the model before the scene exists; changes made after Build would not
    // test creation.
    GameWorldController& world = Build();
    Frames(1);

    // The view is turned by two components. The horizontal one takes the X settings and the
    // vertical one the Y settings, so each is checked only for its own axis.
    const Game::MouseLook& x = *world.MouseX;
    const Game::MouseLook& y = *world.MouseY;
    EXPECT_EQ(x.touchSensitivityX, 11);
    EXPECT_EQ(y.touchSensitivityY, 12);
    EXPECT_EQ(x.gyroscopeSensitivityX, 13);
    EXPECT_EQ(y.gyroscopeSensitivityY, 14);
    EXPECT_EQ(x.gamepadSensitivityX, 15);
    EXPECT_EQ(y.gamepadSensitivityY, 16);
    EXPECT_EQ(x.sensitivityX, 17);
    EXPECT_EQ(y.sensitivityY, 18);
    EXPECT_EQ(y.sensitivityX, 0.3f) << "the vertical component keeps its X values";
    EXPECT_EQ(world.VirtualMouse->cursorSpeed, 19);
    EXPECT_EQ(LightSource::BaseBrightness, 3);
    EXPECT_EQ(engine::Camera::main()->fieldOfView, 90);
    EXPECT_TRUE(Magic::InfiniteMana);
    EXPECT_EQ(world.Character->MoveSpeed, 2);
    EXPECT_EQ(world.Character->SwimSpeed, 0.5f);
    EXPECT_TRUE(world.Character->isFlying);
    EXPECT_TRUE(world.Character->NoClipEnabled());
    EXPECT_TRUE(Character::Invincible);
    EXPECT_FALSE(WindowDetect::ContextUIEnabled);
    EXPECT_EQ(MusicController::GK1Path, "/music/");
    EXPECT_TRUE(NPC_Audio::CanSpeak);
    EXPECT_FALSE(Character::AutoKeyUse);
    EXPECT_FALSE(Character::AutoEat);
    EXPECT_TRUE(world._fpsCounter->activeSelf());
    EXPECT_EQ(engine::Time::targetFrameRate, 30);
}

TEST_F(GameWorldControllerTest, beginSetsTheStartPositionByGameAndStartLevel) {
    // The position a controller has before Begin; the cases that expect it are those where Begin
    // leaves it alone.
    const glm::vec3 scenePos{38.0f, 4.0f, 2.7f};
    struct Case {
        const char* res;
        int16_t startLevel;
        glm::vec3 expected;
    };
    // GK1 and GK2 have a position of their own for level 0 only. GK0 uses the GK1 position even
    // with start level 3, and VOLTAN changes nothing.
    const Case cases[] = {
        {"GK2", 0, {23.43f, 3.95f, 58.29f}}, {"GK2", 3, scenePos},
        {"GK1", 0, {39.06f, 3.96f, 3.0f}},   {"GK1", 3, scenePos},
        {"GK0", 3, {39.06f, 3.96f, 3.0f}},   {"VOLTAN", 0, scenePos},
    };
    for (const auto& c : cases) {
        // A controller of its own for each case, outside the scene, so no start position carries
        // over from the case before.
        GameWorldController world;
        world.startLevel = c.startLevel;
        world.Begin(c.res);
        EXPECT_EQ(world.StartPos, c.expected) << c.res << " level " << c.startLevel;
    }
}

TEST_F(GameWorldControllerTest, theDemoStartsAtItsStartPositionWithoutTheTitleMenu) {
    GameWorldController& world = Build();
    // A start level other than 0 would keep the scene's position in GK1; the demo goes to its
    // fixed one regardless.
    world.startLevel = 3;
    // The demo has no title menu, so Begin itself moves the player and opens the inventory view
    // without any frame being run.
    world.Begin("GK0");
    EXPECT_FALSE(world.AtMainMenu);
    EXPECT_EQ(GKCharacter::Instance->transform().position(), glm::vec3(39.06f, 3.96f, 3.0f));
    EXPECT_FALSE(GKHUD::instance->mainmenu->sceneObject().activeSelf());
    EXPECT_FALSE(GKHUD::instance->CutsceneFullPanel->activeSelf());
    EXPECT_EQ(GKHUD::instance->CURRENT_HUD_MODE, GKHUD::HUD_MODE_INVENTORY);
}

TEST_F(GameWorldControllerTest, updateAnimationShowsEveryFrameOnceThenWraps) {
    GameWorldController& world = Build();
    world.Begin("GK1");

    // Collects the textures by address, so a frame shown twice would make the final count smaller
    // than 28.
    std::set<engine::Texture*> shown;
    for (int i = 0; i < GameWorldController::PaletteCycleFrames; ++i) {
        world.UpdateAnimation();
        auto image = engine::ShaderGlobals::GetTexture("_ColorPaletteIn");
        // UpdateAnimation shows the current frame first and then moves the index on, so call i
        // shows frame i.
        EXPECT_EQ(image, world.paletteArray[static_cast<size_t>(i)]) << "call " << i;
        shown.insert(image.get());
    }
    EXPECT_EQ(shown.size(), 28u);
    // The index is back at 0 after the last frame rather than one past the end, where the next
    // call would read.
    EXPECT_EQ(world.paletteIndex, 0);
    world.UpdateAnimation();
    EXPECT_EQ(engine::ShaderGlobals::GetTexture("_ColorPaletteIn"), world.paletteArray[0]);

    // Frame k shows palette 0 after k + 1 steps: the 16 entries from 48 towards the front, the 8 from 16 towards
    // the back; pixel 0 is transparent.
    const engine::Texture2D& first = *world.paletteArray[0];
    EXPECT_EQ(first.GetPixel32(0, 0), Entry(0, 0));
    // After one step pixel 48 has the colour of entry 49, and pixel 63, the last of its range,
    // takes that of 48.
    EXPECT_EQ(first.GetPixel32(48, 0), Entry(49));
    EXPECT_EQ(first.GetPixel32(63, 0), Entry(48));
    // The other range runs the opposite way: pixel 16 takes the colour of 23, its last entry, and
    // 17 that of 16.
    EXPECT_EQ(first.GetPixel32(16, 0), Entry(23));
    EXPECT_EQ(first.GetPixel32(17, 0), Entry(16));
    // An entry outside both ranges keeps its colour.
    EXPECT_EQ(first.GetPixel32(100, 0), Entry(100));
    const engine::Texture2D& last = *world.paletteArray[27];
    // The last frame is 28 steps on. 28 % 16 = 12, so pixel 48 shows entry 60.
    EXPECT_EQ(last.GetPixel32(48, 0), Entry(48 + 28 % 16));
    // 28 % 8 = 4, and going the other way pixel 16 shows entry 20. The outer % 8 keeps the index
    // in range when the steps come out even.
    EXPECT_EQ(last.GetPixel32(16, 0), Entry(16 + (8 - 28 % 8) % 8));
}

TEST_F(GameWorldControllerTest, gk2CyclesItsOwnPaletteRanges) {
    GameWorldController& world = Build();
    world.Begin("GK2");
    const engine::Texture2D& first = *world.paletteArray[0];
    // The range that moves to the front starts at 224 here, and 239 wraps round to it.
    EXPECT_EQ(first.GetPixel32(224, 0), Entry(225));
    EXPECT_EQ(first.GetPixel32(239, 0), Entry(224));
    // The other direction again: pixel 3 takes the colour of 9, just as 16 took that of 23 in GK1.
    EXPECT_EQ(first.GetPixel32(3, 0), Entry(9));
    // Entry 48 cycles in GK1 but stands still here.
    EXPECT_EQ(first.GetPixel32(48, 0), Entry(48));
    EXPECT_EQ(world.weaps->frames, WeaponAnimation::WeaponAnimationFramesGK2());
}

TEST_F(GameWorldControllerTest, beginCreatesThePaletteTextureAndImageSetReaders) {
    // One pixel of value 240 is enough to tell the two ways of colouring apart: a transfer colour
    // or the plain palette entry.
    fixtures::ImageSetWriter set;
    set.AddPlain8(1, 1, std::vector<uint8_t>{240});
    folder.Write("DATA/OBJECTS.GR", set.Bytes());
    folder.Write("DATA/ANIMO.GR", set.Bytes());
    folder.Write("DATA/DOORS.GR", set.Bytes());
    // The files are written before Begin creates the readers for them.
    GameWorldController& world = Build();
    world.Begin("GK1");

    ASSERT_NE(world.palLoader, nullptr);
    EXPECT_EQ(world.palLoader->Palettes[0].ColorAtPixel(5, true), Entry(5));
    ASSERT_NE(world.texLoader, nullptr);
    // The folder for replacement wall textures is derived from the path of the original file.
    EXPECT_EQ(world.texLoader->ModPathW, folder.BasePath() + "DATA/W64_TR");
    // Transfer colours for the object sprites and the animated overlays only.
    EXPECT_EQ(world.ObjectArt->LoadImageAt(0)->GetPixel32(0, 0), (engine::Color32{252, 56, 76, 40}));
    EXPECT_EQ(world.TmAnimo->LoadImageAt(0)->GetPixel32(0, 0), (engine::Color32{252, 56, 76, 40}));
    EXPECT_EQ(world.DoorArt->LoadImageAt(0)->GetPixel32(0, 0), Entry(240));
    for (const auto* images : {&world.SpellIcons, &world.TmObjArt, &world.TmFlatArt, &world.armor_f, &world.armor_m,
                               &world.grCursors, &world.grFlasks, &world.grOptbtns, &world.grCompass}) {
        // A missing image file still gives a reader, so code that uses these members does not meet
        // a null pointer.
        ASSERT_NE(*images, nullptr);
        EXPECT_EQ((*images)->NoOfFileImages(), 1); // files not in the folder
    }
}

TEST_F(GameWorldControllerTest, thePlayerDrawsTheWeaponFramesInTheSkinToneOfItsBody) {
    fixtures::ImageSetWriter gr;
    // Both rows hold the values 3 and 15, so the left pixel is 3 in either row.
    gr.AddRle4(2, 2, 0, std::vector<uint8_t>{3, 15, 3, 15});
    folder.Write("DATA/WEAPONS.GR", gr.Bytes());
    folder.Write("DATA/WEAPONS.DAT", fixtures::WeaponsDatGK1(std::vector<fixtures::WeaponPosition>{{0, 2}}));
    // Two colour maps with ranges far apart: value 3 becomes entry 23 through the first and 123
    // through the second.
    std::array<fixtures::AuxGroup, 2> maps{};
    for (int u = 0; u < 16; ++u) {
        maps[0][static_cast<size_t>(u)] = static_cast<uint8_t>(20 + u);
        maps[1][static_cast<size_t>(u)] = static_cast<uint8_t>(120 + u);
    }
    folder.Write("DATA/WEAPONS.CM", fixtures::AuxPalFile(maps));
    GameWorldController& world = Build();
    Frames(1);
    GKCharacter& player = *GKCharacter::Instance;
    // Pairs of body number and expected map. The even bodies here use map 0 and the odd ones map
    // 1.
    for (const auto& [body, map] : {std::pair{0, 0}, {1, 1}, {2, 0}, {4, 0}, {5, 1}, {7, 1}}) {
        player.Body = body;
        // The player's start makes the weapon images for its current body, so it is called again
        // after each change of Body.
        player.Begin();
        ASSERT_NE(world.weapongr, nullptr);
        EXPECT_EQ(world.weapongr->LoadImageAt(0)->GetPixel32(0, 1), Entry(3 + (map == 0 ? 20 : 120))) << body;
    }
}

TEST_F(GameWorldControllerTest, beginRefusesAFolderThatCannotHoldTheGameWithOneMessage) {
    const std::string base = folder.BasePath();
    // An ordinary file, for the case where the chosen path exists but is not a folder.
    folder.Write("NOTAFOLDER", {});
    struct Case {
        const char* res;
        std::string basePath;
        std::vector<std::string> removed;
        std::string message;
    };
    const std::string choose = ": choose the folder that holds the files of GK1 on the start screen.";
    const std::string lacks = " lacks files that ";
    // The first three cases fail on the path itself and ask for another folder; the others name
    // the files missing from a good folder, in the order the game lists them. Messages are
    // searched for as parts of the shown text, so the later ones leave out the folder's name.
    const Case cases[] = {
        {"GK1", "", {}, "No game folder is chosen" + choose},
        {"GK1", base + "missing/", {}, "The game folder " + base + "missing/ does not exist" + choose},
        {"GK1", base + "NOTAFOLDER", {}, "The game folder " + base + "NOTAFOLDER is a file, not a folder" + choose},
        {"GK1", base, {"DATA/LEV.ARK"}, "The game folder " + base + lacks + "GK1 needs: DATA/LEV.ARK."},
        {"GK1", base, {"DATA/PALS.DAT"}, lacks + "GK1 needs: DATA/PALS.DAT, DATA/LEV.ARK."},
        {"GK1", base, {"DATA/STRINGS.PAK"}, "GK1 needs: DATA/PALS.DAT, DATA/STRINGS.PAK, DATA/LEV.ARK."},
        {"GK2", base, {"DATA/SCD.ARK"}, "GK2 needs: DATA/PALS.DAT, DATA/STRINGS.PAK, DATA/LEV.ARK, DATA/SCD.ARK."},
        {"GK0", base, {"DATA/LEVEL13.TXM"}, "GK0 needs: DATA/PALS.DAT, DATA/STRINGS.PAK, DATA/LEVEL13.TXM."},
        {"VOLTAN", base, {"RES/DATA/ARCHIVE.DAT"}, "VOLTAN needs: RES/DATA/ARCHIVE.DAT."},
    };
    // Files come out one by one, so each case also lacks those of the cases before it.
    for (const auto& c : cases) {
        // Removal builds up: the sixth case takes out only the strings, yet its message also names
        // the palettes and the level archive removed before.
        for (const std::string& file : c.removed) {
            std::filesystem::remove(folder.PathOf(file));
        }
        GameModel::CurrentModel().BasePath = c.basePath;
        // Built anew each time, with the path already set, so that an error text or reader left
        // from an earlier case cannot satisfy the checks.
        GameWorldController& world = Build();
        // Capture begins after Build, so the single line expected below comes from Begin alone.
        testing_support::LogCapture log;
        world.Begin(c.res);

        const std::string shown = GKHUD::instance->ErrorMessage();
        EXPECT_NE(shown.find(c.message), std::string::npos) << c.res << ": " << shown;
        EXPECT_EQ(shown.find("config.ini"), std::string::npos);
        // An assertion, because the next line reads the first entry. One refusal gives one line,
        // however many files are missing.
        ASSERT_EQ(log.Lines().size(), 1u) << c.res;
        // rfind with position 0 can match only at the start, so the shown text must begin with the
        // logged line and may go on after it.
        EXPECT_EQ(shown.rfind(log.Lines()[0], 0), 0u) << c.res << ": the line logged is the reason shown";
        // Nothing started: no game id, no readers, the game-select panel still up.
        EXPECT_EQ(GKClass::_RES, "GK1");
        EXPECT_EQ(world.palLoader, nullptr) << c.res;
        EXPECT_EQ(world.ObjectArt, nullptr) << c.res;
        EXPECT_TRUE(GKHUD::instance->gameSelectUi->activeSelf()) << c.res;
        EXPECT_EQ(world.LevelNo, -1);
        // Clears the scene so the next case can build another one with its own static instances.
        Scene().DestroyAll();
    }
}

TEST_F(GameWorldControllerTest, beginRefusesRequiredFilesThatAreEmptyShortOrNoFilesAndSaysWhich) {
    const std::string base = folder.BasePath();
    struct Case {
        const char* file;
        // Three kinds of damage: an empty vector writes an empty file, a filled one a short file,
        // and none puts a folder where the file should be.
        std::optional<std::vector<uint8_t>> bytes; // none: a folder in its place
        std::string message;
    };
    // The 20 bytes are fewer than the 542 the header takes, so the size alone is enough to refuse
    // the file without reading it.
    const Case cases[] = {
        {"DATA/LEV.ARK", std::vector<uint8_t>{}, "DATA/LEV.ARK is empty"},
        {"DATA/LEV.ARK", std::vector<uint8_t>(20), "DATA/LEV.ARK is too short (20 bytes, its header alone takes 542)"},
        {"DATA/PALS.DAT", std::vector<uint8_t>{}, "DATA/PALS.DAT is empty"},
        {"DATA/STRINGS.PAK", std::nullopt, "DATA/STRINGS.PAK is not a file"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.PathOf(c.file);
        // The original contents are kept so they can be put back; each case is to find exactly one
        // damaged file, unlike the growing list of the test above.
        const std::vector<uint8_t> kept = engine::files::ReadAllBytes(path).value_or(std::vector<uint8_t>{});
        std::filesystem::remove(path);
        if (c.bytes) {
            folder.Write(c.file, *c.bytes);
        } else {
            // Creates a folder under the file's own name, so the path exists but cannot be read as
            // a file.
            engine::files::MakeDirectories(path);
        }
        GameWorldController& world = Build();
        world.Begin("GK1");
        const std::string shown = GKHUD::instance->ErrorMessage();
        EXPECT_NE(shown.find("The game folder " + base + " holds damaged files that GK1 needs: " + c.message),
                  std::string::npos)
            << shown;
        // The refusal comes before the readers are created.
        EXPECT_EQ(world.palLoader, nullptr) << c.file;
        Scene().DestroyAll();
        // Removes whatever the case left at the path, file or folder, since a folder there would
        // stop the original from being written back.
        engine::files::Remove(path);
        folder.Write(c.file, kept);
    }
}

TEST_F(GameWorldControllerTest, aGameFolderWithoutItsTrailingSeparatorGetsOne) {
    const std::string base = folder.BasePath();
    // Cuts off only the last character, the separator that paths such as DATA/PALS.DAT need in
    // front of them.
    GameModel::CurrentModel().BasePath = base.substr(0, base.size() - 1);
    GameWorldController& world = Build();
    world.Begin("GK1");
    // Begin writes the completed path back to the model, so later users of BasePath can append
    // names directly.
    EXPECT_EQ(GameModel::CurrentModel().BasePath, base);
    EXPECT_NE(world.palLoader, nullptr);
    EXPECT_EQ(GKHUD::instance->ErrorMessage().find("game folder " + base), std::string::npos);
}

TEST_F(GameWorldControllerTest, withoutAPaletteFileTheFramesAreEmpty) {
    GameWorldController& world = Build();
    // The file goes after Build, and the frames are made by a direct call, because Begin would
    // refuse a folder without it.
    std::filesystem::remove(folder.PathOf("DATA/PALS.DAT"));
    testing_support::LogCapture log;
    world.MakePaletteCycleFrames();
    EXPECT_TRUE(log.Contains("File not found : " + folder.BasePath() + "DATA/PALS.DAT"));
    // Counted rather than searched for: the missing palette is reported once, not once for each of
    // the frames.
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Null Palette in cyclePalette"), 1);
    for (const auto& frame : world.paletteArray) {
        EXPECT_EQ(frame, nullptr);
    }
    // Showing an empty frame must be harmless too; the global texture simply stays null.
    world.UpdateAnimation();
    EXPECT_EQ(engine::ShaderGlobals::GetTexture("_ColorPaletteIn"), nullptr);
}

TEST_F(GameWorldControllerTest, theShellsViewEventsSetTheOptionsModeOnlyInPlay) {
    struct Case {
        bool atMainMenu;
        bool inConversation;
        int expectedMode;
    };
    // Mode 0 is the options mode. It is set only when neither the menu nor a conversation is
    // active; otherwise the 5 put in before the event has to survive.
    const Case cases[] = {{false, false, 0}, {false, true, 5}, {true, false, 5}};
    GameWorldController& world = Build();
    Frames(1);
    for (const auto& c : cases) {
        // Opening and closing a shell view follow the same rule, so both events run through every
        // case.
        for (auto* event : {&Game::NavigatorHolder::OnRootViewPushed, &Game::NavigatorHolder::OnRootViewClosed}) {
            // All the state is set again for each event, since the one before may have changed the
            // mode and the update flag.
            world.AtMainMenu = c.atMainMenu;
            ConversationVM::InConversation = c.inConversation;
            Character::InteractionMode = 5;
            InteractionModeControl::UpdateNow = false;
            event->Invoke();
            EXPECT_EQ(Character::InteractionMode, c.expectedMode)
                << "main menu " << c.atMainMenu << " conversation " << c.inConversation;
            // The controls are told to refresh exactly when the mode was changed.
            EXPECT_EQ(InteractionModeControl::UpdateNow, c.expectedMode == 0);
        }
    }
}

TEST_F(GameWorldControllerTest, theViewClosedHandlerDuringAConversationStillAppliesSettingsAndLights) {
    GameWorldController& world = Build();
    Frames(1);
    world.AtMainMenu = false;
    ConversationVM::InConversation = true;
    Character::InteractionMode = Character::InteractionModeInConversation;
    // Changed after the scene was built, so only the event handler can bring these settings into
    // effect.
    GameModel::CurrentModel().GodMode = true;
    GameModel::CurrentModel().DefaultLightLevel = 5;

    Game::NavigatorHolder::OnRootViewClosed.Invoke();

    EXPECT_TRUE(Character::Invincible);
    EXPECT_EQ(LightSource::BaseBrightness, 5);
    // The new level also reaches the light the player carries, not only the base value.
    EXPECT_EQ(world.Character->playerInventory->lt->range, 5);
    // The part of the handler that sets the mode is skipped during a conversation, while the rest
    // has run.
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeInConversation);
}

// The shell's events are static and outlive any controller, so a controller has to take its
// handlers off when destroyed. Otherwise the events invoked below would call into an object that
// no longer exists.
TEST_F(GameWorldControllerTest, aDestroyedControllerNoLongerHearsTheShell) {
    GameWorldController& world = Build();
    Frames(1);
    Scene().Destroy(world.sceneObject());
    // Destruction takes effect with the next frame, after which the static instance is null as
    // well.
    Frames(1);
    EXPECT_EQ(GameWorldController::instance, nullptr);
    Character::InteractionMode = 5;
    Game::NavigatorHolder::OnRootViewPushed.Invoke();
    Game::NavigatorHolder::OnRootViewClosed.Invoke();
    EXPECT_EQ(Character::InteractionMode, 5);
}

TEST_F(GameWorldControllerTest, loadPathChoosesThePerGameFolder) {
    GameWorldController world;
    world.path_gk0 = "/gk0/";
    world.path_gk1 = "/gk1/";
    world.path_gk2 = "/gk2/";
    world.path_voltan = "/voltan/";
    world.path_halcy = "/halcy/";
    const std::pair<const char*, const char*> cases[] = {{"GK0", "/gk0/"},       {"GK1", "/gk1/"},     {"GK2", "/gk2/"},
                                                         {"VOLTAN", "/voltan/"}, {"HALCY", "/halcy/"}, {"UW3", ""}};
    for (const auto& [res, expected] : cases) {
        // Set before each call, so a path left from the previous case cannot pass for the result
        // of this one.
        GameModel::CurrentModel().BasePath = "/before/";
        world.LoadPath(res);
        EXPECT_EQ(GameModel::CurrentModel().BasePath, expected) << res;
    }
}

TEST_F(GameWorldControllerTest, terrainAndVoltanViewsGoFullScreenWithMouseLook) {
    // Neither of these views has a title menu or weapons; Begin goes straight to free movement
    // through the scene.
    for (const char* res : {"HALCY", "VOLTAN"}) {
        GameWorldController& world = Build();
        world.Begin(res);
        GKCharacter& player = *GKCharacter::Instance;
        EXPECT_FALSE(world.AtMainMenu) << res;
        EXPECT_FALSE(world.bGenNavMeshes) << res;
        EXPECT_TRUE(player.MouseLookEnabled) << res;
        // Both axes are turned on, the reverse of the title menu, where the horizontal one is off.
        EXPECT_TRUE(player.XAxis->enabled() && player.YAxis->enabled()) << res;
        EXPECT_EQ(player.speedMultiplier, 20.0f) << res;
        // The whole HUD object is hidden, yet its window still has to report full screen.
        EXPECT_FALSE(GKHUD::instance->sceneObject().activeSelf()) << res;
        EXPECT_TRUE(GKHUD::instance->window->FullScreen) << res;
        EXPECT_EQ(world.weaps, nullptr) << res;
        Scene().DestroyAll();
    }
}
