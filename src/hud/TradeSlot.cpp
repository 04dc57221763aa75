/*
 * Runs the barter slots: what a slot holds, how it is drawn and what clicks do to it. A click
 * enters at OnPointerClick, and ClickEvent sends it on by button and by the side the slot belongs
 * to, then refreshes the inventory. Objects travel between slot and hand, and the conversation
 * machine's object list is rebuilt when one is placed. A right-click look borrows the message
 * scroll for a moment; its pending flag and the saved text are static, so all slots share them.
 */
#include "hud/TradeSlot.h"

#include "conversation/ConversationVM.h"
#include "core/GRLoader.h"
#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "objects/object_base.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureResources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Hollowmark {

int TradeSlot::TradeSlotUBound = 3;
bool TradeSlot::LookingAt = false;
std::string TradeSlot::TempLookAt;

namespace {

const bool registered = engine::Statics::Register([] {
    TradeSlot::TradeSlotUBound = 3;
    TradeSlot::LookingAt = false;
    TradeSlot::TempLookAt.clear();
});

// One fully clear pixel stands in for the blank picture, so that empty slots and unlit marks still
// have a texture to show.
TradeSlot::TexturePtr Transparent() {
    auto blank = engine::Texture2D::Create(1, 1);
    blank->SetPixel(0, 0, engine::Color32{0, 0, 0, 0});
    blank->Apply();
    return blank;
}

void RefreshInventory() {
    GKCharacter* player = GKCharacter::Instance;
    if (PlayerInventory* inventory = player ? player->playerInventory.get() : nullptr) {
        inventory->Refresh();
    }
}

void ShowPicture(engine::ui::Image* image, const TradeSlot::TexturePtr& texture) {
    if (image) {
        // Show draws objects as sprites, so the sprite is dropped before a plain texture takes its
        // place.
        image->sprite(nullptr);
        image->texture(texture);
    }
}

} // namespace

void TradeSlot::Start() {
    if (_RES == GAME_GK2) {
        TradeSlotUBound = 5;
    }
    SlotImage = sceneObject().GetComponent<engine::ui::Image>();
    Blank = engine::Resources::Texture(_RES + "/Sprites/Texture_Blank");
    if (!Blank) {
        Blank = Transparent(); // the app's resources hold no blank picture
    }
    const GameWorldController* world = GameWorldController::instance;
    if (world && world->grCursors) {
        IndicatorSelected = world->grCursors->LoadImageAt(_RES == GAME_GK1 ? 18 : 0);
    }
    ShowPicture(SlotImage.get(), Blank);
    ShowPicture(Indicator.get(), Blank);
    if (Quantity) {
        Quantity->text("");
    }
}

void TradeSlot::Update() {
    GuiBase::Update();
    // Set again on each update, so code that changes Selected or empties the slot need not touch
    // the mark.
    ShowPicture(Indicator.get(), isSelected() && IndicatorSelected ? IndicatorSelected : Blank);
    if (!objectInSlot && Quantity) {
        Quantity->text("");
    }
}

// Selected can stay true on an empty slot, since clear leaves it alone. Such a slot counts as not
// selected, and GetObjectID gives 0 for it.
bool TradeSlot::isSelected() const {
    return Selected && objectInSlot;
}

int TradeSlot::GetObjectID() const {
    return isSelected() ? objectInSlot->item_id : 0;
}

void TradeSlot::clear() {
    objectInSlot = nullptr;
    ShowPicture(SlotImage.get(), Blank);
}

void TradeSlot::Show(ObjectInteraction& object) {
    objectInSlot = &object;
    if (SlotImage) {
        const std::shared_ptr<engine::Sprite> picture = object.GetInventoryDisplay();
        SlotImage->sprite(picture);
        // An object without an inventory picture still occupies the slot; it is only drawn blank.
        if (!picture) {
            SlotImage->texture(Blank);
        }
    }
    ShowQuantity();
}

void TradeSlot::ShowQuantity() {
    if (Quantity) {
        const int qty = objectInSlot ? objectInSlot->GetQty() : 0;
        // Counts show from two up: a quantity of 1 or an empty slot leaves the label empty, a
        // quantity of 3 shows 3.
        Quantity->text(qty >= 2 ? std::to_string(qty) : std::string());
    }
}

void TradeSlot::OnPointerClick(engine::ui::PointerEventData& data) {
    ClickEvent(data.button);
}

void TradeSlot::ClickEvent(int ptrID) {
    // The secondary button looks at the object on either side; only the other clicks depend on
    // whose slot it is.
    if (ptrID == 1) {
        PlayerSlotRightClick();
    } else if (PlayerSlot) {
        PlayerSlotLeftClick();
    } else {
        NPCSlotClick();
    }
    RefreshInventory();
}

