/*
 * Turns pointer events, polled mouse buttons and hot keys on the 3D view into talk, pick-up, look,
 * use, throw and attack actions, and switches the view between its two layouts. Pointer events go
 * through OnPress and OnClick, and both lead to ClickEvent, which acts by
 * Character::InteractionMode: pick-up comes in on the press, the other modes on the click. Update
 * runs the timed part first (cool-down, attack charge, context text), then the hot keys and the
 * mouse-look buttons. JustClicked, MouseHeldDown and CursorInMainWindow tie the two paths
 * together, so a change to one of them affects both.
 */
#include "hud/WindowDetectGK.h"

#include "conversation/ConversationVM.h"
#include "core/GameModel.h"
#include "creatures/Magic.h"
#include "cutscenes/CutsAnimator.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "hud/InteractionModeControl.h"
#include "hud/InventorySlot.h"
#include "hud/KeyBindings.h"
#include "objects/ObjectInteraction.h"
#include "objects/object_base.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "shell/CanvasSortOrderChanger.h"
#include "shell/ScreenControlsManager.h"
#include "shell/InputManager.h"
#include "shell/MouseLook.h"
#include "shell/NavigatorHolder.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cctype>

namespace Hollowmark {

WindowDetectGK* WindowDetectGK::_instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { WindowDetectGK::_instance = nullptr; });

using Game::InputManager;

GKCharacter* Player() {
    return GKCharacter::Instance;
}

PlayerInventory* Inventory() {
    GKCharacter* player = Player();
    return player ? player->playerInventory.get() : nullptr;
}

bool SpellReadied() {
    const GKCharacter* player = Player();
    return player && player->IsSpellReady();
}

bool Roaming() {
    const GKCharacter* player = Player();
    return player && player->isRoaming;
}

void SetLook(const engine::Ref<Game::MouseLook>& look, bool on) {
    if (Game::MouseLook* component = look.get()) {
        component->enabled(on);
    }
}

bool MouseLookOn() {
    const GKCharacter* player = Player();
    return player && player->MouseLookEnabled;
}

// The ray of the view: through its centre in mouse look, else through the pointer.
engine::Ray ViewRay(const engine::Camera& camera) {
    // The viewport point is a fraction of the camera's own rectangle, so 0.5, 0.5 stays the middle
    // of the view in both layouts; the pointer is in screen pixels.
    return MouseLookOn() ? camera.ViewportPointToRay({0.5f, 0.5f})
                         : camera.ScreenPointToRay(InputManager::MousePosition());
}

void MouseLookCursor(const HUD::TexturePtr& icon) {
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->MouseLookCursor) {
        hud->MouseLookCursor->texture(icon);
    }
}
} // namespace

// ClickEvent asks this before it acts. It covers states of the whole game; the readied spell and
// the cool-down are tested by ClickEvent itself.
bool WindowDetectGK::IgnoreItemClicking() {
    if (Roaming() || Character::InteractionMode == Character::InteractionModeOptions || WaitingForInput) {
        return true;
    }
    if (Quest::instance && Quest::instance->InDreamWorld) {
        return true;
    }
    return engine::InputSystem::IsScreenKeyboardShown();
}

// Left, bottom, width and height as fractions of the screen. On a screen 1000 pixels high the GK2
// view starts 280 pixels from the bottom and is 640 high.
glm::vec4 WindowDetectGK::WindowedViewport() {
    return _RES == GAME_GK2 ? glm::vec4(0.05f, 0.28f, 0.655f, 0.64f) : glm::vec4(0.163f, 0.335f, 0.54f, 0.572f);
}

namespace {
void SetViewport(const glm::vec4& v) {
    GKCharacter* player = Player();
    if (player && player->playerCam) {
        player->playerCam->rect = {v.x, v.y, v.z, v.w};
    }
}
} // namespace

void WindowDetectGK::Awake() {
    _instance = this;
}

