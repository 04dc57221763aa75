/*
 * Runs the player character: each frame Update works out footing, terrain, hazards and motor
 * limits, then casting or combat. The steps pass results through member flags such as Grounded,
 * _isSwimming, onIce, onLava and Paralyzed, so their order matters. The interaction modes cast a
 * ray from the view and act on the object or surface it hits, and a pick-up that asks for a
 * quantity is finished later in OnSubmitPickup. Poison, mana, hunger and fatigue advance by one
 * step per call of their own methods, outside Update.
 */
#include "player/GKCharacter.h"

#include "conversation/ConversationVM.h"
#include "core/StringController.h"
#include "core/WeaponsLoader.h"
#include "creatures/Magic.h"
#include "creatures/SpellEffectFlameproof.h"
#include "creatures/SpellEffectImmunityPoison.h"
#include "creatures/SpellEffectMagicResistant.h"
#include "creatures/SpellProp.h"
#include "cutscenes/CutsAnimator.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "hud/HudAnimation.h"
#include "hud/InputHandler.h"
#include "hud/KeyBindings.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "objects/Instrument.h"
#include "objects/ObjectInteraction.h"
#include "player/CameraBob.h"
#include "player/GKCombat.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "shell/InputManager.h"
#include "shell/MouseLook.h"
#include "shell/ScreenControlsManager.h"
#include "tools/IngameEditor.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/ui/Dropdown.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/StaticPiece.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace Hollowmark {

GKCharacter* GKCharacter::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { GKCharacter::Instance = nullptr; });

constexpr int kPoleItemType = 86;
constexpr int kLeftMouse = 323, kRightMouse = 324, kMiddleMouse = 325;
constexpr int kCastSpellKey = 113; // Q
constexpr int kGK2LavaString = 334;
constexpr int kVolcanoWindowTexture = 142;

void SetLook(const engine::Ref<Game::MouseLook>& look, bool on) {
    if (look) {
        look->enabled(on);
    }
}

// The engine's vector equality: a squared length below 1e-10 is zero.
bool IsZero(const glm::vec3& v) {
    // Put as a length, a vector shorter than 0.00001 counts as zero.
    return glm::dot(v, v) < 1e-10f;
}

// This helper and the ones after it down to ViewWait accept a missing HUD or string table: they
// return null or an empty text, or do nothing, so callers need no test of their own for the HUD
// itself.
ScrollController* MessageScroll() {
    GKHUD* hud = GKHUD::instance;
    return hud ? hud->MessageScroll.get() : nullptr;
}

void AddMessage(const std::string& text) {
    if (ScrollController* scroll = MessageScroll()) {
        scroll->Add(text);
    }
}

std::string String(int block, int number) {
    return StringController::instance ? StringController::instance->GetString(block, number) : "";
}

engine::ui::InputField* InputField() {
    GKHUD* hud = GKHUD::instance;
    return hud ? hud->InputControl.get() : nullptr;
}

void ViewWait(float seconds) {
    if (GKHUD* hud = GKHUD::instance; hud && hud->window) {
        hud->window->GKWindowWait(seconds);
    }
}

// The texture number of the level material on the hit triangle, from its own name: the game id, "_" and three
// digits; -1 when the hit is not a drawn mesh, the triangle is in no sub-mesh, or the name holds no such number.
int TextureUnderRay(const engine::RaycastHit& hit) {
    auto* collider = dynamic_cast<engine::MeshCollider*>(hit.collider);
    if (!collider || hit.triangleIndex < 0) {
        return -1;
    }
    // A level material is named by its resource path; its own name follows the last '/'.
    const auto number = [](const std::shared_ptr<engine::Material>& material) {
        if (!material) {
            return -1;
        }
        std::string_view name = material->name;
        // Without a '/' the search returns npos, and adding 1 wraps it to 0, so the whole name is
        // kept.
        name.remove_prefix(name.find_last_of('/') + 1);
        // Seven characters are the least that hold a three-character id, "_" and three digits. A
        // name ending in "_042" after such an id gives 42; the check on end refuses a name with
        // fewer than three digits there.
        if (name.size() < 7) {
            return -1;
        }
        int n = 0;
        const char* begin = name.data() + 4;
        const auto [end, error] = std::from_chars(begin, begin + 3, n);
        return error == std::errc() && end == begin + 3 ? n : -1;
    };
    // A static piece can name the material of a triangle directly; a mesh with a renderer needs
    // the search through its sub-meshes below.
    if (const engine::StaticPiece* piece = collider->staticPiece()) {
        return number(piece->MaterialOfTriangle(static_cast<size_t>(hit.triangleIndex)));
    }
    auto* renderer = collider->sceneObject().GetComponent<engine::MeshRenderer>();
    const auto& mesh = collider->sharedMesh();
    if (!renderer || !mesh) {
        return -1;
    }
    const std::vector<uint32_t> all = mesh->triangles();
    // Triangle n owns the three entries from n x 3 on: triangle 5 uses entries 15, 16 and 17. The
    // range test below guards against an index beyond the mesh.
    const size_t first = static_cast<size_t>(hit.triangleIndex) * 3;
    if (first + 2 >= all.size()) {
        return -1;
    }
    // The hit counts triangles over the whole mesh, while materials go by sub-mesh. The first
    // sub-mesh that holds the same three vertex indices in the same order therefore decides which
    // material is read.
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        const auto& tris = mesh->GetTriangles(sub);
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            if (tris[i] != all[first] || tris[i + 1] != all[first + 1] || tris[i + 2] != all[first + 2]) {
                continue;
            }
            if (static_cast<size_t>(sub) >= renderer->materials.size()) {
                return -1;
            }
            return number(renderer->materials[static_cast<size_t>(sub)]);
        }
    }
    return -1;
}
} // namespace

