#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
class SceneObject;
class Sprite;
} // namespace engine

namespace Hollowmark {

class ObjectInteraction;

// What the objects ask of code that sits above them (creatures, the HUD, the quest state, audio, the common
// object table). The defaults answer from the world controller's tables and the creatures where those exist, and
// as an empty game would otherwise (no properties, no sounds); the scenes plug in the rest.
struct ObjectServices {
    // The common object properties of an item id that the objects read.
    struct CommonProperties {
        int mass = 0;
        int CanBelongTo = 0;
        int FlagCanBePickedUp = 0;
    };
    static std::function<CommonProperties(int item_id)> CommonObject;
    // The Blood value of a creature's critter data (creature item id minus 64).
    static std::function<int(int critter)> CritterBlood;

    // The HUD cursor shows its default image.
    static std::function<void()> CursorToDefault;

    // Element `index` of the quest variables.
    static std::function<int(int index)> QuestVariable;

    // The race of the creature behaviour on the object, -1 when it carries none.
    static std::function<int(engine::SceneObject& object)> CreatureRace;

    // Image `index` of the world controller's object art, wall-object or flat-object image set (by its GRLoader
    // file number); a 1 by 1 placeholder without the set.
    static std::shared_ptr<engine::Sprite> RequestSprite(int imageSet, int index);

    // The object's sound source plays sound effect `effect` of the music controller.
    static std::function<void(ObjectInteraction& obj, int effect)> PlaySoundEffect;
    // A positional sound source on the object, heard up to `maxDistance`.
    static std::function<engine::Component*(engine::SceneObject& object, float maxDistance)> AddSoundSource;

    // The sprite child turns to face the camera (the creature's kind for creatures).
    static std::function<void(engine::SceneObject& sprite, bool creature)> AddBillboard;
    // An animation overlay on the object: its frames, and how long it plays (65535 loops for ever).
    static std::function<void(engine::SceneObject& object, int StartFrame, int NoOfFrames, int StartingDuration)>
        AddAnimationOverlay;

    // The player's spell book casts spell effect `EffectID` with the player as caster and no target.
    static std::function<void(int EffectID, int SpellRule, int CastType)> CastEnchantmentOnPlayer;
    // The player sleeps (a night's rest, with its dreams).
    static std::function<void()> PlayerSleep;

    static void Reset();
};

} // namespace Hollowmark
