/*
 * Runs the title screen, the saved-game list and the character wizard, and hands over to play.
 * Button answers enter at ButtonClickMainMenu, which handles them itself while MenuMode is 0 and
 * otherwise passes them to ChargenClick, where chargenStage decides what the number means. Choices
 * are stored on the player as they are made, so BeginGame sets the remaining starting values
 * before JourneyOnwards switches level and hides the menu. A routine rebuilds the saved-game rows,
 * DisplaySaveGames fills them, and LoadSave reads the names it kept.
 */
#include "hud/MainMenuHud.h"

#include "core/BytLoader.h"
#include "core/GKClass.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/Loader.h"
#include "core/StringController.h"
#include "creatures/Magic.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "cutscenes/Cutscene_Credits.h"
#include "cutscenes/Cutscene_Intro.h"
#include "cutscenes/Cutscene_Splash.h"
#include "hud/ChargenButton.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "hud/HudArt.h"
#include "hud/SaveGameButton.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetectGK.h"
#include "player/Chargen.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/SaveFolder.h"
#include "player/Skills.h"
#include "shell/CanvasSortOrderChanger.h"
#include "shell/InputManager.h"
#include "shell/NavigatorHolder.h"
#include "tools/IngameEditor.h"
#include "world/GameClock.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/TextureResources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

namespace Hollowmark {

MainMenuHud* MainMenuHud::instance = nullptr;

namespace {

const bool registered = engine::Statics::Register([] { MainMenuHud::instance = nullptr; });

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void SetText(const MainMenuHud::Label& label, const std::string& text) {
    if (label) {
        label->text(text);
    }
}

// Without a StringController the text is empty, so a label goes blank and the menu carries on.
std::string Block2(int number) {
    return StringController::instance ? StringController::instance->GetString(2, number) : std::string();
}

engine::ui::Image* ImageOf(const MainMenuHud::Object& object) {
    return object ? object->GetComponent<engine::ui::Image>() : nullptr;
}

// The first descendant of a made copy with that name: the copy's references still point into its template.
template <typename T> T* PartOf(engine::SceneObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        engine::SceneObject& object = child->sceneObject();
        // Depth first: a child is tested before its own descendants, and those before the next
        // sibling. An object with the right name but no T component does not end the search, which
        // goes on beneath and beyond it.
        if (object.name() == name) {
            if (T* part = object.GetComponent<T>()) {
                return part;
            }
        }
        if (T* part = PartOf<T>(object, name)) {
            return part;
        }
    }
    return nullptr;
}

// The lowest float lies below any real level, so a flask that compares its level with the previous
// one finds a change after a load or a new game, even if the level happens to be the same as
// before.
void ResetFlaskGuards() {
    GKHUD* hud = GKHUD::instance;
    if (!hud) {
        return;
    }
    for (const auto& flask : {hud->FlaskHealth, hud->FlaskMana}) {
        if (flask) {
            flask->PreviousLevel = std::numeric_limits<float>::lowest();
            flask->PreviousMaxLevel = std::numeric_limits<float>::lowest();
        }
    }
}

// Shared by LoadSave(-1) and BeginGame, so a new game starts at the same time with or without the
// wizard. The restore branch of LoadSave does not call it.
void SetNewGameClock() {
    if (GameClock* clock = GameClock::instance) {
        clock->_day = 0;
        clock->_minute = 51;
        clock->_second = 15;
    }
}

Skills* PlayerSkills() {
    GKCharacter* player = GKCharacter::Instance;
    return player ? player->PlayerSkills.get() : nullptr;
}

} // namespace

// Defaulted here and not in the header because destroying chrBtns needs the complete GRLoader,
// which the header merely declares.
MainMenuHud::MainMenuHud() = default;
MainMenuHud::~MainMenuHud() = default;

