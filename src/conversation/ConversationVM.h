#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// The conversation machine. It does not run conversations yet; the rest of the game
// reads whether one runs.
class ConversationVM : public GKEBase {
public:
    static ConversationVM* instance;
    static bool InConversation; // game time stands still and the shell's view handlers leave the mode alone
    static int CurrentConversation;

    int currConv = 0;
    bool Teleport = false;
    int TeleportLevel = -1;
    int TeleportTileX = -1;
    int TeleportTileY = -1;
    bool SettingUpFight = false;

    // The conversation's view of the level's objects follows the list; it keeps no such view yet.
    virtual void BuildObjectList() {}
    // The typed answer of a conversation; it is not used yet.
    virtual void OnSubmitPickup(const std::string& /*answer*/) {}

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Hollowmark