void WindowDetectGK::OnDestroy() {
    // The handler added in Start captures this window, so it has to be removed before the window
    // goes, or the event would call into a dead object.
    if (subscribed_) {
        Game::NavigatorHolder::OnRootViewClosed.Remove(rootViewClosed_);
        subscribed_ = false;
    }
    // Another window may have put itself here in its own Awake; its pointer must survive the end
    // of this one.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void WindowDetectGK::Start() {
    // The base records the elements' current positions as the windowed layout, so it has to run
    // before UpdateHud below moves them.
    WindowDetect::Start();
    JustClicked = false;
    WindowWaitCount = 0.0f;
    SetViewport(WindowedViewport());
    // Guards against a second subscription if Start runs again; OnDestroy removes just the one
    // handle.
    if (!subscribed_) {
        rootViewClosed_ = Game::NavigatorHolder::OnRootViewClosed.Add([this] {
            const GameWorldController* world = GameWorldController::instance;
            // UpdateHud moves elements, switches the frames and sets the camera rectangle, so it
            // is held back at the main menu, in a conversation and on the map.
            if ((world && world->AtMainMenu) || ConversationVM::InConversation || InMap) {
                return;
            }
            UpdateHud();
        });
        subscribed_ = true;
    }
    UpdateHud();
}

// Starts the click cool-down. A new call replaces the time left and does not add to it.
// InteractionMode counts it down, so the wait stands still while that method returns early, as it
// does when the player is roaming.
void WindowDetectGK::GKWindowWait(float waitTime) {
    JustClicked = true;
    WindowWaitCount = waitTime;
}

// ---- Pointer events.

void WindowDetectGK::OnPointerEnter(engine::ui::PointerEventData& /*data*/) {
    OnMouseEnter();
}
void WindowDetectGK::OnPointerExit(engine::ui::PointerEventData& /*data*/) {
    OnMouseExit();
}
void WindowDetectGK::OnPointerDown(engine::ui::PointerEventData& data) {
    OnMouseDown(data.button);
}
void WindowDetectGK::OnPointerUp(engine::ui::PointerEventData& data) {
    OnMouseUp(data.button);
}
void WindowDetectGK::OnPointerClick(engine::ui::PointerEventData& data) {
    OnClick(data.button, false);
}

void WindowDetectGK::OnMouseDown(int button) {
    OnPress(true, InputManager::IsTouchActive() ? InputManager::FakeMouseButtonId : button, false);
}

void WindowDetectGK::OnMouseUp(int button) {
    OnPress(false, InputManager::IsTouchActive() ? InputManager::FakeMouseButtonId : button, false);
}

// A press made by code and not by a pointer event. No enter event need have come before it, so
// both flags are set by hand, and the forced argument passes the touch guard in OnPress and
// OnClick. Both are called because pick-up is served by the first and the other modes by the
// second.
void WindowDetectGK::OnPointerDown() {
    if (SpellReadied()) {
        return;
    }
    CursorInMainWindow = true;
    MouseHeldDown = true;
    OnPress(true, 0, true);
    OnClick(0, true);
}

void WindowDetectGK::OnPointerUp() {
    if (SpellReadied()) {
        return;
    }
    OnPress(false, 0, true);
    // OnPress returns before it touches the flag while the player is roaming, so the flag is
    // cleared here too.
    MouseHeldDown = false;
}

// ---- Press, click and the click event.

void WindowDetectGK::OnPress(bool isPressed, int PtrID, bool forcedPress) {
    // With touch and mouse look on, plain touches on the view do not count as presses; only the
    // forced calls get through. MouseHeldDown keeps its old value on this return.
    if (Roaming() || (InputManager::IsTouchActive() && MouseLookOn() && !forcedPress)) {
        return;
    }
    MouseHeldDown = isPressed;
    // Pick-up acts on the press (and again on the release, which the just-picked-up flag absorbs).
    if (CursorInMainWindow && !JustClicked && Character::InteractionMode == Character::InteractionModePickup) {
        ClickEvent(PtrID);
    }
}

void WindowDetectGK::OnClick(int ptrID, bool isForcedClick) {
    if (Roaming() || (InputManager::IsTouchActive() && MouseLookOn() && !isForcedClick) || JustClicked) {
        return;
    }
    GKHUD* hud = GKHUD::instance;
    const GKCharacter* player = Player();
    // While the small cutscene shows something other than its base animation, a click only puts
    // the base animation back and is used up by that. A player with vitality below 1 cannot end it
    // this way.
    if (hud && hud->CutScenesSmall && hud->CutScenesSmall->anim && player && player->CurVIT() >= 1) {
        CutsAnimator& anim = *hud->CutScenesSmall->anim;
        std::string name = anim.SetAnimation;
        // The comparison is made in upper case because the name is written in mixed case, as a few
        // lines below.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (name != "ANIM_BASE") {
            anim.SetAnimation = "Anim_Base";
            return;
        }
    }
    // Pick-up was already handled by OnPress; acting on the click as well would run it once more
    // for the same press.
    if (Character::InteractionMode != Character::InteractionModePickup) {
        ClickEvent(ptrID);
    }
}

