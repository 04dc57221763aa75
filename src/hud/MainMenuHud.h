#pragma once

#include "hud/GuiBase.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class InputField;
class Text;
} // namespace engine::ui

namespace Hollowmark {

class GRLoader;
namespace Game {
class CanvasSortOrderChanger;
}

// The title menu: the introduction, character creation, the credits and the saved-game list, every way into play
// ending in JourneyOnwards. Character creation is its twelve-stage wizard, run while MenuMode is 1.
class MainMenuHud : public GuiBase {
public:
    using Object = engine::Ref<engine::SceneObject>;
    using Label = engine::Ref<engine::ui::Text>;

    static MainMenuHud* instance;

    // Title.
    Object OpScr;   // the title panel; its image shows the title picture
    Object CharGen; // the creation panel; its image shows the creation picture, and the made buttons hang under it
    Object IntroductionButton, CreateCharacterButton, CreditsButton, JourneyOnButton;
    Object SavesScrollRect; // the saved-game list
    Object SavesContent;    // its content: one save-slot button per slot, in slot order
    Object SaveGameButtonTemplate;
    engine::Ref<Game::CanvasSortOrderChanger> _touchCameraCanvasSortOrderCnanger;

    // Creation sheet.
    Label CharGenQuestion, CharName, CharGender, CharClass, CharStr, CharDex, CharInt, CharVit;
    std::array<Label, 5> CharSkillName{};
    std::array<Label, 5> CharSkillVal{};
    engine::Ref<engine::ui::Image> CharGenBody;
    engine::Ref<engine::ui::InputField> EnterCharName;
    Object CharGenTextButtonTemplate;  // "_CharGenTextButton"
    Object CharGenImageButtonTemplate; // "_CharGenImageButton"

    int MenuMode = 0; // 0 title buttons, 1 character creation, 2 saved-game list
    int chargenStage = 0;
    int CharClassAns = 0;
    int SkillSeed = 0;
    std::unique_ptr<GRLoader> chrBtns; // "CHRBTNS.GR", palette 9, opened when creation starts
    std::vector<std::string> saveNames = std::vector<std::string>(4);

    MainMenuHud();
    ~MainMenuHud() override;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Title and creation buttons: while MenuMode is not 0 the answer goes to the creation wizard.
    void ButtonClickMainMenu(int option);
    // The title screen and its buttons, with character creation hidden.
    static void ShowTitleMenu();
    // -2 toggles the editor, -1 starts a new game without creation, n >= 0 restores folder "SAVE" n + 1.
    void LoadSave(int SlotNo);
    void JourneyOnwards();
    engine::Routine RebuildSaveScrollRectContent();
    void DisplaySaveGames();
    void RestartGameScene();

    // ---- Character creation.
    void ChargenClick(int option);
    void PlaceButtons(const std::vector<int>& buttons, bool isImageButton);
    void RemoveButtons();
    void AdvanceSkill(int option, int Stage);
    void InitChargenScreen();
    void EnterCharNameEvent();
    // Block 2 string 1 to 8 by stage; "UNKNOWN Option!" for a stage without a question.
    static std::string getQuestion(int stage);
    static std::string getClass(int charClass);

private:
    void StartChargen();
    // The question of the new stage, then its buttons, or its single entry taken at once.
    void EnterSkillStage();
    void BeginGame();
    void StartRebuild();
    engine::Event<>::Token rootClosedToken_ = 0;
    engine::RoutineHandle rebuild_{};
};

} // namespace Hollowmark
