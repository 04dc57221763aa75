/*
 * Adds one reaction to the water contact: a particular oil object moves a quest clock forward and
 * shows a message.
 */
#include "geometry/TileContactMud.h"

#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "world/Quest.h"

namespace Hollowmark {

namespace {
constexpr int kBasiliskOil = 230, kBasiliskOilLink = 579;
constexpr int kClock = 3, kOilOnMud = 2, kMessage = 332;
} // namespace

void TileContactMud::TileContactEvent(ObjectInteraction& obj, glm::vec3 position) {
    if (obj.item_id == kBasiliskOil && obj.link == kBasiliskOilLink) {
        BasiliskOilOnMud(obj);
    }
    // The quest step comes first because the water handler may destroy the object, oil included.
    TileContactWater::TileContactEvent(obj, position);
}

void TileContactMud::BasiliskOilOnMud(ObjectInteraction&) {
    Quest* quest = Quest::instance;
    // A clock already at 2 or beyond is left alone, so more oil neither sets it back nor repeats
    // the message.
    if (!quest || quest->x_clocks[kClock] >= kOilOnMud) {
        return;
    }
    quest->x_clocks[kClock] = kOilOnMud;
    if (GKHUD::instance && GKHUD::instance->MessageScroll && StringController::instance) {
        GKHUD::instance->MessageScroll->Add(StringController::instance->GetString(1, kMessage));
    }
}

} // namespace Hollowmark
