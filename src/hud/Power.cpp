/*
 * Shows the attack's charge on the gem by checking GKCombat every frame. Below full charge Update
 * picks the picture itself; at full charge it starts a repeating timer that steps the flash, and
 * stops it once charging has ended and the charge holds still.
 */
#include "hud/Power.h"

#include "core/GRLoader.h"
#include "hud/Compass.h"
#include "hud/GKHUD.h"
#include "hud/GuiBase_Draggable.h"
#include "hud/HudArt.h"
#include "player/GKCombat.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Hollowmark {

Power::Power() = default;
Power::~Power() = default;

void Power::Start() {
    GRLoader art(GRLoader::POWER_GR);
    if (art.LoadImageFile()) {
        // Sized to the file's image count; if loading fails, the empty entries from the header
        // remain.
        PowerGemArt.assign(static_cast<size_t>(art.NoOfFileImages()), nullptr);
        for (int i = 0; i < art.NoOfFileImages(); ++i) {
            PowerGemArt[static_cast<size_t>(i)] = art.LoadImageAt(i);
        }
    }
    if (!uiPowerGem) {
        uiPowerGem = GetComponent<engine::ui::Image>();
    }
    // Gem and compass are dragged as one.
    auto* drag = GetComponent<GuiBase_Draggable>();
    GKHUD* hud = GKHUD::instance;
    if (_RES == GAME_GK2 && drag && hud && hud->HudCompass) {
        drag->rectT = {GetComponent<engine::ui::RectTransform>(),
                       hud->HudCompass->sceneObject().GetComponent<engine::ui::RectTransform>()};
    }
    ShowGem(0);
}

void Power::ShowGem(int index) {
    PreviousIndex = index;
    // An index without art leaves the current picture up, though PreviousIndex already holds the
    // new number.
    if (index >= 0 && static_cast<size_t>(index) < PowerGemArt.size()) {
        ShowPicture(uiPowerGem, PowerGemArt[static_cast<size_t>(index)]);
    }
}

void Power::Update() {
    GuiBase::Update();
    const GKCombat* combat = GKCombat::instance;
    const float charge = combat ? combat->Charge : 0.0f;
    const bool charging = combat && combat->AttackCharging;
    // PreviousCharge starts at -1, so a first frame at charge 0 still draws the gem.
    if (charge != PreviousCharge || charging) {
        PreviousCharge = charge;
        const int c = static_cast<int>(charge);
        if (c >= 100 && c <= 109) {
            if (!Flashing()) {
                UpdateMaxCharge();
                flashTimer_ = InvokeRepeating([this] { UpdateMaxCharge(); }, 0.1f, 0.1f);
            }
        } else {
            RepeatCounter = 0;
            // The fraction is dropped: 57.9 becomes 57 and shows picture 5.
            ShowGem(c / 10);
        }
        return;
    }
    if (Flashing()) {
        CancelInvoke(flashTimer_);
        flashTimer_ = {};
        ShowGem(0);
    }
    RepeatCounter = 0;
}

void Power::UpdateMaxCharge() {
    ShowGem(_RES == GAME_GK2 ? FlashFirst : FlashFirst + RepeatCounter);
    // Counts 0 to 3 and wraps, giving pictures 10, 11, 12, 13, then 10 again.
    RepeatCounter = RepeatCounter >= 3 ? 0 : RepeatCounter + 1;
}

} // namespace Hollowmark
