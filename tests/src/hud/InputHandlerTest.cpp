/*
 * Checks how text submitted in an input field reaches one of six receivers, chosen by the
 * handler's current mode. The receiver subclasses override the submit callbacks and write into one
 * shared answer, together with what the field held at that moment. The table test sets target,
 * mode and text, fires the field's submit event and compares the answer, the field and the mode
 * left behind. The second test calls the handler directly with no target and expects the text to
 * be kept.
 */
#include "hud/InputHandler.h"
#include "conversation/ConversationVM.h"
#include "hud/InventorySlot.h"
#include "objects/Equipment.h"
#include "objects/Shrine.h"
#include "player/GKCharacter.h"
#include "shell/SaveMenuButton.h"

#include "engine/ui/InputField.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace Hollowmark;

namespace {

// Each receiver writes what it got, and what the field held at that moment, into one answer.
struct Answer {
    std::string got;
    std::string fieldThen;
};
Answer answer;
// Set by the fixture's constructor and cleared by its destructor. Got dereferences it, so a
// receiver may only be called while a fixture is alive.
engine::ui::InputField* field = nullptr;

// Reads the field during the callback, because afterwards a field emptied before the receiver ran
// looks the same as one emptied later.
void Got(const std::string& what) {
    answer.got = what;
    answer.fieldThen = field->text();
}

struct Player : GKCharacter {
    void OnSubmitPickup(int quant) override { Got("player " + std::to_string(quant)); }
};
struct Slot : InventorySlot {
    void OnSubmitPickup(int quant) override { Got("slot " + std::to_string(quant)); }
};
struct Conversation : ConversationVM {
    void OnSubmitPickup(const std::string& text) override { Got("conversation " + text); }
};
struct ShrineAsker : Shrine {
    void OnSubmitPickup(const std::string& text) override { Got("shrine " + text); }
};
struct Anvil : Equipment {
    void OnSubmitPickup(const std::string& text) override { Got("anvil " + text); }
};
struct SaveButton : Game::SaveMenuButton {
    void OnTextSumbit(const std::string& text) override { Got("save " + text); }
};

class InputHandlerTest : public EngineTest {
protected:
    InputHandlerTest() {
        auto& object = Scene().CreateObject("InputControl");
        field = &object.AddComponent<engine::ui::InputField>();
        handler = &object.AddComponent<InputHandler>();
        // The six receivers share one object, so the mode alone decides which of them answers, and
        // a wrong route shows up as another prefix.
        askers = &Scene().CreateObject("Askers");
        askers->AddComponent<Player>();
        askers->AddComponent<Slot>();
        askers->AddComponent<Conversation>();
        askers->AddComponent<ShrineAsker>();
        askers->AddComponent<Anvil>();
        askers->AddComponent<SaveButton>();
        Frames(1);
    }
    ~InputHandlerTest() override { field = nullptr; }

    InputHandler* handler = nullptr;
    engine::SceneObject* askers = nullptr;
};

} // namespace

TEST_F(InputHandlerTest, routesTheSubmitByModeToItsReceiverWithTheFieldEmptied) {
    struct Case {
        int mode;
        const char* typed;
        const char* got;
        int modeAfter;
    };
    // The quantity, conversation and mantra modes outlast a submit, while the anvil and save rows
    // end at -1. Mode 9 matches no receiver and stays as it was, yet its field is emptied too.
    const Case cases[] = {
        {InputHandler::InputCharacterQty, "12", "player 12", 0},
        {InputHandler::InputInventoryQty, "12", "slot 12", 1},
        {InputHandler::InputInventoryQty, "a dozen", "slot 0", 1}, // not a number: a cancel
        {InputHandler::InputInventoryQty, "-3", "slot 0", 1},      // negative: a cancel, never a quantity
        {InputHandler::InputCharacterQty, " 4 ", "player 4", 0},
        {InputHandler::InputCharacterQty, "+4", "player 4", 0},
        {InputHandler::InputCharacterQty, "", "player 0", 0},
        {InputHandler::InputCharacterQty, "99999999999", "player 0", 0}, // too big for a quantity
        {InputHandler::InputConversationWords, "Hello there", "conversation Hello there", 2},
        {InputHandler::InputMantraWords, "om", "shrine om", 3},
        {InputHandler::InputAnvil, "Y", "anvil Y", -1},
        {InputHandler::SaveGame, "Before the door", "save Before the door", -1},
        {InputHandler::InputNone, "ignored", "", -1},
        {9, "ignored", "", 9},
    };
    for (const auto& c : cases) {
        // Without this, a row that expects no call would still see the previous row's answer.
        answer = {};
        handler->target = askers;
        handler->currentInputMode = c.mode;
        field->text(c.typed);
        field->onSubmit.Invoke(field->text()); // as Return in the field does
        EXPECT_EQ(answer.got, c.got) << c.mode << " " << c.typed;
        EXPECT_EQ(answer.fieldThen, "") << c.mode;
        EXPECT_EQ(field->text(), "") << c.mode;
        EXPECT_EQ(handler->currentInputMode, c.modeAfter) << c.mode;
    }
}

// The target is left unassigned here. The submit must then keep the text, so that both parsers can
// still read it afterwards, as the number 7 and as the string "7".
TEST_F(InputHandlerTest, withoutATargetTheTextStaysInTheField) {
    handler->currentInputMode = InputHandler::InputInventoryQty;
    field->text("7");
    handler->OnSubmit();
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(handler->ParseInteger(), 7);
    EXPECT_EQ(handler->ParseString(), "7");
}