// The one place where a click becomes an action. It may first change the interaction mode from the
// button and from what is available, and then acts in the mode that results.
void WindowDetectGK::ClickEvent(int ptrID) {
    if (IgnoreItemClicking() || SpellReadied() || JustClicked) {
        return;
    }
    GKCharacter* player = Player();
    PlayerInventory* inventory = Inventory();
    ObjectInteraction* inHand = CurrentObjectInHand();
    // With an empty hand the button chooses the mode: 0 uses, 1 picks up. Talk is tested last and
    // so wins over use: button 0 with both UseAvail and TalkAvail set ends in talk mode. With an
    // object in hand the mode stays, so that pick-up mode can throw it.
    if (ContextUIEnabled && ContextUIUse && !inHand) {
        if (ptrID == 0 && object_base::UseAvail) {
            Character::InteractionMode = Character::InteractionModeUse;
        } else if (ptrID == 1 && object_base::PickAvail) {
            Character::InteractionMode = Character::InteractionModePickup;
        }
        if (ptrID == 0 && object_base::TalkAvail) {
            Character::InteractionMode = Character::InteractionModeTalk;
        }
    }
    InteractionModeControl::UpdateNow = true;
    if (!player) {
        return;
    }
    switch (Character::InteractionMode) {
    case Character::InteractionModeTalk:
        player->TalkMode();
        break;
    case Character::InteractionModePickup:
        if (inHand) {
            // The cool-down starts even if the throw is then refused. After a pick-up, the release
            // comes here with the object in hand: ThrowObjectInHand only clears JustPickedup, and
            // clicks rest for a second.
            GKWindowWait(1.0f);
            ThrowObjectInHand();
        } else {
            player->PickupMode(ptrID);
            // The press took it: the release that follows must not throw it straight back.
            if (inventory && CurrentObjectInHand()) {
                inventory->JustPickedup = true;
            }
        }
        break;
    case Character::InteractionModeLook:
        player->LookMode();
        break;
    case Character::InteractionModeUse:
        player->UseMode();
        break;
    // Attack mode ends here without effect; its charge and blow are run per frame by
    // InteractionMode.
    default:
        break;
    }
}

// ---- Throwing.