void MainMenuHud::Start() {
    instance = this;
    // A token of 0 stands for no subscription, so a repeated Start does not subscribe twice. The
    // callback captures a Ref and tests it, where a bare pointer could dangle once the menu is
    // gone.
    if (rootClosedToken_ == 0) {
        engine::Ref<MainMenuHud> self = this;
        rootClosedToken_ = Game::NavigatorHolder::OnRootViewClosed.Add([self] {
            if (self) {
                self->StartRebuild();
            }
        });
    }
    // Comes before the main-menu test below, so the saved-game rows are built even when the scene
    // starts outside the title.
    StartRebuild();
    GameWorldController* world = GameWorldController::instance;
    if (!world || !world->AtMainMenu) {
        return;
    }
    WindowDetectGK::SwitchFromMouseLook();
    const bool gk2 = _RES == GAME_GK2;
    // Drawn opaque: the interface shows a picture by its alpha.
    if (world->bytloader) {
        ShowPicture(ImageOf(OpScr), world->bytloader->LoadImageAt(gk2 ? 5 : BytLoader::OPSCR_BYT, true));
        ShowPicture(ImageOf(CharGen), world->bytloader->LoadImageAt(BytLoader::CHARGEN_BYT, true));
    }
    if (gk2) {
        for (const Label& label :
             {CharGenQuestion, CharName, CharGender, CharClass, CharStr, CharDex, CharInt, CharVit}) {
            if (label) {
                label->color(kWhite);
            }
        }
    }
    GKHUD::EnableDisableControl(CharGen, false);
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->CutScenesFull) {
        // End runs while cs still holds the previous script. The splash script is put in after
        // that and before Begin, so Begin finds the new one.
        CutsceneAnimationFullscreen& player = *hud->CutScenesFull;
        player.SetAnimationFile = "FadeToBlackSleep";
        player.End();
        player.cs = &hud->sceneObject().AddComponent<Cutscene_Splash>();
        player.Begin();
    }
}

void MainMenuHud::OnEnable() {
    if (_touchCameraCanvasSortOrderCnanger) {
        _touchCameraCanvasSortOrderCnanger->ChangeSortOrderToDefault();
    }
}

void MainMenuHud::Update() {
    GuiBase::Update();
    if ((MenuMode == 1 || MenuMode == 2) &&
        (Game::InputManager::EscapeKeyPressed() || Game::InputManager::IsPressed(27))) {
        // MenuMode has to be 0 before option 4 is sent: with 1 or 2 still set, ButtonClickMainMenu
        // would hand the 4 to ChargenClick as a wizard answer. The name field is closed too, since
        // Escape can come at the name stage while it is open.
        MenuMode = 0;
        chargenStage = 0;
        GKHUD::EnableDisableControl(OpScr, true);
        GKHUD::EnableDisableControl(CharGen, false);
        GKHUD::EnableDisableControl(EnterCharName.get(), false);
        ButtonClickMainMenu(4);
    }
}

void MainMenuHud::OnDestroy() {
    Game::NavigatorHolder::OnRootViewClosed.Remove(rootClosedToken_);
    // Cleared only while it still points here, so a newer menu that has already registered itself
    // in Start keeps its place.
    if (instance == this) {
        instance = nullptr;
    }
}

// Works through instance, so it does nothing before a menu has run Start or after that menu is
// destroyed. The menu's own object is turned on first because JourneyOnwards and a successful
// restore switch it off.
void MainMenuHud::ShowTitleMenu() {
    MainMenuHud* menu = instance;
    if (!menu) {
        return;
    }
    GKHUD::EnableDisableControl(menu, true);
    menu->MenuMode = 0;
    GKHUD::EnableDisableControl(menu->OpScr, true);
    GKHUD::EnableDisableControl(menu->CharGen, false);
    menu->ButtonClickMainMenu(4);
}

