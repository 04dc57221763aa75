/*
 * Handles looking at, eating and damaging food, with the item id and the game choosing between
 * special cases and the general path. Eating runs from use() to Eat(), which checks fullness,
 * raises the player's FoodLevel, reports the taste, plays a sound, hands out leftovers in GK2 and
 * consumes the item last. Taste and smell texts share one quality band, so both follow the
 * condition that ApplyAttack() wears down. Food worn to nothing turns into item 213, which the
 * eating code refuses.
 */
#include "objects/Food.h"

#include "core/CommonObjectDatLoader.h"
#include "core/ObjectDatLoader.h"
#include "core/StringController.h"
#include "cutscenes/MusicController.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark {

namespace {

using S = StringController;

constexpr int kFirstFood = 176;
// Rows cover items 176 to 191; item 192 would be row 16 and takes the default.
constexpr int kNutritionRows = 16;
constexpr int kDefaultNutrition = 16;
constexpr int kSpoiltFood = 213;

// The common object row of an item; null without the table.
const CommonObjectDatLoader::CommonObjectProperties* Common(int item_id) {
    const GameWorldController* world = GameWorldController::instance;
    return world && world->commonObject ? world->commonObject->At(item_id) : nullptr;
}

} // namespace

void Food::Start() {
    object_base::Start();
    const int id = item_id();
    // Turns a food item without a proper count into a stack of exactly one. Items already marked
    // as a quantity, or with a link above 1, are left as they are.
    if (id >= 176 && id <= 192 && isquant() != 1 && link() <= 1) {
        isquant(1);
        link(1);
    }
}

int Food::NutritionValue() const {
    const int row = item_id() - kFirstFood;
    const GameWorldController* world = GameWorldController::instance;
    // Item 180 reads row 4. The bounds are tested before the cast to size_t, where a negative row
    // would become a huge index.
    if (row < 0 || row >= kNutritionRows || !world || !world->objDat) {
        return kDefaultNutrition;
    }
    return world->objDat->nutritionStats[static_cast<size_t>(row)].FoodValue;
}

int Food::Nutrition() {
    const int row = item_id() - kFirstFood;
    // Only an item outside the table is logged as unimplemented; a table that isn't loaded gives
    // the same 16 through NutritionValue() without that message.
    if (row < 0 || row >= kNutritionRows) {
        engine::Log("unimplemented food nutrition value");
        return kDefaultNutrition;
    }
    const int value = NutritionValue();
    engine::Logf("{} provides nutrition of {}", sceneObject().name(), value);
    return value;
}

int Food::QualityBand() const {
    const int q = quality();
    if (q == 0) {
        return 0;
    }
    if (q >= 1 && q <= 14) {
        return 1;
    }
    if (q >= 15 && q <= 31) {
        return 2;
    }
    if (q >= 32 && q <= 39) {
        return 3;
    }
    if (q >= 40 && q <= 47) {
        return 4;
    }
    // Reached by 48 and above, and also by a negative quality, which therefore reads as the best
    // band and not as putrid.
    return 5;
}

void Food::LogQualityClass() const {
    const auto* row = Common(item_id());
    engine::Logf("Food : quality class={} quality type={}", row ? row->QualityClass : 0, row ? row->QualityType : 0);
}

std::string Food::foodFlavourText() {
    LogQualityClass();
    switch (QualityBand()) {
    case 0:
        return ObjectVerbs::Str(1, S::str__tasted_putrid_);
    case 1:
        return ObjectVerbs::Str(1, S::str__tasted_a_little_rancid_);
    case 2:
        return ObjectVerbs::Str(1, S::str__tasted_kind_of_bland_);
    case 3:
        return ObjectVerbs::Str(1, S::str__tasted_pretty_good_);
    case 4:
        return ObjectVerbs::Str(1, S::str__tasted_great_);
    default:
        // The best band has no constant of its own and uses the string right after "tasted great".
        return ObjectVerbs::Str(1, S::str__tasted_great_ + 1);
    }
}

