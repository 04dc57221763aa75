// The player's experience and levels, death and revival, sleep, dreams and GK2's dream world.
#include "player/GKCharacter.h"

#include "core/StringController.h"
#include "creatures/Magic.h"
#include "creatures/NPC.h"
#include "cutscenes/CutsAnimator.h"
#include "cutscenes/CutsceneAnimationFullscreen.h"
#include "cutscenes/Cutscene_Dream_1.h"
#include "cutscenes/Cutscene_Dream_10.h"
#include "cutscenes/Cutscene_Dream_2.h"
#include "cutscenes/Cutscene_Dream_3.h"
#include "cutscenes/Cutscene_Dream_4.h"
#include "cutscenes/Cutscene_Dream_5.h"
#include "cutscenes/Cutscene_Dream_6.h"
#include "cutscenes/Cutscene_Dream_7.h"
#include "cutscenes/Cutscene_Dream_8.h"
#include "cutscenes/Cutscene_Dream_9.h"
#include "cutscenes/Cutscene_Incense.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "hud/ScrollController.h"
#include "hud/WeaponAnimationPlayer.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "traps/a_hack_trap_castle_npcs.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>

namespace Hollowmark {

namespace {

// Item id that SleepGK1 looks up in the inventory.
constexpr int kIncense = 277;
constexpr int kKing = 142;
constexpr float kMonsterRange = 10.0f;
// Fatigue counts upwards to this value, so a higher number means a better rested player.
constexpr int kFullRest = 29;

// Without a HUD or a message scroll the text is dropped silently, so callers need no check of
// their own.
void AddMessage(const std::string& text) {
    if (GKHUD* hud = GKHUD::instance; hud && hud->MessageScroll) {
        hud->MessageScroll->Add(text);
    }
}

void AddString(int block, int number) {
    AddMessage(StringController::instance ? StringController::instance->GetString(block, number) : "");
}

// Gives -1 without a world controller. That differs from level 0, which the GK2 death and revival
// treat as a case of its own.
int LevelNo() {
    return GameWorldController::instance ? GameWorldController::instance->LevelNo : -1;
}

void SwitchLevel(int level, int tileX, int tileY) {
    if (GameWorldController* world = GameWorldController::instance) {
        world->SwitchLevel(static_cast<int16_t>(level), static_cast<int16_t>(tileX), static_cast<int16_t>(tileY));
    }
}

void ShowFullPanel(bool show) {
    if (GKHUD* hud = GKHUD::instance) {
        GKHUD::EnableDisableControl(hud->CutsceneFullPanel, show);
    }
}

// Hands a new cutscene of kind T, on the HUD's object, to the full-screen player and begins it.
template <class T> void BeginFullCutscene() {
    GKHUD* hud = GKHUD::instance;
    if (!hud || !hud->CutScenesFull) {
        return;
    }
    // Every call adds a fresh component, so a cutscene never starts with state from an earlier
    // showing. The player must hold the new cutscene before Begin runs.
    hud->CutScenesFull->cs = &hud->sceneObject().AddComponent<T>();
    hud->CutScenesFull->Begin();
}

// Upper bounds of levels 1 to 15.
constexpr std::array<int, 15> kGK2Levels{50,   100,  150,  200,  300,  400,  600,  800,
                                         1200, 1600, 2400, 3200, 4800, 6400, 65534};
constexpr int kGK2MaxExp = 65535;
// Equals 16 levels of 600 points, so the highest total is also the upper bound of level 16.
constexpr int kOtherMaxExp = 9600;
constexpr int kOtherLevelSpan = 600;

// The castle's people, of whom a killer makes the GK2 death a revival.
constexpr std::array<int, 16> kCastleFriends{129, 130, 131, 132, 133, 134, 135, 136,
                                             137, 138, 139, 141, 142, 143, 149, 168};

} // namespace

// ---- Experience and levels.

int GKCharacter::ExperienceLevel(int exp, bool gk2) {
    // Without this, a total of 0 would round up to level 0 in the formula for the other games.
    if (exp <= 0) {
        return 1;
    }
    if (gk2) {
        for (size_t k = 0; k < kGK2Levels.size(); ++k) {
            // The bounds are inclusive: 50 points are still level 1, 51 are level 2.
            if (exp <= kGK2Levels[k]) {
                return static_cast<int>(k) + 1;
            }
        }
        return 16;
    }
    // Division rounded up: 600 gives 1199 / 600 = 1, and 601 gives 1200 / 600 = 2. The cap holds
    // for totals above 9600.
    return std::min((exp + kOtherLevelSpan - 1) / kOtherLevelSpan, 16);
}

void GKCharacter::AddXP(int xp) {
    // The old total is needed below, where its remainder is compared with the new one.
    const int before = EXP;
    EXP += xp;
    int level = 0;
    if (_RES == GAME_GK2) {
        if (EXP >= kGK2MaxExp) {
            EXP = kGK2MaxExp;
            return;
        }
        level = ExperienceLevel(EXP, true);
        SetCharLevel(level);
        // Beyond the table a point comes with each new remainder of 150 that passes the old one.
        if (EXP > kGK2Levels[13] && EXP % 150 > before % 150) {
            // From 6410 to 6430 the remainder goes from 110 to 130 and a point is given; from 6440
            // to 6460 it wraps from 140 to 10 and none is.
            ++TrainingPoints;
        }
        return;
    }
    if (EXP > kOtherMaxExp) {
        EXP = kOtherMaxExp;
    }
    level = ExperienceLevel(EXP, false);
    SetCharLevel(level);
}

void GKCharacter::SetCharLevel(int level) {
    // Only a rise brings the message, the points and the new maxima. An equal or lower level is
    // merely stored, and a rise over several levels in one call is handled as a single rise.
    if (CharLevel < level) {
        AddString(1, StringController::str_you_have_attained_experience_level_);
        TrainingPoints += 3;
        const int str = PlayerSkills ? PlayerSkills->STR : 0;
        // The maximum is computed afresh from strength and not added to, so the level itself plays
        // no part in it.
        MaxVIT(3 * str);
        if (PlayerMagic) {
            Magic& magic = *PlayerMagic;
            const int mana = 3 * (PlayerSkills ? PlayerSkills->ManaSkill : 0);
            // While GK1's orb on level 6 is intact, the new maximum goes only to TrueMaxMana and
            // the mana in use stays as it is. ResetTrueMana hands the stored value over later.
            const bool orbHolds =
                _RES == GAME_GK1 && LevelNo() == 6 && Quest::instance && !Quest::instance->isOrbDestroyed;
            if (orbHolds) {
                magic.TrueMaxMana = mana;
            } else {
                magic.MaxMana(mana);
                // Reads the maximum back after setting it, so the refill and TrueMaxMana follow
                // whatever the setter stored.
                magic.CurMana(magic.MaxMana());
                magic.TrueMaxMana = magic.MaxMana();
            }
        }
    }
    // Must come after the comparison above, or no rise would ever be noticed.
    CharLevel = level;
}

void GKCharacter::AutoEatFood() {
    Container* backpack = playerInventory ? playerInventory->playerContainer.get() : nullptr;
    if (!backpack) {
        return;
    }
    // Uses one item at most per call; with no food in the backpack nothing happens.
    if (ObjectInteraction* food = backpack->findItemOfCategory(ObjectInteraction::FOOD)) {
        food->Use();
    }
}

// ---- Death and revival.

void GKCharacter::PlayerDeath() {
    // Death and the blocked HUD raycasts set here last until ResurrectCommon undoes them.
    Death = true;
    InteractionMode = InteractionModeUse;
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->wpa) {
        hud->wpa->SetAnimation = -1;
    }
    if (_RES == GAME_GK2) {
        DeathHandlingGK2();
    } else {
        DeathHandlingGK1();
    }
    // The dereference below has no null check of its own, so IsSpellReady must stay false whenever
    // PlayerMagic is null.
    if (IsSpellReady()) {
        PlayerMagic->ReadiedSpell = "";
        if (hud) {
            hud->CursorIcon(hud->CursorIconDefault);
        }
    }
    if (hud) {
        hud->BlockAllHudRaycasts(true);
    }
}