void MainMenuHud::ButtonClickMainMenu(int option) {
    if (MenuMode != 0) {
        ChargenClick(option);
        return;
    }
    GKHUD* hud = GKHUD::instance;
    // Options are 0 introduction, 1 creation, 2 credits, 3 saved games and 4 back to the title
    // buttons. Options 1 and 3 change MenuMode, so later answers bypass this switch until MenuMode
    // is 0 again.
    switch (option) {
    case 0:
    case 2:
        if (hud && hud->CutScenesFull) {
            // The cast gives both branches the type Cuts*; pointers to two different derived
            // classes have no common type of their own.
            Cuts* script = option == 0 ? static_cast<Cuts*>(&hud->sceneObject().AddComponent<Cutscene_Intro>())
                                       : &hud->sceneObject().AddComponent<Cutscene_Credits>();
            hud->CutScenesFull->cs = script;
            hud->CutScenesFull->Begin();
        }
        break;
    case 1:
        MenuMode = 1;
        GKHUD::EnableDisableControl(CharGen, true);
        GKHUD::EnableDisableControl(OpScr, false);
        StartChargen();
        break;
    case 3:
        MenuMode = 2;
        GKHUD::EnableDisableControl(SavesScrollRect, true);
        for (const Object& button : {IntroductionButton, CreateCharacterButton, CreditsButton, JourneyOnButton}) {
            GKHUD::EnableDisableControl(button, false);
        }
        DisplaySaveGames();
        break;
    case 4:
        for (const Object& button : {IntroductionButton, CreateCharacterButton, CreditsButton, JourneyOnButton}) {
            GKHUD::EnableDisableControl(button, true);
        }
        GKHUD::EnableDisableControl(SavesScrollRect, false);
        GKHUD::EnableDisableControl(OpScr, true);
        GKHUD::EnableDisableControl(CharGen, false);
        break;
    default:
        break;
    }
}

// Two rebuilds at once would both fill the list.
void MainMenuHud::StartRebuild() {
    StopRoutine(rebuild_);
    rebuild_ = StartRoutine(RebuildSaveScrollRectContent());
}

// Empties the names and destroys the old rows, waits a frame so that those rows can leave the
// list, then makes one inactive row per slot. DisplaySaveGames later turns on the rows whose slot
// has a name. A negative MaxSavesCount counts as 0 and gives an empty list.
engine::Routine MainMenuHud::RebuildSaveScrollRectContent() {
    const int count = std::max(0, GameModel::CurrentModel().MaxSavesCount);
    saveNames.assign(static_cast<size_t>(count), "");
    if (SavesContent) {
        for (engine::Transform* child : SavesContent->transform().children()) {
            scene().Destroy(child->sceneObject());
        }
    }
    co_await engine::NextFrame{};
    // Tested after the wait because either object may have gone during that frame.
    if (!SavesContent || !SaveGameButtonTemplate) {
        co_return;
    }
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& copy = scene().Instantiate(*SaveGameButtonTemplate, SavesContent.get());
        copy.SetActive(false);
        if (auto* button = copy.GetComponent<SaveGameButton>()) {
            button->SubmitTarget = this;
            button->slotNo = i;
            button->Label = PartOf<engine::ui::Text>(copy, "Label");
        }
        if (auto* rect = copy.GetComponent<engine::ui::RectTransform>()) {
            // Rows are 14 apart below a margin of 2: slot 0 sits at -2 and slot 3 at -44. With
            // four slots the content below becomes 14 * 4 + 2 = 58 high, so the last row still
            // fits inside it.
            rect->anchoredPosition({0.0f, -2.0f - 14.0f * static_cast<float>(i)});
        }
    }
    if (auto* content = SavesContent->GetComponent<engine::ui::RectTransform>()) {
        content->sizeDelta({content->sizeDelta().x, 14.0f * static_cast<float>(count) + 2.0f});
    }
    // The list may have been opened before the new rows existed. They are made inactive and the
    // names were emptied above, so without this call an open list would stay blank.
    if (MenuMode == 2) {
        DisplaySaveGames();
    }
}

void MainMenuHud::DisplaySaveGames() {
    if (GKHUD* hud = GKHUD::instance; hud && hud->MessageScroll) {
        hud->MessageScroll->Clear();
    }
    const int count = std::max(0, GameModel::CurrentModel().MaxSavesCount);
    // Slots count from 0 and save folders from 1, so folder 3 fills saveNames[2]. The names are
    // read afresh on each call, which picks up saves written since the last one.
    saveNames.assign(static_cast<size_t>(count), "");
    for (int n = 1; n <= count; ++n) {
        saveNames[static_cast<size_t>(n - 1)] = SaveFolder::ReadDesc(n); // a save cut off mid-switch comes back first
    }
    if (!SavesContent) {
        return;
    }
    const auto& children = SavesContent->transform().children();
    size_t k = 0;
    for (engine::Transform* child : children) {
        engine::SceneObject& object = child->sceneObject();
        // Rows marked for destruction can still be children here. Counting them would use up
        // names: with four old rows pending, all four names would go to rows about to vanish.
        if (object.pendingDestroy()) {
            continue;
        }
        if (k >= saveNames.size()) {
            break;
        }
        const std::string& name = saveNames[k++];
        // An empty description hides the row, but k has already moved on, so the rows after it
        // keep their own slots. With the names "A", "" and "C", rows 0 and 2 show and row 1 is
        // hidden.
        object.SetActive(!name.empty());
        if (auto* button = object.GetComponent<SaveGameButton>(); button && button->Label && !name.empty()) {
            button->Label->text(name);
        }
    }
}