void GKCharacter::Awake() {
    Instance = this;
    playerInventory = sceneObject().GetComponent<PlayerInventory>();
    PlayerSkills = sceneObject().GetComponent<Skills>();
    PlayerMagic = sceneObject().GetComponent<Magic>();
}

void GKCharacter::OnDestroy() {
    // Only the character that is still registered clears the pointer, so destroying an older one
    // after a newer one has awoken leaves the newer in place.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Fills in only the references that are still null, so those found in Awake or assigned beforehand
// are kept. Mouse look starts switched off on both axes, together with its flag.
void GKCharacter::Start() {
    if (!playerInventory) {
        playerInventory = sceneObject().GetComponent<PlayerInventory>();
    }
    if (!PlayerSkills) {
        PlayerSkills = sceneObject().GetComponent<Skills>();
    }
    if (!PlayerMagic) {
        PlayerMagic = sceneObject().GetComponent<Magic>();
    }
    if (!PlayerCombat) {
        PlayerCombat = sceneObject().GetComponent<GKCombat>();
    }
    if (!playerMotor) {
        playerMotor = sceneObject().GetComponent<engine::CharacterMotor>();
    }
    if (!playerController) {
        playerController = sceneObject().GetComponent<engine::CharacterController>();
    }
    SetLook(XAxis, false);
    SetLook(YAxis, false);
    MouseLookEnabled = false;
    // The ground ray in IsGrounded and the ice rebound in OnControllerColliderHit both test
    // against this mask, so it has to be built before they can find any level geometry.
    mask =
        static_cast<int>(engine::Layers::GetMask({LayersForRay[0], LayersForRay[1], LayersForRay[2], LayersForRay[3]}));
    StartRoutine(playfootsteps());
}

void GKCharacter::Begin() {
    Character::Begin();
    if (_RES == GAME_VOLTAN) {
        return;
    }
    // Makes Update refresh the inventory display once more, as soon as the inventory reports ready
    // and has a current container.
    InventoryReady = false;
    SetLook(XAxis, false);
    SetLook(YAxis, false);
    MouseLookEnabled = false;
    // The HUD draws the cursor: the system pointer shows the blank picture.
    if (GKHUD::instance) {
        engine::InputSystem::SetCursorImage(GKHUD::instance->CursorIconBlank, {0, 0});
    }
    InteractionMode = DefaultInteractionMode;
    if (engine::ui::InputField* field = InputField()) {
        field->text("");
    }
    if (ScrollController* scroll = MessageScroll()) {
        scroll->Clear();
    }
    // The hand's skin tone follows the body.
    const int auxPal = (Body == 0 || Body == 2 || Body == 3 || Body == 4) ? 0 : 1;
    if (GameWorldController* world = GameWorldController::instance) {
        world->weapongr = std::make_unique<WeaponsLoader>(auxPal);
    }
}

void GKCharacter::Update() {
    NoClipMode();
    // These two games use only no-clip and flying from this method; terrain, falling, spells and
    // combat further down do not run for them.
    if (_RES == GAME_VOLTAN || _RES == GAME_HALCY) {
        if (isFlying) {
            flySpeed = 10.0f;
            FlyingMode();
        }
        return;
    }
    // Footing comes first because the terrain, fall and motor steps read Grounded. Terrain comes
    // before the fall step so that _isSwimming is up to date when a landing is judged.
    Grounded = IsGrounded();
    TerrainAndCurrentsUpdate();
    Character::Update();
    FallDamageUpdate();
    if (_RES == GAME_GK2) {
        BounceUpdate();
    }
    // Refilled ahead of the vitality test below, so damage taken while editing does not lead to
    // PlayerDeath.
    if (EditorMode) {
        CurVIT(MaxVIT());
    }
    TeleportUpdate();
    if (PlayerInventory::Ready && !InventoryReady && playerInventory && playerInventory->currentContainer) {
        playerInventory->Refresh();
        InventoryReady = true;
    }
    if (engine::ui::InputField* field = InputField();
        field && WindowDetect::WaitingForInput && !Instrument::PlayingInstrument && !field->isFocused()) {
        field->ActivateInputField();
    }
    if (CurVIT() <= 0 || Death) {
        // Before a level is up, and at the title menu, no game is under way: the player's vitality is not set and
        // there is no life to lose.
        const GameWorldController* world = GameWorldController::instance;
        const bool inPlay = world && !world->AtMainMenu && world->LevelNo >= 0;
        // The test of Death keeps PlayerDeath from being called again while that flag is set.
        // Either way the return below leaves movement limits, spells and combat untouched for this
        // frame.
        if (CurVIT() <= 0 && !Death && inPlay) {
            PlayerDeath();
        }
        return;
    }
    if (_RES == GAME_GK2) {
        ParalyzeUpdate();
    }
    if (playerCam && playerCam->enabled()) {
        SwimUpdate();
    }
    if (playerMotor) {
        const bool atMainMenu = GameWorldController::instance && GameWorldController::instance->AtMainMenu;
        // The motor's state is worked out anew each frame, so switching the motor off from
        // elsewhere does not last; one of these conditions has to hold instead. ParalyzeUpdate
        // runs earlier, so its result counts in the same frame.
        playerMotor->enabled(!Paralyzed && !atMainMenu && !ConversationVM::InConversation &&
                             !Instrument::PlayingInstrument);
    }
    if (_RES == GAME_GK2) {
        DreamWorldUpdate();
    }
    MotorLimits();
    // The reset follows MotorLimits, so when speeding ends the limits of this frame still carry
    // the old multiplier and the next frame has the normal one.
    if (!isSpeeding && !onIce) {
        speedMultiplier = 1.0f;
    }
    WeaponDrawn = InteractionMode == InteractionModeAttack;
    // While a spell is readied, SpellMode takes the place of the combat step, so the same click
    // does not both cast and strike.
    if (IsSpellReady()) {
        SpellMode();
        return;
    }
    if (const GKHUD* hud = GKHUD::instance; PlayerCombat && !Paralyzed && !(hud && hud->window && hud->window->JustClicked)) {
        PlayerCombat->PlayerCombatIdle();
    }
    if (onLava) {
        OnLavaUpdate();
    } else {
        // Time on lava does not add up over separate visits: stepping off starts the count towards
        // the next burn from zero.
        lavaDamageTimer = 0.0f;
    }
    UpdateDetectionRange();
}

// Copies the current state into the motor each frame. A flier touching the ground gets the walking
// limits; in the air FlyingMode sets them instead.
void GKCharacter::MotorLimits() {
    engine::CharacterMotor* motor = playerMotor.get();
    if (!motor) {
        return;
    }
    if (!isFlying || Grounded) {
        if (isFloating) {
            // Floating changes only the fall limit; the three walking speeds keep the values they
            // had before.
            motor->movement.maxFallSpeed = 0.1f;
        } else {
            motor->movement.maxFallSpeed = 20.0f;
            // The swimming factor was set by SwimUpdate earlier in the frame. Sideways and
            // backward speeds follow from the forward one: a forward limit of 3 gives 2 sideways
            // and 1 backwards.
            const float a = walkSpeed * speedMultiplier * swimSpeedMultiplier * SwimSpeed;
            motor->movement.maxForwardSpeed = a;
            motor->movement.maxSidewaysSpeed = a * 2.0f / 3.0f;
            motor->movement.maxBackwardsSpeed = a / 3.0f;
        }
    } else {
        FlyingMode();
    }
    motor->jumping.baseHeight = baseJumpHeight;
    motor->jumping.extraHeight = isLeaping ? extraJumpHeightLeap : extraJumpHeight;
    // Comes last because it has to override whichever fall limit was set above.
    if (isRoaming) {
        motor->movement.maxFallSpeed = 0.0f;
    }
}

void GKCharacter::UpdateDetectionRange() {
    if (LightActive) {
        DetectionRange = 6.0f;
        return;
    }
    const int sneak = PlayerSkills ? PlayerSkills->Sneak : 0;
    // Sneak and StealthLevel together shrink the range in a straight line: a sum of 0 gives 6.0,
    // the same as with a light, 15 gives 3.1 and 30 gives 0.2.
    DetectionRange = static_cast<float>(30 - (sneak + StealthLevel)) / 30.0f * 5.8f + 0.2f;
}

// Casts the readied spell when the cast key goes down with the cursor in the main view or mouse
// look on. While JustClicked is set on the window the key is ignored.
void GKCharacter::SpellMode() {
    const bool inView = WindowDetect::CursorInMainWindow || MouseLookEnabled;
    GKHUD* hud = GKHUD::instance;
    const bool waiting = hud && hud->window && hud->window->JustClicked;
    if (!IsCastSpellKeyPressed() || !inView || waiting || !PlayerMagic) {
        return;
    }
    // Not while a blow charges or strikes.
    if (const GKCombat* combat = PlayerCombat.get(); combat && (combat->AttackCharging || combat->AttackExecuting)) {
        return;
    }
    PlayerMagic->castSpell(sceneObject(), PlayerMagic->ReadiedSpell, false);
    // The cost is cleared only after castSpell has returned, so it is still there during the cast.
    PlayerMagic->SpellCost = 0;
    ViewWait(1.0f);
}

bool GKCharacter::IsCastSpellKeyPressed() const {
    if (!Game::InputManager::IsTouchActive()) {
        return Game::InputManager::OnKeyDown(kRightMouse);
    }
    // Under touch the on-screen cast button (Q) casts as well.
    return Game::InputManager::OnKeyDown(MouseLookEnabled ? kMiddleMouse : kLeftMouse) ||
           Game::ScreenControlsManager::WentDown(kCastSpellKey);
}

bool GKCharacter::IsSpellReady() const {
    return PlayerMagic && !PlayerMagic->ReadiedSpell.empty();
}

int GKCharacter::GetBaseStealthLevel() const {
    return PlayerSkills ? PlayerSkills->Sneak : 0;
}

void GKCharacter::isSwimming(bool value) {
    // The splash belongs to the change from dry to swimming; setting true again while already
    // swimming is silent.
    if (!_isSwimming && value) {
        PlaySplashSound();
    }
    _isSwimming = value;
}

// Assigning a state combines it with the present one instead of replacing it outright. Luck and a
// curse cancel to Neutral, and a cursed character has to be given Lucky twice: the first lifts the
// curse, the second brings luck. A second curse leaves Cursed as it is.
void GKCharacter::isLucky(LuckState value) {
    switch (_IsLucky) {
    case LuckState::Lucky:
        if (value == LuckState::Cursed) {
            _IsLucky = LuckState::Neutral;
        } else if (value == LuckState::Neutral || value == LuckState::Lucky) {
            _IsLucky = value;
        }
        break;
    case LuckState::Neutral:
        _IsLucky = value;
        break;
    case LuckState::Cursed:
        if (value == LuckState::Neutral || value == LuckState::Lucky) {
            _IsLucky = LuckState::Neutral;
        }
        break;
    }
}

bool GKCharacter::NoClipEnabled() const {
    return playerMotor && playerMotor->NoClipEnabled();
}

void GKCharacter::NoClipEnabled(bool value) {
    // The motor is looked up here because a caller may come before Start has filled the reference.
    // Without a motor the request is dropped, and the getter reports false.
    if (!playerMotor) {
        playerMotor = sceneObject().GetComponent<engine::CharacterMotor>();
    }
    if (playerMotor) {
        playerMotor->NoClipEnabled(value);
    }
}

int GKCharacter::HeadingFull() const {
    float yaw = std::fmod(transform().eulerAngles().y, 360.0f);
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    // The factor is 255/360 and the fraction is cut off: a yaw of 90 gives 63, and -90 is first
    // turned into 270 and gives 191.
    return static_cast<int>(yaw * 0.7083333f);
}

int GKCharacter::getSpellResistance(const SpellProp& sp) const {
    using Type = SpellProp::DamageTypes;
    // The result starts at 1 and gains one for each protection that applies, so it is never below
    // 1. A character who is both fireproof and magic resistant gets 3 against fire but 2 against
    // poison. Resistance counts once, however high it is.
    switch (sp.damagetype) {
    case Type::fire:
        return 1 + (isFireProof() ? 1 : 0) + (isMagicResistant() ? 1 : 0);
    case Type::poison:
        return 1 + (isPoisonResistant() ? 1 : 0) + (isMagicResistant() ? 1 : 0);
    case Type::physcial:
        return 1 + (isMagicResistant() ? 1 : 0) + (Resistance > 0 ? 1 : 0);
    default:
        return isMagicResistant() ? 2 : 1;
    }
}

bool GKCharacter::isFireProof() const {
    // The effect component on the player is itself the state: the protection lasts as long as the
    // component is present, with no flag to keep in step. The two tests below work the same way.
    return GetComponent<SpellEffectFlameproof>() != nullptr;
}
bool GKCharacter::isPoisonResistant() const {
    return GetComponent<SpellEffectImmunityPoison>() != nullptr;
}
bool GKCharacter::isMagicResistant() const {
    return GetComponent<SpellEffectMagicResistant>() != nullptr;
}

// ---- The interaction rays.

float GKCharacter::GetUseRange() {
    if (EditorMode) {
        return 100.0f;
    }
    if (isTelekinetic) {
        return useRange * 8.0f;
    }
    ObjectInteraction* inHand = playerInventory ? playerInventory->ObjectInHand() : nullptr;
    if (inHand && inHand->GetItemType() == kPoleItemType) {
        return useRange * 2.0f;
    }
    return useRange;
}

float GKCharacter::GetPickupRange() {
    return isTelekinetic ? pickupRange * 8.0f : pickupRange;
}

// Picks up the object under the ray, asks for a quantity, uses the object, or tells the player why
// nothing happened. A full hand ends it at once, since the object taken needs that place.
void GKCharacter::PickupMode(int ptrId) {
    PlayerInventory* inventory = playerInventory.get();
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
    if (object->CanBePickedUp()) {
        // The value of getEncumberance() serves here as the heaviest weight the player can still
        // take; an object of exactly that weight passes.
        if (object->GetWeight() > inventory->getEncumberance()) {
            AddMessage(String(1, StringController::str_that_is_too_heavy_for_you_to_pick_up_));
            return;
        }
        // The question about the quantity comes only with ptrId 1 or under touch, and then only
        // for an unenchanted quantity object whose link is not 1. In the other cases the object is
        // taken whole without asking.
        const bool whole = (ptrId != 1 && !Game::InputManager::IsTouchActive()) || !object->isQuant() ||
                           object->link == 1 || object->isEnchanted();
        if (whole) {
            Pickup(*object, *inventory);
            return;
        }
        if (ScrollController* scroll = MessageScroll()) {
            scroll->Set("Move how many?");
        }
        if (engine::ui::InputField* field = InputField()) {
            field->sceneObject().SetActive(true);
            if (auto* handler = field->GetComponent<InputHandler>()) {
                handler->target = &sceneObject();
                handler->currentInputMode = InputHandler::InputCharacterQty;
            }
            field->text(std::to_string(object->GetQty()));
            field->ActivateInputField();
        }
        // The pick-up now waits for OnSubmitPickup. QuantityObj tells it which stack was meant,
        // and it also has to undo the stopped clock and the input flag set below.
        QuantityObj = object;
        engine::Time::timeScale = 0.0f;
        WindowDetect::WaitingForInput = true;
    } else if (object->isUsable()) {
        UseMode();
        ViewWait(1.0f);
    } else {
        AddMessage(String(1, StringController::str_you_cannot_pick_that_up_));
    }
}

// A negative quantity takes nothing, as 0 does; so does a split when the level's list has no free record.
void GKCharacter::OnSubmitPickup(int quant) {
    // The clock, the input field and the waiting flag are restored before any early return, so a
    // cancelled or empty answer does not leave the game standing still.
    engine::Time::timeScale = 1.0f;
    if (engine::ui::InputField* field = InputField()) {
        field->sceneObject().SetActive(false);
        field->text("");
    }
    WindowDetect::WaitingForInput = false;
    if (ScrollController* scroll = MessageScroll()) {
        scroll->Clear();
    }
    // Clearing the stack here sends a quantity of 0 or less through the same exit as a stack that
    // is no longer there.
    if (quant <= 0) {
        QuantityObj = nullptr;
    }
    ObjectInteraction* stack = QuantityObj.get();
    if (!stack || !playerInventory) {
        QuantityObj = nullptr;
        return;
    }
    // Asking for the full amount or more moves the original object and splits nothing: 10 asked of
    // a stack of 7 takes the 7.
    if (quant >= stack->link) {
        Pickup(*stack, *playerInventory);
    } else if (ObjectLoaderInfo* record =
                   ObjectLoader::newObject(stack->item_id, stack->quality, stack->owner, quant, 256)) {
        // newObject received only the id, quality, owner, quantity and one further number; the
        // other properties are copied so that the split part matches its stack.
        record->is_quant = stack->isquant;
        record->flags = stack->flags;
        record->enchantment = stack->enchantment;
        record->doordir = stack->doordir;
        record->invis = stack->invis;
        ObjectLoader* list = CurrentObjectList();
        ObjectInteraction* part = list ? ObjectInteraction::CreateNewObject(CurrentTileMap(), *record, list->objInfo,
                                                                            GameWorldController::DynamicObjectMarker(),
                                                                            stack->transform().position())
                                       : nullptr;
        record->InUseFlag = 1;
        if (part) {
            // The stack shrinks only once the new part exists, so a failed creation loses nothing.
            // Taking 4 of 10 leaves 6, and because quant is below link here at least 1 stays
            // behind.
            stack->link -= quant;
            Pickup(*part, *playerInventory);
            ObjectInteraction::Split(*part, *stack);
        }
    } else {
        engine::LogWarning("OnSubmitPickup: the level's object list is full, nothing split off");
    }
    QuantityObj = nullptr;
}

// The look ray does not yet read portcullis parts.
void GKCharacter::LookMode() {
    engine::RaycastHit hit;
    if (!InteractionRay(lookRange, hit)) {
        return;
    }
    if (ObjectInteraction* object = ObjectHit(hit)) {
        // In the editor a look also selects the object in the editor's list by its record index;
        // the description follows all the same.
        if (EditorMode && IngameEditor::instance && IngameEditor::instance->ObjectSelect && object->objectloaderinfo) {
            IngameEditor::instance->ObjectSelect->value(object->objectloaderinfo->index);
        }
        object->LookDescription();
        return;
    }
    // Surfaces without an object component are told apart by the first four letters of their scene
    // name, in any letter case. These names are tested before the texture, so a ceiling is
    // reported as such whatever it is painted with.
    std::string prefix = hit.transform()->sceneObject().name().substr(0, 4);
    for (char& c : prefix) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (prefix == "CEIL") {
        AddMessage("You see the ceiling");
        return;
    }
    if (prefix == "PILL") {
        AddMessage("You see a pillar");
        return;
    }
    if (prefix == "BRID") {
        AddMessage(String(1, StringController::str_you_see_a_bridge_));
        return;
    }
    if (ObjectInteraction* door = PortcullisDoor(hit)) {
        door->LookDescription();
        return;
    }
    const int texture = TextureUnderRay(hit);
    if (texture < 0) {
        return;
    }
    // Outside GK2 this texture also starts the small cutscene for the present level, such as
    // "VolcanoWindow_2" on level 2. The texture's name is still reported afterwards.
    if (texture == kVolcanoWindowTexture && _RES != GAME_GK2) {
        const GKHUD* hud = GKHUD::instance;
        const GameWorldController* world = GameWorldController::instance;
        if (hud && hud->CutScenesSmall && hud->CutScenesSmall->anim && world) {
            hud->CutScenesSmall->anim->SetAnimation = "VolcanoWindow_" + std::to_string(world->LevelNo);
        }
    }
    const std::string name = StringController::instance ? StringController::instance->GetTextureName(texture) : "";
    AddMessage("You see " + name);
}

void GKCharacter::TalkMode() {
    engine::RaycastHit hit;
    // The remark is for a ray that hits nothing at all; a wall or another surface without an
    // object gives no answer.
    if (!InteractionRay(talkRange, hit)) {
        AddMessage("Talking to yourself?");
        return;
    }
    if (ObjectInteraction* object = ObjectHit(hit)) {
        object->TalkTo();
    }
}

// ---- Movement, terrain and hazards.

void GKCharacter::PlayEffect(engine::AudioSource* source, int index, bool restart) {
    const MusicController* music = MusicController::instance;
    if (!source || !music || !ObjectInteraction::PlaySoundEffects || index < 0 ||
        index >= static_cast<int>(music->SoundEffects.size()) || (!restart && source->isPlaying())) {
        return;
    }
    if (const auto& clip = music->SoundEffects[static_cast<size_t>(index)]) {
        source->clip = clip;
        source->Play();
    }
}

bool GKCharacter::FlyKey(int keyCode) const {
    // Letters typed into an input field must not move the player, so no flying key counts while
    // input is awaited.
    if (WindowDetect::WaitingForInput) {
        return false;
    }
    return Game::InputManager::OnKeyDown(keyCode) || Game::InputManager::IsPressed(keyCode) ||
           Game::ScreenControlsManager::IsKeyPressed(keyCode);
}

float GKCharacter::MotorVelocityY() const {
    return playerMotor ? playerMotor->velocity().y : 0.0f;
}

void GKCharacter::NoClipMode() {
    if (!NoClipEnabled()) {
        return;
    }
    const KeyBindings* keys = KeyBindings::instance;
    // Makes the climb 2.5 units per second whatever the frame rate. The transform is shifted
    // directly here, whereas FlyingMode goes through the character controller. If both keys are
    // held, up wins.
    const float step = 2.5f * engine::Time::deltaTime;
    if (FlyKey(keys ? keys->FlyUp : 114)) {
        transform().Translate({0.0f, step, 0.0f});
    } else if (FlyKey(keys ? keys->FlyDown : 118)) {
        transform().Translate({0.0f, -step, 0.0f});
    }
}

void GKCharacter::FlyingMode() {
    if (engine::CharacterMotor* motor = playerMotor.get()) {
        const float a = flySpeed * speedMultiplier;
        // With no fall speed allowed the player hovers, and height changes only through the
        // controller moves below. These climb at 0.2 units per second times speedMultiplier;
        // flySpeed affects only the level speeds.
        motor->movement.maxFallSpeed = 0.0f;
        motor->movement.maxForwardSpeed = a;
        motor->movement.maxSidewaysSpeed = a * 2.0f / 3.0f;
        motor->movement.maxBackwardsSpeed = a / 3.0f;
    }
    engine::CharacterController* controller = playerController.get();
    if (!controller || !controller->isActiveAndEnabled()) {
        return;
    }
    const KeyBindings* keys = KeyBindings::instance;
    const float lift = 0.2f * engine::Time::deltaTime * speedMultiplier;
    if (FlyKey(keys ? keys->FlyUp : 114)) {
        controller->Move({0.0f, lift, 0.0f});
    } else if (FlyKey(keys ? keys->FlyDown : 118)) {
        controller->Move({0.0f, -lift, 0.0f});
    }
}

// Besides giving the answer it rewrites onBridge and Rayposition, so each call replaces what the
// last one found. A bridge is known by "bridge" in lower case within the name of the object hit.
bool GKCharacter::IsGrounded() {
    onBridge = false;
    Rayposition = transform().position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(Rayposition, Raydirection, hit, Raydistance, static_cast<uint32_t>(mask))) {
        return false;
    }
    if (hit.collider && hit.collider->sceneObject().name().find("bridge") != std::string::npos) {
        onBridge = true;
    }
    return true;
}

