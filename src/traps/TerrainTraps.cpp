// The traps that change the level's tiles in play: change-terrain, change-from/to, pit, oscillator and bridge.
#include "traps/a_bridge_trap.h"
#include "traps/a_change_from_trap.h"
#include "traps/a_change_terrain_trap.h"
#include "traps/a_change_to_trap.h"
#include "traps/a_pit_trap.h"
#include "traps/an_oscillator_trap.h"

#include "geometry/TileMapRenderer.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <string>

namespace Hollowmark {

namespace {

// Folds a missing map and a tile off the map into one null result, so callers test a single
// pointer before touching the tile.
TileInfo* TileAt(TileMap* map, int x, int y) {
    return map && TileMap::ValidTile(x, y) ? &map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)] : nullptr;
}

// The tile's floor piece, without the renderer's "Cannot find" line for a tile that has none.
engine::SceneObject* FloorPiece(int x, int y) {
    return GameWorldController::FindTileByName(GameWorldController::GetTileName(x, y, TileMap::SURFACE_FLOOR));
}

// Faces hidden against a neighbour may come into view once that neighbour changes, so each face is
// turned back on.
void ShowAllFaces(TileInfo& t) {
    t.Render = true;
    t.VisibleFaces.fill(true);
}

// A door standing on a rewritten tile gets a new frame on the new floor, and is built again from its record.
void RebuildDoor(TileMap& map, int x, int y) {
    // Anything missing from here to the guard below leaves the existing door untouched, since
    // nothing has been destroyed yet.
    engine::SceneObject* door = DoorControl::findDoor(x, y);
    ObjectInteraction* obj = door ? door->GetComponent<ObjectInteraction>() : nullptr;
    ObjectLoaderInfo* rec = obj ? obj->objectloaderinfo : nullptr;
    GameWorldController* world = GameWorldController::instance;
    ObjectLoader* list = GKClass::CurrentObjectList();
    if (!rec || !world || !list) {
        return;
    }
    // The frame pieces are named by a prefix followed by the door's unique name, so this name
    // finds them all.
    const std::string name = ObjectLoader::UniqueObjectName(*rec);
    static constexpr std::array<const char*, 10> kFrame{"front_leftside_", "front_over_",    "front_rightside_",
                                                        "side1_filler_",   "over_filler_",   "side2_filler_",
                                                        "front_filler_",   "rear_leftside_", "rear_over_",
                                                        "rear_rightside_"};
    // Looks in the scenery model first and then in the level model, and removes only the first
    // match.
    const auto destroy = [&](const std::string& pieceName) {
        for (engine::SceneObject* model : {world->SceneryModel.get(), world->LevelModel.get()}) {
            if (engine::Transform* piece = model ? model->transform().Find(pieceName) : nullptr) {
                // Destroyed at once rather than at the end of the frame, so that later lookups,
                // such as the second findDoor, do not meet the old pieces.
                engine::DestroyImmediate(piece->sceneObject());
                return;
            }
        }
    };
    for (const char* prefix : kFrame) {
        destroy(prefix + name);
    }
    // The position and the parent are read while the old door still exists; the door pointer must
    // not be used once the destroying below has begun.
    const glm::vec3 at = door->transform().position();
    // The new door goes where the level's objects live, so that it is saved with them.
    engine::Transform* parent = door->transform().parent();
    engine::SceneObject* holder = parent ? &parent->sceneObject() : world->LevelModel.get();
    destroy(name);
    // Catches a door that the search by name did not reach, so the tile does not end up with two.
    if (engine::SceneObject* old = DoorControl::findDoor(x, y)) {
        engine::DestroyImmediate(*old);
    }
    if (world->SceneryModel) {
        TileMapRenderer::RenderDoor(*world->SceneryModel, map, list, rec->index);
    }
    // Built from the same record, so the door keeps its place in the object list.
    ObjectInteraction::CreateNewObject(&map, *rec, list->objInfo, holder, at);
}

} // namespace

// ---- Change-terrain.

