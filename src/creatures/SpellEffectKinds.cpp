// The start, tick, per-frame and end rules of the timed spell effects.

#include "core/PaletteLoader.h"
#include "creatures/Magic.h"
#include "creatures/NPC_Animation.h"
#include "creatures/SpellEffectAlly.h"
#include "creatures/SpellEffectBounce.h"
#include "creatures/SpellEffectConfusion.h"
#include "creatures/SpellEffectFear.h"
#include "creatures/SpellEffectFreezeTime.h"
#include "creatures/SpellEffectHallucination.h"
#include "creatures/SpellEffectLeap.h"
#include "creatures/SpellEffectLevitate.h"
#include "creatures/SpellEffectLight.h"
#include "creatures/SpellEffectLucky.h"
#include "creatures/SpellEffectMazeNavigation.h"
#include "creatures/SpellEffectNightVision.h"
#include "creatures/SpellEffectParalyze.h"
#include "creatures/SpellEffectPetrified.h"
#include "creatures/SpellEffectPoison.h"
#include "creatures/SpellEffectRegenerationHealth.h"
#include "creatures/SpellEffectRegenerationMana.h"
#include "creatures/SpellEffectResistance.h"
#include "creatures/SpellEffectRoamingSight.h"
#include "creatures/SpellEffectSlowFall.h"
#include "creatures/SpellEffectSpeed.h"
#include "creatures/SpellEffectStealth.h"
#include "creatures/SpellEffectTelekinesis.h"
#include "creatures/SpellEffectWaterWalk.h"
#include "objects/LightSource.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Hollowmark {

// Shared by all night vision effects, so that one started while another is in use adds no second
// grey view.
bool SpellEffectNightVision::inUse = false;

namespace {

GKCharacter* Player() {
    return GKCharacter::Instance;
}

// The kinds that may be the first to meet the player take it from their own object.
GKCharacter* PlayerFrom(const engine::Component& effect) {
    // Storing the instance also lets the later Update and Undo calls find the player through
    // Player(). It stays null if the effect's object has no GKCharacter.
    if (!GKCharacter::Instance) {
        GKCharacter::Instance = effect.GetComponent<GKCharacter>();
    }
    return GKCharacter::Instance;
}

// Called after each change of MagicBrightness in these effects, so the player's light sources are
// worked out again with the new value.
void UpdateLights() {
    if (GKCharacter* player = Player(); player && player->playerInventory) {
        player->playerInventory->UpdateLightSources();
    }
}

// A grey-level view on the main camera, or none without one.
engine::GreyLevelView* AddGreyView() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->sceneObject().AddComponent<engine::GreyLevelView>() : nullptr;
}

// The reference may be empty, if there was no main camera or another effect owned the view.
// Resetting it makes a second call harmless.
void RemoveGreyView(engine::Ref<engine::GreyLevelView>& gs) {
    if (engine::GreyLevelView* view = gs.get()) {
        view->scene().Destroy(*view);
    }
    gs.reset();
}

// Null without a palette loader; the callers pass that on to the view as its ramp.
std::shared_ptr<engine::Texture2D> RandomPaletteRamp() {
    GameWorldController* world = GameWorldController::instance;
    if (!world || !world->palLoader) {
        return nullptr;
    }
    return world->palLoader->PaletteToImage(engine::Random::Range(0, 7));
}