std::string Food::foodSmellText() {
    LogQualityClass();
    // The six smell strings lie in band order from number 18, so quality 35 is band 3 and gives
    // string 21. A new band would need a string at the matching place.
    return ObjectVerbs::Str(5, 18 + QualityBand());
}

bool Food::LookAt() {
    const int id = item_id();
    const ObjectInteraction* o = objInt();
    // These items get the base description without a smell. The id list depends on the game: 207,
    // 212 and 217 are plain only outside GK2.
    const bool plain = (o && o->GetItemType() == ObjectInteraction::DRINK) || id == kSpoiltFood ||
                       (_RES == GAME_GK2 ? id == 192 : (id == 192 || id == 207 || id == 212 || id == 217));
    if (plain) {
        return object_base::LookAt();
    }
    if (_RES != GAME_GK2 && id == 191) {
        ObjectVerbs::Say(ObjectVerbs::Str(1, S::str_you_see_) + " " + ObjectVerbs::Str(1, 264));
        return true;
    }
    if (o && StringController::instance) {
        ObjectVerbs::Say(StringController::instance->GetFormattedObjectNameGK(*o, foodSmellText()) + OwnershipString());
    }
    return true;
}

bool Food::use() {
    ObjectInteraction* hand = CurrentObjectInHand();
    // The food itself may be the object in hand, and then it is eaten instead of being used on
    // itself.
    if (hand && hand != objInt()) {
        return ActivateByObject(hand);
    }
    if (item_id() == kSpoiltFood) {
        return object_base::use();
    }
    if (_RES != GAME_GK2 && item_id() == 191) {
        ObjectVerbs::Say(1, 127);
        return true;
    }
    return Eat();
}

bool Food::Eat() {
    GKCharacter* player = ObjectVerbs::Player();
    ObjectInteraction* o = objInt();
    if (!player || !o || item_id() == kSpoiltFood) {
        return false;
    }
    const int n = Nutrition();
    // The sum has to stay below 255: with nutrition 16, a level of 238 gives 254 and is eaten,
    // while 239 gives 255 and is refused. A refusal leaves the item and the level untouched.
    if (player->FoodLevel + n >= 255) {
        ObjectVerbs::Say(1, S::str_you_are_too_full_to_eat_that_now_);
        return false;
    }
    player->FoodLevel += n;
    if (_RES == GAME_GK2) {
        TasteGK2();
    } else {
        TasteGK1();
    }
    if (ObjectInteraction::PlaySoundEffects) {
        if (o->GetItemType() == ObjectInteraction::DRINK) {
            DrinkSoundEffects();
        } else {
            EatSoundEffects();
        }
    }
    if (_RES == GAME_GK2) {
        LeftOvers();
    }
    // Consuming comes last because the taste, the sound and the leftovers all read the item's id
    // or type.
    o->consumeObject();
    return true;
}

void Food::TasteGK1() {
    switch (item_id()) {
    case 184:
        ObjectVerbs::Say(1, S::str_the_mushroom_causes_your_head_to_spin_and_your_vision_to_blur_);
        // The same message goes with item 185 and spell 212 in TasteGK2(), so ids and spells can't
        // be shared between the two games.
        ObjectServices::CastEnchantmentOnPlayer(213, 1, 2);
        return;
    case 185:
        ObjectVerbs::Say(1, S::str_the_toadstool_tastes_odd_and_you_begin_to_feel_ill_);
        if (GKCharacter* player = ObjectVerbs::Player()) {
            // Each toadstool adds 2 to the poison already there, so eating several builds it up.
            // Its nutrition still counts, since Eat() adds that before the taste.
            player->play_poison(static_cast<int16_t>(player->play_poison() + 2));
        }
        return;
    case 186:
        ObjectVerbs::Say(1, S::str_you_drink_the_dark_ale_);
        return;
    case 192:
    case 207:
    case 212:
        ObjectVerbs::Say(1, S::str_the_plant_is_plain_tasting_but_nourishing_);
        return;
    case 217:
        ObjectVerbs::Say(1, 234);
        return;
    case 283:
        ObjectVerbs::Say(1, 235);
        return;
    default:
        break;
    }
    const std::string noun = StringController::instance ? StringController::instance->GetObjectNounGK(item_id()) : "";
    ObjectVerbs::Say("That " + noun + foodFlavourText());
}