void a_change_terrain_trap::ExecuteTrap(object_base* src, int triggerX, int triggerY, int) {
    TileMap* map = CurrentTileMap();
    if (!map) {
        return;
    }
    // Bits 1 to 4 of quality are the floor texture and bit 0 goes to UpdateTile on its own:
    // quality 7 gives texture 3 and a bit of 1. Values of 10 and above leave the floor texture
    // alone.
    const int T = (quality() >> 1) & 15;
    const bool gk2 = _RES == GAME_GK2;
    // Both bounds are inclusive: xpos 2 with ypos 1 covers 3 by 2 tiles, and zeros still cover the
    // triggering tile.
    for (int i = 0; i <= xpos(); ++i) {
        for (int j = 0; j <= ypos(); ++j) {
            const int x = triggerX + i;
            const int y = triggerY + j;
            TileInfo* tile = TileAt(map, x, y);
            // A tile that is off the map or has no floor piece is logged and skipped, and the rest
            // of the area is still changed.
            if (!tile || !FloorPiece(x, y)) {
                engine::Log(sceneObject().name() + " Unable to find tile for change terrain trap " +
                            std::to_string(x) + " " + std::to_string(y));
                continue;
            }
            TileInfo& t = *tile;
            if (T < 10) {
                t.floorTexture(T);
            }
            ShowAllFaces(t);
            // A zpos of 120 means taking the height from the object that set the trap off, or 0 if
            // there is none. Either value is divided by four: 48 gives a height of 12.
            const int height = zpos() == 120 ? (src ? src->zpos() : 0) >> 2 : zpos() >> 2;
            // Only GK2 can change the wall, and there an owner above 62 keeps the present one.
            const int wall = gk2 && owner() <= 62 ? owner() : t.wallTexture;
            // The tile is rewritten by itself, so it goes back to covering a single tile.
            t.DimX = 1;
            t.DimY = 1;
            t.TileNeedsUpdate();
            TileMapRenderer::UpdateTile(x, y, static_cast<int16_t>(quality() & 1), static_cast<int16_t>(height),
                                        t.floorTexture(), static_cast<int16_t>(wall), false);
            TileMapRenderer::DestroyTile(x, y);
            // The door comes last because its frame has to fit the tile's new floor.
            if (t.isDoor) {
                RebuildDoor(*map, x, y);
            }
        }
    }
    GameWorldController::WorldReRenderPending = true;
    // Goes one tile further on each side, so 3 by 2 changed tiles become 5 by 4. The neighbours
    // need redrawing too, since a raised or lowered tile uncovers parts of their walls.
    for (int i = -1; i <= xpos() + 1; ++i) {
        for (int j = -1; j <= ypos() + 1; ++j) {
            const int x = triggerX + i;
            const int y = triggerY + j;
            // The two checks are separate: a tile whose piece was already destroyed above still
            // gets its faces shown and its update flag set.
            if (FloorPiece(x, y)) {
                TileMapRenderer::DestroyTile(x, y);
            }
            if (TileInfo* t = TileAt(map, x, y)) {
                ShowAllFaces(*t);
                t->TileNeedsUpdate();
            }
        }
    }
}

void a_change_terrain_trap::PostActivate(object_base* src) {
    engine::Log("Overridden PostActivate to test " + sceneObject().name());
    trap_base::PostActivate(src);
}

// ---- Change-from and change-to.

int a_change_from_trap::FloorTextureOf(const object_base& trap) {
    // Heading gives the low three bits and bit 4 of zpos becomes bit 3: heading 5 with zpos 16
    // gives 5 + 8 = 13.
    return trap.heading() | ((trap.zpos() >> 1) & 8);
}

void a_change_from_trap::ExecuteTrap(object_base*, int, int, int) {
    // The linked change-to trap supplies the new values, and this one supplies what to look for. A
    // link of 0 means no partner, and then nothing changes.
    const ObjectInteraction* partner = link() != 0 ? ObjectLoader::getObjectIntAt(link()) : nullptr;
    const object_base* to = partner ? partner->sceneObject().GetComponent<object_base>() : nullptr;
    TileMap* map = CurrentTileMap();
    if (!to || !map) {
        return;
    }
    const int Q2 = to->quality();
    const int newType = to->owner();
    const int newHeight = to->zpos();
    const int F1 = FloorTextureOf(*this);
    const int F2 = FloorTextureOf(*to);
    for (int x = 0; x <= TileMap::TileMapSizeX; ++x) {
        for (int y = 0; y <= TileMap::TileMapSizeY; ++y) {
            TileInfo& t = map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // The wall test stands apart from the floor test, so a tile can get a new wall while
            // its floor, shape and height stay as they are.
            if (t.wallTexture == quality()) {
                t.wallTexture = static_cast<int16_t>(Q2);
            }
            if (t.floorTexture() != F1) {
                continue;
            }
            // Tiles that are not rendered keep their faces as they were, though their texture,
            // type and height still change.
            if (t.Render) {
                t.VisibleFaces.fill(true);
            }
            t.floorTexture(F2);
            // Values out of range mean keep what is there: a type above 9 leaves the shape, and a
            // height above 14 leaves the floor level.
            if (newType <= 9) {
                t.tileType = static_cast<int16_t>(newType);
            }
            if (newHeight <= 14) {
                t.floorHeight = static_cast<int16_t>(newHeight);
            }
        }
    }
    // Worked out once every tile has its final shape and height, because a wall face depends on
    // the tiles beside it.
    map->SetTileMapWallFacesGK();
    GameWorldController::WorldReRenderPending = true;
    // Matches can lie anywhere on the map, so the redraw is not limited to the tiles around the
    // trigger.
    GameWorldController::FullReRender = true;
}

