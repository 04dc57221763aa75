/*
 * Drives the in-game HUD and picks the GK1 or GK2 artwork and layout from _RES. Begin loads the
 * cursors and panel pictures, moves the elements to the GK2 positions when needed and then fits
 * the player camera to the view rectangle. After that RefreshPanels turns a mode into a set of
 * enabled flags, and for the side panels either flips one over into the next or switches at once.
 * Both ways go through UpdatePanelStates, where the flags become shown or hidden objects. Update
 * tends the two cursors. Scene references may be empty, and the show and place helpers skip those.
 */
#include "hud/GKHUD.h"

#include "core/BytLoader.h"
#include "core/GRLoader.h"
#include "hud/Compass.h"
#include "hud/DataErrorPanel.h"
#include "hud/Eyes.h"
#include "hud/HealthFlask.h"
#include "hud/HudAnimation.h"
#include "hud/HudArt.h"
#include "hud/HudScene.h"
#include "hud/InteractionModeControl.h"
#include "hud/MainMenuHud.h"
#include "hud/MapInteraction.h"
#include "hud/MapWorldSelect.h"
#include "hud/Power.h"
#include "hud/ScrollController.h"
#include "hud/Scrollbutton.h"
#include "hud/StatsDisplay.h"
#include "hud/WeaponAnimationPlayer.h"
#include "hud/WindowDetectGK.h"
#include "hud/chains.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "world/GameWorldController.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