// Sets the terrain flags from terrainType, then corrects them for jumps, bridges and water
// walking, moves the player with the current and finally picks the camera bob. The corrections
// must stay between the switch and the move, or a player on a bridge would drift with the water
// below.
void GKCharacter::TerrainAndCurrentsUpdate() {
    const float dt = engine::Time::deltaTime;
    auto water = [this] {
        // Being over water is not enough: the player swims only when the ground ray hits, so
        // jumping across a water tile does not count. The splash sounds on entering.
        const bool g = IsGrounded();
        if (!_isSwimming && g) {
            PlaySplashSound();
        }
        _isSwimming = g;
        onIce = false;
        onLava = false;
    };
    switch (terrainType) {
    case 16: // Water
    case 64: // Waterfall
        water();
        // Still water ends any drift at once, without the gradual braking used on ordinary ground.
        IceCurrentVelocity = glm::vec3(0.0f);
        break;
    case 32:  // Lava
    case 128: // Lavafall
        onIce = false;
        onLava = true;
        _isSwimming = false;
        break;
    case 72: // WaterFlowSouth
        IceCurrentVelocity = {0.0f, 0.0f, -0.5f};
        water();
        break;
    case 80: // WaterFlowNorth
        IceCurrentVelocity = {0.0f, 0.0f, 0.5f};
        water();
        break;
    case 88: // WaterFlowWest
        IceCurrentVelocity = {-0.5f, 0.0f, 0.0f};
        water();
        break;
    case 96: // WaterFlowEast
        IceCurrentVelocity = {0.5f, 0.0f, 0.0f};
        water();
        break;
    case 192: // Ice_wall
    case 193: // Ice_walls
        // The slide direction is chosen once, on the first frame on ice, from the way the player
        // was moving, and its speed is set to 3: a velocity of (0, 0, 2) becomes (0, 0, 3). Later
        // frames keep it, so only a collision turns the slide. A player who arrives at rest does
        // not slide, and the length test avoids dividing by zero.
        if (!onIcePrev) {
            const glm::vec3 v = playerMotor ? playerMotor->velocity() : glm::vec3(0.0f);
            const float length = glm::length(v);
            IceCurrentVelocity = length > 1e-5f ? v / length * 3.0f : glm::vec3(0.0f);
        }
        onLava = false;
        onIce = true;
        _isSwimming = false;
        break;
    default:
        if (IsZero(IceCurrentVelocity)) {
            braking = 0.0f;
        } else {
            // The longer the braking lasts, the harder it gets: with frames of 0.1 seconds the
            // drift is multiplied by 0.9, 0.8 and 0.7, leaving about half after three. Once a full
            // second has built up the factor is 0, and the next frame resets the timer.
            braking += dt;
            IceCurrentVelocity *= 1.0f - std::clamp(braking, 0.0f, 1.0f);
        }
        _isSwimming = false;
        onIce = false;
        onLava = false;
        break;
    }
    if (isWaterWalking || !Grounded || onBridge) {
        _isSwimming = false;
        onIce = false;
        IceCurrentVelocity = glm::vec3(0.0f);
        if (!Grounded || onBridge) {
            onLava = false; // water walking alone does not keep the lava off
        }
    }
    if (!IsZero(IceCurrentVelocity)) {
        if (onIce) {
            PlayEffect(aud.get(), MusicController::SOUND_EFFECT_ICE_SLIDE);
        }
        if (playerController && playerController->isActiveAndEnabled()) {
            const glm::vec3 c = IceCurrentVelocity;
            playerController->Move({c.x * dt * speedMultiplier, c.y * dt, c.z * dt * speedMultiplier});
        }
    }
    // Stored after the corrections above, so leaving the ground on ice clears it and the next
    // landing picks a new slide direction.
    onIcePrev = onIce;

    CameraBob* bob = cameraBob.get();
    if (!bob) {
        return;
    }
    const glm::vec3 velocity = playerMotor ? playerMotor->velocity() : glm::vec3(0.0f);
    const float speed = glm::length(glm::vec2(velocity.x, velocity.z));
    CameraBob::Mode mode;
    // Swimming outranks flying, and flying outranks standing still, so a hovering player keeps the
    // flying bob without moving.
    if (_isSwimming) {
        mode = CameraBob::Mode::SWIM;
    } else if (isFloating || isFlying) {
        mode = CameraBob::Mode::FLY;
    } else if (!Grounded || speed == 0.0f) {
        mode = CameraBob::Mode::NONE;
    } else {
        const glm::vec3 input = playerMotor ? playerMotor->inputMoveDirection : glm::vec3(0.0f);
        const glm::vec2 wanted(input.x, input.z);
        const glm::vec3 f = transform().forward();
        const glm::vec2 facing(f.x, f.z);
        float angle = 0.0f;
        // A vector of length zero cannot be normalized. The clamp below catches rounding just
        // beyond 1, for which acos would give no number.
        if (glm::length(wanted) > 0.0f && glm::length(facing) > 0.0f) {
            const float c = glm::dot(glm::normalize(wanted), glm::normalize(facing));
            angle = glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
        }
        // The angle lies between the wanted direction and the way the player faces: 45 degrees
        // still counts as forward, 90 as a side step, and 180 leaves the camera steady.
        mode = angle < 80.0f    ? CameraBob::Mode::WALK_FORWARD
               : angle < 100.0f ? CameraBob::Mode::STRAFE
                                : CameraBob::Mode::NONE; // walking backwards
    }
    bob->mode = mode;
    bob->moveSpeed = speed;
}