void MainMenuHud::LoadSave(int SlotNo) {
    GKHUD* hud = GKHUD::instance;
    if (SlotNo == -2) {
        // The toggle starts no game and leaves the menu up. The flag is read later in
        // JourneyOnwards, which then lets the editor select the current tile.
        const bool wasOn = EditorMode;
        EditorMode = !wasOn;
        if (hud && hud->editorButtonLabel) {
            hud->editorButtonLabel->text(wasOn ? "Enable Editor" : "Editor Enabled");
        }
        return;
    }
    if (SlotNo < -2) {
        return;
    }
    ResetFlaskGuards();
    GameWorldController* world = GameWorldController::instance;
    // The data files are chosen and the globals set up before JourneyOnwards switches level. This
    // path skips the wizard, whose class stage would have set the vitality, so a flat 255 is given
    // here.
    if (SlotNo == -1) {
        if (world) {
            world->Lev_Ark_File_Selected = std::string("DATA") + GKClass::sep + "LEV.ARK";
            world->SCD_Ark_File_Selected = std::string("DATA") + GKClass::sep + "SCD.ARK";
            world->InitBGlobals(0);
        }
        SetNewGameClock();
        if (GKCharacter* player = GKCharacter::Instance) {
            player->MaxVIT(255);
            player->CurVIT(255);
        }
        JourneyOnwards();
        return;
    }
    // The save folder's restore, shared with the options menu; play goes on at the title when it fails.
    const std::string listed =
        static_cast<size_t>(SlotNo) < saveNames.size() ? saveNames[static_cast<size_t>(SlotNo)] : std::string();
    // Negative slots have returned by now, so the conversion to size_t above cannot wrap. A slot
    // beyond saveNames is passed on with an empty name.
    if (SaveFolder::RestoreFromSlot(SlotNo, listed)) {
        if (GKCharacter* player = GKCharacter::Instance) {
            player->Death = false;
        }
        sceneObject().SetActive(false);
    }
}

void MainMenuHud::JourneyOnwards() {
    GameWorldController* world = GameWorldController::instance;
    GKCharacter* player = GKCharacter::Instance;
    GKHUD* hud = GKHUD::instance;
    // Stays true for the whole handover, so code that asks sees loading until the last step is
    // done. A return added anywhere below would have to clear it first.
    GameWorldController::LoadingGame = true;
    if (world) {
        // The level is switched first, then the player is moved to StartPos, and the controller
        // and motor are enabled after that, so they start from the new position in the new level.
        world->SwitchLevel(world->startLevel);
    }
    if (player && world) {
        player->transform().position(world->StartPos);
    }
    if (hud) {
        hud->sceneObject().SetActive(true);
    }
    if (player) {
        if (player->playerController) {
            player->playerController->enabled(true);
        }
        player->Death = false;
        if (player->playerMotor) {
            player->playerMotor->enabled(true);
        }
    }
    if (world) {
        world->AtMainMenu = false;
    }
    if (player && player->playerInventory) {
        player->playerInventory->Refresh();
        player->playerInventory->UpdateLightSources();
    }
    if (hud) {
        hud->RefreshPanels(0);
    }
    // Turning the menu's object off does not leave this method; the editor step and the reset of
    // LoadingGame still run.
    sceneObject().SetActive(false);
    if (EditorMode && IngameEditor::instance) {
        IngameEditor::instance->SelectCurrentTile();
    }
    GameWorldController::LoadingGame = false;
}

void MainMenuHud::RestartGameScene() {
    if (engine::Engine* engine = engine::Engine::instance()) {
        engine->LoadScene(GameScene::Index);
    }
}

// ---- Character creation.