namespace Hollowmark {

GKHUD* GKHUD::instance = nullptr;

// When the error panel's label is this same text element, the message goes through the panel
// instead of straight into the label. With neither a panel nor a label the text is dropped.
void GKHUD::SetErrorText(const std::string& text) {
    if (DataErrorPanel::instance && DataErrorPanel::instance->Label == ErrorText) {
        DataErrorPanel::Show(text);
    } else if (ErrorText) {
        ErrorText->text(text);
    }
}

std::string GKHUD::ErrorMessage() const {
    return ErrorText ? ErrorText->text() : std::string();
}
// Holds the mode of the last panel switch. TurnTo reads the old value before it overwrites it, to
// decide whether the change is animated.
int chains::ActiveControl = 0;

namespace {
// The callback puts both statics back to their starting values, so that no pointer to an earlier
// HUD and no earlier mode is carried over.
const bool registered = engine::Statics::Register([] {
    GKHUD::instance = nullptr;
    chains::ActiveControl = 0;
});

// Half a turn about the vertical axis, the resting pose of a panel that is turned away.
// ResetPanelRotations and RotatePanels both rely on it.
const glm::quat kHalfTurn = engine::Transform::EulerToQuat({0.0f, 180.0f, 0.0f});
// glm's quaternion constructor takes w first, so this is the identity rotation.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

void Show(const engine::Ref<engine::SceneObject>& control, bool on) {
    GKHUD::EnableDisableControl(control, on);
}

// Gives null for an empty reference as well as for an object without a rectangle, so callers need
// just one test.
engine::ui::RectTransform* RectOf(const engine::Ref<engine::SceneObject>& object) {
    return object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void Place(const engine::Ref<engine::SceneObject>& object, glm::vec2 at) {
    if (auto* rect = RectOf(object)) {
        rect->anchoredPosition(at);
    }
}

// Changes the width alone; the current height is read back and kept.
void Width(const engine::Ref<engine::SceneObject>& object, float width) {
    if (auto* rect = RectOf(object)) {
        rect->sizeDelta({width, rect->sizeDelta().y});
    }
}

// Lets Place, which works on objects, be used with component references that may be empty.
engine::SceneObject* ObjectOf(engine::Component* component) {
    return component ? &component->sceneObject() : nullptr;
}

// Positions of the GK2 layout, canvas units from the screen's centre. Height, width (0 x 0: position only) and the
// anchored position.
struct Placement {
    // Height comes before width here, the reverse of sizeDelta. kGK2Window with 128, 210 is
    // therefore 210 wide and 128 high.
    float height;
    float width;
    glm::vec2 at;
};
constexpr Placement kGK2Window{128, 210, {-40.8f, 20}};
constexpr Placement kGK2Compass{16, 52, {-40, -56}};
constexpr Placement kGK2PowerGem{5, 14, {-40, -53.79f}};
constexpr Placement kGK2Chains{32, 15, {119.7f, -35}};
constexpr glm::vec2 kGK2FlaskMana{139.5f, -48.4f};
constexpr glm::vec2 kGK2FlaskHealth{100.14f, -48.5f};
constexpr glm::vec2 kGK2ActiveRunes{1.9f, -11.6f};
constexpr glm::vec2 kGK2SpellEffects{-35, -11.6f};
constexpr Placement kGK2SidePanel{112, 79, {114.6f, 36.7f}};
constexpr Placement kGK2Body{69, 36, {1.78f, 20.51f}};
constexpr Placement kGK2RightShoulder{16, 16, {-22.2f, 43.1f}};
constexpr Placement kGK2LeftShoulder{16, 16, {26.3f, 43.1f}};
constexpr Placement kGK2RightHand{16, 16, {-26.2f, 20.7f}};
constexpr Placement kGK2LeftHand{16, 16, {29.3f, 20.6f}};
// Four columns and two rows of backpack slots; ApplyGK2Layout combines them by slot index.
constexpr float kGK2BackpackX[4] = {-27.1f, -8.1f, 10.9f, 29.9f};
constexpr float kGK2BackpackY[2] = {-25.9f, -43.9f};
constexpr Placement kGK2ContainerOpened{16, 16, {-26, -4.8f}};
constexpr Placement kGK2RightRing{8, 8, {-13.71f, 5.01f}};
constexpr Placement kGK2LeftRing{8, 8, {17.69f, 5.01f}};
constexpr Placement kGK2Eyes{3, 20, {-40.06f, 94.48f}};
constexpr Placement kGK2Legs{51, 19, {119, 52}};
constexpr Placement kGK2Chest{44, 33, {120, 57}};
constexpr Placement kGK2Helm{20, 20, {118.55f, 82.03f}};
constexpr Placement kGK2Gloves{15, 33, {119.07f, 50.4f}};
constexpr Placement kGK2Boots{14, 21, {118, 28.3f}};
// The left edge has no entry of its own. Mirrored about the background at x -40.8 it lands at
// -81.6 - 65.87 = -147.47, so both edges stand 106.67 from the middle.
constexpr glm::vec2 kGK2ScrollEdgeRight{65.87f, -64.4f};
constexpr float kGK2ScrollBackgroundWidth = 208.68f;
constexpr glm::vec2 kGK2ScrollBackground{-40.8f, -64.8f};
constexpr float kGK2ScrollDragWidth = 216;
constexpr glm::vec2 kGK2ScrollDrag{-41.2f, -64.5f};
constexpr Placement kGK2MessageScroll{33, 174, {-40.93f, -62.4f}};
constexpr Placement kGK2ConversationText{80, 198, {-38.54f, -19.9f}};
// The order has to match ConversationPortraits, since entry i is applied to portrait i.
constexpr Placement kGK2Portraits[2] = {{70, 64, {39.9f, 62}}, {70, 64, {-125.9f, 62}}};
constexpr glm::vec2 kGK2PCName{-37.6f, 97.871f};
constexpr glm::vec2 kGK2NPCName{-46.7f, 29.9f};
// Three rows of two slots, left to right and then downwards. Rows 0 and 1 are the first four
// slots; the last row holds slots 4 and 5, which are shown only in GK2 conversations.
constexpr glm::vec2 kGK2PlayerTrade[6] = {{-27.9f, 80.11f}, {-7.4f, 80.11f},  {-27.9f, 62.51f},
                                          {-7.4f, 62.51f},  {-27.9f, 44.93f}, {-7.4f, 44.91f}};
constexpr glm::vec2 kGK2NpcTrade[6] = {{-77.1f, 80.11f}, {-56.6f, 80.11f}, {-77.1f, 62.51f},
                                       {-56.6f, 62.51f}, {-77.1f, 44.91f}, {-56.4f, 44.91f}};
constexpr Placement kGK2MapDown{30, 30, {145, 85}};
constexpr Placement kGK2MapUp{30, 30, {145, -85}};
constexpr Placement kGK2MapEraser{30, 30, {120, -25}};
constexpr Placement kGK2MapClose{30, 60, {120, -55}};
// Sixteen marks around a flattened ring, clockwise from the top: entry 4 is at the right, 8 at the
// bottom and 12 at the left. Entry i goes to NorthIndicators[i], so the order must not change.
constexpr Placement kGK2NorthIndicators[16] = {
    {4, 10, {0.02f, 5.98f}},  {4, 10, {7.01f, 5.99f}},  {5, 5, {14.46f, 4.51f}},   {4, 10, {18, 4.01f}},
    {5, 7, {22.52f, 0.5f}},   {6, 9, {20.51f, -0.98f}}, {5, 8, {16, -3.5f}},       {5, 11, {7.49f, -4.5f}},
    {5, 12, {0, -5.51f}},     {5, 11, {-7.5f, -4.51f}}, {5, 8, {-16.01f, -3.51f}}, {6, 10, {-20.96f, -0.99f}},
    {5, 7, {-22.51f, 0.49f}}, {5, 8, {-20.02f, 2.51f}}, {6, 8, {-14.01f, 3.97f}},  {5, 10, {-6.97f, 5.5f}},
};
// The GK2 message scroll during a conversation.
constexpr float kGK2ConvScrollBackgroundWidth = 300;
// Wider than kGK2MessageScroll, 250 against 174, at the same height on the screen.
// UpdatePanelStates swaps the two as a conversation starts and ends.
constexpr Placement kGK2ConvMessageScroll{33, 250, {4, -62.4f}};

// The type of the element selects the SetUIElementPosition overload, so component pointers and
// object references share one call. An empty element is skipped there.
template <typename T> void Apply(const T& element, const Placement& p) {
    GKHUD::SetUIElementPosition(element, p.height, p.width, p.at);
}
} // namespace

GKHUD::GKHUD() = default;
GKHUD::~GKHUD() = default;

// The HUD that wakes last becomes the instance.
void GKHUD::Awake() {
    instance = this;
}

// Once the scene has set the buttons. The desktop program always runs from its own build tree, which counts as
// the development environment: the quick start and the editor switch show, the restart does not.
void GKHUD::Start() {
    constexpr bool inDevelopment = true;
    Show(SpeedStartButton, inDevelopment);
    Show(EditorButton, inDevelopment);
    Show(RestartGameSceneButton, !inDevelopment);
}

// Clears the pointer only if it is still this HUD's, so destroying an old HUD doesn't unhook a
// newer one that has already woken.
void GKHUD::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Compares the object's own active flag first, so SetActive runs only on a real change. That lets
// Update and UpdatePanelStates call this freely with an unchanged state.
void GKHUD::EnableDisableControl(const engine::Ref<engine::SceneObject>& control, bool targetState) {
    if (control && control->activeSelf() != targetState) {
        control->SetActive(targetState);
    }
}

// Switches the whole object the component sits on, not just the component.
void GKHUD::EnableDisableControl(engine::Component* control, bool targetState) {
    if (control && control->sceneObject().activeSelf() != targetState) {
        control->sceneObject().SetActive(targetState);
    }
}

// The arguments are height, then width, while sizeDelta takes width first. Swapping them compiles
// without complaint and gives a wrongly shaped element.
void GKHUD::SetUIElementPosition(engine::ui::RectTransform* element, float height, float width, glm::vec2 anchorPos) {
    if (!element) {
        return;
    }
    element->sizeDelta({width, element->sizeDelta().y});
    element->sizeDelta({element->sizeDelta().x, height});
    element->anchoredPosition(anchorPos);
}

void GKHUD::SetUIElementPosition(engine::Component* element, float height, float width, glm::vec2 anchorPos) {
    if (element) {
        SetUIElementPosition(element->GetComponent<engine::ui::RectTransform>(), height, width, anchorPos);
    }
}

void GKHUD::SetUIElementPosition(const Object& element, float height, float width, glm::vec2 anchorPos) {
    SetUIElementPosition(RectOf(element), height, width, anchorPos);
}

void GKHUD::SetContextText(const std::string& text) {
    if (auto* label = ContextMenu ? ContextMenu->GetComponent<engine::ui::Text>() : nullptr) {
        label->text(text);
    }
}

// Without touch input the call does nothing at all: it neither shows nor hides the blocker.
void GKHUD::BlockAllHudRaycasts(bool blockraycasts) {
    if (Game::InputManager::IsTouchActive()) {
        Show(_allRaycastsBlocker, blockraycasts);
    }
}

// Sets up the HUD for the chosen game. The order matters towards the end: the GK2 layout must be
// applied before the window records its positions and before the camera is fitted, because both
// read rectangles that the layout moves.
void GKHUD::Begin() {
    const bool gk2 = _RES == GAME_GK2;
    // 1.
    Show(gameUi, true);
    Show(gameSelectUi, false);
    // 2.
    GameWorldController* world = GameWorldController::instance;
    // Without a world or its loader the map background is left as it is and the setup goes on.
    if (world && world->bytloader) {
        ShowPicture(mapBackground, world->bytloader->LoadImageAt(BytLoader::BLNKMAP_BYT, true));
    }
    // 3. Cursors.
    GRLoader* cursors = world ? world->grCursors.get() : nullptr;
    // The five cursor pictures are loaded together or not at all, and the default one is made
    // current at once.
    if (cursors) {
        CursorIconDefault = cursors->LoadImageAt(0);
        CursorIcon(CursorIconDefault);
        CursorIconTarget = cursors->LoadImageAt(9);
        MapQuill = cursors->LoadImageAt(14);
        MapQuillWriting = cursors->LoadImageAt(12);
        MapEraser = cursors->LoadImageAt(13);
    }
    // 4. Side-panel backgrounds.
    {
        GRLoader panels(GRLoader::PANELS_GR);
        // The position in this array is also the picture index in the panel file: inventory 0,
        // rune bag 1, statistics 2. Reordering it would swap the backgrounds.
        const Object targets[3] = {InventoryPanel, RuneBagPanel, StatsDisplayPanel};
        for (int i = 0; i < 3; ++i) {
            if (targets[i]) {
                ShowPicture(targets[i]->GetComponent<engine::ui::Image>(), panels.LoadImageAt(i));
            }
        }
    }
    // 5.
    Show(main_windowGK1, !gk2);
    Show(main_windowGK2, gk2);
    EnableDisableControl(InteractionControlGK1.get(), !gk2);
    EnableDisableControl(InteractionControlGK2.get(), gk2);
    // 6. Drawn above their siblings.
    if (MapPanel) {
        MapPanel->transform().SetAsLastSibling();
    }
    // This comes after the map's move, so if both panels have the same parent the conversation
    // ends up above the map.
    if (ConversationPanel) {
        ConversationPanel->transform().SetAsLastSibling();
    }
    // 7.
    {
        GRLoader buttons(GRLoader::BUTTONS_GR);
        ShowPicture(InvUp ? InvUp->GetComponent<engine::ui::Image>() : nullptr, buttons.LoadImageAt(27));
        ShowPicture(InvDown ? InvDown->GetComponent<engine::ui::Image>() : nullptr, buttons.LoadImageAt(28));
    }
    // 8. and 9.
    if (gk2) {
        if (MessageScroll) {
            MessageScroll->LineWidth = 54;
        }
        if (Conversation_tl) {
            Conversation_tl->LineWidth = 48;
        }
        ApplyGK2Layout();
        // The GK2 layout is the windowed one of the elements that move between layouts.
        if (window) {
            // One zeroed entry for each stored element. The list has to match UIsToStore in
            // length, and whatever it held before is discarded.
            window->UIPositionsFullScreen.assign(window->UIsToStore.size(), glm::vec3(0.0f));
            // Must follow ApplyGK2Layout, otherwise the positions taken would be those from before
            // the GK2 layout.
            window->TakeLayoutPositions();
        }
        MapInteraction::InitMapButtons(InWorldGemSelect);
    }
    // Runs last, for both games, as it reads the window's final rectangle.
    FitCameraToWindow();
}

// The view's rectangle is centre-anchored on the games' 320 x 200 screen.
void GKHUD::FitCameraToWindow() {
    GKCharacter* player = GKCharacter::Instance;
    engine::ui::RectTransform* rect = window ? window->GetComponent<engine::ui::RectTransform>() : nullptr;
    // In full screen, or when the player, camera or window rectangle is not there, the camera's
    // rectangle stays unchanged.
    if (!player || !player->playerCam || !rect || window->FullScreen) {
        return;
    }
    const glm::vec2 size = rect->sizeDelta();
    // Moves the origin from the screen's centre to its lower left corner. The GK2 window at
    // (-40.8, 20) gets its centre at (119.2, 120).
    const glm::vec2 centre = rect->anchoredPosition() + glm::vec2(HudScene::Width, HudScene::Height) / 2.0f;
    // Turns canvas units into fractions of the screen. For the GK2 window of 210 x 128 this gives
    // x 14.2 / 320 = 0.044, y 56 / 200 = 0.28, width 0.656 and height 0.64.
    player->playerCam->rect = {(centre.x - size.x / 2) / HudScene::Width, (centre.y - size.y / 2) / HudScene::Height,
                               size.x / HudScene::Width, size.y / HudScene::Height};
}

// Applies the GK2 table to the elements. Positions are absolute, not offsets, so running it again
// gives the same places.
void GKHUD::ApplyGK2Layout() {
    SetUIElementPosition(window.get(), kGK2Window.height, kGK2Window.width, kGK2Window.at);
    Apply(HudCompass.get(), kGK2Compass);
    if (powergem) {
        Apply(powergem.get(), kGK2PowerGem);
        // The gem's holder sits right after the compass.
        engine::Transform* holder = powergem->transform().parent();
        // If the gem hangs directly under the compass there is no separate holder, and reordering
        // would move the compass itself.
        if (holder && HudCompass && holder != &HudCompass->transform()) {
            holder->SetSiblingIndex(HudCompass->transform().GetSiblingIndex() + 1);
        }
    }
    Apply(ChainsControl, kGK2Chains);
    Place(ObjectOf(FlaskMana.get()), kGK2FlaskMana);
    Place(ObjectOf(FlaskHealth.get()), kGK2FlaskHealth);
    // The runes are moved through their common holder, found from the first one, so their spacing
    // within it is kept. The spell effects below work the same way.
    if (activeRunes[0] && activeRunes[0]->transform().parent()) {
        Place(&activeRunes[0]->transform().parent()->sceneObject(), kGK2ActiveRunes);
    }
    if (!spelleffectdisplay.empty() && spelleffectdisplay[0] && spelleffectdisplay[0]->transform().parent()) {
        Place(&spelleffectdisplay[0]->transform().parent()->sceneObject(), kGK2SpellEffects);
    }
    for (const Object& panel : {InventoryPanel, RuneBagPanel, StatsDisplayPanel}) {
        Apply(panel, kGK2SidePanel);
    }
    Apply(playerBody.get(), kGK2Body);
    Apply(RightShoulder_Slot, kGK2RightShoulder);
    Apply(LeftShoulder_Slot, kGK2LeftShoulder);
    Apply(RightHand_Slot, kGK2RightHand);
    Apply(LeftHand_Slot, kGK2LeftHand);
    // The remainder picks the column and the quotient the row: slot 5 takes column 1 and row 1, at
    // (-8.1, -43.9). Slots past the eighth have no place in the table and are left alone.
    for (size_t i = 0; i < BackPack_Slot.size() && i < 8; ++i) {
        Apply(BackPack_Slot[i], {16, 16, {kGK2BackpackX[i % 4], kGK2BackpackY[i / 4]}});
    }
    Apply(ContainerOpened, kGK2ContainerOpened);
    Apply(RightRing_Slot, kGK2RightRing);
    Apply(LeftRing_Slot, kGK2LeftRing);
    Apply(MonsterEyes.get(), kGK2Eyes);
    // The female and male versions get the same rectangle, so the layout doesn't depend on the
    // character. The other armour pieces below follow suit.
    for (const Object& legs : {Legs_f_Slot, Legs_m_Slot}) {
        Apply(legs, kGK2Legs);
    }
    for (const Object& chest : {Chest_f_Slot, Chest_m_Slot}) {
        Apply(chest, kGK2Chest);
    }
    for (const Object& helm : {Helm_f_Slot, Helm_m_Slot}) {
        Apply(helm, kGK2Helm);
    }
    for (const Object& gloves : {Gloves_f_Slot, Gloves_m_Slot}) {
        Apply(gloves, kGK2Gloves);
    }
    for (const Object& boots : {Boots_f_Slot, Boots_m_Slot}) {
        Apply(boots, kGK2Boots);
    }
    Place(MessageLogScrollEdgeRight, kGK2ScrollEdgeRight);
    // The table places only the right edge; the left one mirrors it about the scroll's background.
    Place(MessageLogScrollEdgeLeft, {2 * kGK2ScrollBackground.x - kGK2ScrollEdgeRight.x, kGK2ScrollEdgeRight.y});
    Width(MessageScrollBackground, kGK2ScrollBackgroundWidth);
    Place(MessageScrollBackground, kGK2ScrollBackground);
    Width(MessageScrollDrag, kGK2ScrollDragWidth);
    Place(MessageScrollDrag, kGK2ScrollDrag);
    Apply(MessageScroll.get(), kGK2MessageScroll);
    Apply(Conversation_tl.get(), kGK2ConversationText);
    for (size_t i = 0; i < 2; ++i) {
        Apply(ConversationPortraits[i].get(), kGK2Portraits[i]);
    }
    if (PCName) {
        Place(&PCName->sceneObject(), kGK2PCName);
        PCName->alignment(engine::ui::TextAnchor::MiddleRight);
    }
    if (NPCName) {
        Place(&NPCName->sceneObject(), kGK2NPCName);
        NPCName->alignment(engine::ui::TextAnchor::MiddleLeft);
    }
    // The table has six places a side, but the lists may be shorter, so each side is checked on
    // its own.
    for (size_t i = 0; i < 6; ++i) {
        if (i < playerTrade.size()) {
            Apply(playerTrade[i], {16, 16, kGK2PlayerTrade[i]});
        }
        if (i < npcTrade.size()) {
            Apply(npcTrade[i], {16, 16, kGK2NpcTrade[i]});
        }
    }
    Apply(MapDown, kGK2MapDown);
    Apply(MapUp, kGK2MapUp);
    Apply(MapEraserButton, kGK2MapEraser);
    Apply(MapClose, kGK2MapClose);
    if (HudCompass) {
        for (size_t i = 0; i < 16; ++i) {
            Apply(HudCompass->NorthIndicators[i].get(), kGK2NorthIndicators[i]);
        }
    }
}

void GKHUD::Update() {
    const GKCharacter* player = GKCharacter::Instance;
    const bool mouseLook = player && player->MouseLookEnabled;
    const bool atMainMenu = GameWorldController::instance && GameWorldController::instance->AtMainMenu;
    // The main menu needs a pointer even if mouse look was left on, so it overrides that setting.
    const bool freeCursor = !mouseLook || atMainMenu;
    EnableDisableControl(FreeLookCursor.get(), freeCursor);
    if (freeCursor && FreeLookCursor) {
        const glm::vec2 at = Game::InputManager::MousePosition();
        // The rectangle is written only when the pointer has moved. While the free cursor is
        // hidden cursorAt_ keeps its old value, so a move made meanwhile is picked up when the
        // cursor returns.
        if (at != cursorAt_) {
            cursorAt_ = at;
            if (auto* rect = FreeLookCursor->GetComponent<engine::ui::RectTransform>()) {
                rect->position({at.x, at.y, 0.0f});
            }
        }
    }
    EnableDisableControl(MouseLookCursor.get(), mouseLook);
}

// Sets all seven flags together for each known mode, so nothing lingers from the one before. Mode
// -1 applies the present flags again and leaves ActiveControl alone; an unknown mode is only
// recorded and changes no panel.
void GKHUD::RefreshPanels(int ActivePanelMode) {
    CURRENT_HUD_MODE = ActivePanelMode;
    auto flags = [this](bool inv, bool runes, bool stats, bool conv, bool small, bool full, bool map) {
        InventoryEnabled = inv;
        RuneBagEnabled = runes;
        StatsEnabled = stats;
        ConversationEnabled = conv;
        CutSceneSmallEnabled = small;
        CutSceneFullEnabled = full;
        MapEnabled = map;
    };
    switch (ActivePanelMode) {
    case HUD_MODE_INVENTORY:
        flags(true, false, false, false, true, false, false);
        TurnTo(InventoryPanel, ActivePanelMode);
        break;
    case HUD_MODE_STATS:
        flags(false, false, true, false, true, false, false);
        StatsDisplay::UpdateNow = true;
        TurnTo(StatsDisplayPanel, ActivePanelMode);
        break;
    case HUD_MODE_RUNES:
        flags(false, true, false, false, true, false, false);
        TurnTo(RuneBagPanel, ActivePanelMode);
        break;
    case HUD_MODE_CONV:
        // The inventory stays enabled during a conversation, which is why UpdatePanelStates has to
        // test for conversations separately.
        flags(true, false, false, true, false, false, false);
        // A conversation appears without a turn, so the panels are first put into their resting
        // poses in case one was left facing away.
        ResetPanelRotations();
        // GK2 skips this art, as its conversations use GK2ConversationBG in place of the separate
        // GK1 pieces.
        if (_RES != GAME_GK2) {
            LoadConversationArt();
        }
        chains::ActiveControl = ActivePanelMode;
        UpdatePanelStates();
        break;
    case HUD_MODE_MAP:
        flags(false, false, false, false, false, false, true);
        ResetPanelRotations();
        chains::ActiveControl = ActivePanelMode;
        UpdatePanelStates();
        break;
    case -1:
        UpdatePanelStates();
        break;
    default:
        chains::ActiveControl = ActivePanelMode;
        break;
    }
}

void GKHUD::LoadConversationArt() {
    // The loader is created at the first conversation and kept for later ones.
    if (!converse_) {
        converse_ = std::make_unique<GRLoader>(GRLoader::CONVERSE_GR);
    }
    GRLoader* art = converse_.get();
    ShowPicture(npcTradeArea, art->LoadImageAt(1));
    ShowPicture(pcTradeArea, art->LoadImageAt(1));
    ShowPicture(ConvNPCPortraitBG, art->LoadImageAt(2));
    ShowPicture(ConvPCPortraitBG, art->LoadImageAt(2));
    ShowPicture(ConvTextScrollTop, art->LoadImageAt(3));
    ShowPicture(ConvTextScrollBottom, art->LoadImageAt(4));
    ShowPicture(ConvPCTitleBG, art->LoadImageAt(0));
    ShowPicture(ConvNPCTitleBG, art->LoadImageAt(0));
}

// Values of ActiveControl below 3 lead to the animated turn, others to an immediate switch. The
// test has to come before the assignment, or it would judge the new mode instead of the one being
// left.
void GKHUD::TurnTo(const Object& panel, int mode) {
    if (chains::ActiveControl < 3) {
        chains::ActiveControl = mode;
        StartRoutine(RotatePanels(currentPanel, panel));
    } else {
        chains::ActiveControl = mode;
        UpdatePanelStates();
    }
}

// The inventory and both paper dolls face front; statistics and runes are turned away.
// RotatePanels swaps the poses of two panels, so it needs them to differ for a visible turn.
void GKHUD::ResetPanelRotations() {
    for (const auto& panel : {InventoryPanel, PaperDollFemalePanel, PaperDollMalePanel}) {
        if (panel) {
            panel->transform().localRotation(kNoTurn);
        }
    }
    for (const auto& panel : {StatsDisplayPanel, RuneBagPanel}) {
        if (panel) {
            panel->transform().localRotation(kHalfTurn);
        }
    }
}

// Derives the visible state of the panels from the flags, _RES, the window and the player's sex.
// It can be called at any time, and repeating it with the same flags gives the same result.
void GKHUD::UpdatePanelStates() {
    const bool gk2 = _RES == GAME_GK2;
    const bool fullScreen = window && window->FullScreen;
    const bool female = GKCharacter::Instance && GKCharacter::Instance->isFemale;
    // Also true during a conversation, because that mode enables the inventory. Hence the extra
    // conversation tests on the chains, eyes and interaction controls.
    const bool sidePanel = RuneBagEnabled || StatsEnabled || InventoryEnabled;
    const bool conv = ConversationEnabled;
    // 1.
    Show(RuneBagPanel, RuneBagEnabled);
    // The rune bag's redraw belongs to the rune slots, which are not built yet.
    // 2.
    Show(StatsDisplayPanel, StatsEnabled);
    Show(InventoryPanel, InventoryEnabled);
    Show(PaperDollFemalePanel, InventoryEnabled && female);
    Show(PaperDollMalePanel, InventoryEnabled && !female);
    Show(ConversationPanel, conv);
    // 3.
    Show(ChainsControl, sidePanel && !conv);
    // 4.
    EnableDisableControl(GK2ConversationBG.get(), conv && gk2);
    for (const Object& piece :
         {GK1ScrollTop, GK1ScrollBottom, GK1ScrlEdgeLeft1, GK1ScrlEdgeLeft2, GK1ScrlEdgeLeft3, GK1ScrlEdgeRight1,
          GK1ScrlEdgeRight2, GK1ScrlEdgeRight3, GK1PortraitFramePC, GK1PortraitFrameNPC, GK1PCNameFrame,
          GK1NPCNameFrame, GK1PCTradeArea, GK1NPCTradeArea, GK1ConversationPaperBackground}) {
        Show(piece, conv && !gk2);
    }
    // 5.
    Show(MapPanel, MapEnabled);
    // 6.
    const bool dragons = !gk2 && (sidePanel || conv) && !fullScreen;
    Show(DragonLeftPanel, dragons);
    Show(DragonRightPanel, dragons);
    // 7.
    Show(CutsceneSmallPanel, CutSceneSmallEnabled);
    Show(CutsceneFullPanel, CutSceneFullEnabled);
    // 8.
    EnableDisableControl(MonsterEyes.get(), sidePanel && !conv && !fullScreen);
    // 9.
    EnableDisableControl(HudCompass.get(), !conv);
    EnableDisableControl(powergem.get(), !conv);
    // 10.
    EnableDisableControl(InteractionControlGK1.get(), !conv && sidePanel && !gk2);
    EnableDisableControl(InteractionControlGK2.get(), !conv && sidePanel && gk2);
    // 11.
    Show(ContextMenu, !conv);
    // 12.
    const Object scrollFrame[3] = {MessageLogScrollEdgeLeft, MessageLogScrollEdgeRight, MessageScrollBackground};
    // Only a GK2 conversation rearranges the message scroll and hides its frame and the active
    // runes. GK1 conversations take the other branch and keep them.
    if (gk2 && conv) {
        if (ConversationPanel) {
            ConversationPanel->transform().SetSiblingIndex(5);
        }
        Width(MessageScrollBackground, kGK2ConvScrollBackgroundWidth);
        Place(MessageScrollBackground, kGK2ScrollBackground);
        Apply(MessageScroll.get(), kGK2ConvMessageScroll);
        for (const Object& piece : scrollFrame) {
            Show(piece, false);
        }
        for (const Object& rune : activeRunes) {
            Show(rune, false);
        }
    } else {
        for (const Object& piece : scrollFrame) {
            Show(piece, true);
        }
        for (const Object& rune : activeRunes) {
            Show(rune, true);
        }
        // Undoes the conversation's widening. GK1 never had its scroll changed, so the GK2
        // measurements must not reach it.
        if (gk2) {
            Width(MessageScrollBackground, kGK2ScrollBackgroundWidth);
            Place(MessageScrollBackground, kGK2ScrollBackground);
            Apply(MessageScroll.get(), kGK2MessageScroll);
        }
    }
    // 13. GK1 barters with four slots a side.
    for (size_t i = 4; i < 6; ++i) {
        // Slots 4 and 5 show only in a GK2 conversation. The first four of each side are not
        // touched here.
        if (i < playerTrade.size()) {
            Show(playerTrade[i], conv && gk2);
        }
        if (i < npcTrade.size()) {
            Show(npcTrade[i], conv && gk2);
        }
    }
    // 14.
    Show(editorPanel, EditorMode);
}

// Turns one side panel over into another, changing pictures halfway. The panels are passed by
// value because the routine is suspended between steps, when references to the caller's arguments
// could no longer be relied on.
engine::Routine GKHUD::RotatePanels(Object fromPanel, Object toPanel) {
    // Choosing the panel that is already up plays no turn but still applies the flags.
    if (fromPanel.get() == toPanel.get()) {
        UpdatePanelStates();
        co_return;
    }
    // Both poses are read before either panel moves, since each panel's start is the other's goal.
    const glm::quat fromRotation = fromPanel ? fromPanel->transform().localRotation() : kNoTurn;
    const glm::quat toRotation = toPanel ? toPanel->transform().localRotation() : kNoTurn;
    if (fromPanel) {
        fromPanel->transform().SetSiblingIndex(5);
    }
    if (toPanel) {
        toPanel->transform().SetSiblingIndex(6);
    }
    float progress = 0.0f;
    // Progress grows by 2 a second. At 60 frames a second with one step a frame that is 0.033 a
    // step, so the turn takes about half a second.
    const float rate = 2.0f;
    bool statesApplied = false;
    isRotating = true;
    while (progress < 1.0f) {
        if (fromPanel) {
            fromPanel->transform().localRotation(glm::slerp(fromRotation, toRotation, progress));
        }
        if (toPanel) {
            toPanel->transform().localRotation(glm::slerp(toRotation, fromRotation, progress));
        }
        // The flags already describe the new mode when the turn starts, but they are applied only
        // here, so the rest of the HUD changes together with the panel halfway.
        if (progress >= 0.5f && !statesApplied) {
            statesApplied = true;
            UpdatePanelStates();
        }
        // Has to follow UpdatePanelStates, so that progress has the last word on which of the two
        // panels is seen.
        Show(toPanel, progress >= 0.5f);
        Show(fromPanel, progress < 0.5f);
        progress += rate * engine::Time::deltaTime;
        co_await engine::WaitForSeconds{0.01f};
    }
    // The last step in the loop stops short of a full turn, so the exact resting poses are set
    // here. Otherwise a small error would become the start of the next turn.
    if (fromPanel) {
        fromPanel->transform().localRotation(kHalfTurn);
    }
    if (toPanel) {
        toPanel->transform().localRotation(kNoTurn);
    }
    // One long frame can jump over the second half: from 0.4, a frame of 0.4 seconds gives 1.2 and
    // ends the loop before the flags were applied.
    if (!statesApplied) {
        UpdatePanelStates();
    }
    isRotating = false;
    // The next TurnTo starts its rotation from this panel.
    currentPanel = toPanel;
}

} // namespace Hollowmark
