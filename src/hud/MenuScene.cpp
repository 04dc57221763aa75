/*
 * Builds three screens in code: the title menu with character creation, the options menu, and the
 * game selection panel. The Builder makes the nodes, components are added to them, and references
 * are stored in the menu and HUD fields through which the rest of the program reaches them. Many
 * buttons carry only a number and a target menu, so the menu decides what a press does; others get
 * their own handler here. Rows and buttons made later come from templates kept outside the lists
 * they fill. The options menu links itself with the HUD's interaction controls, which must exist
 * before it is built.
 */
#include "hud/MenuScene.h"

#include "hud/ChargenButton.h"
#include "hud/GKHUD.h"
#include "hud/GameSelect.h"
#include "hud/HudBuilder.h"
#include "hud/InteractionModeControl.h"
#include "hud/MainMenuButton.h"
#include "hud/MainMenuHud.h"
#include "hud/OptionsMenuButton.h"
#include "hud/OptionsMenuControl.h"
#include "hud/SaveGameButton.h"
#include "shell/NavigatorHolder.h"
#include "shell/RestoreSaveMenuButton.h"
#include "shell/SaveMenuButton.h"
#include "tools/HalcyLevelSelect.h"
#include "world/GameWorldController.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

#include <array>
#include <string>

namespace Hollowmark {

using namespace hud_layout;

namespace {

const engine::Color kListBack{0.08f, 0.07f, 0.06f, 0.85f};

// Returns the label so that callers can stretch it over its parent or keep it for later changes of
// its text.
engine::ui::Text& CentredLabel(Builder& b, engine::SceneObject& parent, const Box& box, const std::string& text,
                               int size) {
    engine::ui::Text& label = b.Label("Label", parent, box, size, engine::ui::TextAnchor::MiddleCenter);
    label.text(text);
    return label;
}

// A scroll list whose content hangs from its top; the content's children are the list's rows.
engine::SceneObject& ScrollList(Builder& b, const std::string& name, engine::SceneObject& parent, const Box& box,
                                engine::Ref<engine::SceneObject>& content) {
    engine::SceneObject& list = b.Node(name, parent, box, false);
    auto& back = list.AddComponent<engine::ui::Image>();
    back.color(kListBack);
    list.AddComponent<engine::ui::RectMask>();
    auto& scroll = list.AddComponent<engine::ui::ScrollView>();
    // The box given here only creates the node; the anchors, pivot and size set below replace it.
    // The content starts with no height, which is left to the code that fills the list.
    engine::SceneObject& rows = b.Node("Content", list, {0, 0, box.w, 0});
    auto& rect = *rows.GetComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.pivot({0.5f, 1.0f});
    rect.sizeDelta({0.0f, 0.0f});
    rect.anchoredPosition({0.0f, 0.0f});
    scroll.content = &rect;
    // Hands the rows' parent back to the menu's own field, so the filling code can add rows
    // without searching for the node.
    content = &rows;
    return list;
}

// A row of a scroll list, laid out by the list as it fills it.
engine::SceneObject& RowTemplate(Builder& b, const std::string& name, engine::SceneObject& parent) {
    // The width of 10 is a placeholder, as the anchors below tie the row to the full width of its
    // parent.
    engine::SceneObject& row = b.Node(name, parent, {0, 0, 10, 12}, false);
    auto& rect = *row.GetComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.pivot({0.5f, 1.0f});
    // With the anchors spanning the parent, the width is relative to it: in a list 140 wide the
    // row is 136 wide. The height of 12 is absolute.
    rect.sizeDelta({-4.0f, 12.0f});
    b.Picture(row, true).color(engine::Color(0.3f, 0.26f, 0.2f, 1.0f));
    return row;
}

// Lays out the character creation screen: the figures, portrait and skills on the left up to x
// 152, the question and the name field to the right of x 166. The labels without text here are
// left for the menu to fill.
void BuildSheet(Builder& b, MainMenuHud& menu, engine::SceneObject& panel) {
    menu.CharName = &b.Label("CharName", panel, {12, 10, 140, 10}, 8);
    menu.CharGender = &b.Label("CharGender", panel, {12, 24, 60, 9}, 7);
    menu.CharClass = &b.Label("CharClass", panel, {76, 24, 76, 9}, 7);
    menu.CharStr = &b.Label("CharStr", panel, {12, 38, 60, 9}, 7);
    menu.CharDex = &b.Label("CharDex", panel, {12, 48, 60, 9}, 7);
    menu.CharInt = &b.Label("CharInt", panel, {12, 58, 60, 9}, 7);
    menu.CharVit = &b.Label("CharVit", panel, {12, 68, 60, 9}, 7);
    menu.CharGenBody = &b.PictureNode("CharGenBody", panel, {92, 36, 48, 56});
    for (size_t i = 0; i < 5; ++i) {
        // Five skill rows, 12 apart: the first is at 110 and the last at 110 + 48 = 158. Name and
        // value share the height, and the value is set to the right so that its digits line up.
        const float y = 110.0f + 12.0f * static_cast<float>(i);
        menu.CharSkillName[i] = &b.Label("CharSkillName_" + std::to_string(i), panel, {12, y, 96, 10}, 7);
        menu.CharSkillVal[i] = &b.Label("CharSkillVal_" + std::to_string(i), panel, {112, y, 28, 10}, 7,
                                        engine::ui::TextAnchor::UpperRight);
    }
    engine::ui::Text& question =
        b.Label("CharGenQuestion", panel, {166, 6, 148, 26}, 8, engine::ui::TextAnchor::UpperCenter);
    // The question can be longer than the 148 units of its box, so it is broken into lines.
    question.wrap(true);
    menu.CharGenQuestion = &question;

    engine::SceneObject& field = b.Node("EnterCharName", panel, {176, 70, 112, 16}, false);
    b.Picture(field, true);
    auto& input = field.AddComponent<engine::ui::InputField>();
    engine::ui::Text& typed = b.Label("Text", field, {4, 0, 104, 16}, 8, engine::ui::TextAnchor::MiddleLeft);
    typed.color(engine::Color(0.1f, 0.08f, 0.05f, 1.0f));
    // The field shows its text through a separate label, which therefore has to be made first.
    input.textComponent = &typed;
    input.characterLimit = 24;
    // The handler holds a Ref of its own and tests it before use, because the menu's local
    // reference ends with this function while the handler stays with the field.
    engine::Ref<MainMenuHud> target = &menu;
    input.onSubmit.Add([target](const std::string&) {
        if (target) {
            target->EnterCharNameEvent();
        }
    });
    menu.EnterCharName = &input;
}

// Makes the two patterns for the creation screen's choices, one with a word and one with a
// picture. They are stored as templates in the menu and are not choices themselves.
void BuildChargenTemplates(Builder& b, MainMenuHud& menu, engine::SceneObject& holder) {
    engine::SceneObject& text = b.Node("_CharGenTextButton", holder, {0, 0, 66, 16}, false);
    b.Picture(text, true);
    auto& textButton = text.AddComponent<ChargenButton>();
    engine::ui::Text& label = b.Label("ButtonText", text, {2, 0, 62, 16}, 7, engine::ui::TextAnchor::MiddleCenter);
    textButton.ButtonText = &label;
    menu.CharGenTextButtonTemplate = &text;

    engine::SceneObject& portrait = b.Node("_CharGenImageButton", holder, {0, 0, 32, 32}, false);
    b.Picture(portrait, true);
    portrait.AddComponent<ChargenButton>();
    // No field is set to this node, so its name and its place under the template are what identify
    // it in the copies.
    b.PictureNode("ButtonImage", portrait, {3, 3, 26, 26});
    menu.CharGenImageButtonTemplate = &portrait;
}

// A button of the options menu with its code, its pair of pictures and its word.
engine::Ref<engine::SceneObject> OptionButton(Builder& b, OptionsMenuControl& menu, const std::string& name,
                                              const Box& box, int code, int off, int on, const std::string& word) {
    // The button is hung on the menu's own object, and its box is therefore relative to the
    // options menu.
    engine::SceneObject& object = b.Node(name, menu.sceneObject(), box, false);
    auto& picture = b.Picture(object, true);
    auto& button = object.AddComponent<OptionsMenuButton>();
    button.ButtonBG = &picture;
    button.ButtonOffIndex = off;
    button.ButtonOnIndex = on;
    // A press goes to the menu with the button's code in index, so a new button needs a code that
    // the menu handles.
    button.SubmitTarget = &menu;
    button.index = code;
    CentredLabel(b, object, {0, 0, box.w, box.h}, word, 7);
    return &object;
}

} // namespace

MainMenuHud& MenuScene::BuildTitleMenu(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    engine::SceneObject& root = b.Fill("MainMenu", ui, false);
    auto& menu = root.AddComponent<MainMenuHud>();
    hud.mainmenu = &menu;

    engine::SceneObject& title = b.Fill("OpScr", root);
    b.Picture(title);
    menu.OpScr = &title;
    struct TitleButton {
        const char* name;
        const char* word;
    };
    static constexpr std::array<TitleButton, 4> kButtons{{{"IntroductionButton", "Introduction"},
                                                          {"CreateCharacterButton", "Create Character"},
                                                          {"CreditsButton", "Acknowledgements"},
                                                          {"JourneyOnButton", "Journey Onward"}}};
    // The order must match kButtons: slot k receives the button made from entry k. The same k is
    // also the button's Value and picks its pictures, so moving an entry changes more than its
    // place on the screen.
    engine::Ref<engine::SceneObject>* slots[4] = {&menu.IntroductionButton, &menu.CreateCharacterButton,
                                                  &menu.CreditsButton, &menu.JourneyOnButton};
    for (int k = 0; k < 4; ++k) {
        // The buttons stand at 100, 122, 144 and 166; the last ends at 184, just above the small
        // controls at 188.
        const Box box{110, 100 + 22.0f * static_cast<float>(k), 100, 18};
        engine::SceneObject& object = b.Node(kButtons[static_cast<size_t>(k)].name, title, box);
        auto& picture = b.Picture(object, true);
        auto& button = object.AddComponent<MainMenuButton>();
        button.ButtonBG = &picture;
        // Pictures come in pairs, off then on: the third button, k = 2, uses 4 and 5.
        button.ButtonOffIndex = 2 * k;
        button.ButtonOnIndex = 2 * k + 1;
        button.Value = k;
        button.SubmitTarget = &menu;
        CentredLabel(b, object, {0, 0, box.w, box.h}, kButtons[static_cast<size_t>(k)].word, 8);
        *slots[k] = &object;
    }
    // The list's box, from 40 to 160, overlaps the button column that begins at 100, so moving
    // either one affects how they share the screen.
    menu.SavesScrollRect = &ScrollList(b, "SavesScrollRect", title, {90, 40, 140, 120}, menu.SavesContent);
    // Hung on the menu's root and not in the list's content, whose children count as rows.
    engine::SceneObject& slot = RowTemplate(b, "SaveGameButton", root);
    slot.AddComponent<SaveGameButton>();
    // The small box is a placeholder; stretching makes the label follow the row's real size.
    CentredLabel(b, slot, {0, 0, 10, 12}, "", 7).GetComponent<engine::ui::RectTransform>()->Stretch();
    menu.SaveGameButtonTemplate = &slot;

    // Developer controls: a new game without creation, the game scene loaded again, and the editor switch.
    engine::Ref<MainMenuHud> target = &menu;
    engine::SceneObject& speed = b.Node("SpeedStartButton", title, {4, 188, 56, 9});
    b.Picture(speed, true).color(kListBack);
    CentredLabel(b, speed, {0, 0, 56, 9}, "Quick start", 6);
    speed.AddComponent<engine::ui::Button>().onClick.Add([target] {
        if (target) {
            // The number alone tells LoadSave which control was used: -1 for the quick start here,
            // -2 for the editor button below.
            target->LoadSave(-1);
        }
    });
    hud.SpeedStartButton = &speed;
    engine::SceneObject& restart = b.Node("RestartGameSceneButton", title, {62, 188, 56, 9});
    b.Picture(restart, true).color(kListBack);
    CentredLabel(b, restart, {0, 0, 56, 9}, "Restart", 6);
    restart.AddComponent<engine::ui::Button>().onClick.Add([target] {
        if (target) {
            target->RestartGameScene();
        }
    });
    hud.RestartGameSceneButton = &restart;
    engine::SceneObject& editor = b.Node("EditorButton", title, {262, 188, 56, 9});
    b.Picture(editor, true).color(kListBack);
    // Keeps the label and not the button's object, as the HUD does for the two controls before it,
    // so the wording can be changed later.
    hud.editorButtonLabel = &CentredLabel(b, editor, {0, 0, 56, 9}, "Enable Editor", 6);
    editor.AddComponent<engine::ui::Button>().onClick.Add([target] {
        if (target) {
            target->LoadSave(-2);
        }
    });

    engine::SceneObject& creation = b.Fill("CharGen", root, false);
    b.Picture(creation);
    menu.CharGen = &creation;
    BuildSheet(b, menu, creation);
    // The templates go under the root, beside the creation screen, so they are not among that
    // screen's children.
    BuildChargenTemplates(b, menu, root);
    return menu;
}

OptionsMenuControl& MenuScene::BuildOptionsMenu(Builder& b, GKHUD& hud, engine::SceneObject& ui) {
    engine::SceneObject& root = b.Node("OptionsMenu", ui, {236, 4, 83, 128}, false);
    auto& background = b.Picture(root, true);
    auto& menu = root.AddComponent<OptionsMenuControl>();
    menu.rectT = {root.GetComponent<engine::ui::RectTransform>()};
    menu.DisplayBG = &background;
    // Links to the GK1 control only if it has been built already; otherwise InteractionMenu stays
    // unset.
    if (hud.InteractionControlGK1) {
        menu.InteractionMenu = &hud.InteractionControlGK1->sceneObject();
    }
    using M = OptionsMenuControl;
    // Rows are 14 apart and 12 high: row 0 is at 8, and row 7, the last used, is at 8 + 98 = 106
    // and ends at 118, inside the menu's height of 128.
    const auto row = [](int k) { return Box{6, 8 + 14.0f * static_cast<float>(k), 71, 12}; };
    // Every option button below gets its off picture's number and then the next one for on, so a
    // pair must be changed together.
    menu.SaveMenu = OptionButton(b, menu, "SaveMenu", row(0), M::SAVE, 6, 7, "Save game");
    menu.RestoreMenu = OptionButton(b, menu, "RestoreMenu", row(1), M::RESTORE, 8, 9, "Restore game");
    menu.MusicMenu = OptionButton(b, menu, "MusicMenu", row(2), M::MUSIC, 10, 11, "Music");
    menu.SoundMenu = OptionButton(b, menu, "SoundMenu", row(3), M::SOUND, 12, 13, "Sound");
    menu.DetailMenu = OptionButton(b, menu, "DetailMenu", row(4), M::DETAIL, 14, 15, "Detail");
    menu.ReturnMenu = OptionButton(b, menu, "ReturnMenu", row(5), M::RETURN, 16, 17, "Return to game");
    menu.QuitMenu = OptionButton(b, menu, "QuitMenu", row(6), M::QUIT, 18, 19, "Quit game");

    // The shell's settings screen, the game scene's root view: its return re-applies the settings to the game.
    engine::SceneObject& settings = b.Node("SettingsMenu", root, row(7));
    b.Picture(settings, true).color(kListBack);
    CentredLabel(b, settings, {0, 0, row(7).w, row(7).h}, "Settings", 7);
    settings.AddComponent<engine::ui::Button>().onClick.Add([] {
        // The view is pushed only when no other view is open, so a second click cannot stack the
        // settings on themselves.
        if (Game::NavigatorHolder::_instance && !Game::NavigatorHolder::HasAnyView()) {
            Game::NavigatorHolder::_instance->PushView();
        }
    });

    // The submenus reuse the main menu's rows: Quit and the cancel buttons share row 6, and the
    // music, sound, detail and quit choices all begin at row 2. Only one group can sensibly be
    // visible at a time.
    const Box cancel = row(6);
    // The list runs from 8 to 92, which is exactly where row 6 with the cancel button begins.
    menu.SaveSlotsScrollView = &ScrollList(b, "SaveSlotsScrollView", root, {4, 8, 75, 84}, menu.SaveSlotsContent);
    menu.Save_Cancel = OptionButton(b, menu, "Save_Cancel", cancel, M::SAVE_SLOT_CANCEL, 20, 21, "Cancel");
    menu.RestoreSaveSlotsScrollView =
        &ScrollList(b, "RestoreSaveSlotsScrollView", root, {4, 8, 75, 84}, menu.RestoreSaveSlotsContent);
    menu.Restore_Cancel = OptionButton(b, menu, "Restore_Cancel", cancel, M::RESTORE_SLOT_CANCEL, 22, 23, "Cancel");
    // Fits in the strip above the slot list: it ends at 7 and the list starts at 8.
    menu.Restore_State = &b.PictureNode("Restore_State", root, {6, 1, 71, 6}, false);

    // The music, sound and detail states share this one place, which ends at 22, above the submenu
    // choices that begin at 36.
    const auto state = [&](const char* name) {
        return engine::Ref<engine::ui::Image>(&b.PictureNode(name, root, {6, 8, 71, 14}, false));
    };
    menu.MusicState = state("MusicState");
    menu.MusicOn = OptionButton(b, menu, "MusicOn", row(2), M::MUSIC_ON, 24, 25, "Music on");
    menu.MusicOff = OptionButton(b, menu, "MusicOff", row(3), M::MUSIC_OFF, 26, 27, "Music off");
    menu.Music_Cancel = OptionButton(b, menu, "Music_Cancel", cancel, M::MUSIC_CANCEL, 28, 29, "Done");
    menu.SoundState = state("SoundState");
    // Lies between the state picture, ending at 22, and the first sound button at 36.
    menu.Sound_Label = &b.PictureNode("Sound_Label", root, {6, 23, 71, 6}, false);
    menu.SoundOn = OptionButton(b, menu, "SoundOn", row(2), M::SOUND_ON, 30, 31, "Sound on");
    menu.SoundOff = OptionButton(b, menu, "SoundOff", row(3), M::SOUND_OFF, 32, 33, "Sound off");
    menu.Sound_Cancel = OptionButton(b, menu, "Sound_Cancel", cancel, M::SOUND_CANCEL, 34, 35, "Done");
    menu.DetailState = state("DetailState");
    menu.DetailLow = OptionButton(b, menu, "DetailLow", row(2), M::DETAIL_LOW, 36, 37, "Low");
    menu.DetailMed = OptionButton(b, menu, "DetailMed", row(3), M::DETAIL_MED, 38, 39, "Medium");
    menu.DetailHi = OptionButton(b, menu, "DetailHi", row(4), M::DETAIL_HI, 40, 41, "High");
    menu.DetailBest = OptionButton(b, menu, "DetailBest", row(5), M::DETAIL_BEST, 42, 43, "Best");
    menu.Detail_Cancel = OptionButton(b, menu, "Detail_Cancel", cancel, M::DETAIL_DONE, 44, 45, "Done");
    menu.QuitYes = OptionButton(b, menu, "QuitYes", row(2), M::QUIT_YES, 57, 58, "Yes, quit");
    // Quitting has no separate cancel button; this answer takes that part.
    menu.QuitNo = OptionButton(b, menu, "QuitNo", row(3), M::QUIT_NO, 59, 60, "No");
    // The slot buttons' templates; the menu makes one of each per slot, numbered from 1.
    engine::SceneObject& saveSlot = RowTemplate(b, "SaveSlotButton", root);
    saveSlot.AddComponent<engine::ui::Button>();
    saveSlot.AddComponent<Game::SaveMenuButton>();
    CentredLabel(b, saveSlot, {0, 0, 10, 12}, "", 7).GetComponent<engine::ui::RectTransform>()->Stretch();
    menu.SaveMenuButtonTemplate = &saveSlot;
    engine::SceneObject& restoreSlot = RowTemplate(b, "RestoreSlotButton", root);
    restoreSlot.AddComponent<engine::ui::Button>();
    restoreSlot.AddComponent<Game::RestoreSaveMenuButton>();
    CentredLabel(b, restoreSlot, {0, 0, 10, 12}, "", 7).GetComponent<engine::ui::RectTransform>()->Stretch();
    menu.RestoreSaveMenuButton = &restoreSlot;

    // Gives both interaction controls the way back to this menu. A control that is missing is
    // skipped, and one built after this point would not be linked.
    for (const auto& control : {hud.InteractionControlGK1, hud.InteractionControlGK2}) {
        if (control) {
            control->OptionsMenu = &root;
        }
    }
    return menu;
}

void MenuScene::BuildGameSelect(Builder& b, GKHUD& hud) {
    if (!hud.gameSelectUi) {
        return;
    }
    engine::SceneObject& panel = *hud.gameSelectUi;
    // Each string is at once the end of the node names, the caption and the RES value of its
    // button, so it cannot be reworded for display alone.
    static constexpr std::array<const char*, 5> kGames{"GK0", "GK1", "GK2", "VOLTAN", "HALCY"};
    for (size_t k = 0; k < kGames.size(); ++k) {
        // The buttons stand 26 apart from 30 to 134; the last ends at 152, clear of the drop-down
        // lists at 164.
        const float y = 30.0f + 26.0f * static_cast<float>(k);
        engine::SceneObject& button = b.Node(std::string("GameSelect_") + kGames[k], panel, {40, y, 80, 18});
        b.Picture(button, true).color(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        CentredLabel(b, button, {0, 0, 80, 18}, kGames[k], 8);
        auto& select = button.AddComponent<GameSelect>();
        select.RES = kGames[k];
        // Shifting the label by 4 centres its height of 10 beside the button's 18.
        select.PathStatus = &b.Label(std::string("PathStatus_") + kGames[k], panel, {126, y + 4, 190, 10}, 6);
    }
    // Makes both drop-down lists with the same look. The caption label starts empty, and the
    // options are added by the caller or later.
    const auto list = [&](const char* name, const Box& box) -> engine::ui::Dropdown& {
        engine::SceneObject& object = b.Node(name, panel, box);
        b.Picture(object, true).color(kListBack);
        auto& dropdown = object.AddComponent<engine::ui::Dropdown>();
        dropdown.captionText = &CentredLabel(b, object, {0, 0, box.w, box.h}, "", 7);
        dropdown.itemHeight = 12.0f;
        dropdown.itemFontSize = 7;
        return dropdown;
    };
    engine::ui::Dropdown& dropdown = list("VTLevelSelect", {40, 164, 80, 14});
    // Levels are added from 0 upwards, so an option's place in the list is its level number. With
    // no levels the list stays empty.
    for (int level = 0; level < GameWorldController::NoOfLevels("VOLTAN"); ++level) {
        dropdown.options.push_back("Voltan level " + std::to_string(level));
    }
    // The Halcy map to show, from the files of the Halcy data folder's "Maps" folder.
    engine::ui::Dropdown& mapList = list("HalcyLevelSelect", {126, 164, 110, 14});
    auto& selector = mapList.sceneObject().AddComponent<HalcyLevelSelect>();
    // The selector is told which list to read, which is why the handler below can ignore the index
    // it is given.
    selector.Select = &mapList;
    // Captured as a Ref and tested on each change, because the handler outlives this function's
    // local reference.
    engine::Ref<HalcyLevelSelect> chosen = &selector;
    mapList.onValueChanged.Add([chosen](int) {
        if (chosen) {
            chosen->SelectOption();
        }
    });
}

} // namespace Hollowmark