namespace {
void PlaySmall(const char* animation) {
    GKHUD* hud = GKHUD::instance;
    if (hud && hud->CutScenesSmall && hud->CutScenesSmall->anim) {
        hud->CutScenesSmall->anim->SetAnimation = animation;
    }
}
} // namespace

void GKCharacter::DeathHandlingGK1() {
    // ResurrectLevel 0 means that no place of revival is set. On GK1's level 8 even a set one does
    // not help.
    const bool final = ResurrectLevel == 0 || (_RES == GAME_GK1 && LevelNo() == 8);
    PlaySmall(final ? "cs403.n01" : "cs402.n01");
}

void GKCharacter::DeathHandlingGK2() {
    const int level = LevelNo();
    // Levels 1 to 4 end here before the killer is looked at; who struck last matters on level 0
    // alone.
    if (level >= 1 && level <= 4) {
        PlaySmall("cs403.n01");
        return;
    }
    if (level != 0) {
        PlaySmall("gk2resurrecttransition");
        return;
    }
    Quest* quest = Quest::instance;
    if (quest && WasIKilledByAFriend()) {
        // The variable outlives this death: as long as it stays 1, later deaths on level 0 take
        // the revival too, whoever the killer is.
        quest->QuestVariables[112] = 1;
    }
    PlaySmall(quest && quest->QuestVariables[112] == 1 ? "gk2resurrecttransition" : "cs403.n01");
}