// Mind effects: the first of Ally, Confusion and Fear on a creature holds; the others change nothing.
template <typename Effect, typename Other1, typename Other2>
void StartMind(Effect& effect, int16_t attitude, int16_t goal, bool setGtarg, bool resetWait) {
    // The other two kinds are looked for on the same object, so a creature's mood and goal have a
    // single owner at a time. The owner saves the old values before it writes its own, for EndMind
    // to put back.
    const engine::SceneObject& object = effect.sceneObject();
    if (!object.GetComponent<Other1>() && !object.GetComponent<Other2>()) {
        if (NPC* npc = object.GetComponent<NPC>()) {
            effect.npc = npc;
            effect.OriginalAttitude = npc->npc_attitude();
            effect.OriginalGoal = npc->npc_goal();
            effect.OriginalGtarg = npc->npc_gtarg();
            if (resetWait) {
                npc->WaitTimer = 0.0f;
            }
            npc->npc_attitude(attitude);
            npc->npc_goal(goal);
            if (setGtarg) {
                // Target 1 is the player, whom an ally follows and a frightened creature flees.
                npc->npc_gtarg(1);
            }
            // Set only when the creature was really changed; EndMind relies on it.
            effect.WasActive = true;
        }
    }
    // Set even if the effect did not take hold, so that it still ticks down and ends in the usual
    // way rather than being cancelled by the first check in TickRoutine.
    effect.Active = true;
}

// An effect that never took hold must not write back its saved values, which are still the initial
// zeros and would overwrite the mood set by the effect that did. The creature may also be gone by
// now, hence the check.
template <typename Effect> void EndMind(Effect& effect) {
    if (effect.WasActive) {
        if (NPC* npc = effect.npc.get()) {
            npc->npc_attitude(effect.OriginalAttitude);
            npc->npc_goal(effect.OriginalGoal);
            npc->npc_gtarg(effect.OriginalGtarg);
        }
    }
}

// Freezes or frees the animation and tints the sprite. Both parts are optional: a creature without
// an animation, or an animation without a sprite output, is left as far as it goes.
void SetSpriteLook(NPC& npc, bool frozen, engine::Color tint) {
    if (NPC_Animation* anim = npc.newAnim.get()) {
        anim->FreezeAnimFrame = frozen;
        if (engine::SpriteRenderer* sprite = anim->output.get()) {
            sprite->color = tint;
        }
    }
}

} // namespace

// ---- Light and night vision.

void SpellEffectLight::ApplyEffect() {
    SpellEffect::ApplyEffect();
    // The brighter light wins: at a brightness of 5, a new effect with Value 3 leaves 5.
    LightSource::MagicBrightness = std::max(LightSource::MagicBrightness, static_cast<float>(Value));
    UpdateLights();
}

// MagicBrightness is shared, and the end of any light sets it to 0. A light that is still active
// raises it to its own Value again here. The lights are refreshed only when the value changes.
void SpellEffectLight::LightUpdate() {
    if (Active && LightSource::MagicBrightness < static_cast<float>(Value)) {
        LightSource::MagicBrightness = static_cast<float>(Value);
        UpdateLights();
    }
}

void SpellEffectLight::Undo() {
    // Goes to 0 without looking for other lights; those still running restore their share in
    // LightUpdate.
    LightSource::MagicBrightness = 0.0f;
    UpdateLights();
}

void SpellEffectNightVision::ApplyEffect() {
    // A night vision that finds the flag set keeps gs empty, so its Undo removes no view belonging
    // to another.
    if (!inUse) {
        gs = AddGreyView();
    }
    SpellEffectLight::ApplyEffect();
}

void SpellEffectNightVision::LightUpdate() {
    if (Active) {
        // The end of another night vision clears the shared flag, so each active one sets it again
        // here.
        inUse = true;
    }
    SpellEffectLight::LightUpdate();
}

void SpellEffectNightVision::Undo() {
    // The view goes first, then the flag, then the brightness through the base kind, which also
    // refreshes the lights.
    RemoveGreyView(gs);
    inUse = false;
    SpellEffectLight::Undo();
}

// ---- Hallucination.

void SpellEffectHallucination::ApplyEffect() {
    SpellEffect::ApplyEffect();
    gs = AddGreyView();
    // Without a main camera there is no view, and the effect simply runs out with nothing to show.
    if (gs) {
        gs->ramp(RandomPaletteRamp());
    }
}

void SpellEffectHallucination::EffectOverTime() {
    // The view is kept and only its ramp is exchanged, so the picture changes once per tick and
    // not every frame.
    if (gs) {
        gs->ramp(RandomPaletteRamp());
    }
}

