#pragma once

#include "hud/GuiBase.h"

#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <memory>
#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Hollowmark {

class ObjectInteraction;

// A barter slot of the conversation panel. The player puts objects from the hand into the own slots and selects
// the slots offered; on the creature's side a click selects what is wanted. The conversation machine reads the
// selections and clears the slots.
class TradeSlot : public GuiBase, public engine::ui::IPointerClickHandler {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    static int TradeSlotUBound; // the highest slot index in use: 3, or 5 once a GK2 slot starts
    static bool LookingAt;      // a right-click look is pending
    static std::string TempLookAt;

    bool PlayerSlot = false;
    int SlotNo = 0;
    engine::Ref<ObjectInteraction> objectInSlot;
    engine::Ref<engine::ui::Image> SlotImage;
    bool Selected = false;
    TexturePtr Blank;
    TexturePtr IndicatorSelected;
    engine::Ref<engine::ui::Image> Indicator;
    engine::Ref<engine::ui::Text> Quantity;

    void Start() override;
    void Update() override;

    bool isSelected() const;
    int GetObjectID() const;
    // No object and the blank picture; the selection and the quantity stay.
    void clear();
    // The slot shows an object (the conversation machine fills the creature's side with it).
    void Show(ObjectInteraction& object);

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    // 1 is the secondary button; anything else the primary.
    void ClickEvent(int ptrID);
    void PlayerSlotLeftClick();
    void PlayerSlotRightClick();
    void NPCSlotClick();

    // The slot of a side (player or creature) and index on the HUD, or none.
    static TradeSlot* At(bool playerSide, int slot);

private:
    void ShowQuantity();
    engine::Routine ClearTempLookAt();
};

// The selection mark beside a barter slot: a click toggles the slot's selection.
class TradeIndicator : public GuiBase, public engine::ui::IPointerClickHandler {
public:
    engine::Ref<TradeSlot> ts;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