void WindowDetectGK::ThrowObjectInHand() {
    ObjectInteraction* object = CurrentObjectInHand();
    PlayerInventory* inventory = Inventory();
    if (!object || !inventory) {
        return;
    }
    // Absorbs one call, the release that belongs to the picking press. The next call throws.
    if (inventory->JustPickedup) {
        inventory->JustPickedup = false;
        return;
    }
    if (!GameWorldController::HasFreeListEntry(false)) {
        engine::LogWarning("ThrowObjectInHand: the level's object list is full; the object stays in the hand");
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    const bool look = MouseLookOn();
    const glm::vec2 pointer = InputManager::MousePosition();
    const engine::Ray ray = ViewRay(*camera);
    // Mouse look has no pointer height to aim with, so the push worked out below becomes zero and
    // the object is just set down in front of the player.
    const float height = look ? 0.0f : pointer.y;
    // The object is placed 0.4 along this ray, so testing 0.5 keeps it on the near side of
    // whatever is there.
    if (engine::Physics::Raycast(ray, 0.5f)) {
        return; // no room to throw
    }
    object->Drop();
    object->UpdateAnimation();
    engine::SceneObject* marker = GameWorldController::DynamicObjectMarker();
    GameWorldController::MoveToWorld(*object);
    if (marker) {
        object->transform().SetParent(&marker->transform());
    }
    // The contents of a container go with it: they lose the picked-up flag and get the same
    // parent, but their position is that of the inventory marker, not of the container.
    if (Container* cn = object->GetComponent<Container>()) {
        const GameWorldController* world = GameWorldController::instance;
        const engine::SceneObject* inventoryMarker = world ? world->InventoryMarker.get() : nullptr;
        Container::SetPickedUpFlag(*cn, false);
        Container::SetItemsParent(*cn, marker ? &marker->transform() : nullptr);
        if (inventoryMarker) {
            Container::SetItemsPosition(*cn, inventoryMarker->transform().position());
        }
    }
    object->transform().position(ray.GetPoint(0.4f));
    UnFreezeMovement(*object);
    const float pixels = static_cast<float>(camera->pixelHeight());
    // Height of the pointer inside the view, 0 at its bottom edge. With a screen of 1000 pixels, a
    // view starting at 0.28 and 640 pixels high, a pointer at 600 gives (600 - 280) / 640 = 0.5.
    // The zero fallback avoids a division by zero.
    const float viewportY =
        pixels > 0.0f ? (pointer.y - camera->rect.y * static_cast<float>(engine::Screen::height)) / pixels : 0.0f;
    // Below 0.4 the object is only dropped. With the pointer at 600 and 640 pixels the factor is
    // 600 / 640 * 200 = 187.5, applied to a half-unit step along the ray.
    if (viewportY > 0.4f && pixels > 0.0f) {
        if (auto* body = object->GetComponent<engine::Rigidbody>()) {
            body->AddForce((height / pixels) * 200.0f * (ray.GetPoint(0.5f) - ray.origin));
        }
    }
    CurrentObjectInHand(nullptr);
}

// ---- Per frame.

void WindowDetectGK::InteractionMode() {
    GKCharacter* player = Player();
    if (Roaming() || (player && player->CurVIT() < 0)) {
        return;
    }
    if (JustClicked) {
        WindowWaitCount -= engine::Time::deltaTime;
        if (WindowWaitCount <= 0.0f) {
            JustClicked = false;
        }
        // Returns even in the frame that ends the wait, so the attack and the context text resume
        // one frame later. A wait of 1.0 at 0.25 per frame is cleared in the fourth.
        return;
    }
    if (Character::InteractionMode == Character::InteractionModeAttack) {
        GKCombat* combat = GKCombat::instance;
        if (SpellReadied() || (combat && combat->AttackExecuting)) {
            return;
        }
        if (combat) {
            if (CursorInMainWindow) {
                // Holding the button begins the charge and, if CombatBegin has set AttackCharging,
                // charges in the same frame. At 100 charging stops but the blow waits for the
                // release.
                if (MouseHeldDown) {
                    if (!combat->AttackCharging) {
                        combat->CombatBegin();
                    }
                    if (combat->AttackCharging && combat->Charge < 100.0f) {
                        combat->CombatCharging();
                    }
                    return;
                }
                if (combat->AttackCharging) {
                    combat->ReleaseAttack();
                    // A lifted finger no longer points at the view, so the flag must not stay set
                    // as it would for a mouse.
                    if (InputManager::IsTouchActive()) {
                        CursorInMainWindow = false;
                    }
                }
            } else {
                // Off the view the charge is dropped without a blow.
                MouseHeldDown = false;
                combat->AttackCharging = false;
            }
        }
    }
    if (ContextUIEnabled && !InventorySlot::Hovering) {
        ContextUIMode();
    }
}

void WindowDetectGK::ContextUIMode() {
    const engine::Camera* camera = engine::Camera::main();
    GKCharacter* player = Player();
    GKHUD* hud = GKHUD::instance;
    if (hud) {
        // Cleared first, so the text of the last object goes away when the ray hits nothing or a
        // thing without an ObjectInteraction.
        hud->SetContextText("");
    }
    if (!camera || !player) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ViewRay(*camera), hit, player->GetUseRange())) {
        return;
    }
    engine::Transform* t = hit.transform();
    ObjectInteraction* object = t ? t->sceneObject().GetComponent<ObjectInteraction>() : nullptr;
    if (object) {
        const std::string text = object->LookDescriptionContext();
        if (hud) {
            hud->SetContextText(text);
        }
    }
}

void WindowDetectGK::Update() {
    WindowDetect::Update();
    // Runs before the menu and conversation tests, so the cool-down keeps counting in those states
    // too.
    InteractionMode();
    const GameWorldController* world = GameWorldController::instance;
    const bool atMainMenu = world && world->AtMainMenu;
    if (!atMainMenu && ConversationVM::InConversation) {
        ConversationMouseMode();
    }
    if (atMainMenu || ConversationVM::InConversation) {
        return;
    }
    if (!InMap && !WaitingForInput) {
        const KeyBindings* keys = KeyBindings::instance;
        // The numbers are the fallback key codes for when no KeyBindings exists. Each key is
        // looked for both on the keyboard and among the screen controls.
        const int track = keys ? keys->TrackSkill : 116;
        if (InputManager::OnKeyDown(track) || Game::ScreenControlsManager::WentDown(track)) {
            TryTracking();
        }
        const int toggle = keys ? keys->ToggleMouseLook : 101;
        if (InputManager::OnKeyDown(toggle) || Game::ScreenControlsManager::WentDown(toggle)) {
            SwitchMouseLook();
        }
    }
    if (!MouseLookOn()) {
        return;
    }
    MouseLookButtons();
}

