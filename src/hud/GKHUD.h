#pragma once

#include "hud/HUD.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class InputField;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Hollowmark {

class Compass;
class CutsceneAnimationFullscreen;
class Eyes;
class GRLoader;
class HealthFlask;
class HudAnimation;
class InputHandler;
class InteractionModeControl;
class KeyBindings;
class MainMenuHud;
class MapWorldSelect;
class Power;
class ScrollButtonInventory;
class ScrollController;
class WeaponAnimationPlayer;
class WindowDetectGK;

// The single HUD of the game scene: a reference to every panel and widget, the visibility of each for the
// current HUD mode, the side-panel turn, the per-game layout and the HUD art shared by several widgets.
class GKHUD : public HUD {
public:
    static constexpr int HUD_MODE_INVENTORY = 0;
    static constexpr int HUD_MODE_STATS = 1;
    static constexpr int HUD_MODE_RUNES = 2;
    static constexpr int HUD_MODE_CONV = 3;
    static constexpr int HUD_MODE_MAP = 4;
    static constexpr int HUD_MODE_CUTS_SMALL = 5;
    static constexpr int HUD_MODE_CUTS_FULL = 6;

    using Object = engine::Ref<engine::SceneObject>;
    using Picture = engine::Ref<engine::ui::Image>;
    using Label = engine::Ref<engine::ui::Text>;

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
    Object currentPanel;

    // Players and scrolls.
    engine::Ref<WeaponAnimationPlayer> wpa;
    engine::Ref<CutsceneAnimationFullscreen> CutScenesFull;
    engine::Ref<HudAnimation> CutScenesSmall;
    engine::Ref<ScrollController> MessageScroll;
    engine::Ref<engine::ui::InputField> InputControl; // the typed-input field, with its InputHandler
    // Message scroll frame.
    Object MessageLogScrollEdgeLeft, MessageLogScrollEdgeRight, MessageScrollBackground, MessageScrollDrag;
    // The error label: the last data-file error, drawn by the DataErrorPanel over everything else.
    Label ErrorText;
    // Puts `text` on the error label and shows it ("" hides it).
    void SetErrorText(const std::string& text);
    // What the error label shows ("" without one).
    std::string ErrorMessage() const;
    // 3D view frame.
    Object main_windowGK1, main_windowGK2;
    engine::Ref<WindowDetectGK> window;
    Picture mapBackground;
    // Developer buttons.
    Object SpeedStartButton, EditorButton, RestartGameSceneButton;
    // Top level.
    Object gameUi, gameSelectUi;
    engine::Ref<MainMenuHud> mainmenu;
    // Conversation.
    engine::Ref<ScrollController> Conversation_tl;
    std::vector<Object> playerTrade = std::vector<Object>(6);
    std::vector<Object> npcTrade = std::vector<Object>(6);
    std::array<Picture, 2> ConversationPortraits{};
    Label PCName, NPCName;
    Picture npcTradeArea, pcTradeArea, ConvNPCPortraitBG, ConvPCPortraitBG, ConvPCTitleBG, ConvNPCTitleBG,
        ConvTextScrollTop, ConvTextScrollBottom, GK2ConversationBG;
    // The GK1 conversation frame, 15 pieces.
    Object GK1ScrollTop, GK1ScrollBottom, GK1ScrlEdgeLeft1, GK1ScrlEdgeLeft2, GK1ScrlEdgeLeft3, GK1ScrlEdgeRight1,
        GK1ScrlEdgeRight2, GK1ScrlEdgeRight3, GK1PortraitFramePC, GK1PortraitFrameNPC, GK1PCNameFrame, GK1NPCNameFrame,
        GK1PCTradeArea, GK1NPCTradeArea, GK1ConversationPaperBackground;
    Object ConversationButtonParent;
    std::vector<Object> ConversationOptions = std::vector<Object>(5);
    // Paper doll.
    Picture playerBody;
    Label Encumberance;
    Object ContainerOpened;
    Object Helm_f_Slot, Chest_f_Slot, Legs_f_Slot, Boots_f_Slot, Gloves_f_Slot, Helm_m_Slot, Chest_m_Slot, Legs_m_Slot,
        Boots_m_Slot, Gloves_m_Slot;
    // Slots whose objects carry an InventorySlot.
    Object LeftHand_Slot, RightHand_Slot, LeftRing_Slot, RightRing_Slot, LeftShoulder_Slot, RightShoulder_Slot;
    std::vector<Object> BackPack_Slot = std::vector<Object>(8);
    Label LeftHand_Qty, RightHand_Qty, LeftShoulder_Qty, RightShoulder_Qty;
    std::vector<Label> Backpack_Slot_Qty = std::vector<Label>(8);
    engine::Ref<ScrollButtonInventory> InvUp, InvDown;
    // Side-panel switch and the context description.
    Object ChainsControl;
    Object ContextMenu;
    // Map.
    Label LevelNoDisplay;
    Picture MapDisplay;
    TexturePtr MapQuill, MapQuillWriting, MapEraser;
    Object MapUp, MapDown, MapEraserButton, MapClose, WorldSelect;
    std::vector<engine::Ref<MapWorldSelect>> InWorldGemSelect = std::vector<engine::Ref<MapWorldSelect>>(9);
    // Magic.
    std::array<Object, 3> activeRunes{};
    std::vector<Object> runes = std::vector<Object>(24);
    std::vector<Object> spelleffectdisplay;
    // Panels.
    Object RuneBagPanel, StatsDisplayPanel, MapPanel, InventoryPanel, PaperDollFemalePanel, PaperDollMalePanel,
        ConversationPanel, DragonLeftPanel, DragonRightPanel, CutsceneSmallPanel, CutsceneFullPanel, editorPanel;
    // Widgets.
    engine::Ref<HealthFlask> FlaskHealth, FlaskMana;
    engine::Ref<Eyes> MonsterEyes;
    engine::Ref<Compass> HudCompass;
    engine::Ref<Power> powergem;
    // Editor.
    Label editorButtonLabel;
    Object editor;
    // Interaction modes.
    engine::Ref<InteractionModeControl> InteractionControlGK1, InteractionControlGK2;
    Picture InteractionControlGK2BG;
    // Touch: a full-screen transparent object that swallows pointer hits.
    Object _allRaycastsBlocker;

