#pragma once

#include "hud/GuiBase.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <string>

namespace Hollowmark {

class ObjectInteraction;

// One paper-doll or backpack cell of the HUD: turns clicks on it into inventory actions by the interaction mode
// (pick up into the hand, put down, swap, merge, split a stack after asking how many, eat on the helm, use, look,
// open a bag in conversation, cast a readied spell on the object) and shows a hint while hovered.
class InventorySlot : public GuiBase,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IBeginDragHandler {
public:
    // Slot categories: the item type a slot accepts, or anything.
    static constexpr int16_t GeneralItems = -1;
    static constexpr int16_t ARMOUR = 2;
    static constexpr int16_t HELM = 73;
    static constexpr int16_t RING = 74;
    static constexpr int16_t BOOT = 75;
    static constexpr int16_t GLOVES = 76;
    static constexpr int16_t LEGGINGS = 77;
    static constexpr int kFoodItemType = 24;

    static bool Hovering;          // the pointer is over some slot; the 3D view skips its context scan
    static bool LookingAt;         // the temporary name shows
    static std::string TempLookAt; // the scroll's text while the temporary name shows

    int16_t slotIndex = 0; // 0 to 10 the paper doll, 11 to 18 the backpack cells
    int16_t SlotCategory = GeneralItems;
    double _itemPressedTime = 0.0; // the world controller's stopwatch, in seconds, when the press began
    bool _isPointerInInventorySlot = false;
    engine::Ref<ObjectInteraction> QuantityObj;

    // Pointer events of the slot.
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void BeginDrag();
    void OnHoverEnter();
    void OnHoverExit();
    void TemporaryLookAt();

    // pointerID 1 is the secondary button (or a long press); any other id acts as the primary.
    void ClickEvent(int pointerID);
    // The typed quantity of QuantityObj to take into the hand; 0 or less cancels.
    virtual void OnSubmitPickup(int quant);

    // Strictly more than the emulation time since the press.
    bool EmulateRightMouseBtnClick() const;
    bool IgnoreInventoryUse() const;
    ObjectInteraction* GetObjectInSlot() const;
    void UseFromSlot();
    void LookFromSlot();
    void LeftClickPickup();
    void RightClickPickup();
    void ConversationClick(bool isLeftClick);

private:
    // The slot takes only its category's item type.
    bool Refuses(const ObjectInteraction& object) const;
    // Stacks the object in hand onto the slot's like stack; true when it merged.
    bool MergeHand(ObjectInteraction* inSlot, ObjectInteraction& hand);
    // The empty slot takes the object in hand when it accepts it.
    void PutHandInEmptySlot(ObjectInteraction& hand);
    // The slot's object into the hand, out of the open container for a backpack cell.
    void TakeIntoHand(ObjectInteraction& object);
    void AskQuantity(ObjectInteraction& stack);
    engine::Routine ShowTemporaryName();
};

} // namespace Hollowmark
