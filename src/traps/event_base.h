#pragma once

#include "core/GKClass.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Hollowmark {

class NPC;

// One row of GK2's scheduled-event archive: gated by its level and its block's quest clock, and by the block's
// gate that a condition row before it may close. A row of a type without a kind of its own only logs.
class event_base : public GKClass {
public:
    static constexpr int RowTypeSetNPCGoal = 1, RowTypeMoveNPC = 2, RowTypeKillNPC = 3, RowTypeFireTriggers = 5,
                         RowTypeCondition = 10, RowTypeRemoveNPC = 245, RowTypeRaceAttidude = 248,
                         RowTypeSetProps = 249, RowTypeScheduled = 251, RowTypeKillNPCorRace = 253,
                         RowTypePlaceNPC = 254, RowTypeSetNPCGOAL_Alt = 255;
    static constexpr int RowBytes = 16;

    std::array<int16_t, RowBytes> RawData{};
    int BlockNo = 0;
    int type = 0;
    int LevelNo = 0;
    int x_clock = 0;
    bool clear = false; // used up
    static bool Executing; // the block's gate

    virtual ~event_base() = default;

    // The row of the class its type byte names.
    static std::unique_ptr<event_base> Make(int type);
    // The 16 bytes at `start` of the block's data; false, with nothing set, when they run past its end.
    bool InitRawData(int blockNo, size_t start, std::span<const uint8_t> data);

    virtual void Process();
    virtual void PostEvent();
    std::string ReportEventDetails() const;
    virtual std::string EventName() const { return "Base"; }
    virtual std::string summary() const;
    virtual bool CheckCondition() const;
    virtual void ExecuteEvent();

    bool LevelTest() const;
    bool IsLevel(int levelNoToTest) const;
    // The block's quest clock; a block without one (16 or more) holds no row with a clock byte.
    bool xclocktest() const;

    // Creatures of the current level's mobile records (0 to 256) on the map, by whoami or by race.
    static std::vector<NPC*> findNPC(int WhoAmI);
    static std::vector<NPC*> findRace(int Race);

protected:
    int b(int n) const { return RawData[static_cast<size_t>(n)]; }
};

// Gated by its condition only and never used up.
class event_always : public event_base {
public:
    void Process() override;
    void PostEvent() override {}
    std::string EventName() const override { return "event_always"; }
};

class event_set_goal : public event_always {
public:
    std::string EventName() const override { return "Set_Goal"; }
    std::string summary() const override;
    void ExecuteEvent() override;
};

class event_set_goal_alt : public event_set_goal {
public:
    void Process() override;
    std::string EventName() const override { return "set_goal_alt"; }
};

class event_move_npc : public event_base {
public:
    std::string EventName() const override { return "Move_NPC"; }
    std::string summary() const override;
    void ExecuteEvent() override;
};

class event_place_npc : public event_move_npc {
public:
    std::string EventName() const override { return "place_npc"; }
};

class event_kill_npc : public event_base {
public:
    std::string EventName() const override { return "Kill_NPC"; }
    std::string summary() const override;
    void ExecuteEvent() override;
};

class event_kill_npc_or_race : public event_base {
public:
    std::string EventName() const override { return "Kill_NPC_Or_Race"; }
    std::string summary() const override;
    void ExecuteEvent() override;
};

class event_fire_triggers : public event_base {
public:
    std::string EventName() const override { return "Fire_Trigger"; }
    std::string summary() const override;
    void ExecuteEvent() override;
};

class event_scheduled : public event_fire_triggers {
public:
    std::string EventName() const override { return "event_scheduled"; }
    void ExecuteEvent() override;
};

class event_conditional : public event_base {
public:
    void Process() override;
    void PostEvent() override {}
    std::string EventName() const override { return "Conditional"; }
    std::string summary() const override;
    // The quest variable (b4 = 1) or trap variable b3 equals b8, and the level and clock tests hold. A variable
    // outside its list fails.
    bool CheckCondition() const override;
};

class event_remove_npc : public event_base {
public:
    std::string EventName() const override { return "Remove_NPC"; }
    std::string summary() const override;
    void ExecuteEvent() override;
};

class event_set_race_attitude : public event_base {
public:
    std::string EventName() const override { return "set_race_attitude"; }
    std::string summary() const override;
    void ExecuteEvent() override;
};

class event_set_npc_props : public event_base {
public:
    std::string EventName() const override { return "set_npc_props"; }
    std::string summary() const override;
    void ExecuteEvent() override;

private:
    int WhoAmI() const { return b(5) != 0 ? b(5) : b(7); }
    int HomeX() const { return b(5) != 0 ? b(6) : b(8); }
    int HomeY() const { return b(5) != 0 ? b(7) : b(9); }
};

// A class with no fields or operations of its own.
class event_action : public GKClass {};

} // namespace Hollowmark