// Swaps, places or takes, depending on whether the hand and the slot hold something; with both
// empty only the quantity is redrawn. An object going into the slot is moved to the world and one
// going to the hand is moved to the inventory, so its place in the scene follows each exchange.
void TradeSlot::PlayerSlotLeftClick() {
    ObjectInteraction* hand = CurrentObjectInHand();
    // This pointer is taken up front because clear empties objectInSlot before the object is moved
    // and told of the pickup.
    ObjectInteraction* inSlot = objectInSlot.get();
    GameWorldController* world = GameWorldController::instance;
    engine::SceneObject* loose = GameWorldController::DynamicObjectMarker();
    // Moves only an object that does not already sit under the loose-object marker, and reports
    // whether it moved.
    auto toWorld = [&](ObjectInteraction& obj) {
        if (obj.transform().parent() != (loose ? &loose->transform() : nullptr)) {
            GameWorldController::MoveToWorld(obj);
            return true;
        }
        return false;
    };
    auto toInventory = [&](ObjectInteraction& obj) {
        if (world && world->InventoryMarker) {
            obj.transform().SetParent(&world->InventoryMarker->transform());
        }
        GameWorldController::MoveToInventory(obj);
    };
    if (hand && inSlot) {
        toInventory(*inSlot);
        toWorld(*hand);
        Show(*hand);
        CurrentObjectInHand(inSlot);
        if (ConversationVM* vm = ConversationVM::instance) {
            vm->BuildObjectList();
        }
        Selected = true;
    } else if (hand) {
        // An object that was already loose in the world changes nothing in the conversation
        // machine's list, so the rebuild is skipped for it.
        if (toWorld(*hand)) {
            if (ConversationVM* vm = ConversationVM::instance) {
                vm->BuildObjectList();
            }
        }
        objectInSlot = hand;
        const GKHUD* hud = GKHUD::instance;
        // The slot takes over the cursor's icon, which is read while the hand still holds the
        // object.
        ShowPicture(SlotImage.get(), hud && hud->CursorIcon() ? hud->CursorIcon() : Blank);
        CurrentObjectInHand(nullptr);
        Selected = true;
    } else if (inSlot) {
        CurrentObjectInHand(inSlot);
        clear();
        Selected = false;
        toInventory(*inSlot);
        if (object_base* behaviour = inSlot->behaviour()) {
            behaviour->PickupEvent();
        }
    }
    ShowQuantity();
}

void TradeSlot::PlayerSlotRightClick() {
    const GKHUD* hud = GKHUD::instance;
    ScrollController* scroll = hud ? hud->MessageScroll.get() : nullptr;
    // One look at a time for all slots: a second one during the wait would save the shown object
    // name as the text to bring back.
    if (LookingAt || !objectInSlot || !scroll) {
        return;
    }
    LookingAt = true;
    // The label's own text is preferred, as it is what the player sees; without a label the last
    // DirectSet text is kept.
    TempLookAt = scroll->NewUIOUt ? scroll->NewUIOUt->text() : scroll->output();
    // The second's look shows the object's name, as the inventory cells do.
    const StringController* strings = StringController::instance;
    scroll->DirectSet(strings ? strings->GetFormattedObjectNameGK(*objectInSlot) : "");
    StartRoutine(ClearTempLookAt());
}

void TradeSlot::NPCSlotClick() {
    Selected = !Selected;
}

engine::Routine TradeSlot::ClearTempLookAt() {
    // The scale is 0 in a conversation, where a wait on game time would not end. At 0.1 the wait
    // of 0.1 game seconds lasts about one real second (0.1 / 0.1). Afterwards the scale returns to
    // 0 in a conversation and to 1 elsewhere.
    engine::Time::timeScale = 0.1f;
    co_await engine::WaitForSeconds{0.1f};
    LookingAt = false;
    engine::Time::timeScale = ConversationVM::InConversation ? 0.0f : 1.0f;
    const GKHUD* hud = GKHUD::instance;
    if (ScrollController* scroll = hud ? hud->MessageScroll.get() : nullptr) {
        scroll->DirectSet(TempLookAt);
    }
}

// Gives null for a missing HUD, a negative or too high index and an empty entry in the row, so the
// result has to be tested before use.
TradeSlot* TradeSlot::At(bool playerSide, int slot) {
    const GKHUD* hud = GKHUD::instance;
    if (!hud || slot < 0) {
        return nullptr;
    }
    const auto& row = playerSide ? hud->playerTrade : hud->npcTrade;
    if (static_cast<size_t>(slot) >= row.size() || !row[static_cast<size_t>(slot)]) {
        return nullptr;
    }
    return row[static_cast<size_t>(slot)]->GetComponent<TradeSlot>();
}

void TradeIndicator::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    // The toggle also works on an empty slot, but isSelected stays false until an object is there.
    if (ts) {
        ts->Selected = !ts->Selected;
    }
}

} // namespace Hollowmark
