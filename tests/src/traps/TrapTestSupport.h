#pragma once

#include "../objects/ObjectTestSupport.h"
#include "traps/trap_base.h"
#include "traps/trigger_base.h"
#include "world/Quest.h"

#include <string>
#include <vector>

namespace traps_test {

// What a recording trap was fired with.
struct Firing {
    std::string name;
    int triggerX, triggerY, State;
};

// A trap whose effect is to write down its name and what it was handed.
class RecordingTrap : public Hollowmark::trap_base {
public:
    std::vector<Firing>* log = nullptr;
    void ExecuteTrap(Hollowmark::object_base*, int triggerX, int triggerY, int State) override {
        if (log) {
            log->push_back({sceneObject().name(), triggerX, triggerY, State});
        }
    }
};

// The object test's scene with the quest state, and records made into traps and triggers.
class TrapTest : public objects_test::ObjectTest {
protected:
    TrapTest() { quest = &Scene().CreateObject("Quest").AddComponent<Hollowmark::Quest>(); }

    // Record `index` of item `item_id` with these fields, made into behaviour B.
    template <typename B>
    B& Make(int index, int item_id, int flags, int link, int quality = 0, int owner = 0) {
        Hollowmark::ObjectLoaderInfo& rec = Record(index, item_id);
        rec.flags = static_cast<int16_t>(flags);
        rec.link = link;
        rec.quality = static_cast<int16_t>(quality);
        rec.owner = static_cast<int16_t>(owner);
        Hollowmark::ObjectInteraction& obj = ObjectTest::Make<B>(index);
        return *obj.sceneObject().GetComponent<B>();
    }
    RecordingTrap& Trap(int index, int flags, int link = 0) {
        RecordingTrap& trap = Make<RecordingTrap>(index, 384, flags, link);
        trap.log = &fired;
        return trap;
    }

    static bool Gone(const Hollowmark::object_base& obj) {
        return obj.sceneObject().pendingDestroy() && obj.objInt()->objectloaderinfo->InUseFlag == 0;
    }

    Hollowmark::Quest* quest = nullptr;
    std::vector<Firing> fired;
};

} // namespace traps_test