void GKCharacter::OnControllerColliderHit(engine::ControllerColliderHit& hit) {
    const glm::vec3 n = hit.normal;
    if (onIce) {
        const bool level = hit.collider && ((1u << hit.collider->sceneObject().layer()) & static_cast<uint32_t>(mask));
        // A level floor has n.y of 1 and must not turn the slide; walls and slopes of the masked
        // layers do.
        if (level && n.y < 1.0f) {
            const glm::vec3 v = IceCurrentVelocity;
            // Mirrors the slide on the surface: a velocity of (3, 0, 0) against a normal of (-1,
            // 0, 0) gives d = 6 and a new velocity of (-3, 0, 0). The height part is dropped so
            // that the slide stays level.
            const float d = -2.0f * glm::dot(v, n);
            IceCurrentVelocity = {v.x + n.x * d, 0.0f, v.z + n.z * d};
        }
        return;
    }
    if (!isBouncy) {
        return;
    }
    const glm::vec3 velocity = playerController ? playerController->velocity() : glm::vec3(0.0f);
    // A bounce starts only on an exactly level surface, with no other bounce under way and while
    // falling faster than 0.3. With a bounceMult of 2 a velocity of (1, -4, 0) becomes (2, 8, 0).
    if (n.y == 1.0f && IsZero(BounceMovement) && velocity.y < -0.3f) {
        BounceMovement = {velocity.x * bounceMult, -velocity.y * bounceMult, velocity.z * bounceMult};
    }
    // Touching this tile cancels a bounce, even one started just above by the same contact.
    if (hit.collider && hit.collider->sceneObject().name() == "Tile_00_00") {
        BounceMovement = glm::vec3(0.0f);
    }
}

