#include "hud/GKHUD.h"

#include "hud/InteractionModeControl.h"
#include "hud/MainMenuHud.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetectGK.h"
#include "hud/chains.h"
#include "player/GKCharacter.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace Hollowmark {

GKHUD* GKHUD::instance = nullptr;
int chains::ActiveControl = 0;

namespace {
const bool registered = engine::Statics::Register([] {
    GKHUD::instance = nullptr;
    chains::ActiveControl = 0;
});

const glm::quat kHalfTurn = engine::Transform::EulerToQuat({0.0f, 180.0f, 0.0f});

void Show(const engine::Ref<engine::SceneObject>& control, bool on) {
    GKHUD::EnableDisableControl(control, on);
}
} // namespace

void GKHUD::Awake() {
    instance = this;
}

void GKHUD::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GKHUD::EnableDisableControl(const engine::Ref<engine::SceneObject>& control, bool targetState) {
    if (control) {
        control->SetActive(targetState);
    }
}

void GKHUD::EnableDisableControl(engine::Component* control, bool targetState) {
    if (control) {
        control->sceneObject().SetActive(targetState);
    }
}

// The art (blank map, cursors, panel backgrounds, arrows) and the GK2 element positions are not applied
// here yet.
void GKHUD::Begin() {
    Show(gameUi, true);
    Show(gameSelectUi, false);
    const bool gk2 = _RES == GAME_GK2;
    Show(main_windowGK1, !gk2);
    Show(main_windowGK2, gk2);
    EnableDisableControl(InteractionControlGK1.get(), !gk2);
    EnableDisableControl(InteractionControlGK2.get(), gk2);
    if (MapPanel) {
        MapPanel->transform().SetAsLastSibling();
    }
    if (ConversationPanel) {
        ConversationPanel->transform().SetAsLastSibling();
    }
    if (gk2) {
        if (MessageScroll) {
            MessageScroll->LineWidth = 54;
        }
        if (Conversation_tl) {
            Conversation_tl->LineWidth = 48;
        }
    }
}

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
        TurnTo(StatsDisplayPanel, ActivePanelMode);
        break;
    case HUD_MODE_RUNES:
        flags(false, true, false, false, true, false, false);
        TurnTo(RuneBagPanel, ActivePanelMode);
        break;
    case HUD_MODE_CONV:
        flags(true, false, false, true, false, false, false);
        ResetPanelRotations();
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

void GKHUD::TurnTo(const engine::Ref<engine::SceneObject>& panel, int mode) {
    if (chains::ActiveControl < 3) {
        chains::ActiveControl = mode;
        StartRoutine(RotatePanels(currentPanel, panel));
    } else {
        chains::ActiveControl = mode;
        UpdatePanelStates();
    }
}

void GKHUD::ResetPanelRotations() {
    for (const auto& panel : {InventoryPanel, PaperDollFemalePanel, PaperDollMalePanel}) {
        if (panel) {
            panel->transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    for (const auto& panel : {StatsDisplayPanel, RuneBagPanel}) {
        if (panel) {
            panel->transform().localRotation(kHalfTurn);
        }
    }
}

void GKHUD::UpdatePanelStates() {
    const bool gk2 = _RES == GAME_GK2;
    const bool fullScreen = window && window->FullScreen;
    const bool female = GKCharacter::Instance && GKCharacter::Instance->isFemale;
    const bool sidePanel = RuneBagEnabled || StatsEnabled || InventoryEnabled;
    Show(RuneBagPanel, RuneBagEnabled);
    Show(StatsDisplayPanel, StatsEnabled);
    Show(InventoryPanel, InventoryEnabled);
    Show(PaperDollFemalePanel, InventoryEnabled && female);
    Show(PaperDollMalePanel, InventoryEnabled && !female);
    Show(ConversationPanel, ConversationEnabled);
    Show(ChainsControl, sidePanel && !ConversationEnabled);
    Show(MapPanel, MapEnabled);
    const bool dragons = !gk2 && (sidePanel || ConversationEnabled) && !fullScreen;
    Show(DragonLeftPanel, dragons);
    Show(DragonRightPanel, dragons);
    Show(CutsceneSmallPanel, CutSceneSmallEnabled);
    Show(CutsceneFullPanel, CutSceneFullEnabled);
    Show(MonsterEyes, sidePanel && !ConversationEnabled && !fullScreen);
    Show(HudCompass, !ConversationEnabled);
    Show(powergem, !ConversationEnabled);
    EnableDisableControl(InteractionControlGK1.get(), !ConversationEnabled && sidePanel && !gk2);
    EnableDisableControl(InteractionControlGK2.get(), !ConversationEnabled && sidePanel && gk2);
    Show(ContextMenu, !ConversationEnabled);
    Show(editorPanel, EditorMode);
}

engine::Routine GKHUD::RotatePanels(engine::Ref<engine::SceneObject> fromPanel,
                                    engine::Ref<engine::SceneObject> toPanel) {
    if (fromPanel.get() == toPanel.get()) {
        UpdatePanelStates();
        co_return;
    }
    const glm::quat fromRotation = fromPanel ? fromPanel->transform().localRotation() : glm::quat(1, 0, 0, 0);
    const glm::quat toRotation = toPanel ? toPanel->transform().localRotation() : glm::quat(1, 0, 0, 0);
    if (fromPanel) {
        fromPanel->transform().SetSiblingIndex(5);
    }
    if (toPanel) {
        toPanel->transform().SetSiblingIndex(6);
    }
    float progress = 0.0f;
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
        if (progress >= 0.5f && !statesApplied) {
            statesApplied = true;
            UpdatePanelStates();
        }
        Show(toPanel, progress >= 0.5f);
        Show(fromPanel, progress < 0.5f);
        progress += rate * engine::Time::deltaTime;
        co_await engine::WaitForSeconds{0.01f};
    }
    if (fromPanel) {
        fromPanel->transform().localRotation(kHalfTurn);
    }
    if (toPanel) {
        toPanel->transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (!statesApplied) {
        UpdatePanelStates();
    }
    isRotating = false;
    currentPanel = toPanel;
}

} // namespace Hollowmark
