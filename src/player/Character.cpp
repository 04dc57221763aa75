/*
 * Handles the player's interaction with the world and the upkeep of its vitality and heading. A
 * pointer action becomes a ray from the main camera; the object it hits is then used, picked up or
 * looked at. Picking up runs from PickupMode to Pickup, which moves the object and its contents
 * into the inventory and the hand, or passes on to UseMode for things that can only be used.
 * Update refreshes the heading and view vectors, and the vitality setters redraw the health flask.
 * The interaction mode and the cheat-like switches are static, so they are shared by all
 * instances.
 */
#include "player/Character.h"

#include "core/GameModel.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "objects/ObjectInteraction.h"
#include "objects/PortcullisInteraction.h"
#include "player/CameraShake.h"
#include "player/Container.h"
#include "player/PlayerInventory.h"
#include "shell/InputManager.h"
#include "tools/IngameEditor.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Statics.h"
#include "engine/device/Haptics.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Hollowmark {

int Character::InteractionMode = 0;
int Character::DefaultInteractionMode = 5;
bool Character::Invincible = false;
bool Character::AutoKeyUse = false;
bool Character::AutoEat = false;

namespace {
// The lambda repeats the initial values given above, so a changed default has to be changed in
// both places.
const bool registered = engine::Statics::Register([] {
    Character::InteractionMode = 0;
    Character::DefaultInteractionMode = 5;
    Character::Invincible = false;
    Character::AutoKeyUse = false;
    Character::AutoEat = false;
});
} // namespace

namespace {
// A missing HUD or flask only skips the redraw; the setters below have stored the value before
// they call this.
void RedrawVitality() {
    if (GKHUD::instance && GKHUD::instance->FlaskHealth) {
        GKHUD::instance->FlaskHealth->UpdateFlaskDisplay();
    }
}
} // namespace

void Character::CurVIT(int value) {
    _CurVit = value;
    RedrawVitality();
}
void Character::MaxVIT(int value) {
    _MaxVit = value;
    RedrawVitality();
}

// Invincible skips the pulse and the loss of vitality, but not the camera shake. The loss goes
// through the setter so that the flask is redrawn, and it is not clamped: 5 vitality less 8 damage
// stores -3.
void Character::ApplyDamage(int damage) {
    if (!Invincible) {
        if (GameModel::CurrentModel().EnableHaptickFeedback) {
            engine::Haptics::HeavyPulse();
        }
        CurVIT(CurVIT() - damage);
    }
    // A shake already under way keeps its own duration and strength, so rapid hits do not restart
    // it.
    if (CameraShake* shake = CameraShake::instance; shake && !shake->shaking) {
        shake->shakeDuration = 0.2f;
        shake->shakeAmount = 0.1f;
    }
}

// The source is recorded even when Invincible kept the damage away, as the call above returns
// normally either way.
void Character::ApplyDamage(int damage, engine::SceneObject& src) {
    ApplyDamage(damage);
    LastEnemyToHitMe = &src;
    HelpMeMyFriends = true;
}

glm::vec3 Character::GetImpactPoint() {
    return TargetPoint ? TargetPoint->transform().position() : transform().position();
}

void Character::Begin() {
    if (_RES == GAME_VOLTAN) {
        InteractionMode = InteractionModePickup;
        if (playerCam) {
            playerCam->rect = {0.0f, 0.0f, 1.0f, 1.0f};
        }
    }
}

void Character::Update() {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    // The table index below must not be negative.
    float yaw = std::fmod(transform().eulerAngles().y, 360.0f);
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    // A yaw read back from the body's rotation carries rounding noise; a thousandth of a degree keeps exact halves
    // exact, so that they go to the even neighbour.
    yaw = std::round(yaw * 1000.0f) / 1000.0f;
    // The result runs from 0 to 16, which is why the table has 17 entries with 0 at both ends. A
    // yaw of 90 gives index 4 and heading 12; 355 rounds up to index 16 and heading 0.
    const int sixteenth = static_cast<int>(std::nearbyint(yaw / 22.5f));
    currentHeading = CompassHeadings[static_cast<size_t>(sixteenth)];

    // Without a camera the body's own transform supplies the view. dirForNPC is flattened but not
    // normalised again, so it gets shorter as the view tilts up or down.
    const engine::Transform& view = playerCam ? playerCam->transform() : transform();
    dir = view.forward();
    dirForNPC = {dir.x, 0.0f, dir.z};
    CameraPos = view.position();

    if (transform().position().y < -10.0f) {
        if (const TileMap* map = CurrentTileMap()) {
            transform().position(map->getTileVector(TileMap::visitedTileX, TileMap::visitedTileY));
        }
    }
}

// UseMode and PickupMode ask these virtual getters, so an override changes their reach; LookMode
// reads lookRange directly.
float Character::GetUseRange() {
    return useRange;
}
float Character::GetPickupRange() {
    return pickupRange;
}

bool Character::InteractionRay(float range, engine::RaycastHit& hit) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return false;
    }
    const engine::Ray ray = MouseLookEnabled ? camera->ViewportPointToRay({0.5f, 0.5f})
                                             : camera->ScreenPointToRay(Game::InputManager::MousePosition());
    return engine::Physics::Raycast(ray, hit, range);
}

