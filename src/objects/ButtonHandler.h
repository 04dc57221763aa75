#pragma once

#include "objects/Decal.h"

#include <array>
#include <string>

namespace Hollowmark {

// Wall buttons, switches, levers and pull chains: pressing one toggles its picture (a rotary switch steps through
// eight positions) and sets off the trigger at its link. The state lives in the record: the item id of a
// two-state button (off 368 to 375, on 8 more), flags for a rotary switch.
class ButtonHandler : public Decal {
public:
    bool isOn = false;
    int itemdIDOn = 0;
    int itemdIDOff = 0;
    std::array<int, 8> RotaryImageIDs{};
    int currentItemID = -1;

    void Start() override;
    bool Activate(engine::SceneObject* src) override;
    bool LookAt() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    bool use() override;
    std::string UseObjectOnVerb_World() override;
    void Update() override;

    bool isRotarySwitch() const;
    void setSprite(int SpriteID);
    void setRotarySprite(int spriteId);

    // The held object leaves the hand for the player's container, or the ground at the player's feet when that
    // is full.
    static void EmptyHand();
};

} // namespace Hollowmark
