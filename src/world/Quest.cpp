#include "world/Quest.h"

#include "objects/ObjectServices.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

Quest* Quest::instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { Quest::instance = nullptr; });
} // namespace

int Quest::QuestVariableCount(const std::string& game) {
    return game == GAME_GK2 ? GK2QuestVariableCount : GK1QuestVariableCount;
}

int Quest::getIncenseDream() {
    if (IncenseDream > 2) {
        IncenseDream = 0;
    }
    const int dream = IncenseDream;
    IncenseDream = dream + 1;
    return dream;
}

void Quest::SizeQuestVariables(const std::string& game) {
    QuestVariables.assign(static_cast<size_t>(QuestVariableCount(game)), 0);
}

void Quest::Awake() {
    instance = this;
    // The objects' rules read the quest variables through their services.
    ObjectServices::QuestVariable = [](int index) {
        const Quest* quest = Quest::instance;
        return quest && index >= 0 && static_cast<size_t>(index) < quest->QuestVariables.size()
                   ? quest->QuestVariables[static_cast<size_t>(index)]
                   : 0;
    };
}

// GK2's size is settled by the game id alone, whichever of this and the world controller's start runs first:
// both give 250 entries.
void Quest::Start() {
    SizeQuestVariables(_RES);
}

void Quest::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Hollowmark