void GKCharacter::FallDamageUpdate() {
    const float vy = MotorVelocityY();
    if (Grounded) {
        if (fallSpeed > 0.0f) {
            onLanding(fallSpeed);
            fallSpeed = 0.0f;
        }
    } else if (vy < currYVelocity) {
        // Keeps the fastest fall while the player is still gaining speed. Vertical speeds of -3
        // and then -5 followed by ground contact hand 5 to onLanding.
        fallSpeed = std::max(fallSpeed, -vy);
    } else {
        fallSpeed = 0.0f; // rising, or falling steadily at the motor's limit
    }
    // The next frame compares against this value to tell whether the fall is still speeding up, so
    // it has to be stored after the test.
    currYVelocity = vy;
}

// Landing in water costs nothing and makes no landing sound.
void GKCharacter::onLanding(float speed) {
    if (_isSwimming) {
        return;
    }
    const int acrobat = PlayerSkills ? PlayerSkills->Acrobat : 0;
    // Each point of Acrobat raises the harmful speed by 0.13: at skill 10 it takes 6.3 instead of
    // 5. Beyond the limit the damage is random and does not grow with the speed.
    if (speed - 0.13f * static_cast<float>(acrobat) >= 5.0f) {
        ApplyDamage(engine::Random::Range(1, 5));
    }
    PlayEffect(aud.get(), 0, true); // the landing sound restarts even while it plays
}