std::string MainMenuHud::getQuestion(int stage) {
    switch (stage) {
    case Chargen::STAGE_GENDER:
        return Block2(1);
    case Chargen::STAGE_HANDENESS:
        return Block2(2);
    case Chargen::STAGE_CLASS:
        return Block2(3);
    case Chargen::STAGE_SKILLS_1:
    case Chargen::STAGE_SKILLS_2:
    case Chargen::STAGE_SKILLS_3:
    case Chargen::STAGE_SKILLS_4:
    case Chargen::STAGE_SKILLS_5:
        return Block2(4);
    // Portraits are picked by picture, so this stage has an empty question. ChargenClick blanks
    // the label itself on entering it.
    case Chargen::STAGE_PORTRAIT:
        return "";
    case Chargen::STAGE_DIFFICULTY:
        return Block2(6);
    case Chargen::STAGE_NAME:
        return Block2(7);
    case Chargen::STAGE_CONFIRM:
        return Block2(8);
    default:
        return "UNKNOWN Option!";
    }
}

std::string MainMenuHud::getClass(int charClass) {
    // Class names stand in a row from string 23: class 0 gives 23 and class 7 gives 30.
    return Block2(charClass + 23);
}

void MainMenuHud::StartChargen() {
    chargenStage = Chargen::STAGE_GENDER;
    SetText(CharGenQuestion, getQuestion(chargenStage));
    InitChargenScreen();
    // Opened before PlaceButtons, which takes the button pictures from this loader.
    chrBtns = std::make_unique<GRLoader>(GRLoader::CHRBTNS_GR, 9);
    PlaceButtons(Chargen::GetChoices(Chargen::STAGE_GENDER, -1), false);
}

// Runs when creation starts and again when the finished character is refused, so nothing of the
// earlier sheet stays visible. AdvanceSkill relies on the blank skill lines, since it writes into
// the first empty one.
void MainMenuHud::InitChargenScreen() {
    for (const Label& label : {CharName, CharGender, CharStr, CharDex, CharInt, CharVit, CharClass}) {
        SetText(label, "");
    }
    for (size_t i = 0; i < 5; ++i) {
        SetText(CharSkillName[i], "");
        SetText(CharSkillVal[i], "");
        if (_RES == GAME_GK2) {
            for (const Label& label : {CharSkillName[i], CharSkillVal[i]}) {
                if (label) {
                    label->color(kWhite);
                }
            }
        }
    }
    if (CharGenBody) {
        // A game without that resource shows an empty portrait.
        std::shared_ptr<engine::Texture> blank = engine::Resources::Texture(_RES + "/Sprites/texture_blank");
        CharGenBody->sprite(nullptr);
        CharGenBody->texture(blank ? blank : ArtLoader::CreateBlankImage(1, 1));
    }
}

void MainMenuHud::RemoveButtons() {
    if (!CharGen) {
        return;
    }
    for (engine::Transform* child : CharGen->transform().children()) {
        engine::SceneObject& object = child->sceneObject();
        // The copies are recognised by the start of their name, which they share with their
        // templates. A permanent direct child of the panel must not begin with "_Char", or it
        // would be destroyed along with them.
        if (object.name().rfind("_Char", 0) == 0) {
            scene().Destroy(object);
        }
    }
}