// Firing this trap only logs; its fields are read by a_change_from_trap::ExecuteTrap.
void a_change_to_trap::ExecuteTrap(object_base*, int triggerX, int triggerY, int) {
    engine::Log(sceneObject().name() + "triggerX = " + std::to_string(triggerX) +
                " triggerY = " + std::to_string(triggerY));
}

// ---- Pit.

void a_pit_trap::ExecuteTrap(object_base*, int triggerX, int triggerY, int) {
    TileInfo* tile = TileAt(CurrentTileMap(), triggerX, triggerY);
    if (!tile || !FloorPiece(triggerX, triggerY)) {
        return;
    }
    TileInfo& t = *tile;
    // Each firing flips the tile. A raised floor drops to 0 with the texture from quality, and a
    // floor at 0 rises to zpos / 4 with the texture from owner, so zpos 40 gives height 10.
    if (t.floorHeight != 0) {
        t.floorHeight = 0;
        t.floorTexture(quality() & 15);
    } else {
        t.floorHeight = static_cast<int16_t>(zpos() >> 2);
        t.floorTexture(owner() & 15);
    }
    t.TileNeedsUpdate();
    // The old piece is removed after the tile is marked, so that it is drawn again at the new
    // height.
    TileMapRenderer::DestroyTile(triggerX, triggerY);
}

// ---- Oscillator.

bool an_oscillator_trap::WillFireRepeatedly() {
    // The platform moves one step per firing, so the trap has to stay armed to go on moving.
    return true;
}

void an_oscillator_trap::ExecuteTrap(object_base*, int triggerX, int triggerY, int) {
    TileMap* map = CurrentTileMap();
    // Kept in members because MoveTileUp, MoveTileDown and the MoveTile routine read them after
    // this call has chosen the tile.
    TileXToWatch = triggerX;
    TileYToWatch = triggerY;
    if (map) {
        TileVector = map->getTileVector(triggerX, triggerY);
    }
    // The floor piece is looked up on the first firing and then reused, since its position carries
    // the movement so far.
    if (!platformTile) {
        platformTile = FloorPiece(triggerX, triggerY);
    }
    TileInfo* tile = TileAt(map, triggerX, triggerY);
    if (!platformTile || !tile) {
        return;
    }
    // Floor height moves two units per firing, so H changes by exactly one.
    const int H = tile->floorHeight / 2;
    // Owner is the upper turning point and quality the lower, with xpos holding the direction
    // between firings. With owner 8 and quality 2, the platform turns up at H 2, keeps rising
    // through 3 to 7 because neither branch changes xpos, and turns down at 8.
    if (owner() > H) {
        if (quality() >= H) {
            xpos(1);
        }
    } else {
        xpos(0);
    }
    if (xpos() == 1) {
        MoveTileUp(*map);
    } else {
        MoveTileDown(*map);
    }
}

void an_oscillator_trap::MoveTileUp(TileMap& map) {
    // Indexed without a check, because ExecuteTrap has already validated the tile and the platform
    // piece.
    TileInfo& t = map.Tiles[static_cast<size_t>(TileXToWatch)][static_cast<size_t>(TileYToWatch)];
    t.floorHeight = static_cast<int16_t>(t.floorHeight + 2);
    // Two height units at 0.15 each make the 0.3 moved in the scene. The tile record changes at
    // once, while the piece catches up over the travel time.
    StartRoutine(MoveTile(platformTile->transform(), {0.0f, 0.3f, 0.0f}, 0.1f));
    // At a height of 30 or more the player standing on this tile is crushed against the ceiling,
    // losing 1000 vitality.
    if (t.floorHeight >= 30 && TileMap::visitTileX == TileXToWatch && TileMap::visitTileY == TileYToWatch &&
        GKCharacter::Instance) {
        GKCharacter::Instance->CurVIT(static_cast<int16_t>(GKCharacter::Instance->CurVIT() - 1000));
    }
}

void an_oscillator_trap::MoveTileDown(TileMap& map) {
    TileInfo& t = map.Tiles[static_cast<size_t>(TileXToWatch)][static_cast<size_t>(TileYToWatch)];
    t.floorHeight = static_cast<int16_t>(t.floorHeight - 2);
    StartRoutine(MoveTile(platformTile->transform(), {0.0f, -0.3f, 0.0f}, 0.1f));
}