void SpellEffectHallucination::Undo() {
    RemoveGreyView(gs);
}

// ---- Movement flags of the player.

#define HM_PLAYER_FLAG_EFFECT(Kind, flag, find)                                                                        \
    void Kind::ApplyEffect() {                                                                                         \
        SpellEffect::ApplyEffect();                                                                                    \
        if (GKCharacter* player = find) {                                                                              \
            player->flag = true;                                                                                       \
        }                                                                                                              \
    }                                                                                                                  \
    void Kind::Update() {                                                                                              \
        if (GKCharacter* player = Player(); player && Active) {                                                        \
            player->flag = true;                                                                                       \
        }                                                                                                              \
    }                                                                                                                  \
    void Kind::Undo() {                                                                                                \
        if (GKCharacter* player = Player()) {                                                                          \
            player->flag = false;                                                                                      \
        }                                                                                                              \
    }

// Each line makes the three methods for one flag. ApplyEffect sets the flag at once and Update
// sets it again while Active. That renewal matters when two effects of one kind overlap: the first
// to end clears the flag in Undo, and the other puts it back at its next Update. The last argument
// says how ApplyEffect finds the player.
HM_PLAYER_FLAG_EFFECT(SpellEffectSlowFall, isFloating, Player())
HM_PLAYER_FLAG_EFFECT(SpellEffectLeap, isLeaping, PlayerFrom(*this))
HM_PLAYER_FLAG_EFFECT(SpellEffectWaterWalk, isWaterWalking, PlayerFrom(*this))
HM_PLAYER_FLAG_EFFECT(SpellEffectBounce, isBouncy, PlayerFrom(*this))
HM_PLAYER_FLAG_EFFECT(SpellEffectTelekinesis, isTelekinetic, Player())
#undef HM_PLAYER_FLAG_EFFECT

void SpellEffectFreezeTime::ApplyEffect() {
    SpellEffect::ApplyEffect();
    if (GKCharacter* player = Player()) {
        player->isTimeFrozen = true;
    }
}

void SpellEffectFreezeTime::Update() {
    if (GKCharacter* player = Player()) {
        player->isTimeFrozen = true;
    }
}

// Clears the flag even if another freeze is running; that one sets it again in its own Update.
void SpellEffectFreezeTime::Undo() {
    if (GKCharacter* player = Player()) {
        player->isTimeFrozen = false;
    }
}

// ---- Levitation.

void SpellEffectLevitate::ApplyEffect() {
    SpellEffect::ApplyEffect();
    if (GKCharacter* player = PlayerFrom(*this)) {
        player->isFlying = true;
    }
}

// The fastest of several levitations counts: with flySpeed at 1, an effect of 2 raises it to 2,
// and one of 0.5 changes nothing.
void SpellEffectLevitate::LevitateUpdate() {
    if (GKCharacter* player = Player(); player && Active) {
        player->flySpeed = std::max(player->flySpeed, flySpeed);
        player->isFlying = true;
    }
}

// flySpeed has to go back to 0, because LevitateUpdate can only raise it and a weaker levitation
// could otherwise never bring it down.
void SpellEffectLevitate::Undo() {
    if (GKCharacter* player = Player()) {
        player->isFlying = false;
        player->flySpeed = 0.0f;
    }
}

// Adds a soft landing to the normal end. The base runs first, so isFlying is already off when the
// slow fall begins. Undo alone, as run from OnDestroy, casts nothing.
void SpellEffectLevitate::CancelEffect() {
    SpellEffect::CancelEffect();
    GKCharacter* player = Player();
    if (!player) {
        return;
    }
    // A permanent levitation ends without the slow fall. Otherwise isFloating is set at once, and
    // the SlowFall enchantment then keeps it up for its own time; without PlayerMagic only the
    // flag is set.
    if (!Permanent) {
        player->isFloating = true;
        if (player->PlayerMagic) {
            player->PlayerMagic->CastEnchantment(player->sceneObject(), nullptr, GK1_Spell_Effect_SlowFall, 1, 2);
        }
    }
    player->flySpeed = 0.0f;
}

