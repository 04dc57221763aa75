#pragma once

#include "core/ArtLoader.h"
#include "hud/SaveSlotsMenu.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

// The in-game options menu: save, restore, music, sound, detail, return and quit, each on its own page. Game time
// stands still while it is shown. Saving and restoring are the save folder's sequences (SaveSlotsMenu).
class OptionsMenuControl : public SaveSlotsMenu {
public:
    using Object = engine::Ref<engine::SceneObject>;
    using Picture = engine::Ref<engine::ui::Image>;

    static constexpr int SAVE = 0;
    static constexpr int SAVE_SLOT_0 = 1;
    static constexpr int SAVE_SLOT_1 = 2;
    static constexpr int SAVE_SLOT_2 = 3;
    static constexpr int SAVE_SLOT_3 = 4;
    static constexpr int SAVE_SLOT_CANCEL = 5;
    static constexpr int RESTORE = 6;
    static constexpr int RESTORE_SLOT_0 = 7;
    static constexpr int RESTORE_SLOT_1 = 8;
    static constexpr int RESTORE_SLOT_2 = 9;
    static constexpr int RESTORE_SLOT_3 = 10;
    static constexpr int RESTORE_SLOT_CANCEL = 11;
    static constexpr int MUSIC = 12;
    static constexpr int MUSIC_ON = 13;
    static constexpr int MUSIC_OFF = 14;
    static constexpr int MUSIC_CANCEL = 15;
    static constexpr int SOUND = 16;
    static constexpr int SOUND_ON = 17;
    static constexpr int SOUND_OFF = 18;
    static constexpr int SOUND_CANCEL = 19;
    static constexpr int DETAIL = 20;
    static constexpr int DETAIL_LOW = 21;
    static constexpr int DETAIL_MED = 22;
    static constexpr int DETAIL_HI = 23;
    static constexpr int DETAIL_BEST = 24;
    static constexpr int DETAIL_DONE = 25;
    static constexpr int RETURN = 26;
    static constexpr int QUIT = 27;
    static constexpr int QUIT_YES = 28;
    static constexpr int QUIT_NO = 29;

    static constexpr int GK2ImageCount = 63;

    Object InteractionMenu;
    Picture DisplayBG;
    ArtLoader::TexturePtr MainBG, SaveBG, RestoreBG, MusicBG, SoundBG, DetailBG, QuitBG;
    ArtLoader::TexturePtr MusicStateOn, MusicStateOff, SoundStateOn, SoundStateOff;
    ArtLoader::TexturePtr DetailStateLow, DetailStateMed, DetailStateHi, DetailStateBest;
    Picture MusicState, SoundState, DetailState;
    // Main page.
    Object SaveMenu, RestoreMenu, MusicMenu, SoundMenu, DetailMenu, ReturnMenu, QuitMenu;
    // Save page: the list, its content (one slot button per slot) and the slot button's template.
    Object SaveSlotsScrollView, SaveSlotsContent, SaveMenuButtonTemplate, Save_Cancel;
    // Restore page.
    Object RestoreSaveSlotsScrollView, RestoreSaveSlotsContent, RestoreSaveMenuButton, Restore_Cancel;
    Picture Restore_State;
    Object MusicOn, MusicOff, Music_Cancel;
    Object SoundOn, SoundOff, Sound_Cancel;
    Picture Sound_Label;
    Object DetailLow, DetailMed, DetailHi, DetailBest, Detail_Cancel;
    Object QuitYes, QuitNo;
    // GK2: the pictures standing for the option-button images of the other games, by their image number.
    std::array<ArtLoader::TexturePtr, GK2ImageCount> GK2Imgs{};

    OptionsMenuControl();
    ~OptionsMenuControl() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void initMenu();
    void ButtonClickOptionsMenu(int index);
    void OptionSave();
    void OptionRestore();
    void OptionMusic();
    void OptionSound();
    void OptionDetail();
    void OptionQuit();
    void ToggleMusic(int state);
    void ToggleSound(int state);
    void SetDetail(int DetailLevel);
    void OptionQuitYes();
    void OptionQuitNo();
    void ReturnToGame() override;
    void DisplaySaves();
    void AddSavesButtonToScrollRects();
    void ClearHighlights();

    void InitOptionButtonsArt();
    void SetArt(ArtLoader::TexturePtr& target, int index);
    void SetArt(const Object& element, int index);
    void SetArt(const Picture& target, int index);
    // The option-button picture by its image number: GK2's entry of GK2Imgs, else the world's option-button set.
    ArtLoader::TexturePtr Art(int index) const;

private:
    void BuildGK2Images();
    void ShowPage(const ArtLoader::TexturePtr& background, std::initializer_list<Object> shown);
    engine::Event<>::Token rootClosedToken_ = 0;
    int openedFrame_ = -1;
};

} // namespace Hollowmark
