/*
 * Turns the player's vitality or mana into a stack of step pictures and reports the numbers on a
 * click. Start loads the art, UpdateFlaskDisplay shows or hides the steps when a value has
 * changed, and ResetFlask forces the next update to redraw.
 */
#include "hud/HealthFlask.h"

#include "conversation/ConversationVM.h"
#include "core/GRLoader.h"
#include "creatures/Magic.h"
#include "hud/GKHUD.h"
#include "hud/HudArt.h"
#include "hud/ScrollController.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <string>

namespace Hollowmark {

namespace {
// Null without a world controller or flask set; Picture and ShowPicture pass that through, so the
// images stay as they are.
GRLoader* FlaskArt() {
    return GameWorldController::instance ? GameWorldController::instance->grFlasks.get() : nullptr;
}
} // namespace

void HealthFlask::Start() {
    GRLoader* art = FlaskArt();
    for (int i = 0; i < Steps; ++i) {
        ShowPicture(LevelImages[static_cast<size_t>(i)], Picture(art, isHealthDisplay ? i : i + ManaOffset));
    }
    ShowPicture(GetComponent<engine::ui::Image>(), Picture(art, EmptyFlask));
}

void HealthFlask::UpdateFlaskDisplay() {
    GKCharacter* player = GKCharacter::Instance;
    if (!player) {
        return;
    }
    if (isHealthDisplay) {
        Level = static_cast<float>(player->CurVIT());
        MaxLevel = static_cast<float>(player->MaxVIT());
    } else if (player->PlayerMagic) {
        Level = static_cast<float>(player->PlayerMagic->CurMana());
        MaxLevel = static_cast<float>(player->PlayerMagic->MaxMana());
    } else {
        return;
    }
    if (Level == PreviousLevel && MaxLevel == PreviousMaxLevel) {
        return;
    }
    PreviousLevel = Level;
    PreviousMaxLevel = MaxLevel;
    // Avoids dividing by zero: with no maximum the flask shows empty.
    if (MaxLevel <= 0.0f) {
        for (auto& image : LevelImages) {
            GKHUD::EnableDisableControl(image.get(), false);
        }
        return;
    }
    // With 30 of 60 this gives 6.5, so steps 0 to 6 show. Zero shows none, a full flask gives 13
    // and shows all, and any value above zero shows at least the bottom step.
    FlaskLevel = Level / MaxLevel * static_cast<float>(Steps);
    for (int i = 0; i < Steps; ++i) {
        GKHUD::EnableDisableControl(LevelImages[static_cast<size_t>(i)].get(), FlaskLevel > static_cast<float>(i));
    }
}

// Meant for the vitality flask: the unpoisoned branch loads pictures 0 to 12 without ManaOffset.
void HealthFlask::UpdatePoisonDisplay(bool newState) {
    GRLoader* art = FlaskArt();
    for (int i = 0; i < Steps; ++i) {
        ShowPicture(LevelImages[static_cast<size_t>(i)], Picture(art, newState ? i + PoisonOffset : i));
    }
}

void HealthFlask::ResetFlask() {
    // No real level equals this value, so the comparison in UpdateFlaskDisplay fails once and the
    // steps are set again.
    PreviousLevel = std::numeric_limits<float>::lowest();
    PreviousMaxLevel = std::numeric_limits<float>::lowest();
}

void HealthFlask::OnClick() {
    GKCharacter* player = GKCharacter::Instance;
    GKHUD* hud = GKHUD::instance;
    if (Dragging || ConversationVM::InConversation || !player || !hud || !hud->MessageScroll) {
        return;
    }
    ScrollController& scroll = *hud->MessageScroll;
    if (isHealthDisplay) {
        static const char* const kPoison[] = {"You are barely poisoned\n", "You are mildly poisoned\n",
                                              "You are badly poisoned\n", "You are seriously poisoned\n",
                                              "You are egregiously poisoned\n"};
        const int poison = player->play_poison();
        // Three poison values share a message: 7 gives (7 - 1) / 3 = 2, "badly". Values outside 1
        // to 15 add no line.
        if (poison >= 1 && poison <= 15) {
            scroll.Add(kPoison[(poison - 1) / 3]);
        }
        scroll.Add("Your current vitality is " + std::to_string(player->CurVIT()) + " out of " +
                   std::to_string(player->MaxVIT()));
    } else if (player->PlayerMagic) {
        scroll.Add("Your current mana points are " + std::to_string(player->PlayerMagic->CurMana()) + " out of " +
                   std::to_string(player->PlayerMagic->MaxMana()));
    }
}

void HealthFlask::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

} // namespace Hollowmark
