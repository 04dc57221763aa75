// Wall-texture objects, pillars and the scene's object variables.
#include "objects/ObjectVariables.h"
#include "objects/Pillar.h"
#include "objects/TMAP.h"

#include "core/StringController.h"
#include "cutscenes/CutsAnimator.h"
#include "geometry/LevelMaterials.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "objects/ObjectVerbs.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

namespace Hollowmark {

namespace {

using OI = ObjectInteraction;

constexpr int kShrineTexture = 47;
constexpr int kVolcanoTexture = 142;
constexpr int kKeyOfInfinity = 231;

// A unit square in x and y about its centre, seen from both sides.
const std::shared_ptr<engine::Mesh>& QuadMesh() {
    // Built on the first call and then shared by all squares, so a change made to this mesh
    // through one of them shows on the rest.
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = engine::Mesh::Create();
        m->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
        m->SetUVs({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
        // The first two triangles and the last two cover the same square with opposite winding, so
        // one pair faces the viewer from either side.
        m->SetTriangles({0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3});
        m->RecalculateNormals();
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

} // namespace

// ---- TMAP

void TMAP::Start() {
    object_base::Start();
    const TileMap* map = CurrentTileMap();
    // The owner field serves here as an index into the level's texture map, which gives the real
    // texture number. Without a current map texture 0 is used.
    TextureIndex = map ? map->TextureMapAt(owner()) : 0;
    CreateTMAP(sceneObject(), TextureIndex);
}

// Can be called again on the same object to change its texture: the square is made anew, while the
// collider is kept and only resized.
void TMAP::CreateTMAP(engine::SceneObject& myObj, int textureIndex) {
    // The square built before (one already on its way out is not counted).
    for (engine::Transform* child : myObj.transform().children()) {
        // The first live child is taken to be the old square by its place in the list, not by its
        // name. The loop stops there, so at most one child is destroyed.
        if (!child->sceneObject().pendingDestroy()) {
            engine::Destroy(child->sceneObject());
            break;
        }
    }
    engine::SceneObject& quad = myObj.scene().CreateObject("_quad", &myObj);
    if (const int layer = engine::Layers::NameToLayer("GKObjects"); layer >= 0) {
        quad.layer(layer);
    }
    // glm::quat takes w first, so this is the identity rotation.
    quad.transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The unit square grows to 1.2 and is raised by half of that, so it spans 0 to 1.2 in y and
    // stands on the object's origin.
    quad.transform().localScale({1.2f, 1.2f, 1.0f});
    quad.transform().localPosition({0.0f, 0.6f, 0.0f});
    quad.AddComponent<engine::MeshFilter>().mesh = QuadMesh();
    quad.AddComponent<engine::MeshRenderer>().material(LevelMaterials::Material(textureIndex));

    engine::BoxCollider* box = myObj.GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &myObj.AddComponent<engine::BoxCollider>();
    }
    // Slightly larger than the square, with some depth so that the flat picture can be hit: in y
    // it reaches from 0.025 to 1.275.
    box->size({1.25f, 1.25f, 0.1f});
    box->center({0.0f, 0.65f, 0.0f});
    if (const auto* o = myObj.GetComponent<ObjectInteraction>(); o && o->GetItemType() == OI::TMAP_CLIP) {
        box->isTrigger(true);
    }
}

bool TMAP::LookAt() {
    if (const StringController* sc = StringController::instance) {
        ObjectVerbs::Say(sc->TextureDescription(TextureIndex));
    }
    if (TextureIndex == kVolcanoTexture && (_RES == GAME_GK1 || _RES == GAME_GKDEMO)) {
        const GameWorldController* world = GameWorldController::instance;
        if (GKHUD::instance && GKHUD::instance->CutScenesSmall && GKHUD::instance->CutScenesSmall->anim) {
            CutsAnimator& anim = *GKHUD::instance->CutScenesSmall->anim;
            // The animation name carries the level number: level 3 plays VolcanoWindow_3, and
            // without a world the number is 0.
            anim.SetAnimation = "VolcanoWindow_" + std::to_string(world ? world->LevelNo : 0);
            anim.looping = true;
        }
    }
    ObjectVerbs::FireLinked(*this, OI::A_LOOK_TRIGGER, OI::A_USE_TRIGGER);
    return true;
}

bool TMAP::use() {
    // An object in hand turns the use into an attempt to apply that object, and the use trigger is
    // then not fired from here.
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    ObjectVerbs::FireLinked(*this, OI::A_USE_TRIGGER, OI::A_USE_TRIGGER);
    return true;
}

bool TMAP::ActivateByObject(ObjectInteraction* ObjectUsed) {
    // FireLinked stands last in the condition because it acts: the trigger fires only after game,
    // texture and key have matched. The hand is emptied only if it reports success; otherwise the
    // base class handles the key.
    if (_RES == GAME_GK1 && TextureIndex == kShrineTexture && ObjectUsed && ObjectUsed->item_id == kKeyOfInfinity &&
        ObjectVerbs::FireLinked(*this, OI::AN_OPEN_TRIGGER, OI::AN_OPEN_TRIGGER)) {
        CurrentObjectInHand(nullptr);
        return true;
    }
    return object_base::ActivateByObject(ObjectUsed);
}

std::string TMAP::ContextMenuDesc(int) {
    return "";
}

std::string TMAP::ContextMenuUsedDesc() {
    return "";
}

std::string TMAP::ContextMenuUsedPickup() {
    return "";
}

std::string TMAP::UseObjectOnVerb_World() {
    const ObjectInteraction* hand = CurrentObjectInHand();
    return TextureIndex == kShrineTexture && hand && hand->item_id == kKeyOfInfinity ? "unlock the shrine"
                                                                                      : "swap/combine";
}

// ---- Pillar

void Pillar::Start() {
    map_object::Start();
    // The box is centred on the origin and 12 high, so it reaches 6 above and 6 below the pillar's
    // position.
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) {
        box->center({0.0f, 0.0f, 0.0f});
        box->size({0.1f, 12.0f, 0.1f});
    }
}

// ---- ObjectVariables

engine::SceneObject* ObjectVariables::findDoor(int x, int y) const {
    // Doors are found by object name, with both tile numbers padded to three digits: x 5 and y 12
    // look for door_005_012.
    return scene().Find(fmt::format("door_{:03}_{:03}", x, y));
}

} // namespace Hollowmark