// For text buttons the list holds block 2 string numbers; for image buttons just its length
// counts. Old buttons go first, so an empty list simply clears the panel.
void MainMenuHud::PlaceButtons(const std::vector<int>& buttons, bool isImageButton) {
    RemoveButtons();
    const Object& templ = isImageButton ? CharGenImageButtonTemplate : CharGenTextButtonTemplate;
    if (buttons.empty() || !CharGen || !templ) {
        return;
    }
    GRLoader* art = chrBtns.get();
    // Read from the player, so the gender answer must be stored before the portraits are placed.
    const bool female = GKCharacter::Instance && GKCharacter::Instance->isFemale;
    const bool twoColumns = !isImageButton && buttons.size() >= 10;
    for (size_t k = 0; k < buttons.size(); ++k) {
        const int i = static_cast<int>(k);
        engine::SceneObject& copy = scene().Instantiate(*templ, CharGen.get());
        copy.SetActive(true);
        auto* button = copy.GetComponent<ChargenButton>();
        auto* rect = copy.GetComponent<engine::ui::RectTransform>();
        if (!button) {
            continue;
        }
        button->ButtonBG = copy.GetComponent<engine::ui::Image>();
        button->SubmitTarget = this;
        // The button reports its position in the list and not the string number: the third choice
        // sends 2, and ChargenClick or AdvanceSkill looks that up in the same list.
        button->Value = i;
        copy.transform().localScale({1.0f, 1.0f, 0.0f});
        glm::vec2 at{70.0f, 60.0f - 20.0f * static_cast<float>(i)};
        if (isImageButton) {
            button->ButtonOff = Picture(art, 4);
            button->ButtonOn = Picture(art, 5);
            button->ButtonImage = PartOf<engine::ui::Image>(copy, "ButtonImage");
            button->ButtonText = nullptr;
            // Portraits start at picture 7 for men and 12 for women, so the third button shows 9
            // or 14.
            ShowPicture(button->ButtonImage, Picture(art, female ? i + 12 : i + 7));
            at = {70.0f, 70.0f - 35.0f * static_cast<float>(i)};
        } else {
            button->ButtonOff = Picture(art, 2);
            button->ButtonOn = Picture(art, 6);
            button->ButtonText = PartOf<engine::ui::Text>(copy, "ButtonText");
            button->ButtonImage = nullptr;
            SetText(button->ButtonText, Block2(buttons[k]));
            // Ten or more entries are split after the fifth: entry 4 lands at (40, -20) and entry
            // 5 starts the right column at (110, 60). Nine entries stay in one column that reaches
            // down to 60 - 160 = -100.
            if (twoColumns) {
                at = i < 5 ? glm::vec2{40.0f, 60.0f - 20.0f * static_cast<float>(i)}
                           : glm::vec2{110.0f, 60.0f - 20.0f * static_cast<float>(i - 5)};
            }
        }
        ShowPicture(button->ButtonBG, button->ButtonOff);
        if (rect) {
            rect->anchoredPosition(at);
        }
    }
}

void MainMenuHud::EnterSkillStage() {
    SetText(CharGenQuestion, getQuestion(chargenStage));
    const std::vector<int>& choices = Chargen::GetChoices(chargenStage, CharClassAns);
    if (choices.size() == 1) {
        // ChargenClick takes the single entry, steps to the next stage and may come straight back
        // here, so one click can pass several such stages. The chain ends at the latest with
        // STAGE_SKILLS_5, which goes on to the portraits.
        ChargenClick(0);
    } else {
        PlaceButtons(choices, false);
    }
}

// Stage must be the one whose buttons were shown, because option is an index into that stage's
// list for the chosen class. An index outside the list changes nothing.
void MainMenuHud::AdvanceSkill(int option, int Stage) {
    const std::vector<int>& choices = Chargen::GetChoices(Stage, CharClassAns);
    Skills* skills = PlayerSkills();
    if (option < 0 || static_cast<size_t>(option) >= choices.size() || !skills) {
        return;
    }
    const int id = choices[static_cast<size_t>(option)];
    // The list entry serves twice: as the string number of the skill's name and, less 30, as the
    // skill itself. Entry 37 is skill 7.
    const int skill = id - 30;
    const int r = engine::Random::Range(1, SkillSeed);
    // The bonus can lift the roll no higher than SkillSeed: with a seed of 10, a roll of 7 and a
    // bonus of 5, the result is min(12, 10) = 10.
    const int points = std::min(r + Skills::getSkillAttributeBonus(skill), SkillSeed);
    skills->AdvanceSkill(skill, points);
    const std::string name = Block2(id);
    for (size_t line = 0; line < 5; ++line) {
        const Label& nameLabel = CharSkillName[line];
        if (!nameLabel) {
            continue;
        }
        const std::string& shown = nameLabel->text();
        // A skill picked a second time updates the line that already bears its name; a new one
        // takes the first empty line. Five skill stages can fill at most the five lines.
        if (shown.empty() || shown == name) {
            nameLabel->text(name);
            SetText(CharSkillVal[line], std::to_string(skills->GetSkill(skill)));
            break;
        }
    }
}

