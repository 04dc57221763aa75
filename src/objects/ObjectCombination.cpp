// Object combination: two objects of a recipe of the current game make a new one.

#include "objects/ObjectInteraction.h"

#include "hud/InteractionModeControl.h"
#include "player/Character.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <span>
#include <string>

namespace Hollowmark {

namespace {

// First and second item id, the result, and whether the input of each id is used up.
struct Recipe {
    int first;
    int second;
    int result;
    bool useUpFirst;
    bool useUpSecond;
};

constexpr Recipe GK1Recipes[] = {
    {149, 278, 277, false, true}, // a lit torch lights a block of incense
    {225, 226, 230, true, true},  // the keys of Truth, Love and Courage join in pairs
    {225, 227, 228, true, true},  {226, 227, 229, true, true},
    {225, 229, 231, true, true}, // and a pair with the third is the Key of Infinity
    {226, 228, 231, true, true},  {227, 230, 231, true, true},
    {149, 180, 183, false, true}, // a lit torch pops an ear of corn
    {284, 216, 299, true, true},  // strong thread and a pole make a fishing pole
};

constexpr Recipe GK2Recipes[] = {
    {216, 300, 299, true, true},  // a pole and thread make a fishing pole
    {300, 300, 146, true, true},  // two threads make a candle
    {149, 180, 183, false, true}, // a lit torch pops an ear of corn
    {149, 186, 210, false, true}, // and melts a honeycomb to a lump of wax
    {191, 188, 187, true, true},  // a nutritious wafer in a bottle of water makes ale
};

std::span<const Recipe> RecipesOf(const std::string& game) {
    if (game == GKEBase::GAME_GKDEMO || game == GKEBase::GAME_GK1) {
        return GK1Recipes;
    }
    if (game == GKEBase::GAME_GK2) {
        return GK2Recipes;
    }
    return {};
}

bool UsedUp(const Recipe& recipe, int id) {
    return (id == recipe.first && recipe.useUpFirst) || (id == recipe.second && recipe.useUpSecond);
}

} // namespace

ObjectInteraction* ObjectInteraction::CombineObject(ObjectInteraction& InputObject1, ObjectInteraction& InputObject2) {
    const int id1 = InputObject1.item_id;
    const int id2 = InputObject2.item_id;
    const Recipe* recipe = nullptr;
    for (const Recipe& row : RecipesOf(_RES)) {
        if ((id1 == row.first && id2 == row.second) || (id2 == row.first && id1 == row.second)) {
            recipe = &row;
            break;
        }
    }
    if (!recipe) {
        return nullptr;
    }
    engine::Log("Creating a " + std::to_string(recipe->result));
    // The record comes first: with no free static slot nothing is made and both inputs stay.
    ObjectLoaderInfo* record = ObjectLoader::newObject(recipe->result, 40, 0, 0, 256);
    ObjectLoader* list = CurrentObjectList();
    GameWorldController* world = GameWorldController::instance;
    if (!record || !list || !world) {
        engine::Log("No free object record for the combination: nothing is made");
        if (record) {
            record->InUseFlag = 0;
        }
        return nullptr;
    }
    const bool useUp1 = UsedUp(*recipe, id1);
    const bool useUp2 = UsedUp(*recipe, id2);
    if (useUp1) {
        engine::Log("Destroying " + InputObject1.sceneObject().name());
    }
    if (useUp2) {
        engine::Log("Destroying " + InputObject2.sceneObject().name());
    }
    if (useUp1) {
        InputObject1.consumeObject();
    }
    if (useUp2) {
        InputObject2.consumeObject();
    }
    engine::SceneObject* marker = world->InventoryMarker.get();
    const glm::vec3 at = marker ? marker->transform().position() : glm::vec3(0.0f);
    ObjectInteraction* made = CreateNewObject(CurrentTileMap(), *record, list->objInfo, marker, at);
    if (!made) {
        return nullptr;
    }
    GameWorldController::MoveToInventory(*made);
    Character::InteractionMode = Character::InteractionModePickup;
    made->UpdateAnimation();
    InteractionModeControl::UpdateNow = true;
    return made;
}

} // namespace Hollowmark