void GKCharacter::BounceUpdate() {
    // Set even when no bounce is running, because OnControllerColliderHit needs the factor at the
    // moment a bounce starts.
    bounceMult = isBouncy ? 2.0f : 1.0f;
    if (IsZero(BounceMovement)) {
        return;
    }
    const float dt = engine::Time::deltaTime;
    if (playerController && playerController->isActiveAndEnabled()) {
        playerController->Move(BounceMovement * dt);
    }
    // The upward part loses 20 per second, so a rebound that starts at 8 lasts about 0.4 seconds.
    // When it runs out, the sideways parts are dropped along with it.
    BounceMovement.y -= 20.0f * dt;
    if (BounceMovement.y < 0.0f) {
        BounceMovement = glm::vec3(0.0f); // the rebound ends at its top
    }
}

void GKCharacter::TeleportUpdate() {
    if (!JustTeleported) {
        return;
    }
    // The timer is not cleared in this method; a new teleport has to begin with it at 0 to get the
    // full hold.
    teleportedTimer += engine::Time::deltaTime;
    if (teleportedTimer >= 0.1f) {
        JustTeleported = false;
        return;
    }
    const glm::vec3 p = transform().position();
    // For the first tenth of a second x and z are held at the target, so other movement cannot
    // carry the player off. The height stays free, which lets the player settle on the ground.
    transform().position({TeleportPosition.x, p.y, TeleportPosition.z});
}