void MainMenuHud::EnterCharNameEvent() {
    if (!EnterCharName) {
        return;
    }
    std::string text = EnterCharName->text();
    // A name that is empty or all white space becomes "Wanderer", in the field as well as on the
    // sheet and the player.
    if (text.find_last_not_of(" \t\r\n\f\v") == std::string::npos) {
        EnterCharName->text("Wanderer");
        text = "Wanderer";
    }
    SetText(CharName, text);
    if (GKCharacter* player = GKCharacter::Instance) {
        player->CharName = text;
    }
    GKHUD::EnableDisableControl(EnterCharName.get(), false);
    // Moves the wizard from the name stage to the confirm stage, where the 0 is not looked at.
    // ChargenClick goes by chargenStage, so this must run during the name stage: at the confirm
    // stage a 0 would begin the game.
    ChargenClick(0);
}

// Takes the answer to the current stage, moves chargenStage on and prepares the next screen. Cases
// that break reach the last line, which shows the new stage's question; those that return have set
// the question themselves, begin the game, or ignore the answer.
void MainMenuHud::ChargenClick(int option) {
    GKCharacter* player = GKCharacter::Instance;
    Skills* skills = PlayerSkills();
    const auto choiceText = [](const std::vector<int>& list, int index) {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? Block2(list[static_cast<size_t>(index)])
                                                                      : std::string();
    };
    switch (chargenStage) {
    case Chargen::STAGE_GENDER:
        // Done at the gender answer and not in StartChargen, so a character begun again from the
        // confirm stage passes through it too.
        if (skills) {
            skills->InitSkills();
        }
        if (player) {
            player->isFemale = option != 0;
        }
        SetText(CharGender, choiceText(Chargen::GenderChoice, option));
        chargenStage = Chargen::STAGE_HANDENESS;
        PlaceButtons(Chargen::GetChoices(chargenStage, CharClassAns), false);
        break;
    case Chargen::STAGE_HANDENESS:
        if (player) {
            // The first answer sets this flag, the reverse of the gender stage: option 0 gives
            // isLefty true but isFemale false.
            player->isLefty = option == 0;
        }
        chargenStage = Chargen::STAGE_CLASS;
        PlaceButtons(Chargen::GetChoices(chargenStage, CharClassAns), false);
        break;
    case Chargen::STAGE_CLASS: {
        // Classes run from 0 to 7; any other answer leaves the wizard at this stage with nothing
        // changed.
        if (option < 0 || option > 7) {
            return;
        }
        if (player) {
            player->CharClass = option;
        }
        CharClassAns = option;
        // Must be set before the rolls below, which use it as their range. AdvanceSkill uses it
        // again in the skill stages.
        SkillSeed = Chargen::getSeed(option);
        const auto roll = [this](int base) {
            // Keeps each attribute between 12 and 30: a base of 8 with a roll of 2 gives 10 and is
            // raised to 12, while 20 with 14 gives 34 and is cut to 30.
            return std::min(std::max(base + engine::Random::Range(1, SkillSeed), 12), 30);
        };
        const int str = roll(Chargen::getBaseSTR(option));
        const int intelligence = roll(Chargen::getBaseINT(option));
        const int dex = roll(Chargen::getBaseDEX(option));
        if (skills) {
            skills->STR = str;
            skills->INT = intelligence;
            skills->DEX = dex;
        }
        SetText(CharStr, "Str:   " + std::to_string(str));
        SetText(CharInt, "Int:   " + std::to_string(intelligence));
        SetText(CharDex, "Dex:   " + std::to_string(dex));
        SetText(CharClass, getClass(option));
        if (player) {
            // Vitality is twice the strength, so it lies between 24 and 60.
            player->MaxVIT(2 * str);
            player->CurVIT(2 * str);
        }
        SetText(CharVit, "Vit:   " + std::to_string(2 * str));
        chargenStage = Chargen::STAGE_SKILLS_1;
        EnterSkillStage();
        return;
    }
    case Chargen::STAGE_SKILLS_1:
    case Chargen::STAGE_SKILLS_2:
    case Chargen::STAGE_SKILLS_3:
    case Chargen::STAGE_SKILLS_4:
        AdvanceSkill(option, chargenStage);
        // Relies on the skill stages having consecutive values. The fifth has its own case because
        // the portraits follow it.
        ++chargenStage;
        EnterSkillStage();
        return;
    case Chargen::STAGE_SKILLS_5:
        AdvanceSkill(option, chargenStage);
        chargenStage = Chargen::STAGE_PORTRAIT;
        PlaceButtons(Chargen::PortraitsChoice, true);
        SetText(CharGenQuestion, "");
        return;
    case Chargen::STAGE_PORTRAIT: {
        const bool female = player && player->isFemale;
        chargenStage = Chargen::STAGE_DIFFICULTY;
        PlaceButtons(Chargen::GetChoices(chargenStage, CharClassAns), false);
        if (player) {
            player->Body = option;
        }
        // Option 2 puts picture 24 on the sheet for a woman and 19 for a man; the HUD body below
        // is then picture 7 or 2 of the other set.
        ShowPicture(CharGenBody, Picture(chrBtns.get(), female ? option + 22 : option + 17));
        if (GKHUD* hud = GKHUD::instance) {
            GRLoader bodies(GRLoader::BODIES_GR);
            ShowPicture(hud->playerBody, bodies.LoadImageAt(female ? option + 5 : option));
        }
        break;
    }
    case Chargen::STAGE_DIFFICULTY:
        if (GameWorldController* world = GameWorldController::instance) {
            world->difficulty = option;
        }
        chargenStage = Chargen::STAGE_NAME;
        RemoveButtons();
        // This stage has no buttons: the wizard waits for EnterCharNameEvent to send the name and
        // move it on.
        if (EnterCharName) {
            GKHUD::EnableDisableControl(EnterCharName.get(), true);
            ShowPicture(EnterCharName->GetComponent<engine::ui::Image>(), Picture(chrBtns.get(), 2));
            EnterCharName->ActivateInputField();
        }
        break;
    case Chargen::STAGE_NAME:
        chargenStage = Chargen::STAGE_CONFIRM;
        GKHUD::EnableDisableControl(EnterCharName.get(), false);
        PlaceButtons(Chargen::GetChoices(chargenStage, CharClassAns), false);
        break;
    case Chargen::STAGE_CONFIRM:
        // Any answer but the first discards the sheet and goes back to the gender question.
        if (option != 0) {
            chargenStage = Chargen::STAGE_GENDER;
            InitChargenScreen();
            PlaceButtons(Chargen::GetChoices(chargenStage, CharClassAns), false);
            break;
        }
        BeginGame();
        return;
    default:
        return;
    }
    SetText(CharGenQuestion, getQuestion(chargenStage));
}