// ---- Speed, stealth, resistance, luck.

void SpellEffectSpeed::ApplyEffect() {
    SpellEffect::ApplyEffect();
    // Update does its work only while Active, which the base call above has just set, so the order
    // of the two calls matters. The speed then applies at once, without waiting for the next
    // frame.
    Update();
}

void SpellEffectSpeed::Update() {
    if (GKCharacter* player = Player(); player && Active) {
        player->isSpeeding = true;
        // Assigned, not compared: with two speed effects running, the one updated last decides the
        // multiplier.
        player->speedMultiplier = speedMultiplier;
    }
}

void SpellEffectSpeed::Undo() {
    if (GKCharacter* player = Player()) {
        // 1 is the neutral multiplier, whereas the other values here are reset to 0 or false.
        player->speedMultiplier = 1.0f;
        player->isSpeeding = false;
    }
}

void SpellEffectStealth::ApplyEffect() {
    SpellEffect::ApplyEffect();
    Update();
}

void SpellEffectStealth::Update() {
    if (GKCharacter* player = Player(); player && Active) {
        // The highest level wins, so a weak stealth effect cannot lower a strong one.
        player->StealthLevel = std::max(player->StealthLevel, StealthLevel);
    }
}

void SpellEffectStealth::Undo() {
    if (GKCharacter* player = Player()) {
        // Back to none; another stealth effect still running raises it again at its next Update.
        player->StealthLevel = 0;
    }
}

void SpellEffectResistance::ApplyEffect() {
    SpellEffect::ApplyEffect();
    if (GKCharacter* player = Player()) {
        // Replaces the present value even if that is higher. An older, stronger effect lifts it
        // again: with 5 running and 3 applied, Resistance is 3 until the older effect's Update
        // makes it 5.
        player->Resistance = Value;
    }
}

void SpellEffectResistance::Update() {
    if (GKCharacter* player = Player(); player && Active) {
        player->Resistance = std::max(player->Resistance, static_cast<int>(Value));
    }
}

void SpellEffectResistance::Undo() {
    if (GKCharacter* player = Player()) {
        player->Resistance = 0;
    }
}

void SpellEffectLucky::ApplyEffect() {
    SpellEffect::ApplyEffect();
    if (GKCharacter* player = PlayerFrom(*this)) {
        // Set once and not renewed, as this kind defines no per-frame step here; a later change of
        // luck therefore stands until Undo returns it to Neutral.
        player->isLucky(NewState);
    }
}

void SpellEffectLucky::Undo() {
    if (GKCharacter* player = Player()) {
        player->isLucky(GKCharacter::LuckState::Neutral);
    }
}

// ---- Roaming sight.

void SpellEffectRoamingSight::ApplyEffect() {
    SpellEffect::ApplyEffect();
    GKCharacter* player = Player();
    if (!player) {
        return;
    }
    player->isRoaming = true;
    if (Magic* magic = player->PlayerMagic.get()) {
        // Read before it is set to 0, since CancelEffect gives back exactly this amount.
        OldMana = magic->CurMana();
        magic->CurMana(0);
    }
    engine::Transform& body = player->transform();
    OldPosition = body.position();
    // Only the height changes: from (12, 1, 30) the body goes to (12, 5.5, 30). OldPosition keeps
    // the full place for the return.
    body.position({OldPosition.x, 5.5f, OldPosition.z});
}

// Puts back position and mana before the base call, which destroys this component and with it the
// saved values. Mana gained while roaming is overwritten by OldMana.
void SpellEffectRoamingSight::CancelEffect() {
    if (GKCharacter* player = Player()) {
        player->isRoaming = false;
        player->transform().position(OldPosition);
        if (Magic* magic = player->PlayerMagic.get()) {
            magic->CurMana(OldMana);
        }
    }
    SpellEffect::CancelEffect();
}