// Slides the floor piece by dist over traveltime seconds, taking the trap object and any moveable
// objects on the tile along with it.
engine::Routine an_oscillator_trap::MoveTile(engine::Transform& platform, glm::vec3 dist, float traveltime) {
    // Progress p runs from 0 to 1: a travel time of 0.1 gives a rate of 10 per second, so a frame
    // of 0.02 seconds adds 0.2.
    const float rate = 1.0f / traveltime;
    float p = 0.0f;
    const glm::vec3 S = platform.position();
    const glm::vec3 E = S + dist;
    transform().position(S);
    if (const TileMap* map = CurrentTileMap()) {
        TileVector = map->getTileVector(TileXToWatch, TileYToWatch);
    }
    // Collected once before the movement starts, so something that arrives on the platform midway
    // is not carried.
    colliders = engine::Physics::OverlapBox(TileVector, ContactArea);
    while (p < 1.0f) {
        platform.position(S + (E - S) * std::clamp(p, 0.0f, 1.0f));
        for (engine::Collider* c : colliders) {
            ObjectInteraction* obj = c ? c->sceneObject().GetComponent<ObjectInteraction>() : nullptr;
            // Fixed objects and colliders without an ObjectInteraction are left where they are.
            if (obj && obj->isMoveable()) {
                UnFreezeMovement(obj->sceneObject());
                glm::vec3 at = obj->transform().position();
                // Carried objects are put at the height read before the loop, not at the
                // platform's height in each step.
                at.y = TileVector.y;
                obj->transform().position(at);
            }
        }
        transform().position(platform.position());
        p += rate * engine::Time::deltaTime;
        co_await engine::WaitForSeconds{0.01f};
    }
    // The loop ends without drawing p = 1, so the last position is set exactly; otherwise small
    // errors would add up over many firings.
    platform.position(E);
    transform().position(E);
}

// ---- Bridge.

glm::ivec2 a_bridge_trap::Direction(int heading) {
    // Headings pair up into the four straight directions, so 6 and 7 both lead towards negative x.
    // A value out of range gives a zero step, which keeps the bridge on the triggering tile.
    switch (heading) {
    case 0:
    case 1:
        return {0, 1};
    case 2:
    case 3:
        return {1, 0};
    case 4:
    case 5:
        return {0, -1};
    case 6:
    case 7:
        return {-1, 0};
    default:
        return {0, 0};
    }
}

void a_bridge_trap::ExecuteTrap(object_base*, int triggerX, int triggerY, int) {
    ObjectLoader* list = CurrentObjectList();
    GameWorldController* world = GameWorldController::instance;
    if (quality() <= 0 || !list) {
        return;
    }
    // Bit 5 of owner turns the trap from building into removing, along the same line of tiles.
    const bool remove = (owner() & 32) != 0;
    const glm::ivec2 step = Direction(heading());
    int x = triggerX;
    int y = triggerY;
    // The step is in the loop header, so each continue below still moves on to the next tile.
    for (int n = 0; n < quality(); ++n, x += step.x, y += step.y) {
        if (!TileMap::ValidTile(x, y)) {
            continue;
        }
        const int bridge = ObjectLoader::findObjectByTypeInTile(list->objInfo, x, y, ObjectInteraction::BRIDGE);
        if (remove) {
            if (ObjectInteraction* obj = bridge >= 0 ? ObjectLoader::getObjectIntAt(bridge) : nullptr) {
                obj->consumeObject();
            }
            continue;
        }
        // A tile that already has a bridge is left alone, so firing again does not stack a second
        // one.
        if (bridge >= 0) {
            continue;
        }
        ObjectLoaderInfo* rec = ObjectLoader::newObject(BridgeItemId, 40, 0, 0, ObjectLoader::NO_OF_MOBILE);
        if (!rec) {
            engine::Log(sceneObject().name() + " has no free record for a bridge at " + std::to_string(x) + " " +
                        std::to_string(y));
            // With no free record the rest cannot be built either; the pieces already placed stay.
            return;
        }
        rec->xpos = 4;
        rec->ypos = 4;
        rec->zpos = zpos();
        // The low three bits of owner are the flags and bit 3 the enchantment: owner 13 gives
        // flags 5 and enchantment 1.
        rec->flags = static_cast<int16_t>(owner() & 7);
        rec->enchantment = static_cast<int16_t>((owner() >> 3) & 1);
        rec->heading = heading();
        // The record must be complete before CreateNewObject, and CalcObjectXYZ is given only its
        // index to find the position from.
        rec->ObjectTileX = static_cast<int16_t>(x);
        rec->ObjectTileY = static_cast<int16_t>(y);
        rec->InUseFlag = 1;
        // With the level's other objects, so that it is saved and found with them.
        engine::SceneObject* holder = GameWorldController::DynamicObjectMarker();
        // Falls back to the level model when there is no marker for dynamic objects.
        ObjectInteraction::CreateNewObject(CurrentTileMap(), *rec, list->objInfo,
                                           holder ? holder : (world ? world->LevelModel.get() : nullptr),
                                           ObjectLoader::CalcObjectXYZ(rec->index, 0));
    }
}

} // namespace Hollowmark