void GKCharacter::ParalyzeUpdate() {
    if (ParalyzeTimer > 0.0f) {
        ParalyzeTimer -= engine::Time::deltaTime;
        if (ParalyzeTimer < 0.0f) {
            // Paralyzed tests for anything other than exactly 0, so a timer that ran slightly
            // below zero would otherwise hold the player for good.
            ParalyzeTimer = 0.0f;
        }
    }
    Paralyzed = ParalyzeTimer != 0.0f;
}

// In the water jumping is off and the swimming effects run. On leaving it the speed factor and the
// swim time are reset, so each swim begins with the full allowance.
void GKCharacter::SwimUpdate() {
    engine::CharacterMotor* motor = playerMotor.get();
    if (_isSwimming) {
        if (motor) {
            motor->jumping.enabled = false;
        }
        SwimmingEffects();
        return;
    }
    if (motor) {
        const bool atMainMenu = GameWorldController::instance && GameWorldController::instance->AtMainMenu;
        motor->jumping.enabled = !Paralyzed && !atMainMenu && !ConversationVM::InConversation && !WindowDetect::InMap;
    }
    swimSpeedMultiplier = 1.0f;
    SwimTimer = 0.0f;
}

void GKCharacter::SwimmingEffects() {
    if (InteractionMode == InteractionModeAttack) {
        InteractionMode = InteractionModeWalk; // no fighting while swimming
    }
    const int swimming = PlayerSkills ? PlayerSkills->Swimming : 0;
    // Skill 15 gives half speed and 30 gives full speed; below 9 the factor stays at 0.3, so even
    // an unskilled swimmer moves.
    swimSpeedMultiplier = std::max(static_cast<float>(swimming) / 30.0f, 0.3f);
    const float dt = engine::Time::deltaTime;
    SwimTimer += dt;
    // The allowance is 5 seconds plus 15 for each point of skill: 5 seconds at skill 0, 155 at
    // skill 10. After that each further 10 seconds cost one point of damage.
    if (SwimTimer >= static_cast<float>(swimming * 15 + 5)) {
        SwimDamageTimer += dt;
        if (SwimDamageTimer >= 10.0f) {
            ApplyDamage(1);
            SwimDamageTimer = 0.0f;
        }
    } else {
        SwimDamageTimer = 0.0f;
    }
    PlayEffect(footsteps.get(), MusicController::SOUND_EFFECT_SPLASH_1);
}