bool GKCharacter::WasIKilledByAFriend() const {
    // No recorded enemy, or one without an NPC component, counts as not a friend.
    if (!LastEnemyToHitMe) {
        return false;
    }
    const NPC* npc = LastEnemyToHitMe->GetComponent<NPC>();
    if (!npc) {
        return false;
    }
    const int who = npc->npc_whoami();
    return std::find(kCastleFriends.begin(), kCastleFriends.end(), who) != kCastleFriends.end();
}

void GKCharacter::ResurrectCommon() {
    GKCharacter* player = Instance;
    if (!player) {
        return;
    }
    player->Death = false;
    if (MusicController* music = MusicController::instance) {
        music->Combat = false;
        MusicController::LastAttackCounter = 0.0f;
    }
    if (GKHUD* hud = GKHUD::instance) {
        hud->BlockAllHudRaycasts(false);
    }
    if (player->playerCam) {
        player->playerCam->cullingMask = static_cast<uint32_t>(HudAnimation::NormalCullingMask);
    }
    // Writes the field directly, so the setter's effects do not run, whereas the poison below goes
    // through its setter to get the flask redrawn.
    player->_isSwimming = false;
    player->play_poison(0);
    // A maximum of 30 gives low 15 and high 29, so the player never revives at full vitality. A
    // maximum of 2 gives 1 for both, and the draw is skipped.
    const int low = player->MaxVIT() / 2;
    const int high = player->MaxVIT() - 1;
    const int vitality = high > low ? engine::Random::Range(low, high + 1) : low;
    player->CurVIT(std::max(vitality, 1));
}

void GKCharacter::ResurrectPlayerGK1() {
    GKCharacter* player = Instance;
    if (!player) {
        return;
    }
    ResurrectCommon();
    // ResurrectLevel counts from 1 and LevelNo from 0, which leaves 0 free for "none": a
    // ResurrectLevel of 3 is LevelNo 2. When both name the same level, no switch is made.
    if (player->ResurrectLevel != LevelNo() + 1) {
        if (_RES == GAME_GK1) {
            ResetTrueMana();
        }
        if (GameWorldController* world = GameWorldController::instance) {
            world->SwitchLevel(static_cast<int16_t>(player->ResurrectLevel - 1));
        }
    }
    // Set after the level switch, so that this position is the one that stands.
    player->transform().position(player->ResurrectPosition);
}

