#pragma once

#include "hud/HUD.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class InputField;
}

namespace Hollowmark {

class InputHandler;
class InteractionModeControl;
class KeyBindings;
class MainMenuHud;
class ScrollController;
class WindowDetectGK;

// The single HUD of the game scene: a reference to every panel and widget, the visibility of each for the
// current HUD mode, and the per-game layout. Panels and widgets are scene objects shown or hidden here.
class GKHUD : public HUD {
public:
    static constexpr int HUD_MODE_INVENTORY = 0;
    static constexpr int HUD_MODE_STATS = 1;
    static constexpr int HUD_MODE_RUNES = 2;
    static constexpr int HUD_MODE_CONV = 3;
    static constexpr int HUD_MODE_MAP = 4;
    static constexpr int HUD_MODE_CUTS_SMALL = 5;
    static constexpr int HUD_MODE_CUTS_FULL = 6;

    static GKHUD* instance;

    int32_t CURRENT_HUD_MODE = 0;
    bool InventoryEnabled = true;
    bool RuneBagEnabled = false;
    bool StatsEnabled = false;
    bool ConversationEnabled = false;
    bool CutSceneSmallEnabled = true;
    bool CutSceneFullEnabled = true;
    bool MapEnabled = false;
    bool isRotating = false;
    engine::Ref<engine::SceneObject> currentPanel;

    // Players, scrolls and the typed-input field.
    engine::Ref<ScrollController> MessageScroll;
    engine::Ref<ScrollController> Conversation_tl;
    engine::Ref<engine::ui::InputField> InputControl; // the typed-input field, with its InputHandler
    // Text of the HUD's error label (missing data files and the like).
    std::string ErrorText;
    // Frames around the 3D view and the view itself.
    engine::Ref<engine::SceneObject> main_windowGK1;
    engine::Ref<engine::SceneObject> main_windowGK2;
    engine::Ref<WindowDetectGK> window;
    // Top level.
    engine::Ref<engine::SceneObject> gameUi;
    engine::Ref<engine::SceneObject> gameSelectUi;
    engine::Ref<MainMenuHud> mainmenu;
    // Paper-doll slots whose objects carry an InventorySlot (slotIndex 5 to 8).
    engine::Ref<engine::SceneObject> LeftHand_Slot;
    engine::Ref<engine::SceneObject> RightHand_Slot;
    engine::Ref<engine::SceneObject> LeftShoulder_Slot;
    engine::Ref<engine::SceneObject> RightShoulder_Slot;
    // Side-panel switch and the context description.
    engine::Ref<engine::SceneObject> ChainsControl;
    engine::Ref<engine::SceneObject> ContextMenu;
    // Panels.
    engine::Ref<engine::SceneObject> RuneBagPanel;
    engine::Ref<engine::SceneObject> StatsDisplayPanel;
    engine::Ref<engine::SceneObject> MapPanel;
    engine::Ref<engine::SceneObject> InventoryPanel;
    engine::Ref<engine::SceneObject> PaperDollFemalePanel;
    engine::Ref<engine::SceneObject> PaperDollMalePanel;
    engine::Ref<engine::SceneObject> ConversationPanel;
    engine::Ref<engine::SceneObject> DragonLeftPanel;
    engine::Ref<engine::SceneObject> DragonRightPanel;
    engine::Ref<engine::SceneObject> CutsceneSmallPanel;
    engine::Ref<engine::SceneObject> CutsceneFullPanel;
    engine::Ref<engine::SceneObject> editorPanel;
    // Widgets shown or hidden by mode.
    engine::Ref<engine::SceneObject> MonsterEyes;
    engine::Ref<engine::SceneObject> HudCompass;
    engine::Ref<engine::SceneObject> powergem;
    // Interaction modes.
    engine::Ref<InteractionModeControl> InteractionControlGK1;
    engine::Ref<InteractionModeControl> InteractionControlGK2;

    // Lays the HUD out for the current game; the world controller calls it once its readers exist.
    void Begin();
    // Records the mode, sets the mode's panel flags and shows its panels (-1: only re-applies the flags).
    void RefreshPanels(int ActivePanelMode);
    void UpdatePanelStates();
    engine::Routine RotatePanels(engine::Ref<engine::SceneObject> fromPanel, engine::Ref<engine::SceneObject> toPanel);

    // A missing control is ignored.
    static void EnableDisableControl(const engine::Ref<engine::SceneObject>& control, bool targetState);
    static void EnableDisableControl(engine::Component* control, bool targetState);

    void Awake() override;
    void OnDestroy() override;

private:
    void TurnTo(const engine::Ref<engine::SceneObject>& panel, int mode);
    void ResetPanelRotations();
};

} // namespace Hollowmark
