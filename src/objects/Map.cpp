/*
 * Opens the automap for maps and map pieces, and merges what a piece shows into the player's
 * automap. Map::use() opens the current level, while MapPiece::use() first copies its sectors and
 * opens its own level on later uses. The low eight bits of a piece's link carry this state: they
 * name the sectors still to be copied and are cleared afterwards. CopyMap() puts tiles and notes
 * through the same sector test, so both must arrive there as tile positions with an angle in
 * degrees.
 */
#include "objects/Map.h"

#include "core/StringController.h"
#include "cutscenes/MusicController.h"
#include "hud/AutoMap.h"
#include "hud/GKHUD.h"
#include "hud/MapInteraction.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "objects/MapPiece.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/core/Time.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <numbers>

namespace Hollowmark {

namespace {

// Numbers outside the list give null, which CopyMap() accepts. An owner of 0, for instance, asks
// for automap -1 and nothing is copied.
AutoMap* AutoMapAt(int number) {
    GameWorldController* world = GameWorldController::instance;
    if (!world || number < 0 || number >= static_cast<int>(world->AutoMaps.size())) {
        return nullptr;
    }
    return world->AutoMaps[static_cast<size_t>(number)].get();
}

// The result runs from -180 to 180; TestAngleAgainstBitField() turns the negative half into 180 to
// 360.
float Degrees(float y, float x) {
    return std::atan2(y, x) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace

bool Map::use() {
    const ObjectInteraction* o = objInt();
    // Only a carried map opens; MapPiece replaces this method and has no such condition.
    if (!o || !o->PickedUp()) {
        return false;
    }
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        ActivateByObject(hand);
        return true;
    }
    const GameWorldController* world = GameWorldController::instance;
    OpenMap(world ? world->LevelNo : 0);
    return true;
}

bool Map::OpenMap(int levelNo) {
    // A time scale of zero halts everything that runs on scaled time. It is still zero when this
    // method returns, so closing the map has to restore it.
    engine::Time::timeScale = 0.0f;
    WindowDetect::InMap = true;
    GKHUD* hud = GKHUD::instance;
    if (hud) {
        hud->RefreshPanels(GKHUD::HUD_MODE_MAP);
    }
    if (GKCharacter* player = ObjectVerbs::Player(); player && player->playerMotor) {
        player->playerMotor->jumping.enabled = false;
    }
    MapInteraction::UpdateMap(levelNo);
    if (_RES != GAME_GK2 && MusicController::instance) {
        MusicController::instance->InMap = true;
    }
    if (hud) {
        if (hud->MessageScroll) {
            hud->MessageScroll->Clear();
        }
        if (hud->ContextMenu) {
            if (auto* text = hud->ContextMenu->GetComponent<engine::ui::Text>()) {
                text->text("");
            }
        }
    }
    return true;
}

bool Map::LookAt() {
    ObjectInteraction* o = objInt();
    if (!o) {
        return true;
    }
    o->isquant = 0;
    std::string message = StringController::instance ? StringController::instance->GetFormattedObjectNameGK(*o) : "";
    if (o->PickedUp()) {
        message += '\n';
        message += ObjectVerbs::Str(1, 151);
    }
    ObjectVerbs::Say(message);
    return true;
}

float Map::GetWeight() {
    return static_cast<float>(ObjectServices::CommonObject(item_id()).mass) * 0.1f;
}

bool MapPiece::use() {
    if ((link() & 255) != 0) {
        ObjectVerbs::Say(1, 9);
        // A quality of 2 and an owner of 3 copy automap 72 into automap 2, which belongs to level
        // 3.
        CopyMap(AutoMapAt(quality() + 70), AutoMapAt(owner() - 1));
        // Must follow the copy, since CopyMap() reads the sectors from link(). 768 keeps bits 8
        // and 9: a link of 515 becomes 512, and the next use opens the map.
        link(link() & 768);
    } else {
        OpenMap(owner() - 1);
    }
    return true;
}

void MapPiece::CopyMap(AutoMap* source, AutoMap* target) {
    if (!source || !target) {
        return;
    }
    const int bits = link() & 255;
    const bool whole = link() >= 512;
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            // Tile (31, 50) lies at 90 degrees and so belongs to sector 2.
            const float a = Degrees(static_cast<float>(y - 31), static_cast<float>(x - 31));
            if (!whole && !TestAngleAgainstBitField(a, bits, x, y)) {
                continue;
            }
            const AutoMap::AutoMapTile& from = source->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // Blank source tiles are skipped, so the copy adds to what the target already shows
            // and never erases it.
            if (from.DisplayType != 0) {
                target->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)] = from;
            }
        }
    }
    // Notes sit in map-panel units around (100, 100), 0.32 tiles each.
    for (const MapNote& note : source->MapNotes) {
        // A note at (150, 100) has angle 0 and lands on tile (48, 32), in sector 1.
        const float a = Degrees(static_cast<float>(note.PosY - 100), static_cast<float>(note.PosX - 100));
        const int x = static_cast<int>(static_cast<float>(note.PosX) * 0.32f);
        const int y = static_cast<int>(static_cast<float>(note.PosY) * 0.32f);
        if (whole || TestAngleAgainstBitField(a, bits, x, y)) {
            // Notes are appended without a check for duplicates; clearing the sector bits after
            // the first use keeps a piece from adding its notes twice.
            target->MapNotes.emplace_back(note.PosX, note.PosY, note.NoteText);
        }
    }
}

bool MapPiece::TestAngleAgainstBitField(float angle, int bits, int x, int y) const {
    // An angle of -90 becomes 270, which only sector 6 covers.
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    if (bits >= 512) {
        return true;
    }
    const bool inner = x >= 24 && x <= 40 && y >= 24 && y <= 40;
    if ((bits & 1) != 0) {
        return inner;
    }
    struct Sector {
        int bit;
        float from, to;
    };
    static constexpr Sector kSectors[] = {{1, 0, 45},    {2, 45, 105},  {3, 105, 150}, {4, 150, 210},
                                          {5, 210, 255}, {6, 245, 320}, {7, 320, 360}, {8, 315, 360}};
    for (const Sector& s : kSectors) {
        // Each range leaves out its end, so 45 degrees falls in sector 2 and not in sector 1. At
        // 250 degrees either bit 5 or bit 6 will do.
        if ((bits & (1 << s.bit)) != 0 && angle >= s.from && angle < s.to) {
            // The centre square is left out, as it belongs to bit 0 alone.
            return !inner;
        }
    }
    return false;
}

bool MapPiece::TestAngle(float angle, float start, float arc, int bits, int bit) {
    return angle >= start && angle < start + arc && (bits & (1 << bit)) != 0;
}

} // namespace Hollowmark