void GKCharacter::OnLavaUpdate() {
    if (!isFireProof()) {
        // The first burn comes after a full second on the lava, then another each second. While
        // the player is fireproof the timer stands still instead of starting over.
        lavaDamageTimer += engine::Time::deltaTime;
        if (lavaDamageTimer >= 1.0f) {
            ApplyDamage(10);
            lavaDamageTimer = 0.0f;
        }
    }
    // GK2 tells of the lava once, the first time quest clock 3 stands at 3.
    Quest* quest = Quest::instance;
    if (_RES == GAME_GK2 && quest && quest->x_clocks[3] == 3) {
        quest->x_clocks[3] = 4;
        if (ScrollController* scroll = MessageScroll(); scroll && StringController::instance) {
            scroll->Add(StringController::instance->GetString(1, kGK2LavaString));
        }
    }
}

// Runs without end once Start has launched it, checking every 0.4 seconds. The flag step swaps the
// two sounds and changes only when the player is on the ground and moving, so a pause does not
// upset the alternation.
engine::Routine GKCharacter::playfootsteps() {
    while (true) {
        co_await engine::WaitForSeconds{0.4f};
        if (Grounded && playerMotor && !IsZero(playerMotor->velocity())) {
            PlayEffect(footsteps.get(),
                       step ? MusicController::SOUND_EFFECT_FOOT_1 : MusicController::SOUND_EFFECT_FOOT_2);
            step = !step;
        }
    }
}

void GKCharacter::PlaySplashSound() {
    PlayEffect(footsteps.get(), MusicController::SOUND_EFFECT_SPLASH_2);
}

// Called every 30 game seconds. Poison bypasses ApplyDamage: neither invincibility nor the camera shake applies.
// Poison bypasses ApplyDamage: neither invincibility nor the camera shake applies.
void GKCharacter::play_poison(int16_t value) {
    HealthFlask* flask = GKHUD::instance ? GKHUD::instance->FlaskHealth.get() : nullptr;
    // The flask's poison look is switched only when the value passes between zero and non-zero;
    // going from 5 to 4 leaves it as it is.
    if (flask && value != 0 && _play_poison == 0) {
        flask->UpdatePoisonDisplay(true);
    } else if (flask && value == 0 && _play_poison != 0) {
        flask->UpdatePoisonDisplay(false);
    }
    // Stored after the comparisons, which need the old value, and before the flask redraws, so
    // that the new value is in place by then.
    _play_poison = value;
    if (flask) {
        flask->UpdateFlaskDisplay();
    }
}

std::string GKCharacter::GetFedStatus() const {
    // Nine texts of 30 points each, taken from consecutive strings: a food level of 95 gives band
    // 3, and 240 or more stays at the last, band 8.
    const int band = std::clamp(FoodLevel / 30, 0, 8);
    return StringController::instance
               ? StringController::instance->GetString(1, StringController::str_starving + band)
               : "";
}

// Six texts of five points each; a fatigue of 30 or more keeps the last ("wide awake") rather than running into
// the strings after them.
std::string GKCharacter::GetFatiqueStatus() const {
    // A value of 12 gives band 2, the third text; a negative one falls back to the first.
    const int band = std::clamp(Fatigue / 5, 0, 5);
    return StringController::instance
               ? StringController::instance->GetString(1, StringController::str_fatigued + band)
               : "";
}

void GKCharacter::PoisonUpdate() {
    if (play_poison() > 0) {
        // Each call costs 3 vitality and one step of poison, so a poison of 4 takes 12 in all over
        // four calls. The poison goes through its setter, which updates the flask.
        CurVIT(CurVIT() - 3);
        play_poison(static_cast<int16_t>(play_poison() - 1));
    }
}

void GKCharacter::RegenMana() {
    if (!PlayerMagic) {
        return;
    }
    Magic& magic = *PlayerMagic;
    magic.CurMana(magic.CurMana() + engine::Random::Range(1, 6));
    // The gain may carry the mana past its maximum, so the stored value is read back and cut to
    // MaxMana.
    if (magic.CurMana() > magic.MaxMana()) {
        magic.CurMana(magic.MaxMana());
    }
}

void GKCharacter::UpdateHungerAndFatigue() {
    // Both values fall by one per call and stop at 0.
    FoodLevel = std::max(FoodLevel - 1, 0);
    Fatigue = std::max(Fatigue - 1, 0);
    if (FoodLevel >= 10) {
        return;
    }
    // Eating comes before the starvation test, so a meal that raises FoodLevel to 3 or more spares
    // the player the damage in the same call.
    if (AutoEat) {
        AutoEatFood();
    }
    if (FoodLevel < 3) {
        ApplyDamage(1);
    }
}

} // namespace Hollowmark
