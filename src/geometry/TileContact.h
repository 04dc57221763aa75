#pragma once

#include "core/GKEBase.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace engine {
struct Collision;
class Scene;
} // namespace engine

namespace Hollowmark {

class ObjectInteraction;
class TileInfo;

// Base of the contact volumes over water, mud and lava tiles, which swallow objects falling onto them.
//
// The level's pieces carry no contact component: the level keeps a table of which tiles are water, mud or lava,
// filled as their pieces are built, and one volume of each kind stands over all of its tiles. A listed object
// whose body touches a piece on the "Water" or "Lava" layer hands the collision to the volume of the tile under
// the first contact point (Touched), which then runs the contact handler as if the piece had been touched.
class TileContact : public GKEBase {
public:
    enum class Kind : uint8_t { None, Water, Mud, Lava };

    // The current level's table, by tile. Set covers the whole run that `t` heads; tiles off the map are skipped.
    static Kind KindAt(int x, int y);
    static void SetKind(const TileInfo& t, Kind kind);
    static void ClearKind(int x, int y);
    static void ClearKinds();

    // The volume over the tiles of a kind, made on first use in `scene`; none for Kind::None.
    static TileContact* Volume(engine::Scene& scene, Kind kind);
    // A listed object's body touched `collision`'s collider: when that is a water or lava piece over a contact
    // tile, that tile's volume handles the contact. True when a volume took it.
    static bool Touched(ObjectInteraction& obj, const engine::Collision& collision);

    // The contact handler: `collision` names the body that touched the surface.
    void OnCollisionEnter(engine::Collision& collision) override;
    virtual void TileContactEvent(ObjectInteraction& obj, glm::vec3 position);
    virtual void DestroyObject(ObjectInteraction& obj);
    bool IsObjectDestroyable(ObjectInteraction& obj);

    // The items that water and lava never destroy: the talismans, the keys, other quest items and the splash.
    static constexpr std::array<int, 34> kNeverDestroyed{10,  47,  50,  54,  55,  143, 147, 151, 175, 191, 258, 259,
                                                         260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 272,
                                                         273, 275, 276, 280, 281, 285, 287, 290, 315, 453};
};

} // namespace Hollowmark
