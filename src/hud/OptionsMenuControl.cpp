/*
 * Runs the in-game options menu as a main page and sub-pages, made by switching scene objects on
 * and off. Buttons send codes to ButtonClickOptionsMenu, which opens a page, applies a setting or
 * leaves the menu. initMenu stops game time and shows the main page; ReturnToGame starts time
 * again and closes the menu, so the two belong together. saveNames, filled by DisplaySaves,
 * decides which slots can be restored, while the slot buttons are built beforehand from templates.
 * Pictures are looked up through Art, which hides the difference between GK2 and the other games.
 */
#include "hud/OptionsMenuControl.h"

#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/Loader.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "hud/HudArt.h"
#include "hud/InputHandler.h"
#include "hud/InteractionModeControl.h"
#include "hud/OptionsMenuButton.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/SaveFolder.h"
#include "shell/InputManager.h"
#include "shell/NavigatorHolder.h"
#include "shell/RestoreSaveMenuButton.h"
#include "shell/SaveMenuButton.h"
#include "world/GameWorldController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <tuple>

namespace Hollowmark {

namespace {

void Show(const OptionsMenuControl::Object& object, bool shown) {
    GKHUD::EnableDisableControl(object, shown);
}

void Show(const OptionsMenuControl::Picture& picture, bool shown) {
    GKHUD::EnableDisableControl(picture.get(), shown);
}

// GK2's pictures: entries 1 to 5 whole images of the set; the others a 16-row band of an image, from row d up.
constexpr std::array<std::pair<int, int>, 5> kGK2Whole{{{1, 3}, {2, 6}, {3, 5}, {4, 7}, {5, 4}}};
// Each entry is picture number, source image, d. Entry 6 is image 3 from row 98, so rows 98 to 113
// fill its 16 rows. Numbers 0 and 51 are in neither table and stay null in GK2Imgs.
constexpr std::array<std::tuple<int, int, int>, 56> kGK2Bands{{
    {6, 3, 98},   {7, 8, 98},   {8, 3, 82},   {9, 8, 82},   {10, 3, 66}, {11, 8, 66},  {12, 3, 50},  {13, 8, 50},
    {14, 3, 34},  {15, 8, 34},  {16, 3, 3},   {17, 8, 3},   {18, 3, 18}, {19, 8, 18},  {20, 7, 66},  {21, 12, 66},
    {22, 7, 50},  {23, 12, 50}, {24, 6, 18},  {25, 11, 18}, {26, 4, 3},  {27, 9, 3},   {28, 7, 34},  {29, 12, 34},
    {30, 6, 82},  {31, 11, 82}, {32, 6, 66},  {33, 11, 66}, {34, 6, 50}, {35, 11, 50}, {36, 6, 34},  {37, 11, 34},
    {38, 4, 66},  {39, 9, 66},  {40, 4, 50},  {41, 9, 50},  {42, 4, 34}, {43, 9, 34},  {44, 4, 18},  {45, 9, 18},
    {46, 14, 33}, {47, 15, 33}, {48, 15, 49}, {49, 15, 17}, {50, 15, 1}, {52, 14, 17}, {53, 13, 49}, {54, 13, 33},
    {55, 13, 17}, {56, 13, 1},  {57, 5, 66},  {58, 10, 66}, {59, 5, 50}, {60, 10, 50}, {61, 4, 2},   {62, 9, 2},
}};

} // namespace

// Four unnamed slots stand in until Start sizes the list from the game model; RestoreFromSlot
// ignores a slot without a name.
OptionsMenuControl::OptionsMenuControl() {
    saveNames.assign(4, "");
}
OptionsMenuControl::~OptionsMenuControl() = default;

void OptionsMenuControl::Start() {
    SaveSlotsMenu::Start();
    // The scene names GK1's mode buttons; GK2 shows its own row.
    if (GKHUD* hud = GKHUD::instance; hud && _RES == GAME_GK2 && hud->InteractionControlGK2) {
        InteractionMenu = &hud->InteractionControlGK2->sceneObject();
    }
    AddSavesButtonToScrollRects();
    InitOptionButtonsArt();
    // Token 0 means not subscribed yet, so a repeated Start adds no second handler. The slot
    // buttons are rebuilt when the root view closes, which picks up a changed MaxSavesCount.
    if (rootClosedToken_ == 0) {
        engine::Ref<OptionsMenuControl> self = this;
        rootClosedToken_ = Game::NavigatorHolder::OnRootViewClosed.Add([self] {
            if (self) {
                self->AddSavesButtonToScrollRects();
            }
        });
    }
}

void OptionsMenuControl::OnDestroy() {
    Game::NavigatorHolder::OnRootViewClosed.Remove(rootClosedToken_);
}

// While a navigator view is open Escape is ignored here, so one key press cannot also close the
// menu beneath that view.
void OptionsMenuControl::Update() {
    SaveSlotsMenu::Update();
    // The Escape that opened the menu is not the one that closes it.
    if (engine::Time::frameCount == openedFrame_ || !Game::InputManager::EscapeKeyPressed() ||
        Game::NavigatorHolder::HasAnyView()) {
        return;
    }
    // An open save-name prompt closes first, the menu on the next Escape.
    if (WindowDetect::WaitingForInput) {
        Game::SaveMenuButton::CancelPrompt();
        return;
    }
    ClearHighlights();
    ReturnToGame();
}

// Serves both to open the menu and to come back from a sub-page, since the cancel codes call it
// too. Time stays stopped until ReturnToGame.
void OptionsMenuControl::initMenu() {
    engine::Time::timeScale = 0.0f;
    openedFrame_ = engine::Time::frameCount;
    if (DisplayBG) {
        ShowPicture(DisplayBG, MainBG);
    }
    for (const Object& button : {SaveMenu, RestoreMenu, MusicMenu, SoundMenu, DetailMenu, ReturnMenu, QuitMenu}) {
        Show(button, true);
    }
    // These two lists must cover everything a page passes to ShowPage. A control added to a page
    // but not here would stay visible over the main page.
    for (const Object& element : {SaveSlotsScrollView, RestoreSaveSlotsScrollView, Save_Cancel, Restore_Cancel, MusicOn,
                                  MusicOff, Music_Cancel, SoundOn, SoundOff, Sound_Cancel, DetailLow, DetailMed,
                                  DetailHi, DetailBest, Detail_Cancel, QuitYes, QuitNo}) {
        Show(element, false);
    }
    for (const Picture& picture : {MusicState, SoundState, DetailState, Restore_State, Sound_Label}) {
        Show(picture, false);
    }
}

// Hides the main buttons only, not the controls of another page, so it expects to be called from
// the main page; going from one page to another has to pass through initMenu.
void OptionsMenuControl::ShowPage(const ArtLoader::TexturePtr& background, std::initializer_list<Object> shown) {
    ShowPicture(DisplayBG, background);
    for (const Object& button : {SaveMenu, RestoreMenu, MusicMenu, SoundMenu, DetailMenu, ReturnMenu, QuitMenu}) {
        Show(button, false);
    }
    for (const Object& element : shown) {
        Show(element, true);
    }
}

namespace {
// Lets a page list mix pictures with plain objects; an empty picture becomes an empty object
// instead of being dereferenced.
OptionsMenuControl::Object ObjectOf(const OptionsMenuControl::Picture& picture) {
    return picture ? OptionsMenuControl::Object(&picture->sceneObject()) : OptionsMenuControl::Object();
}
} // namespace

void OptionsMenuControl::OptionSave() {
    ShowPage(SaveBG, {SaveSlotsScrollView, Save_Cancel});
    // The descriptions are read again on each opening, so a save made since the last one is
    // listed.
    DisplaySaves();
}

void OptionsMenuControl::OptionRestore() {
    ShowPage(RestoreBG, {RestoreSaveSlotsScrollView, Restore_Cancel, ObjectOf(Restore_State)});
    DisplaySaves();
}

void OptionsMenuControl::OptionMusic() {
    ShowPage(MusicBG, {ObjectOf(MusicState), MusicOff, MusicOn, Music_Cancel});
}

void OptionsMenuControl::OptionSound() {
    ShowPage(SoundBG, {ObjectOf(SoundState), SoundOff, SoundOn, Sound_Cancel, ObjectOf(Sound_Label)});
}

void OptionsMenuControl::OptionDetail() {
    ShowPage(DetailBG, {ObjectOf(DetailState), DetailLow, DetailMed, DetailHi, DetailBest, Detail_Cancel});
}

void OptionsMenuControl::OptionQuit() {
    ShowPage(QuitBG, {QuitYes, QuitNo});
}

// Highlights go first because the clicked button is often hidden by its own action and would
// otherwise still be lit when shown again. A code without a case does nothing.
void OptionsMenuControl::ButtonClickOptionsMenu(int index) {
    ClearHighlights();
    switch (index) {
    case SAVE:
        OptionSave();
        break;
    case SAVE_SLOT_CANCEL:
    case RESTORE_SLOT_CANCEL:
    case MUSIC_CANCEL:
    case SOUND_CANCEL:
    case DETAIL_DONE:
        // Done on the detail page needs no extra step: SetDetail has already applied the level at
        // the click.
        initMenu();
        break;
    case RESTORE:
        OptionRestore();
        break;
    case RESTORE_SLOT_0:
    case RESTORE_SLOT_1:
    case RESTORE_SLOT_2:
    case RESTORE_SLOT_3:
        // The codes run in sequence, so the difference is the slot counted from 0: RESTORE_SLOT_2
        // is 9, and 9 - 7 gives slot 2, the third one.
        RestoreFromSlot(index - RESTORE_SLOT_0);
        break;
    case MUSIC:
        OptionMusic();
        break;
    case MUSIC_ON:
    case MUSIC_OFF:
        ToggleMusic(index == MUSIC_ON ? 1 : 0);
        break;
    case SOUND:
        OptionSound();
        break;
    case SOUND_ON:
    case SOUND_OFF:
        ToggleSound(index == SOUND_ON ? 1 : 0);
        break;
    case DETAIL:
        OptionDetail();
        break;
    case DETAIL_LOW:
    case DETAIL_MED:
    case DETAIL_HI:
    case DETAIL_BEST:
        SetDetail(index);
        break;
    case RETURN:
        ReturnToGame();
        break;
    case QUIT:
        OptionQuit();
        break;
    case QUIT_YES:
        OptionQuitYes();
        break;
    case QUIT_NO:
        OptionQuitNo();
        break;
    default:
        break;
    }
}

// Any state but 0 means on. The indicator and the PlayMusic flag change even when there is no
// music controller to resume or stop.
void OptionsMenuControl::ToggleMusic(int state) {
    MusicController* music = MusicController::instance;
    if (state != 0) {
        ShowPicture(MusicState, MusicStateOn);
        if (music) {
            music->ResumeAll();
        }
    } else {
        ShowPicture(MusicState, MusicStateOff);
        if (music) {
            music->StopAll();
        }
    }
    MusicController::PlayMusic = state != 0;
}

void OptionsMenuControl::ToggleSound(int state) {
    ShowPicture(SoundState, state != 0 ? SoundStateOn : SoundStateOff);
    ObjectInteraction::PlaySoundEffects = state != 0;
}

// Takes a button code, not a level. The range check keeps the index within the four pictures:
// DETAIL_MED is 22, 22 - 21 gives level 1, which selects DetailStateMed and quality level 1. Any
// other code leaves picture and quality as they are.
void OptionsMenuControl::SetDetail(int DetailLevel) {
    const ArtLoader::TexturePtr* pictures[4] = {&DetailStateLow, &DetailStateMed, &DetailStateHi, &DetailStateBest};
    if (DetailLevel < DETAIL_LOW || DetailLevel > DETAIL_BEST) {
        return;
    }
    const int level = DetailLevel - DETAIL_LOW;
    ShowPicture(DetailState, *pictures[level]);
    engine::QualitySettings::SetQualityLevel(level, true);
}

void OptionsMenuControl::OptionQuitYes() {
    if (engine::Engine* engine = engine::Engine::instance()) {
        engine->Quit();
    }
}

// No leaves the whole menu for the game; it does not go back to the main page.
void OptionsMenuControl::OptionQuitNo() {
    ReturnToGame();
}

// The single way out of the menu, also reached from SaveSlotsMenu after a save or restore. An open
// save-name prompt is cancelled first so that it does not outlive the menu.
void OptionsMenuControl::ReturnToGame() {
    Game::SaveMenuButton::CancelPrompt();
    Show(InteractionMenu, true);
    // Play resumes in use mode whatever mode was active before; UpdateNow asks the mode buttons to
    // follow.
    Character::InteractionMode = Character::InteractionModeUse;
    InteractionModeControl::UpdateNow = true;
    if (GKHUD* hud = GKHUD::instance) {
        GKHUD::EnableDisableControl(hud->InteractionControlGK2BG.get(), false);
    }
    sceneObject().SetActive(false);
    // Undoes the zero set by initMenu. The scale is put to 1, not to an earlier value, so a slowed
    // game would resume at normal speed.
    engine::Time::timeScale = 1.0f;
}

// Refreshes saveNames, which RestoreFromSlot checks, and lists the slots in the message scroll.
void OptionsMenuControl::DisplaySaves() {
    ScrollController* scroll = GKHUD::instance ? GKHUD::instance->MessageScroll.get() : nullptr;
    if (scroll) {
        scroll->Clear();
    }
    // A negative maximum counts as no slots; cast to size_t it would ask for an enormous list.
    const int count = std::max(0, GameModel::CurrentModel().MaxSavesCount);
    saveNames.assign(static_cast<size_t>(count), "");
    for (int n = 1; n <= count; ++n) {
        // Folders count from 1 and saveNames from 0, so folder 1 fills entry 0.
        saveNames[static_cast<size_t>(n - 1)] = SaveFolder::ReadDesc(n); // a save cut off mid-switch comes back first
    }
    // Left only now, because the names are needed for restoring even without a scroll to print
    // them.
    if (!scroll) {
        return;
    }
    for (size_t i = 0; i < saveNames.size(); ++i) {
        const std::string& name = saveNames[i];
        // Slots are numbered from 1 for the player: entry 0 named "Cave" prints "1 Cave", an empty
        // entry 2 prints "3 No Save Data".
        scroll->Add(name.empty() ? std::to_string(i + 1) + " No Save Data" : std::to_string(i + 1) + " " + name);
    }
}

// Throws away the old slot buttons of both lists and builds one per slot from each list's
// template. The names are blanked as well, so nothing can be restored until DisplaySaves has run
// again.
void OptionsMenuControl::AddSavesButtonToScrollRects() {
    const int count = std::max(0, GameModel::CurrentModel().MaxSavesCount);
    saveNames.assign(static_cast<size_t>(count), "");
    for (const Object& content : {SaveSlotsContent, RestoreSaveSlotsContent}) {
        if (content) {
            for (engine::Transform* child : content->transform().children()) {
                scene().Destroy(child->sceneObject());
            }
        }
    }
    const std::pair<Object, Object> lists[2] = {{SaveSlotsContent, SaveMenuButtonTemplate},
                                                {RestoreSaveSlotsContent, RestoreSaveMenuButton}};
    for (const auto& [content, slotTemplate] : lists) {
        if (!content || !slotTemplate) {
            continue;
        }
        for (int slot = 1; slot <= count; ++slot) {
            engine::SceneObject& copy = scene().Instantiate(*slotTemplate, content.get());
            // A template kept inactive would give inactive copies, so each is switched on.
            copy.SetActive(true);
            auto* button = copy.GetComponent<Game::MenuButton>();
            if (!button) {
                continue;
            }
            // The copy's references still point into its template.
            button->_slotNumberText = copy.GetComponentInChildren<engine::ui::Text>(true);
            // Initialize gets the slot counted from 1 and this menu, after the copy's own text has
            // replaced the template's.
            button->Initialize(slot, this);
            if (auto* click = copy.GetComponent<engine::ui::Button>()) {
                engine::Ref<Game::MenuButton> target = button;
                // Listeners that came along with the template are dropped, so a click runs just
                // the one added below, which tests its Ref in case the button is gone.
                click->onClick.Clear();
                click->onClick.Add([target] {
                    if (target) {
                        target->OnSaveButtonClicked();
                    }
                });
            }
            if (auto* rect = copy.GetComponent<engine::ui::RectTransform>()) {
                // Rows are 14 units apart below a margin of 2: slot 1 sits at -2, slot 3 at -30.
                rect->anchoredPosition({0.0f, -2.0f - 14.0f * static_cast<float>(slot - 1)});
            }
        }
        if (auto* rect = content->GetComponent<engine::ui::RectTransform>()) {
            // The content is made as tall as its rows plus the margin, 72 for five slots, and
            // keeps its width.
            rect->sizeDelta({rect->sizeDelta().x, 14.0f * static_cast<float>(count) + 2.0f});
        }
    }
}

// Looks at direct children only; an option button nested deeper keeps its picture.
void OptionsMenuControl::ClearHighlights() {
    for (engine::Transform* child : transform().children()) {
        if (auto* button = child->sceneObject().GetComponent<OptionsMenuButton>()) {
            ShowPicture(button->ButtonBG, button->ButtonOff);
        }
    }
}

// ---- Art.

ArtLoader::TexturePtr OptionsMenuControl::Art(int index) const {
    if (_RES == GAME_GK2) {
        // An index outside the table gives null, as does an entry that was never built.
        return index >= 0 && index < GK2ImageCount ? GK2Imgs[static_cast<size_t>(index)] : nullptr;
    }
    const GameWorldController* world = GameWorldController::instance;
    return world && world->grOptbtns ? world->grOptbtns->LoadImageAt(index) : nullptr;
}

void OptionsMenuControl::SetArt(ArtLoader::TexturePtr& target, int index) {
    target = Art(index);
}

// Needs an element to look up the Image on; an empty one is skipped, while the overload for a
// stored texture overwrites its target even with null.
void OptionsMenuControl::SetArt(const Object& element, int index) {
    if (element) {
        ShowPicture(element->GetComponent<engine::ui::Image>(), Art(index));
    }
}

void OptionsMenuControl::SetArt(const Picture& target, int index) {
    ShowPicture(target, Art(index));
}

// Without the world's option-button set the table keeps its null entries.
void OptionsMenuControl::BuildGK2Images() {
    const GameWorldController* world = GameWorldController::instance;
    GRLoader* set = world ? world->grOptbtns.get() : nullptr;
    if (!set) {
        return;
    }
    for (const auto& [entry, image] : kGK2Whole) {
        GK2Imgs[static_cast<size_t>(entry)] = set->LoadImageAt(image);
    }
    for (const auto& [entry, image, d] : kGK2Bands) {
        // The image is drawn 98 rows off the top for d = 98, so the blank 80 by 16 picture holds
        // just the wanted band.
        GK2Imgs[static_cast<size_t>(entry)] =
            ArtLoader::InsertImage(set->LoadImageAt(image), ArtLoader::CreateBlankImage(80, 16), 0, -d);
    }
}

// GK2's table has to be built first, since each SetArt below reads it through Art.
void OptionsMenuControl::InitOptionButtonsArt() {
    if (_RES == GAME_GK2) {
        BuildGK2Images();
    }
    SetArt(Object(&sceneObject()), 1);
    SetArt(MainBG, 1);
    SetArt(MusicBG, 4);
    SetArt(SoundBG, 4);
    SetArt(DetailBG, 5);
    SetArt(QuitBG, 3);
    SetArt(MusicStateOn, 47);
    SetArt(MusicStateOff, 48);
    SetArt(SoundStateOn, 49);
    SetArt(SoundStateOff, 50);
    SetArt(DetailStateLow, 53);
    SetArt(DetailStateMed, 54);
    SetArt(DetailStateHi, 55);
    SetArt(DetailStateBest, 56);
    SetArt(Restore_State, 46);
    // The indicators start out with the pictures for music on, sound on and best detail. Only
    // pictures are set here; the settings themselves change in ToggleMusic, ToggleSound and
    // SetDetail.
    SetArt(MusicState, 47);
    SetArt(SoundState, 49);
    SetArt(Sound_Label, 52);
    SetArt(DetailState, 56);
}

} // namespace Hollowmark
