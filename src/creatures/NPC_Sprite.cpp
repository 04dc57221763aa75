/*
 * Chooses what a creature looks and sounds like: its animation row, its conversation portrait and
 * its idle and walking sounds. UpdateSprite combines the player's bearing with the creature's
 * heading into one of eight sides, turns side and AnimRange into a code, and lets RowOfCode find
 * the row for playAnimation. IdleBarks and Footsteps are endless routines that wait, look at the
 * creature's components afresh and play a sound only if all of them are ready.
 */
#include "creatures/NPC.h"

#include "core/GRLoader.h"
#include "creatures/NPC_Animation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <cmath>
#include <initializer_list>

namespace Hollowmark {

// Splits the circle into eight sectors of 45 degrees centred on 0: 45 gives 1, 180 and -180 give
// 4, -90 gives 6. Expects -180 to 180, the range atan2 supplies.
int16_t NPC::facing(float angle) {
    if (angle >= -22.5f && angle <= 22.5f) {
        return 0;
    }
    if (angle > 22.5f && angle <= 67.5f) {
        return 1;
    }
    if (angle > 67.5f && angle <= 112.5f) {
        return 2;
    }
    if (angle > 112.5f && angle <= 157.5f) {
        return 3;
    }
    if (angle > 157.5f || angle <= -157.5f) {
        return 4;
    }
    // The angles above -22.5 have returned by now, so each remaining test needs only the upper
    // bound of its sector.
    if (angle < -112.5f) {
        return 5;
    }
    if (angle < -67.5f) {
        return 6;
    }
    return 7;
}

// Standing and walking codes come before animRange and loop: code 4 gives row 11 and code 30 gives
// row 20. Any other code plays the row of animRange without looping, and -1 means there is no row.
int NPC::RowOfCode(int code, int animRange, bool& looping) {
    // Standing seen from the front, front-left, ... (codes 1 to 8) and walking (10 to 80).
    static constexpr int kStand[8] = {14, 13, 12, 11, 10, 17, 16, 15};
    static constexpr int kWalk[8] = {22, 21, 20, 19, 18, 25, 24, 23};
    looping = true;
    if (code >= 1 && code <= 8) {
        return kStand[code - 1];
    }
    if (code >= 10 && code <= 80 && code % 10 == 0) {
        return kWalk[code / 10 - 1];
    }
    looping = false;
    switch (animRange) {
    case AI_ANIM_DEATH:
        return 8;
    case AI_ANIM_ATTACK_BASH:
        return 1;
    case AI_ANIM_ATTACK_SLASH:
        return 2;
    case AI_ANIM_ATTACK_THRUST:
        return 3;
    case AI_ANIM_COMBAT_IDLE:
        return 0;
    case AI_ANIM_ATTACK_SECONDARY:
        return 5;
    default:
        return -1;
    }
}

void NPC::UpdateSprite() {
    const glm::vec3 position = transform().position();
    direction = PlayerPosition() - position;
    facingIndex = facing(glm::degrees(std::atan2(direction.x, direction.z)));
    const float yaw = std::fmod(transform().eulerAngles().y, 360.0f);
    const int k = static_cast<int>(std::nearbyint(yaw / 45.0f)); // halves to even
    // A yaw of 350 is 7.8 eighths and rounds to 8, so CompassHeadings needs nine entries, the last
    // for a full turn.
    currentHeading = CompassHeadings[static_cast<size_t>(std::clamp(k, 0, 8))];
    int side = currentHeading + facingIndex;
    if (side >= 8) {
        side -= 8;
    }
    if (side < 0) {
        side += 8;
    }
    const bool striking = AnimRange == AI_ANIM_ATTACK_BASH || AnimRange == AI_ANIM_ATTACK_SLASH ||
                          AnimRange == AI_ANIM_ATTACK_THRUST || AnimRange == AI_ANIM_COMBAT_IDLE;
    const bool frontal = side == 0 || side == 1 || side == 7;
    // RowOfCode has a single row for each strike, used from the three frontal sides. From the
    // other five a striking creature gets a standing code: side 3 gives code 4 and row 11.
    const int code = striking && !frontal ? side + 1 : (side + 1) * AnimRange;
    CalcedFacing = static_cast<int16_t>(code);
    bool looping = true;
    const int row = RowOfCode(code, AnimRange, looping);
    // Without a row the animation already running is left alone.
    if (row >= 0) {
        playAnimation(row, !looping);
    }
}

void NPC::playAnimation(int index, bool isConstantAnim) {
    if (NPC_Animation* anim = newAnim.get()) {
        anim->Play(index, isConstantAnim);
    }
}

std::shared_ptr<engine::Texture2D> NPC::GK2NPCPortrait() const {
    const int whoami = npc_whoami();
    auto inRanges = [whoami](std::initializer_list<std::pair<int, int>> ranges) {
        for (const auto& [lo, hi] : ranges) {
            if (whoami >= lo && whoami <= hi) {
                return true;
            }
        }
        return false;
    };
    // A whoami in these ranges has its own head, counted from 0, so 24 takes image 23. The others
    // share heads by item_id: 70 takes image 6, and 124 or more takes image 0.
    if (inRanges({{1, 17},
                  {24, 32},
                  {34, 34},
                  {41, 52},
                  {56, 57},
                  {72, 75},
                  {81, 82},
                  {88, 88},
                  {96, 101},
                  {105, 105},
                  {128, 143},
                  {145, 146},
                  {149, 149},
                  {152, 153},
                  {156, 156},
                  {168, 168}})) {
        GRLoader heads(GRLoader::CHARHEAD_GR);
        return heads.LoadImageAt(whoami - 1);
    }
    const int generic = item_id() - 64;
    GRLoader heads(GRLoader::GHED_GR);
    return heads.LoadImageAt(generic >= 60 ? 0 : generic);
}

engine::Routine NPC::IdleBarks() {
    while (true) {
        co_await engine::WaitForSeconds{engine::Random::Range(2.0f, 20.0f)};
        // Looked up after the wait, since a component can go away while the routine sleeps.
        const NPC_Animation* anim = newAnim.get();
        const engine::AudioSource* voice = audVoice.get();
        if (Agent && anim && anim->enabled() && voice && !voice->isPlaying() && npc_aud) {
            npc_aud->PlayIdleSound();
        }
    }
}

engine::Routine NPC::Footsteps() {
    while (true) {
        co_await engine::WaitForSeconds{0.4f};
        const engine::NavMeshAgent* agent = Agent.get();
        const NPC_Animation* anim = newAnim.get();
        const engine::AudioSource* movement = audMovement.get();
        if (!agent || !agent->isOnNavMesh() || agent->velocity() == glm::vec3(0.0f) || !anim || !anim->enabled() ||
            !movement || movement->isPlaying() || !npc_aud) {
            continue;
        }
        // step flips only when a sound is played, so the two sounds keep alternating across
        // pauses.
        if (step) {
            npc_aud->PlayWalkingSound_1();
            step = false;
        } else {
            npc_aud->PlayWalkingSound_2();
            step = true;
        }
    }
}

} // namespace Hollowmark