void GKCharacter::ResurrectPlayerGK2() {
    GKCharacter* player = Instance;
    if (!player) {
        return;
    }
    ResurrectCommon();
    // A revival on any level but 0 continues on level 4; the rest of the method deals with level 0
    // only.
    if (LevelNo() != 0) {
        AddString(1, 361);
        SwitchLevel(4, 30, 39);
        return;
    }
    const TileMap* map = CurrentTileMap();
    const float floor = map ? static_cast<float>(map->GetFloorHeight(42, 38)) : 0.0f;
    // The height follows the floor of tile 42, 38: a floor height of 10 gives 10 * 0.15 + 0.3 =
    // 1.8. Without a map it is 0.3.
    player->transform().position({51.0f, floor * 0.15f + 0.3f, 46.2f});
    a_hack_trap_castle_npcs::MakeEveryoneFriendly();
    const int index = NPC::findNpcByWhoAmI(kKing);
    ObjectInteraction* king = index >= 0 ? ObjectLoader::getObjectIntAt(index) : nullptr;
    NPC* npc = king ? king->GetComponent<NPC>() : nullptr;
    if (npc) {
        const glm::vec3 throne = map ? map->getTileVector(42, 35) : glm::vec3(0.0f);
        // An NPC with a navigation agent is moved through the agent, so that the agent's own
        // position does not disagree with the transform.
        if (npc->Agent) {
            npc->Agent->Warp(throne);
        } else {
            npc->transform().position(throne);
        }
    } else {
        engine::Log("Lord Ashgrove is missing. This should not happen.");
    }
    AddString(9, 4);
}

void GKCharacter::ResetTrueMana() {
    GKCharacter* player = Instance;
    Magic* magic = player ? player->PlayerMagic.get() : nullptr;
    // Returns when nothing is drained, so a repeated call changes nothing and the maximum is never
    // lowered.
    if (!magic || magic->MaxMana() >= magic->TrueMaxMana) {
        return;
    }
    magic->MaxMana(magic->TrueMaxMana);
    // Only an empty pool gets mana, a quarter of the maximum (40 gives 10); mana that is left
    // stays untouched.
    if (magic->CurMana() == 0) {
        magic->CurMana(magic->MaxMana() / 4);
    }
}

// ---- Sleep and dreams.

void GKCharacter::Sleep() {
    if (sleeping_) {
        engine::Log("GKCharacter.Sleep : already asleep");
        return;
    }
    // Covers this call alone. The fade started by SleepDelay goes on after the flag is cleared.
    sleeping_ = true;
    if (_RES == GAME_GK2) {
        SleepGK2();
    } else {
        SleepGK1();
    }
    sleeping_ = false;
}

bool GKCharacter::CheckForMonsters() const {
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), kMonsterRange)) {
        const NPC* npc = collider->sceneObject().GetComponent<NPC>();
        // Attitude 0 is the hostile one here, and a single such NPC within the range is enough.
        // The sphere test takes no account of walls.
        if (npc && npc->npc_attitude() == 0) {
            return true;
        }
    }
    return false;
}

void GKCharacter::SleepGK1() {
    // A refused sleep passes no time and leaves fatigue, vitality and mana alone.
    if (CheckForMonsters()) {
        AddString(1, 14);
        return;
    }
    ObjectInteraction* incense = playerInventory ? playerInventory->findObjInteractionByID(kIncense) : nullptr;
    // Incense comes first, even for a hungry player and even when another dream is due.
    if (incense) {
        IncenseDream(*incense);
    } else if (FoodLevel > 2) {
        Quest* quest = Quest::instance;
        if (quest && IsVirudarTime()) {
            const int index = quest->VirudarDream;
            // Advanced before the dream is played, because dream index 7 sets the number back to
            // 3; advancing afterwards would turn that into 4.
            ++quest->VirudarDream;
            PlayVirudarDream(index);
        } else {
            StartRoutine(SleepDelay());
        }
    }
    // Runs all hours of sleep within this call, while the three seconds of SleepDelay are still to
    // pass.
    SleepRegen();
}

