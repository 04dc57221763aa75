/*
 * Casts a line for a pole the player carries and may end with a fish in the player's hand. A cast
 * passes three gates in turn: water within one tile, a roll against the Track skill, and room for
 * the fish's weight. Failing a gate says that gate's message and ends the cast. The fish is
 * created only after the last gate, and since it goes into the hand, use() turns away a hand that
 * is already full.
 */
#include "objects/FishingPole.h"

#include "core/StringController.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

using S = StringController;

std::function<int()> FishingPole::Roll;

namespace {
// Sets the default roll during static initialisation and hands the same lambda to engine::Statics.
// Roll must stay defined above this line, because statics in one file are initialised from top to
// bottom.
const bool registered = [] {
    auto reset = [] { FishingPole::Roll = [] { return engine::Random::Range(0, 5); }; };
    reset();
    return engine::Statics::Register(reset);
}();
} // namespace

bool FishingPole::use() {
    const ObjectInteraction* o = objInt();
    if (!o || !o->PickedUp()) {
        return false;
    }
    if (CurrentObjectInHand()) {
        return FailMessage();
    }
    GoFish();
    return true;
}

bool FishingPole::FindWater(const TileMap& map, int x, int y, int& waterX, int& waterY) {
    // An invalid player tile counts as floor 0, so only water at height 0 or below can then match.
    const int playerFloor = TileMap::ValidTile(x, y) ? map.Tiles[x][y].floorHeight : 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int tx = x + dx;
            const int ty = y + dy;
            if (!TileMap::ValidTile(tx, ty)) {
                continue;
            }
            const TileInfo& t = map.Tiles[tx][ty];
            if (t.isWater() && t.floorHeight <= playerFloor) {
                waterX = tx;
                waterY = ty;
                return true;
            }
        }
    }
    return false;
}

void FishingPole::GoFish() {
    GKCharacter* player = ObjectVerbs::Player();
    const TileMap* map = CurrentTileMap();
    if (!player || !map) {
        return;
    }
    const glm::vec3 at = player->transform().position();
    // A tile is 1.2 world units wide, so a position of 6.5 falls in tile 5.
    const int x = static_cast<int>(at.x / 1.2f);
    const int y = static_cast<int>(at.z / 1.2f);
    int wx = 0;
    int wy = 0;
    if (!FindWater(*map, x, y, wx, wy)) {
        ObjectVerbs::Say(1, S::str_you_cannot_fish_there__perhaps_somewhere_else_);
        return;
    }
    const int track = player->PlayerSkills ? player->PlayerSkills->Track : 0;
    // The division drops the remainder: Track 0 gives 0, so only a roll of 0 catches (one in
    // five), Track 1 to 8 gives 1 (two in five), and from Track 25 the limit is 4, which no
    // default roll exceeds.
    if (Roll() > (track + 7) / 8) {
        ObjectVerbs::Say(1, S::str_no_luck_this_time_);
        return;
    }
    const float weight = static_cast<float>(ObjectServices::CommonObject(kFish).mass) * 0.1f;
    const PlayerInventory* inventory = player->playerInventory.get();
    if (inventory && weight <= inventory->getEncumberance()) {
        ObjectVerbs::Say(1, S::str_you_catch_a_lovely_fish_);
        if (ObjectInteraction* fish = CreateFish()) {
            ObjectVerbs::PutInHand(*fish);
        }
    } else {
        ObjectVerbs::Say(1, S::str_you_feel_a_nibble_but_the_fish_gets_away_);
    }
}

ObjectInteraction* FishingPole::CreateFish() {
    GameWorldController* world = GameWorldController::instance;
    engine::SceneObject* marker = world ? world->InventoryMarker.get() : nullptr;
    if (!marker) {
        return nullptr;
    }
    ObjectInteraction* fish = ObjectVerbs::NewObject(kFish, 40, 0, 1, 256, marker, marker->transform().position());
    if (!fish) {
        return nullptr;
    }
    if (fish->objectloaderinfo) {
        fish->sceneObject().name(ObjectLoader::UniqueObjectName(*fish->objectloaderinfo));
        // The flag is set on the list entry as well as on the object below, so that both agree.
        fish->objectloaderinfo->is_quant = 1;
    }
    fish->isquant = 1;
    GameWorldController::MoveToInventory(*fish);
    return fish;
}

} // namespace Hollowmark
