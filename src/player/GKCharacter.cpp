#include "player/GKCharacter.h"

#include "conversation/ConversationVM.h"
#include "core/WeaponsLoader.h"
#include "creatures/Magic.h"
#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "hud/InputHandler.h"
#include "engine/ui/InputField.h"
#include "hud/ScrollController.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "shell/MouseLook.h"
#include "world/GameWorldController.h"

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark {

GKCharacter* GKCharacter::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { GKCharacter::Instance = nullptr; });

void SetLook(const engine::Ref<Game::MouseLook>& look, bool on) {
    if (look) {
        look->enabled(on);
    }
}
} // namespace

void GKCharacter::Awake() {
    Instance = this;
    playerInventory = sceneObject().GetComponent<PlayerInventory>();
    PlayerSkills = sceneObject().GetComponent<Skills>();
    PlayerMagic = sceneObject().GetComponent<Magic>();
}

void GKCharacter::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GKCharacter::Start() {
    if (!playerInventory) {
        playerInventory = sceneObject().GetComponent<PlayerInventory>();
    }
    if (!PlayerSkills) {
        PlayerSkills = sceneObject().GetComponent<Skills>();
    }
    if (!PlayerMagic) {
        PlayerMagic = sceneObject().GetComponent<Magic>();
    }
    SetLook(XAxis, false);
    SetLook(YAxis, false);
    MouseLookEnabled = false;
    // The footsteps routine starts here once the player's sounds land.
    mask =
        static_cast<int>(engine::Layers::GetMask({LayersForRay[0], LayersForRay[1], LayersForRay[2], LayersForRay[3]}));
}

void GKCharacter::Begin() {
    Character::Begin();
    if (_RES == GAME_VOLTAN) {
        return;
    }
    InventoryReady = false;
    SetLook(XAxis, false);
    SetLook(YAxis, false);
    MouseLookEnabled = false;
    // The system cursor takes the HUD's blank cursor image once the platform cursor lands.
    InteractionMode = DefaultInteractionMode;
    if (GKHUD* hud = GKHUD::instance) {
        if (hud->InputControl) {
            hud->InputControl->text("");
        }
        if (hud->MessageScroll) {
            hud->MessageScroll->Clear();
        }
    }
    // The hand's skin tone follows the body.
    const int auxPal = (Body == 0 || Body == 2 || Body == 3 || Body == 4) ? 0 : 1;
    if (GameWorldController* world = GameWorldController::instance) {
        world->weapongr = std::make_unique<WeaponsLoader>(auxPal);
    }
}

// The movement, terrain, fall, swimming, combat and detection steps arrive with the player's own parts;
// these are the steps the start of play relies on.
void GKCharacter::Update() {
    if (_RES == GAME_VOLTAN || _RES == GAME_HALCY) {
        return; // only the no-clip and flying steps run for these, and they arrive with the motor
    }
    Character::Update();
    if (PlayerInventory::Ready && !InventoryReady && playerInventory && playerInventory->currentContainer) {
        playerInventory->Refresh();
        InventoryReady = true;
    }
    if (CurVIT() <= 0 || Death) {
        return;
    }
    if (playerMotor) {
        const bool atMainMenu = GameWorldController::instance && GameWorldController::instance->AtMainMenu;
        playerMotor->enabled(!Paralyzed && !atMainMenu && !ConversationVM::InConversation);
    }
    WeaponDrawn = InteractionMode == InteractionModeAttack;
}

// Poison bypasses ApplyDamage: neither invincibility nor the camera shake applies.
void GKCharacter::play_poison(int16_t value) {
    HealthFlask* flask = GKHUD::instance ? GKHUD::instance->FlaskHealth.get() : nullptr;
    if (flask && value != 0 && _play_poison == 0) {
        flask->UpdatePoisonDisplay(true);
    } else if (flask && value == 0 && _play_poison != 0) {
        flask->UpdatePoisonDisplay(false);
    }
    _play_poison = value;
    if (flask) {
        flask->UpdateFlaskDisplay();
    }
}

std::string GKCharacter::GetFedStatus() const {
    const int band = std::clamp(FoodLevel / 30, 0, 8);
    return StringController::instance
               ? StringController::instance->GetString(1, StringController::str_starving + band)
               : "";
}

// Six texts of five points each; a fatigue of 30 or more keeps the last ("wide awake") rather than running into
// the strings after them.
std::string GKCharacter::GetFatiqueStatus() const {
    const int band = std::clamp(Fatigue / 5, 0, 5);
    return StringController::instance
               ? StringController::instance->GetString(1, StringController::str_fatigued + band)
               : "";
}

void GKCharacter::PoisonUpdate() {
    if (play_poison() > 0) {
        CurVIT(CurVIT() - 3);
        play_poison(static_cast<int16_t>(play_poison() - 1));
    }
}

void GKCharacter::RegenMana() {
    if (!PlayerMagic) {
        return;
    }
    Magic& magic = *PlayerMagic;
    magic.CurMana(magic.CurMana() + engine::Random::Range(1, 6));
    if (magic.CurMana() > magic.MaxMana()) {
        magic.CurMana(magic.MaxMana());
    }
}

void GKCharacter::UpdateHungerAndFatigue() {
    FoodLevel = std::max(FoodLevel - 1, 0);
    Fatigue = std::max(Fatigue - 1, 0);
    if (FoodLevel >= 10) {
        return;
    }
    // Eating by itself (AutoEat) arrives with the object behaviours that eat.
    if (FoodLevel < 3) {
        ApplyDamage(1);
    }
}

} // namespace Hollowmark