// The component must sit on the hit object itself; parents are not searched.
ObjectInteraction* Character::ObjectHit(const engine::RaycastHit& hit) {
    engine::Transform* t = hit.transform();
    return t ? t->sceneObject().GetComponent<ObjectInteraction>() : nullptr;
}

// The order decides which meaning a hit gets: an interactive object first, then a portcullis part,
// and a level tile last.
void Character::UseMode() {
    engine::RaycastHit hit;
    if (!InteractionRay(GetUseRange(), hit)) {
        return;
    }
    if (ObjectInteraction* object = ObjectHit(hit)) {
        object->Use();
        return;
    }
    if (ObjectInteraction* door = PortcullisDoor(hit)) {
        door->Use();
        if (GKHUD* hud = GKHUD::instance; hud && hud->window) {
            hud->window->GKWindowWait(1.0f);
        }
        return;
    }
    EditorTileUse(hit);
}

// In editor mode a use on a piece of the level ("Tile_", "Wall_" or "Ceiling_" with the tile's x and y) selects
// that tile in the editor, or paints it in follow-me mode.
void Character::EditorTileUse(const engine::RaycastHit& hit) {
    const GameWorldController* world = GameWorldController::instance;
    engine::Transform* piece = hit.transform();
    if (!EditorMode || !IngameEditor::instance || !world || !world->LevelModel || !piece ||
        piece->parent() != &world->LevelModel->transform()) {
        return;
    }
    const std::string& name = piece->sceneObject().name();
    // Only the underscores are looked for; the prefix text is not checked. "Wall_12_34_N" gives x
    // 12 and y 34, and without a third underscore y takes the rest of the name.
    const size_t first = name.find('_');
    const size_t second = first == std::string::npos ? first : name.find('_', first + 1);
    if (second == std::string::npos) {
        return;
    }
    const size_t third = name.find('_', second + 1);
    const std::optional<int> x = IngameEditor::ParseInt(name.substr(first + 1, second - first - 1));
    const std::optional<int> y = IngameEditor::ParseInt(
        name.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1));
    if (!x || !y) {
        return;
    }
    if (IngameEditor::FollowMeMode) {
        IngameEditor::UpdateFollowMeMode(*x, *y);
    } else {
        IngameEditor::instance->SelectTile(*x, *y);
    }
}

ObjectInteraction* Character::PortcullisDoor(const engine::RaycastHit& hit) {
    engine::Transform* t = hit.transform();
    const auto* part = t ? t->sceneObject().GetComponent<PortcullisInteraction>() : nullptr;
    return part ? part->getParentObjectInteraction() : nullptr;
}

void Character::PickupMode(int ptrId) {
    auto* inventory = GetComponent<PlayerInventory>();
    if (!inventory || inventory->ObjectInHand()) {
        return;
    }
    engine::RaycastHit hit;
    if (!InteractionRay(GetPickupRange(), hit)) {
        return;
    }
    ObjectInteraction* object = ObjectHit(hit);
    if (!object) {
        return;
    }
    // An object that can be picked up reacts to pointer button 1 only; other buttons do nothing
    // and do not fall through to use.
    if (object->CanBePickedUp()) {
        if (ptrId == 1) {
            Pickup(*object, *inventory);
        }
    } else if (object->isUsable()) {
        // UseMode casts its own ray with the use range. With the default ranges, an object 2.3
        // away is found here but is out of reach there.
        UseMode();
    }
}

// With context interaction on, a pick-up ends mouse look so that the pointer can place the object.
ObjectInteraction* Character::Pickup(ObjectInteraction& objPicked, PlayerInventory& pInv) {
    engine::SceneObject* marker = GameWorldController::instance ? GameWorldController::instance->InventoryMarker.get()
                                                                : pInv.InventoryMarker.get();
    // The contents must be prepared first: SetPickedUpFlag fires pick-up triggers and takes them
    // out of their slots, so the two calls after it move only what remains.
    if (Container* cn = objPicked.GetComponent<Container>()) {
        Container::SetPickedUpFlag(*cn, true);
        if (marker) {
            Container::SetItemsParent(*cn, &marker->transform());
            Container::SetItemsPosition(*cn, marker->transform().position());
        }
    }
    pInv.ObjectInHand(&objPicked);
    FreezeMovement(objPicked);
    if (marker) {
        objPicked.transform().position(marker->transform().position());
        objPicked.transform().SetParent(&marker->transform());
    }
    GameWorldController::MoveToInventory(objPicked);
    pInv.ObjectInHand(&objPicked);
    objPicked.Pickup();
    if (WindowDetect::ContextUIEnabled && MouseLookEnabled) {
        WindowDetectGK::SwitchFromMouseLook();
    }
    return &objPicked;
}

void Character::LookMode() {
    engine::RaycastHit hit;
    if (!InteractionRay(lookRange, hit)) {
        return;
    }
    if (ObjectInteraction* object = ObjectHit(hit)) {
        object->LookDescription();
    }
}

} // namespace Hollowmark