void Food::TasteGK2() {
    switch (item_id()) {
    case 185:
        ObjectVerbs::Say(1, S::str_the_mushroom_causes_your_head_to_spin_and_your_vision_to_blur_);
        ObjectServices::CastEnchantmentOnPlayer(212, 1, 2);
        return;
    case 206:
        ObjectVerbs::Say(1, S::str_although_you_have_to_eat_around_the_thorny_flowers_the_plant_is_quite_good_);
        return;
    case 207:
        ObjectVerbs::Say(1, S::str_the_plant_is_plain_tasting_but_nourishing_);
        return;
    default:
        break;
    }
    const std::string noun = StringController::instance ? StringController::instance->GetObjectNounGK(item_id()) : "";
    ObjectVerbs::Say("That " + noun + foodFlavourText());
}

bool Food::ApplyAttack(int16_t damage) {
    ObjectInteraction* o = objInt();
    // Food that is already spoilt takes no further wear, so the conversion below isn't repeated.
    if (!o || item_id() == kSpoiltFood) {
        return true;
    }
    quality(static_cast<int16_t>(quality() - damage));
    // Quality 10 hit for 4 drops to 6 and stays food; a further hit of 6 or more spoils it.
    if (quality() <= 0) {
        // Spoilt food keeps its list entry but is food no more.
        o->ChangeType(kSpoiltFood);
        // The scene object is fetched before this component is destroyed, so that the plain
        // object_base can be added without going through the Food component again.
        engine::SceneObject& self = sceneObject();
        engine::Destroy(*this);
        self.AddComponent<object_base>();
    }
    return true;
}

std::string Food::UseVerb() {
    const ObjectInteraction* o = objInt();
    return o && o->GetItemType() == ObjectInteraction::DRINK ? "drink" : "eat";
}

void Food::EatSoundEffects() {
    static constexpr int kEffects[] = {MusicController::SOUND_EFFECT_EAT_1, MusicController::SOUND_EFFECT_EAT_2,
                                       MusicController::SOUND_EFFECT_EAT_3};
    // The upper bound is exclusive, so the index runs from 0 to 2 and fits the three entries.
    const int effect = kEffects[engine::Random::Range(0, 3)];
    const MusicController* music = MusicController::instance;
    GKCharacter* player = ObjectVerbs::Player();
    // The effect number is an index into the loaded clips, so a shorter list means silence instead
    // of a read past its end. An empty slot is skipped below.
    if (!music || !player || !player->aud || effect >= static_cast<int>(music->SoundEffects.size())) {
        return;
    }
    if (const auto& clip = music->SoundEffects[static_cast<size_t>(effect)]) {
        player->aud->clip = clip;
        player->aud->Play();
    }
}

void Food::DrinkSoundEffects() {
    engine::Log("Glug glug");
}

void Food::LeftOvers() {
    // Eat() tests the game too; this check keeps other callers from creating leftovers outside
    // GK2.
    if (_RES != GAME_GK2) {
        return;
    }
    int leftover = -1;
    switch (item_id()) {
    case 176:
    case 177:
        leftover = 197;
        break;
    case 186:
        leftover = 210;
        break;
    case 187:
    case 188:
    case 189:
        leftover = 317;
        break;
    default:
        // Food not listed above leaves nothing, so the creation below is reached only with a valid
        // id.
        return;
    }
    ObjectVerbs::NewObjectInHand(leftover, 40, 0, 0);
}

} // namespace Hollowmark
