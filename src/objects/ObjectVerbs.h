#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

class GKCharacter;
class ObjectInteraction;
class object_base;

// What the behaviours of food, lights, quest objects, maps and tools share: strings and the message scroll,
// the player, and new objects made from fresh list records.
struct ObjectVerbs {
    // A string of the strings archive ("" without one).
    static std::string Str(int block, int number);
    // Added to the message scroll; nothing without a HUD.
    static void Say(const std::string& text);
    static void Say(int block, int number) { Say(Str(block, number)); }
    // The message scroll shows only this (what reading a book and taking up a tool do).
    static void SetScroll(const std::string& text);
    // The trigger at the object's link, when it is of type `typeA` or `typeB`, activated with the object: its
    // answer, or none when the link names no such trigger.
    static std::optional<bool> FireLinked(object_base& from, int typeA, int typeB);
    static GKCharacter* Player();
    // A new record of the current level (searching from `startIndex`), marked in use and built by the object
    // factory under `parent` at `position`; none when the list is full or no level is in play.
    static ObjectInteraction* NewObject(int item_id, int quality, int owner, int link, int startIndex,
                                        engine::SceneObject* parent, glm::vec3 position);
    // Made under the inventory marker, handed to the inventory and put on the cursor in pick-up mode.
    static ObjectInteraction* NewObjectInHand(int item_id, int quality, int owner, int link);
    // The cursor holds `obj` and the interaction mode is pick-up.
    static void PutInHand(ObjectInteraction& obj);
};

} // namespace Hollowmark