// ---- Maze navigation.

namespace {
// Tints the parts of the level whose material name contains "_maze" and leaves the rest alone.
// Nothing happens while no level model is loaded.
void ColourMaze(engine::Color colour) {
    GameWorldController* world = GameWorldController::instance;
    engine::SceneObject* level = world ? world->LevelModel.get() : nullptr;
    if (!level) {
        return;
    }
    for (engine::MeshRenderer* renderer : level->GetComponentsInChildren<engine::MeshRenderer>()) {
        const std::shared_ptr<engine::Material> material = renderer->material();
        if (material && material->name.find("_maze") != std::string::npos) {
            material->SetColor("_Color", colour);
        }
    }
}
} // namespace

void SpellEffectMazeNavigation::ApplyEffect() {
    SpellEffect::ApplyEffect();
    // A strong yellow, which makes the marked parts stand out.
    ColourMaze({1.0f, 0.92156863f, 0.015686275f, 1.0f});
}

void SpellEffectMazeNavigation::Undo() {
    // White is the neutral tint, so the surfaces show their own colours again.
    ColourMaze({1.0f, 1.0f, 1.0f, 1.0f});
}

// ---- Regeneration.

void SpellEffectRegeneration::ApplyEffect() {
    SpellEffect::ApplyEffect();
    // Value is the total to give, shared out over the ticks: 20 with a counter of 5 makes 4 per
    // tick. It is worked out once, from the counter at the start, so the share does not grow as
    // the counter falls. A counter of 0 would divide by zero and gives 0 instead.
    DOT = counter != 0 ? Value / counter : 0;
}

void SpellEffectRegenerationHealth::EffectOverTime() {
    if (GKCharacter* player = Player()) {
        player->CurVIT(player->CurVIT() + DOT);
        // Stops at the maximum: 28 plus 4 with a maximum of 30 ends at 30.
        if (player->CurVIT() >= player->MaxVIT()) {
            player->CurVIT(player->MaxVIT());
        }
    }
}

void SpellEffectRegenerationMana::EffectOverTime() {
    GKCharacter* player = Player();
    // A player without PlayerMagic gains nothing, and the effect runs out as usual.
    if (Magic* magic = player ? player->PlayerMagic.get() : nullptr) {
        magic->CurMana(magic->CurMana() + DOT);
        if (magic->CurMana() >= magic->MaxMana()) {
            magic->CurMana(magic->MaxMana());
        }
    }
}

// ---- Paralysis, poison, petrification.

void SpellEffectParalyze::ApplyEffect() {
    SpellEffect::ApplyEffect();
    // Paralysis begins at once; Update needs the Active flag set by the base call.
    Update();
}

// Sets the flag again on every call, so it holds even if something else clears it, such as the end
// of a second paralysis. isNPC chooses between the creature on this object and the player, and
// must be set before the effect starts.
void SpellEffectParalyze::Update() {
    if (!Active) {
        return;
    }
    if (isNPC) {
        // The creature is looked up once and then kept, as this runs every frame.
        if (!npc) {
            npc = GetComponent<NPC>();
        }
        if (npc) {
            npc->Paralyzed = true;
        }
    } else if (GKCharacter* player = Player()) {
        player->Paralyzed = true;
    }
}

void SpellEffectParalyze::CancelEffect() {
    // The flag is released before the base call, which destroys the component.
    if (isNPC) {
        if (npc) {
            npc->Paralyzed = false;
        }
    } else if (GKCharacter* player = Player()) {
        player->Paralyzed = false;
        // The player's walking speed is set to a fixed 3 here, not to a saved value.
        player->walkSpeed = 3.0f;
    }
    SpellEffect::CancelEffect();
}