// Feeds the mouse buttons into OnPress and OnClick while mouse look is on. Attack mode and a
// readied spell take the second half, which starts no cool-down.
void WindowDetectGK::MouseLookButtons() {
    const engine::Mouse& mouse = engine::InputSystem::mouse();
    const engine::ButtonControl& left = mouse.button(engine::MouseButton::Left);
    const engine::ButtonControl& right = mouse.button(engine::MouseButton::Right);
    if (Character::InteractionMode != Character::InteractionModeAttack && !SpellReadied()) {
        // The cool-down set below makes this return on the frames that follow, so a button held
        // down clicks about once a second and not on every frame.
        if (JustClicked || InputManager::IsTouchActive()) {
            return;
        }
        const auto press = [this](bool down, int id, bool wait) {
            // The aim is the centre of the view in mouse look, so the pointer counts as being over
            // it wherever it last was.
            CursorInMainWindow = true;
            OnPress(down, id, false);
            if (wait) {
                GKWindowWait(1.0f);
            }
        };
        if (left.WasPressedThisFrame()) {
            press(true, 0, false);
        }
        if (right.WasPressedThisFrame()) {
            press(true, 1, false);
        }
        if (left.WasReleasedThisFrame()) {
            press(false, 0, true);
        }
        if (right.WasReleasedThisFrame()) {
            press(false, 1, true);
        }
        // On the first frame this follows the press above, so pick-up has acted in OnPress and the
        // other modes act now. With both buttons down the left one wins, since its cool-down makes
        // OnClick ignore the right.
        if (left.IsPressed()) {
            CursorInMainWindow = true;
            OnClick(0, false);
            GKWindowWait(1.0f);
        }
        if (right.IsPressed()) {
            CursorInMainWindow = true;
            OnClick(1, false);
            GKWindowWait(1.0f);
        }
        return;
    }
    if (InputManager::IsTouchActive()) {
        return;
    }
    // Here the calls only need to keep MouseHeldDown current; InteractionMode reads it on the next
    // frame to charge or to strike. A cool-down would stop that method before it reaches the
    // attack.
    CursorInMainWindow = true;
    if (left.WasPressedThisFrame()) {
        OnPress(true, 0, false);
    }
    if (right.WasPressedThisFrame()) {
        OnPress(true, 1, false);
    }
    if (left.WasReleasedThisFrame()) {
        OnPress(false, 0, false);
    }
    if (right.WasReleasedThisFrame()) {
        OnPress(false, 1, false);
    }
}

// ---- Mouse look and tracking.

void WindowDetectGK::SwitchMouseLook() {
    if (Character::InteractionMode == Character::InteractionModeOptions || WaitingForInput) {
        return;
    }
    if (MouseLookOn()) {
        SwitchFromMouseLook();
    } else {
        SwitchToMouseLook();
    }
}

void WindowDetectGK::SwitchToMouseLook() {
    GKCharacter* player = Player();
    if (!player) {
        return;
    }
    SetLook(player->XAxis, true);
    SetLook(player->YAxis, true);
    player->MouseLookEnabled = true;
    WindowDetectGK* window = _instance;
    if (InputManager::IsTouchActive()) {
        // An image that is no raycast target lets touches through to what lies behind it. The
        // preference keeps the whole view as the touch area instead.
        if (window && window->_rayCastImage && !GameModel::CurrentModel().PreferFullScreenTouchCameraInMouseMode) {
            window->_rayCastImage->raycastTarget = false;
        }
        if (window && window->_canvasSortOrderChanger) {
            window->_canvasSortOrderChanger->ChangeSortOrder();
        }
    } else {
        // The lock is for a real mouse only, while the leaving path unlocks in either case.
        engine::InputSystem::SetCursorLocked(true);
    }
    engine::InputSystem::SetCursorVisible(false);
    if (GKHUD* hud = GKHUD::instance) {
        MouseLookCursor(hud->CursorIcon());
    }
}

