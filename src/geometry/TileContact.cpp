/*
 * Keeps a table of tile kinds and turns an object's collision with a water, mud or lava piece into
 * a call on the matching volume. Touched finds the kind at the first contact point, gets or makes
 * the scene's volume, mirrors the collision and calls OnCollisionEnter, which passes object and
 * point to the virtual TileContactEvent. Subclasses react there, with IsObjectDestroyable and
 * DestroyObject to help them. Table and volumes live in one static State, so the table describes
 * one level at a time.
 */
#include "geometry/TileContact.h"

#include "geometry/TileContactLava.h"
#include "geometry/TileContactMud.h"
#include "geometry/TileContactWater.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/core/Statics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Hollowmark {

namespace {

constexpr int kSize = TileMap::TileMapSizeX + 1;
constexpr float kTile = 1.2f;
// A contact this close to a tile's edge may name the tile beside it.
constexpr float kEdge = 0.05f;

// kinds is indexed x * kSize + y; volumes is indexed by the Kind value, so its first slot, for
// None, stays empty.
struct State {
    std::array<TileContact::Kind, kSize * kSize> kinds{};
    std::array<engine::Ref<TileContact>, 4> volumes{};
};

State& Shared() {
    static State state;
    return state;
}

// Registers a reset with the engine's statics that empties the table and drops the volume
// references.
const bool registered = engine::Statics::Register([] { Shared() = State{}; });

bool OnMap(int x, int y) {
    return x >= 0 && x < kSize && y >= 0 && y < kSize;
}

// The kinds a piece of this layer stands for: the water layer holds water and mud, the lava layer lava.
bool LayerHolds(int layer, TileContact::Kind kind) {
    // A negative layer is refused first, so it can't equal a name lookup that also returned a
    // negative number.
    if (kind == TileContact::Kind::None || layer < 0) {
        return false;
    }
    if (kind == TileContact::Kind::Lava) {
        return layer == engine::Layers::NameToLayer("Lava");
    }
    return layer == engine::Layers::NameToLayer("Water");
}

// The contact tile under a world point, for a piece of `layer`: the tile the point lies on, else one beside it
// whose edge the point touches.
TileContact::Kind KindUnder(glm::vec3 p, int layer) {
    // World z is the map's y. floor, unlike a plain cast, sends slightly negative positions off
    // the map: -0.3 / 1.2 gives tile -1, not 0.
    const int x = static_cast<int>(std::floor(p.x / kTile));
    const int y = static_cast<int>(std::floor(p.z / kTile));
    if (const TileContact::Kind kind = TileContact::KindAt(x, y); LayerHolds(layer, kind)) {
        return kind;
    }
    // With p.x = 12.02 the point lies on tile 10, yet tile 9, which ends at 12.0, also qualifies,
    // being within 0.05. The first match wins, in order of rising x, then rising y.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const float x0 = static_cast<float>(x + dx) * kTile;
            const float y0 = static_cast<float>(y + dy) * kTile;
            if (p.x < x0 - kEdge || p.x > x0 + kTile + kEdge || p.z < y0 - kEdge || p.z > y0 + kTile + kEdge) {
                continue;
            }
            if (const TileContact::Kind kind = TileContact::KindAt(x + dx, y + dy); LayerHolds(layer, kind)) {
                return kind;
            }
        }
    }
    return TileContact::Kind::None;
}

bool NeverDestroyed(int item_id) {
    return std::find(TileContact::kNeverDestroyed.begin(), TileContact::kNeverDestroyed.end(), item_id) !=
           TileContact::kNeverDestroyed.end();
}

} // namespace

TileContact::Kind TileContact::KindAt(int x, int y) {
    return OnMap(x, y) ? Shared().kinds[static_cast<size_t>(x * kSize + y)] : Kind::None;
}

void TileContact::SetKind(const TileInfo& t, Kind kind) {
    // A dimension of 0 counts as 1, so the tile itself is still marked.
    const int dimX = std::max<int>(1, t.DimX);
    const int dimY = std::max<int>(1, t.DimY);
    for (int x = t.tileX; x < t.tileX + dimX; ++x) {
        for (int y = t.tileY; y < t.tileY + dimY; ++y) {
            if (OnMap(x, y)) {
                Shared().kinds[static_cast<size_t>(x * kSize + y)] = kind;
            }
        }
    }
}