void SpellEffectPoison::ApplyEffect() {
    SpellEffect::ApplyEffect();
    // The rest applies to creatures only; on the player this kind just becomes Active and ticks
    // down.
    if (!isNPC) {
        return;
    }
    if (!npc) {
        npc = GetComponent<NPC>();
    }
    if (npc) {
        npc->Poisoned = true;
    }
    // Unlike regeneration, Value is the full loss per tick and is not divided: a Value of 3 takes
    // a creature from 20 to 17 at the first tick.
    DOT = Value;
}

void SpellEffectPoison::EffectOverTime() {
    if (isNPC && npc && npc->Poisoned) {
        npc->npc_hp(static_cast<int16_t>(npc->npc_hp() - DOT));
    }
}

// The creature's Poisoned flag works in both directions: clearing it from elsewhere, as a cure
// would, ends the effect here without waiting for the next tick.
void SpellEffectPoison::Update() {
    if (Active && isNPC && npc && !npc->Poisoned) {
        CancelEffect();
    }
}

void SpellEffectPoison::CancelEffect() {
    if (isNPC && npc) {
        // Must come before the base call, after which this component is on its way out.
        npc->Poisoned = false;
    }
    SpellEffect::CancelEffect();
}

void SpellEffectPetrified::ApplyEffect() {
    SpellEffect::ApplyEffect();
    npc = GetComponent<NPC>();
    // One tick per second, so the counter is the number of seconds left as stone.
    TickTime = 1;
    if (NPC* creature = npc.get()) {
        creature->npc_goal(NPC::npc_goal_petrified);
        // While petrified, npc_gtarg holds the remaining time instead of a target. EffectOverTime
        // keeps it in step: a counter of 10 shows 9 after the first second.
        creature->npc_gtarg(counter);
        // Half grey with the animation held on its frame gives the look of stone.
        SetSpriteLook(*creature, true, {0.5f, 0.5f, 0.5f, 1.0f});
    }
}

void SpellEffectPetrified::EffectOverTime() {
    if (npc) {
        npc->npc_gtarg(counter);
    }
}

void SpellEffectPetrified::CancelEffect() {
    // The former goal was not saved, so the creature always comes back attacking, with npc_gtarg
    // cleared of the countdown. The sprite gets its white tint and its movement back.
    if (NPC* creature = npc.get()) {
        creature->npc_goal(NPC::npc_goal_attack_5);
        creature->npc_gtarg(0);
        SetSpriteLook(*creature, false, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    SpellEffect::CancelEffect();
}

// ---- Mind effects.

void SpellEffectAlly::ApplyEffect() {
    // Mellow and following target 1. WaitTimer is left as it is.
    StartMind<SpellEffectAlly, SpellEffectConfusion, SpellEffectFear>(*this, NPC::AI_ATTITUDE_MELLOW,
                                                                      NPC::npc_goal_follow, true, false);
}

void SpellEffectAlly::CancelEffect() {
    // The old mood goes back first, as the base call destroys this component and its saved values;
    // the other two mind effects end in the same order.
    EndMind(*this);
    SpellEffect::CancelEffect();
}

void SpellEffectConfusion::ApplyEffect() {
    // Keeps the present npc_gtarg, because a wandering creature heads for random tiles. EndMind
    // still writes back the value saved at the start.
    StartMind<SpellEffectConfusion, SpellEffectAlly, SpellEffectFear>(*this, NPC::AI_ATTITUDE_UPSET,
                                                                      NPC::npc_goal_wander_8, false, false);
}

void SpellEffectConfusion::CancelEffect() {
    EndMind(*this);
    SpellEffect::CancelEffect();
}

void SpellEffectFear::ApplyEffect() {
    // Also sets WaitTimer to 0, which drops any pause left over from wandering.
    StartMind<SpellEffectFear, SpellEffectAlly, SpellEffectConfusion>(*this, NPC::AI_ATTITUDE_UPSET, NPC::npc_goal_flee,
                                                                      true, true);
}

void SpellEffectFear::CancelEffect() {
    EndMind(*this);
    SpellEffect::CancelEffect();
}

} // namespace Hollowmark