void WindowDetectGK::SwitchFromMouseLook() {
    GKCharacter* player = Player();
    if (!player) {
        return;
    }
    SetLook(player->XAxis, false);
    SetLook(player->YAxis, false);
    player->MouseLookEnabled = false;
    engine::InputSystem::SetCursorLocked(false);
    WindowDetectGK* window = _instance;
    if (InputManager::IsTouchActive() && window && window->_rayCastImage &&
        !GameModel::CurrentModel().PreferFullScreenTouchCameraInMouseMode) {
        window->_rayCastImage->raycastTarget = true;
    }
    if (window && window->_canvasSortOrderChanger) {
        window->_canvasSortOrderChanger->ChangeSortOrder();
    }
    // The HUD draws its own cursor, so the system one stays hidden.
    if (GKHUD* hud = GKHUD::instance) {
        MouseLookCursor(hud->CursorIconBlank);
    }
}

// Called on every frame of a conversation, so it only sets plain values and leaves the raycast
// target and the sort order alone. Mouse look is not turned on again when the conversation ends.
void WindowDetectGK::ConversationMouseMode() {
    GKCharacter* player = Player();
    if (!player) {
        return;
    }
    SetLook(player->XAxis, false);
    SetLook(player->YAxis, false);
    player->MouseLookEnabled = false;
    engine::InputSystem::SetCursorLocked(false);
    if (GKHUD* hud = GKHUD::instance) {
        MouseLookCursor(hud->CursorIconBlank);
    }
}

void WindowDetectGK::TryTracking() {
    GKCharacter* player = Player();
    const Skills* skills = player ? player->PlayerSkills.get() : nullptr;
    if (!skills) {
        return;
    }
    const bool passed = skills->TrySkill(Skills::SkillTrack, Skills::DiceRoll(0, 30));
    engine::Log(std::string("Track test = ") + (passed ? "True" : "False"));
    // Counted round the player: the view widget's own object stands in the interface, far from any creature.
    Skills::TrackMonsters(player->sceneObject(), static_cast<float>(skills->GetSkill(Skills::SkillTrack)) / 3.0f,
                          passed);
}

// ---- Layout.

void WindowDetectGK::UpdateHud() {
    if (GameModel::CurrentModel().PreferOriginalHud) {
        UnSetFullScreen();
    } else {
        SetFullScreen();
    }
}

// The view's rectangle is centre-anchored in the classic frame and stretched over its parent when full screen.
void WindowDetectGK::SetFullScreen() {
    const bool wasFullScreen = FullScreen;
    // Set before setPositions, which places the elements by this flag.
    FullScreen = true;
    setPositions();
    GKHUD* hud = GKHUD::instance;
    GKHUD::EnableDisableControl(hud ? hud->main_windowGK1 : GKHUD::Object{}, false);
    GKHUD::EnableDisableControl(hud ? hud->main_windowGK2 : GKHUD::Object{}, false);
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        // On a repeated call the rectangle is already stretched, and storing it would replace the
        // windowed position and size with zeros.
        if (!wasFullScreen) {
            windowedPosition = glm::vec3(rect->anchoredPosition(), 0.0f);
            windowedSize = glm::vec3(rect->sizeDelta(), 0.0f);
        }
        // With the anchors on the parent's corners, zero position and zero size difference mean an
        // exact fit at any parent size.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->anchoredPosition({0.0f, 0.0f});
        rect->sizeDelta({0.0f, 0.0f});
    }
    SetViewport(FullScreenViewport);
    if (hud) {
        hud->RefreshPanels(-1);
    }
}

void WindowDetectGK::UnSetFullScreen() {
    const bool wasFullScreen = FullScreen;
    FullScreen = false;
    setPositions();
    GKHUD* hud = GKHUD::instance;
    const bool gk2 = _RES == GAME_GK2;
    GKHUD::EnableDisableControl(hud ? hud->main_windowGK2 : GKHUD::Object{}, gk2);
    GKHUD::EnableDisableControl(hud ? hud->main_windowGK1 : GKHUD::Object{}, !gk2);
    // Only a layout that was full screen has a remembered rectangle to give back.
    if (auto* rect = GetComponent<engine::ui::RectTransform>(); rect && wasFullScreen) {
        // The anchors go back first because the position and size that follow are measured from
        // them.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->anchoredPosition(glm::vec2(windowedPosition));
        rect->sizeDelta(glm::vec2(windowedSize));
    }
    SetViewport(WindowedViewport());
    if (hud) {
        hud->RefreshPanels(-1);
    }
}

} // namespace Hollowmark