void GKCharacter::SleepGK2() {
    if (CheckForMonsters()) {
        AddString(1, 14);
        return;
    }
    Quest* quest = Quest::instance;
    // The plant takes precedence over hunger and the other dreams. The travel happens first, so
    // the hours of SleepRegen pass after the switch to the dream level.
    if (quest && quest->DreamPlantEaten) {
        DreamTravelToVoid();
    } else if (FoodLevel > 2) {
        if (quest && IsVirudarTime()) {
            AddMessage("You dream of the guardian");
        } else {
            StartRoutine(SleepDelay());
        }
    }
    SleepRegen();
}

bool GKCharacter::IsVirudarTime() const {
    const Quest* quest = Quest::instance;
    if (!quest) {
        return false;
    }
    // These two dreams do not wait for their day: once index 5 has been played, the next two
    // sleeps bring 6 and 7 even on the same day.
    if (quest->VirudarDream == 6 || quest->VirudarDream == 7) {
        return true;
    }
    return GameClock::day() >= quest->DayVirudarDream;
}

void GKCharacter::PlayVirudarDream(int dreamIndex) {
    Quest* quest = Quest::instance;
    switch (dreamIndex) {
    case 0:
        BeginFullCutscene<Cutscene_Dream_1>();
        break;
    case 1:
        BeginFullCutscene<Cutscene_Dream_2>();
        break;
    case 2:
        BeginFullCutscene<Cutscene_Dream_3>();
        break;
    case 3:
        BeginFullCutscene<Cutscene_Dream_4>();
        break;
    case 4:
        BeginFullCutscene<Cutscene_Dream_5>();
        break;
    case 5:
        BeginFullCutscene<Cutscene_Dream_6>();
        break;
    case 6:
        BeginFullCutscene<Cutscene_Dream_7>();
        break;
    case 7:
        BeginFullCutscene<Cutscene_Dream_8>();
        if (quest) {
            quest->VirudarDream = 3; // the dreams go on from the fourth
        }
        break;
    case 8:
        BeginFullCutscene<Cutscene_Dream_9>();
        break;
    case 9:
        BeginFullCutscene<Cutscene_Dream_10>();
        break;
    default:
        if (quest) {
            // No cutscene belongs to this index. The early return keeps the day at today rather
            // than tomorrow.
            quest->DayVirudarDream = GameClock::day();
        }
        return;
    }
    if (quest) {
        // After a dream on day 5 the next is due from day 6 on.
        quest->DayVirudarDream = GameClock::day() + 1;
    }
}

void GKCharacter::IncenseDream(ObjectInteraction& incense) {
    ShowFullPanel(true);
    // The incense is used up before the cutscene begins, and the reference is not touched after
    // this.
    incense.consumeObject();
    BeginFullCutscene<Cutscene_Incense>();
}

engine::Routine GKCharacter::SleepDelay() {
    GKHUD* hud = GKHUD::instance;
    ShowFullPanel(true);
    if (hud && hud->CutScenesFull) {
        hud->CutScenesFull->SetAnimationFile = "FadeToBlackSleep";
    }
    co_await engine::WaitForSeconds{3.0f};
    // Fetched again because the HUD may have changed or gone during the wait.
    hud = GKHUD::instance;
    if (hud && hud->CutScenesFull) {
        hud->CutScenesFull->SetAnimationFile = "Anim_Base";
    }
    ShowFullPanel(false);
}