void TileContact::ClearKind(int x, int y) {
    if (OnMap(x, y)) {
        Shared().kinds[static_cast<size_t>(x * kSize + y)] = Kind::None;
    }
}

void TileContact::ClearKinds() {
    Shared().kinds.fill(Kind::None);
}

TileContact* TileContact::Volume(engine::Scene& scene, Kind kind) {
    auto& volumes = Shared().volumes;
    const auto k = static_cast<size_t>(kind);
    if (kind == Kind::None || k >= volumes.size()) {
        return nullptr;
    }
    TileContact* volume = volumes[k].get();
    // A volume belonging to another scene is not reused; all three references are then replaced
    // together.
    if (volume && &volume->scene() == &scene) {
        return volume;
    }
    // One object holds the three volumes of the scene.
    engine::SceneObject& holder = scene.CreateObject("TileContacts");
    volumes[static_cast<size_t>(Kind::Water)] = &holder.AddComponent<TileContactWater>();
    volumes[static_cast<size_t>(Kind::Mud)] = &holder.AddComponent<TileContactMud>();
    volumes[static_cast<size_t>(Kind::Lava)] = &holder.AddComponent<TileContactLava>();
    return volumes[k].get();
}

bool TileContact::Touched(ObjectInteraction& obj, const engine::Collision& collision) {
    if (!collision.sceneObject || collision.contacts.empty()) {
        return false;
    }
    // The first contact point alone decides the kind for the whole collision.
    const Kind kind = KindUnder(collision.contacts.front().point, collision.sceneObject->layer());
    TileContact* volume = kind == Kind::None ? nullptr : Volume(obj.scene(), kind);
    if (!volume) {
        return false;
    }
    // The same contact as the surface sees it: the object's body touched it.
    engine::Collision seen;
    seen.sceneObject = &obj.sceneObject();
    seen.collider = collision.contacts.front().thisCollider;
    seen.rigidbody = seen.collider ? seen.collider->attachedRigidbody() : nullptr;
    seen.contacts.reserve(collision.contacts.size());
    for (const engine::ContactPoint& cp : collision.contacts) {
        // Seen from the other side, the two colliders swap places and the normal points the
        // opposite way.
        seen.contacts.push_back({cp.point, -cp.normal, cp.separation, cp.otherCollider, cp.thisCollider});
    }
    // The handler may destroy the object, so a caller should not go on using it after a true
    // result.
    volume->OnCollisionEnter(seen);
    return true;
}

void TileContact::OnCollisionEnter(engine::Collision& collision) {
    ObjectInteraction* obj = collision.sceneObject ? collision.sceneObject->GetComponent<ObjectInteraction>() : nullptr;
    if (!obj) {
        return; // the player and other bodies without a list record
    }
    const glm::vec3 position =
        collision.contacts.empty() ? obj->transform().position() : collision.contacts.front().point;
    TileContactEvent(*obj, position);
}

void TileContact::TileContactEvent(ObjectInteraction&, glm::vec3) {}

void TileContact::DestroyObject(ObjectInteraction& obj) {
    // The list record is released along with the scene object, or its slot would stay marked in
    // use.
    if (obj.objectloaderinfo) {
        obj.objectloaderinfo->InUseFlag = 0;
    }
    engine::Destroy(obj.sceneObject());
}

// Every test must pass: not static, id outside 64 to 127, gravity on if there is a body, and id
// not in kNeverDestroyed.
bool TileContact::IsObjectDestroyable(ObjectInteraction& obj) {
    if ((obj.objectloaderinfo && ObjectLoader::isStatic(*obj.objectloaderinfo)) ||
        (obj.item_id >= 64 && obj.item_id <= 127)) {
        return false;
    }
    if (const engine::Rigidbody* body = obj.sceneObject().GetComponent<engine::Rigidbody>();
        body && !body->useGravity) {
        return false;
    }
    if (NeverDestroyed(obj.item_id)) {
        return false;
    }
    // A container is spared when it holds any protected item, which would otherwise be lost with
    // it: one holding item 10 survives.
    if (const Container* container = obj.sceneObject().GetComponent<Container>()) {
        return std::none_of(kNeverDestroyed.begin(), kNeverDestroyed.end(),
                            [container](int id) { return container->findItemOfType(id) != nullptr; });
    }
    return true;
}

} // namespace Hollowmark
