/*
 * Shows the player's heading as a pole picture and one lit indicator, and answers a click with a
 * report on hunger, place and time in the message scroll. Update redraws only when the heading has
 * changed; OnClick clears the scroll, then picks the GK1 or GK2 report by _RES, and each part of a
 * report adds at most one line, in the order of the calls. Fixed texts come from string block 1
 * through S and go out through Say; while their singleton is missing, S gives an empty string and
 * Say drops the line.
 */
#include "hud/Compass.h"

#include "conversation/ConversationVM.h"
#include "core/GRLoader.h"
#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/HudArt.h"
#include "hud/Power.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "player/GKCharacter.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace Hollowmark {

namespace {

GRLoader* CompassArt() {
    return GameWorldController::instance ? GameWorldController::instance->grCompass.get() : nullptr;
}

std::string S(int number) {
    return StringController::instance ? StringController::instance->GetString(1, number) : "";
}

void Say(const std::string& line) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(line);
    }
}

int LevelNo() {
    return GameWorldController::instance ? GameWorldController::instance->LevelNo : 0;
}

} // namespace

// The angle runs from +x (east) towards +z (north): from (0, 0, 0) to (1, 0, 1) it is 45 degrees,
// which gives 1. Height plays no part. An edge belongs to the sector below it, so 22.5 is still
// east and -157.5 still west. Equal positions give an angle of 0 and so east.
int Compass::getCompassHeadingOffset(const glm::vec3& src, const glm::vec3& dst) {
    const float a = std::atan2(dst.z - src.z, dst.x - src.x) * 180.0f / std::numbers::pi_v<float>;
    if (a > -22.5f && a <= 22.5f) {
        return 2;
    }
    if (a > 22.5f && a <= 67.5f) {
        return 1;
    }
    if (a > 67.5f && a <= 112.5f) {
        return 0;
    }
    if (a > 112.5f && a <= 157.5f) {
        return 7;
    }
    // -180 (a target due west with a z difference of -0) is west as well.
    if ((a > 157.5f && a <= 180.0f) || (a >= -180.0f && a <= -157.5f)) {
        return 6;
    }
    if (a > -157.5f && a <= -112.5f) {
        return 5;
    }
    if (a > -112.5f && a <= -67.5f) {
        return 4;
    }
    if (a > -67.5f && a <= -22.5f) {
        return 3;
    }
    return 0;
}

int Compass::getCompassHeadingOffset(const engine::SceneObject& src, const engine::SceneObject& dst) {
    return getCompassHeadingOffset(src.transform().position(), dst.transform().position());
}

// Relies on the eight direction texts standing in a row in the order of the offsets: a target due
// east adds 2 to str_to_the_north.
std::string Compass::getCompassHeading(const engine::SceneObject& src, const engine::SceneObject& dst) {
    return S(StringController::str_to_the_north + getCompassHeadingOffset(src, dst));
}

int Compass::PolePicture(int heading) {
    if (heading < 0 || heading > 15) {
        return 3;
    }
    static constexpr int kPoles[4] = {0, 3, 2, 1};
    return kPoles[heading % 4];
}

void Compass::Start() {
    comp = GetComponent<engine::ui::Image>();
    GRLoader* art = CompassArt();
    for (int i = 0; i < 4; ++i) {
        CompassPoles[static_cast<size_t>(i)] = Picture(art, i);
    }
    GKHUD* hud = GKHUD::instance;
    // Only GK2 registers rectangles here: the compass's own and that of the power gem's parent,
    // which stays null when the gem has no parent.
    if (_RES == GAME_GK2 && hud && hud->powergem) {
        engine::Transform* gemParent = hud->powergem->transform().parent();
        rectT = {GetComponent<engine::ui::RectTransform>(),
                 gemParent ? gemParent->sceneObject().GetComponent<engine::ui::RectTransform>() : nullptr};
    }
}

void Compass::Update() {
    GuiBase::Update();
    const GKCharacter* player = GKCharacter::Instance;
    // PreviousHeading starts at -1, outside the 0 to 15 of the indicators, so the first update
    // with a player on such a heading draws the compass.
    if (!player || player->currentHeading == PreviousHeading) {
        return;
    }
    const int heading = player->currentHeading;
    for (int i = 0; i < 16; ++i) {
        GKHUD::EnableDisableControl(NorthIndicators[static_cast<size_t>(i)].get(), i == heading);
    }
    PreviousHeading = heading;
    ShowPicture(comp, CompassPoles[static_cast<size_t>(PolePicture(heading))]);
}

