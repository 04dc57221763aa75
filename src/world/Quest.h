#pragma once

#include "core/GKEBase.h"

#include <array>
#include <vector>

namespace Hollowmark {

// The quest and puzzle state that conversations, traps, objects and the player file read and write by index.
// Its only logic is the incense-dream counter.
class Quest : public GKEBase {
public:
    static constexpr int TalismanSword = 10, TalismanShield = 55, TalismanTaper = 147, TalismanTaperLit = 151,
                         TalismanCup = 174, TalismanBook = 310, TalismanWine = 191, TalismanRing = 54,
                         TalismanHonour = 287;
    static constexpr int GK1QuestVariableCount = 36;
    static constexpr int GK2QuestVariableCount = 250;

    static Quest* instance;

    std::vector<int> QuestVariables = std::vector<int>(256);
    std::array<int, 128> variables{};
    std::array<int, 128> BitVariables{};
    std::array<int, 16> x_clocks{};
    std::array<int, 5> ArenaOpponents{};
    int TalismansRemaining = 0;
    int VirudarDream = 0;
    int DayVirudarDream = -1;
    int IncenseDream = 0;
    bool isOrbDestroyed = false;
    bool isVirudarBuried = false;
    bool isCupFound = false;
    bool FightingInArena = false;
    bool DreamPlantEaten = false;
    bool InDreamWorld = false;

    // The quest variables of a game id: 250 for GK2, 36 for the others.
    static int QuestVariableCount(const std::string& game);

    int getIncenseDream();
    // A new zeroed array of the game's size.
    void SizeQuestVariables(const std::string& game);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace Hollowmark
