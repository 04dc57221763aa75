#pragma once

#include "objects/object_base.h"

namespace engine {
class SceneObject;
}

namespace Hollowmark {

class trap_base;
class trigger_base;

// Base of traps and triggers: the flags that decide whether one fires and whether it stays after firing, and what
// every link of a chain shares.
class traptrigger_base : public object_base {
public:
    // The most objects one chain runs through before a deeper step is refused.
    static constexpr int MaxChainDepth = 64;

    // flags bit 2: fires its trap.
    virtual bool WillFire();
    // flags bit 1: stays after firing.
    virtual bool WillFireRepeatedly();

    // The live scene object of the current list's entry `index`: none for 0, an empty entry, an object not in the
    // scene or one already spent this frame.
    static engine::SceneObject* ObjectAtLink(int index);
    static trap_base* TrapAt(int index);
    static trigger_base* TriggerAt(int index);

    // Marks an object as firing for as long as it lives. An object already firing in the running chain, or a
    // step past MaxChainDepth, is refused (and logged): a chain whose links lead back into itself ends there.
    class ChainStep {
    public:
        explicit ChainStep(traptrigger_base& object);
        ~ChainStep();
        ChainStep(const ChainStep&) = delete;
        ChainStep& operator=(const ChainStep&) = delete;
        explicit operator bool() const { return entered_; }

    private:
        bool entered_ = false;
    };

protected:
    // The record loses its place in the list and the scene object goes; `src` forgets it when its link named it.
    void Consume(engine::SceneObject* src);
};

} // namespace Hollowmark