void Compass::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

void Compass::OnClick() {
    // A click that ends a drag, or comes during a prompt or a conversation, must leave the
    // scroll's text alone, so this test stands before the Clear.
    if (Dragging || WindowDetect::WaitingForInput || ConversationVM::InConversation) {
        return;
    }
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Clear();
    }
    if (_RES == GAME_GK2) {
        StatusStringForGK2();
    } else {
        StatusStringForGK1();
    }
}

void Compass::StatusStringForGK1() {
    GetFedAndFatiqueStatus();
    GetAbyssLevel();
    GetDurationOfQuest();
    GuessTimeOfDay();
}

void Compass::StatusStringForGK2() {
    GetFedAndFatiqueStatus();
    GetThornvaultLevel();
    GuessTimeOfDay();
}

void Compass::GetFedAndFatiqueStatus() {
    const GKCharacter* player = GKCharacter::Instance;
    const std::string fed = player ? player->GetFedStatus() : "";
    const std::string tired = player ? player->GetFatiqueStatus() : "";
    Say(S(StringController::str_you_are_currently_) + fed + " and " + tired);
}

// The ordinals start at string 411 for level 0, so level 2 reads string 413. GetDurationOfQuest
// uses the same run for its days.
void Compass::GetAbyssLevel() {
    Say(S(StringController::str_you_are_on_the_) + S(411 + LevelNo()) + S(StringController::str__level_of_the_abyss_));
}

void Compass::GetDurationOfQuest() {
    const int day = GameClock::day();
    // Days 0 to 9 use strings 411 to 420; from day 10 on a fixed sentence replaces the count.
    if (day < 10) {
        Say(S(StringController::str_it_is_the_) + S(411 + day) + S(StringController::str__day_of_your_imprisonment_));
    } else {
        Say(S(StringController::str_it_has_been_an_uncountable_number_of_days_since_you_entered_the_abyss_));
    }
}

// Integer division gives two hours to each text: hours 12 and 13 both read str_night_1 + 6.
void Compass::GuessTimeOfDay() {
    Say(S(StringController::str_you_guess_that_it_is_currently_) +
        S(StringController::str_night_1 + GameClock::hour() / 2));
}

// Velmora is named outright; the other listed worlds pass a knowledge bit and the string with
// their name. Bit and string do not run in step (Tomb has 6 and 81, Pits 5 and 82), so neither can
// be worked out from the other. A world not listed adds no line.
void Compass::GetThornvaultLevel() {
    using W = GameWorldController::Worlds;
    switch (GameWorldController::GetWorld(LevelNo())) {
    case W::Velmora:
        Say(S(73) + S(75));
        break;
    case W::PrisonTower:
        GetWorldKnowledgeString(0, 76);
        break;
    case W::Vazarir:
        GetWorldKnowledgeString(1, 77);
        break;
    case W::Ice:
        GetWorldKnowledgeString(2, 78);
        break;
    case W::Vizuvov:
        GetWorldKnowledgeString(3, 79);
        break;
    case W::Academy:
        GetWorldKnowledgeString(4, 80);
        break;
    case W::Tomb:
        GetWorldKnowledgeString(6, 81);
        break;
    case W::Pits:
        GetWorldKnowledgeString(5, 82);
        break;
    case W::Ethereal:
        GetWorldKnowledgeString(7, 83);
        break;
    default:
        break;
    }
}

// Quest variable 131 is read as a set of bits, one for each world. With the value 5 (binary 101),
// indexes 0 and 2 show their own string and index 1 shows string 74, as do all of them while there
// is no Quest.
void Compass::GetWorldKnowledgeString(int index, int stringNo) {
    const int known = Quest::instance ? Quest::instance->GetQuestVariable(131) : 0;
    Say(S(73) + S((known >> index) & 1 ? stringNo : 74));
}

// The picture is chosen once, so index has to be set before Start runs.
void CompassPoint::Start() {
    GRLoader* art = GameWorldController::instance ? GameWorldController::instance->grCompass.get() : nullptr;
    ShowPicture(GetComponent<engine::ui::Image>(), Picture(art, index));
}

} // namespace Hollowmark