// The clock's hour calls back into the player (hunger, poison, eating), so each hour may end the sleep: a player
// whose vitality runs out in the sleep wakes to die, not to be healed.
void GKCharacter::SleepRegen() {
    // Counts in a local copy, so changes the clock's callbacks make to Fatigue do not affect the
    // length of the sleep. Each hour adds 3: from 20 it takes three hours (23, 26, 29), from 0
    // ten. Starting at 29 or more, no hour passes but the healing below still happens.
    int c = Fatigue;
    while (c < kFullRest) {
        // Tested before every hour, since the hours themselves can use up food. Hunger ends the
        // sleep with the rest gained so far and no healing.
        if (FoodLevel < 3) {
            AddString(1, 17);
            ShowFullPanel(false);
            Fatigue = c;
            return;
        }
        GameClock::Advance();
        c += 3;
        if (CurVIT() <= 0) {
            // The count can overshoot, as 27 + 3 = 30, so it is capped at full rest.
            Fatigue = std::min(c, kFullRest);
            return;
        }
    }
    Fatigue = kFullRest;
    // The check keeps the random range from being empty. With 10 of 30 vitality the gain is at
    // least 1 and is bounded by the missing 20.
    if (CurVIT() < MaxVIT()) {
        CurVIT(CurVIT() + engine::Random::Range(1, MaxVIT() - CurVIT() + 1));
    }
    if (PlayerMagic && PlayerMagic->CurMana() < PlayerMagic->MaxMana()) {
        Magic& magic = *PlayerMagic;
        magic.CurMana(magic.CurMana() + engine::Random::Range(1, magic.MaxMana() - magic.CurMana() + 1));
    }
}

void GKCharacter::DreamTravelToVoid() {
    Quest* quest = Quest::instance;
    if (quest) {
        // Cleared so that one plant gives one journey.
        quest->DreamPlantEaten = false;
    }
    // The place of return must be saved before SwitchLevel, which replaces the current level.
    DreamReturnTileX = TileMap::visitTileX;
    DreamReturnTileY = TileMap::visitTileY;
    DreamReturnLevel = static_cast<int16_t>(LevelNo());
    AddString(1, 24);
    SwitchLevel(68, 32, 27);
    if (quest) {
        quest->InDreamWorld = true;
        quest->QuestVariables[48] = 1;
    }
    DreamWorldTimer = 30.0f;
}

void GKCharacter::DreamTravelFromVoid() {
    // With the flag down, DreamWorldUpdate stops setting isFlying, so clearing it below lasts.
    if (Quest* quest = Quest::instance) {
        quest->InDreamWorld = false;
    }
    isFlying = false;
    SwitchLevel(DreamReturnLevel, DreamReturnTileX, DreamReturnTileY);
    AddString(1, 25);
}

void GKCharacter::DreamWorldUpdate() {
    const Quest* quest = Quest::instance;
    if (!quest || !quest->InDreamWorld) {
        return;
    }
    // Set again on every update, so flight holds for the whole visit even if something else clears
    // it.
    isFlying = true;
    DreamWorldTimer -= engine::Time::deltaTime;
    if (DreamWorldTimer < 0.0f) {
        DreamTravelFromVoid();
    }
}

void GKCharacter::WakeUp(GKCharacter& sunshine) {
    RestoreHealthMana(sunshine);
    AddString(1, 18);
}

void GKCharacter::RestoreHealthMana(GKCharacter& sunshine) {
    // Vitality and mana get separate draws, each capped at its maximum: 25 of 30 with a draw of 10
    // ends at 30. Unlike SleepRegen, this passes no time and leaves Fatigue alone.
    sunshine.CurVIT(std::min(sunshine.CurVIT() + engine::Random::Range(1, 40), sunshine.MaxVIT()));
    if (Magic* magic = sunshine.PlayerMagic.get()) {
        magic->CurMana(std::min(magic->CurMana() + engine::Random::Range(1, 40), magic->MaxMana()));
    }
}

} // namespace Hollowmark