// Sets what the wizard has not: experience, mana, quest state, runes, the clock and food. Vitality
// is left alone because the class stage has already stored it.
void MainMenuHud::BeginGame() {
    GKCharacter* player = GKCharacter::Instance;
    Skills* skills = PlayerSkills();
    if (player) {
        player->EXP = 50;
        player->TrainingPoints = 1;
        if (Magic* magic = player->PlayerMagic.get()) {
            // Worked out here because the skill stages may have raised the mana skill: a skill of
            // 12 gives 36. Without Skills the mana is 0.
            const int mana = 3 * (skills ? skills->GetSkill(Skills::SkillMana) : 0);
            magic->MaxMana(mana);
            magic->CurMana(mana);
            magic->TrueMaxMana = mana;
        }
    }
    if (GameWorldController* world = GameWorldController::instance) {
        world->InitBGlobals(0);
    }
    if (Quest* quest = Quest::instance) {
        std::fill(quest->QuestVariables.begin(), quest->QuestVariables.end(), 0);
        if (_RES == GAME_GK2) {
            // These values are in a different member from the QuestVariables just cleared, so the
            // fill does not cover them.
            for (size_t v = 101; v <= 106; ++v) {
                quest->variables[v] = 255;
            }
        } else if (_RES == GAME_GK1 || _RES == GAME_GKDEMO) {
            quest->TalismansRemaining = 8;
            quest->VirudarDream = 0;
            quest->IncenseDream = 0;
            quest->DayVirudarDream = 0;
            quest->isOrbDestroyed = false;
            quest->isVirudarBuried = false;
            quest->isCupFound = false;
        }
    }
    if (player && player->PlayerMagic) {
        player->PlayerMagic->PlayerRunes.fill(false);
    }
    SetNewGameClock();
    if (player) {
        player->FoodLevel = 192;
        player->Fatigue = 20;
    }
    // Comes last because it starts play and refreshes the inventory and panels, which should find
    // the starting values in place.
    JourneyOnwards();
}

} // namespace Hollowmark