    GKHUD();
    ~GKHUD() override;

    // Lays the HUD out for the current game; the world controller calls it once its image sets exist.
    void Begin();
    // Records the mode, sets the mode's panel flags and shows its panels (-1: only re-applies the flags).
    void RefreshPanels(int ActivePanelMode);
    void UpdatePanelStates();
    engine::Routine RotatePanels(Object fromPanel, Object toPanel);

    // A missing control is ignored.
    static void EnableDisableControl(const Object& control, bool targetState);
    static void EnableDisableControl(engine::Component* control, bool targetState);
    // Width, then height (anchors kept), then the anchored position; nothing without a layout rectangle.
    static void SetUIElementPosition(engine::ui::RectTransform* element, float height, float width,
                                     glm::vec2 anchorPos);
    static void SetUIElementPosition(engine::Component* element, float height, float width, glm::vec2 anchorPos);
    static void SetUIElementPosition(const Object& element, float height, float width, glm::vec2 anchorPos);
    // The context description under the 3D view (none without its label).
    void SetContextText(const std::string& text);
    // Under touch input only: shows or hides the full-screen blocker.
    void BlockAllHudRaycasts(bool blockraycasts);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TurnTo(const Object& panel, int mode);
    void ResetPanelRotations();
    void ApplyGK2Layout();
    // The player camera draws into the 3D view's rectangle.
    void FitCameraToWindow();
    void LoadConversationArt();
    std::unique_ptr<GRLoader> converse_;
    glm::vec2 cursorAt_{-1.0f};
};

} // namespace Hollowmark
