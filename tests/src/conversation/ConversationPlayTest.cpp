// Conversations run in the game scene on small assembled scripts: the talk start and the end, the bound
// variables, speech with its paging and substitution, the answer menus, typed answers and the built-in functions.
#include "EngineTest.h"
#include "conversation/ConversationVM.h"
#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "core/StringController.h"
#include "creatures/NPC.h"
#include "fixtures/CnvArkWriter.h"
#include "hud/ConversationButton.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <fstream>
#include <sstream>

using namespace Hollowmark;

namespace {

// The string block of all scripts here. Say fills it and Conversation writes its number into the
// header, so a script's string numbers lead to the texts of the test.
constexpr int kBlock = 3600;

// Sets up the game scene with an empty conversation table. A test loads scripts with Conversation
// and texts with Say, lets a Creature talk, and then steps frames until the state it waits for is
// reached.
class ConversationPlay : public EngineTest {
protected:
    ConversationPlay() {
        GameScene::Build(Scene());
        // One frame runs before the shared instances are read into the members.
        Frames(1);
        vm = ConversationVM::instance;
        world = GameWorldController::instance;
        hud = GKHUD::instance;
        world->AtMainMenu = false;
        // Marked as loaded with 300 empty slots, so that the tests can fill slots directly and
        // need no archive. The slot numbers used by the tests must stay below 300.
        ConversationVM::VMLoaded = true;
        ConversationVM::conv.assign(300, {});
        engine::ui::EventSystem::inputFeed = engine::ui::FeedFromInput;
    }
    // The game name is static and outlives the test. Tests that switch it to GK2 would otherwise
    // change the slots and tokens of the ones after them.
    ~ConversationPlay() override { GKEBase::_RES = "GK1"; }

    testing_support::StartableGameFolder game;

    // A creature of the level with a container, under the world objects' anchor.
    NPC& Creature(int whoami, int itemId = 84, const std::string& name = "creature") {
        engine::SceneObject& object = Scene().CreateObject(name, GameWorldController::DynamicObjectMarker());
        ObjectInteraction& obj = object.AddComponent<ObjectInteraction>();
        obj.item_id = itemId;
        obj.npc_whoami = static_cast<int16_t>(whoami);
        object.AddComponent<Container>();
        return object.AddComponent<NPC>();
    }
    // The script is packed into a block and decoded again, so its imports and operands take the
    // same way as those from an archive. The slot must already exist in the table. A second call
    // for the same slot replaces its script.
    void Conversation(int slot, const std::string& source, std::vector<fixtures::CnvImport> imports = {}) {
        fixtures::CnvConversation c;
        c.stringBlock = kBlock;
        c.imports = std::move(imports);
        c.code = fixtures::AssembleCnv(source);
        ASSERT_TRUE(ConversationVM::DecodeBlock(fixtures::CnvBlock(c), ConversationVM::conv[static_cast<size_t>(slot)]));
    }
    static void Say(int n, const std::string& text) {
        StringController::instance->GameStrings.insert_or_assign(kBlock, n, text);
    }
    // Frames of a sixtieth of a second until the conversation has ended (or the limit).
    void UntilEnded(int limit = 2000) {
        for (int i = 0; i < limit && ConversationVM::InConversation; ++i) {
            Frames(1, 1.0f / 60.0f);
        }
    }
    // Press and release each get a frame of their own, so the press is seen as new and the same
    // key can be tapped again.
    void Tap(int keyCode) {
        engine::InputSystem::Queue(engine::InputEvent::Key(keyCode, true));
        Frames(1, 1.0f / 60.0f);
        engine::InputSystem::Queue(engine::InputEvent::Key(keyCode, false));
        Frames(1, 1.0f / 60.0f);
    }
    // Frames until a menu waits for its answer (or the limit).
    void UntilAsked(int limit = 120) {
        for (int i = 0; i < limit && !ConversationVM::WaitingForInput; ++i) {
            Frames(1, 1.0f / 60.0f);
        }
    }
    // Counts the time handed to the frames, not scaled game time. It therefore also passes while a
    // conversation holds the time scale at 0.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Frames(1, 1.0f / 60.0f);
        }
    }
    std::string Shown() const { return hud->Conversation_tl->output(); }
    ConversationButton* Button(int k) const {
        return hud->ConversationOptions[static_cast<size_t>(k)]->GetComponent<ConversationButton>();
    }
    bool ButtonShown(int k) const { return hud->ConversationOptions[static_cast<size_t>(k)]->activeSelf(); }

    ConversationVM* vm = nullptr;
    GameWorldController* world = nullptr;
    GKHUD* hud = nullptr;
};

} // namespace

TEST_F(ConversationPlay, choosesTheSlotByWhoamiAndGameAndRefusesTheOnesWithout) {
    StringController::instance->GameStrings.insert_or_assign(7, 1, "No answer.");
    struct Case {
        const char* game;
        int whoami;
        int itemId;
        int goal;
        int slot; // -1: refused
    };
    // GK1 uses the whoami as the slot, while GK2 adds one, so 3 leads to 3 or 4. With a whoami of
    // 0 the item id decides, and item 100 leads to 292 in both games. A goal of 5 or 9 refuses the
    // talk in GK2, but a goal of 5 does not in GK1. Slots 7 and 290 hold no code.
    const Case cases[] = {
        {"GK1", 3, 84, 0, 3},    {"GK2", 3, 84, 0, 4},    {"GK1", 0, 100, 0, 292}, {"GK2", 0, 100, 0, 292},
        {"GK1", 255, 84, 0, -1}, {"GK2", 3, 84, 5, -1},   {"GK2", 3, 84, 9, -1},   {"GK1", 3, 84, 5, 3},
        {"GK1", 7, 84, 0, -1},   {"GK1", 290, 84, 0, -1},
    };
    // Slot 255 gets a script as well, so the refusal of whoami 255 comes from the number and not
    // from an empty slot.
    for (int slot : {3, 4, 292, 255, 256}) {
        Conversation(slot, "EXIT_OP");
    }
    for (const Case& c : cases) {
        GKEBase::_RES = c.game;
        NPC& npc = Creature(c.whoami, c.itemId);
        npc.npc_goal(static_cast<int16_t>(c.goal));
        // The old message and the old slot are wiped, so a row can't pass on what the row before
        // it left behind.
        hud->MessageScroll->Clear();
        vm->currConv = -5;
        npc.TalkTo();
        if (c.slot < 0) {
            EXPECT_FALSE(ConversationVM::InConversation) << c.game << " " << c.whoami;
            EXPECT_NE(hud->MessageScroll->output().find("No answer."), std::string::npos) << c.whoami;
        } else {
            EXPECT_TRUE(ConversationVM::InConversation) << c.game << " " << c.whoami;
            EXPECT_EQ(vm->currConv, c.slot) << c.game << " " << c.whoami;
            EXPECT_EQ(Character::InteractionMode, Character::InteractionModeInConversation);
            // The conversation must be over before its creature is destroyed and the next one
            // talks.
            UntilEnded();
        }
        npc.sceneObject().SetActive(false);
        Scene().Destroy(npc.sceneObject());
        Frames(1);
    }
}

TEST_F(ConversationPlay, bindsGlobalsAndVariablesAndWritesBackOnlyWhatItShould) {
    // Two records carry the number 1, and only the first is bound. Its four values fill cells 0 to
    // 3 at the start, and the same cells are copied back at the end.
    world->bGlobals = {{9, 4, {0, 0, 0, 0}}, {1, 4, {11, 12, 13, 14}}, {1, 2, {90, 91}}};
    GKCharacter::Instance->CharName = "Ansel";
    Say(1, "Hail");
    // Cell 3 takes the 25 from the hit points and cell 0 the 12 from cell 1, which proves that the
    // cells were filled before the code ran. That 12 also shows that the unknown import named
    // mystery leaves the global in its cell alone. NPC_HP is found in spite of its capitals. Cell
    // 2 is both a global and the attitude, so the 3 stored there goes to both.
    Conversation(1,
                 // the creature's hit points and the first global copied into globals 3 and 0 ...
                 "PUSHI 3 PUSHI 5 FETCHM STO   PUSHI 0 PUSHI 1 FETCHM STO "
                 // ... new values into the bound cells and global 1 ...
                 "PUSHI 5 PUSHI 33 STO  PUSHI 6 PUSHI 0 STO  PUSHI 7 PUSHI 99 STO  PUSHI 2 PUSHI 3 STO "
                 "PUSHI 9 PUSHI 0 STO  PUSHI 1 PUSHI 77 STO "
                 // ... and the player's name spoken through its new string.
                 "PUSHI 8 FETCHM SAY_OP EXIT_OP",
                 {{"NPC_HP", 5, 271}, {"npc_talkedto", 6, 271}, {"npc_level", 7, 271}, {"play_name", 8, 271},
                  {"npc_attitude", 2, 271}, {"dungeon_level", 9, 271}, {"mystery", 1, 271}});
    NPC& npc = Creature(1);
    npc.npc_hp(25);
    npc.npc_level(4);
    npc.npc_attitude(2);
    npc.TalkTo();
    // Game time stands still while the code runs. The loop ends as soon as the time scale is back
    // at 1, which comes before the conversation itself is over.
    for (int i = 0; i < 200 && ConversationVM::InConversation && engine::Time::timeScale == 0.0f; ++i) {
        Frames(1, 1.0f / 60.0f);
    }
    EXPECT_NE(Shown().find("Ansel"), std::string::npos) << Shown();
    ASSERT_EQ(engine::Time::timeScale, 1.0f) << "the code has ended";
    EXPECT_TRUE(ConversationVM::InConversation) << "for half a second of game time";
    EXPECT_TRUE(hud->ConversationEnabled) << "the panel still shows";
    UntilEnded();
    EXPECT_FALSE(ConversationVM::InConversation);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeTalk);
    EXPECT_FALSE(hud->ConversationEnabled);
    EXPECT_TRUE(hud->InventoryEnabled);
    // Cell 0 holds the copied 12, cell 1 the stored 77, cell 2 the 3 and cell 3 the copied 25.
    EXPECT_EQ(world->bGlobals[1].Globals, (std::vector<int>{12, 77, 3, 25})) << "the first record of the number";
    EXPECT_EQ(world->bGlobals[2].Globals, (std::vector<int>{90, 91}));
    EXPECT_EQ(npc.npc_hp(), 33);
    EXPECT_EQ(npc.npc_talkedto(), 1) << "talked to whatever the cell holds";
    EXPECT_EQ(npc.npc_level(), 4) << "never written back";
    EXPECT_EQ(npc.npc_attitude(), 3) << "an imported variable overrides the global in its cell";
}

TEST_F(ConversationPlay, pagesAtBackslashMSkipsEmptyLinesAndSubstitutesTokens) {
    // The double backslash puts a backslash and the letter m into the text. That pair is the page
    // mark, and it is not a line break.
    Say(1, "Hello\\mWorld");
    Say(2, "A\n\nB");
    Say(3, "Take the @GS7 and @GI3 coins, not @GS4.");
    Say(12, "Bread");
    // Cell 7 gets 12, the number of the string Bread, and cell 3 gets -5. A GS token reads its
    // cell as a string number and a GI token prints the value itself. Cell 4 stays 0, for which
    // there is no string, so @GS4 remains as written. The script has no EXIT_OP and ends at its
    // last word.
    Conversation(1, "PUSHI 7 PUSHI 12 STO  PUSHI 3 PUSHI -5 STO  PUSHI 1 SAY_OP  PUSHI 2 SAY_OP  PUSHI 3 SAY_OP");
    hud->Conversation_tl->MaxEntries = 5; // room for the last four paragraphs
    Creature(1).TalkTo();
    // Long enough for the first page to appear, yet the text behind the mark must still be held
    // back.
    Wait(0.6f);
    EXPECT_NE(Shown().find("<color=black>Hello</color>"), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("<color=white>MORE</color>"), std::string::npos);
    EXPECT_EQ(Shown().find("World"), std::string::npos) << "waits for more";
    EXPECT_TRUE(ConversationVM::WaitingForMore);
    Tap('1');
    EXPECT_TRUE(ConversationVM::WaitingForMore) << "an answer key does not page";
    Tap(engine::KeyCode::Space);
    // Time for the second page and both later texts, which follow without another key.
    Wait(1.2f);
    EXPECT_FALSE(ConversationVM::WaitingForMore);
    const std::string shown = Shown();
    EXPECT_NE(shown.find("World"), std::string::npos);
    EXPECT_NE(shown.find("<color=black>A</color>\n<color=black>B</color>\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Take the Bread and -5 coins, not @GS4."), std::string::npos) << shown;
    UntilEnded();
}

TEST_F(ConversationPlay, substitutesEveryTokenKindFromTheFrame) {
    Conversation(1, "EXIT_OP");
    // Nobody talks in this test. The slot is set by hand so that the substitution finds the string
    // block of the script loaded above.
    vm->currConv = 1;
    Say(12, "Bread");
    Say(13, "Ale");
    CnvStack& s = vm->stack;
    // The tokens for the frame count from cell 210. In GK1 @SS2 reads cell 212 and finds 13, which
    // is Ale. @SS9SI5 reads the 3 in cell 215, then cell 210 + 3 = 213, and finds 12, which is
    // Bread.
    s.basep = 210;
    s.Set(7, 12);
    s.Set(212, 13); // @SS2 and, outside GK2, @SI1
    s.Set(215, 3);  // @SS..SI5: cell (basep + cell(basep + 5))
    s.Set(213, 12);
    s.Set(214, 7); //  @PS4 and @PI4: cell (cell(basep + 4))
    struct Case {
        const char* game;
        const char* text;
        const char* shown;
    };
    // @SI1 in GK1 and @SI2 in GK2 read the same cell, 212, as outside GK2 this token counts one
    // cell further. @PS4 follows the 7 in cell 214 to cell 7, and shows its 12 as Bread, while
    // @PI4 shows the number. A C12 behind a token disappears with it, and a repeated token is
    // replaced at both places.
    const Case cases[] = {
        {"GK1", "@GS7 here", "Bread here"},       {"GK1", "@SS2!", "Ale!"},
        {"GK1", "@SS9SI5", "Bread"},              {"GK1", "n=@SI1", "n=13"},
        {"GK2", "n=@SI2", "n=13"},                {"GK1", "@PS4 and @PI4", "Bread and 12"},
        {"GK1", "@GS7C12 @GS7C12", "Bread Bread"}, {"GK1", "none: @GS1", "none: @GS1"},
    };
    for (const Case& c : cases) {
        GKEBase::_RES = c.game;
        EXPECT_EQ(vm->TextSubstitute(c.text), c.shown) << c.text;
    }
}

TEST_F(ConversationPlay, menusShowTheirAnswersTakeKeysAndClicksAndGiveTheirResults) {
    for (int n = 20; n <= 27; ++n) {
        Say(n, "answer " + std::to_string(n));
    }
    // A plain menu over 20, 21, 0; a filtered menu over 20, 21, 22 with flags 1, 0, 1; a plain menu of seven.
    Conversation(1,
                 "PUSHI 100 PUSHI 20 STO PUSHI 101 PUSHI 21 STO "
                 "PUSHI 100 PUSHI 1 CALLI 0 POP POP PUSHI 50 PUSH_REG STO "
                 "PUSHI 102 PUSHI 22 STO PUSHI 110 PUSHI 1 STO PUSHI 112 PUSHI 1 STO "
                 "PUSHI 110 PUSHI 100 PUSHI 2 CALLI 1 POP POP POP PUSHI 51 PUSH_REG STO "
                 "PUSHI 103 PUSHI 23 STO PUSHI 104 PUSHI 24 STO PUSHI 105 PUSHI 25 STO PUSHI 106 PUSHI 26 STO "
                 "PUSHI 100 PUSHI 1 CALLI 0 POP POP PUSHI 52 PUSH_REG STO EXIT_OP",
                 {{"babl_menu", 0}, {"babl_fmenu", 1}});
    Creature(1).TalkTo();
    Wait(0.5f);
    ASSERT_TRUE(ConversationVM::WaitingForInput);
    EXPECT_EQ(Button(0)->text(), "1.answer 20");
    EXPECT_EQ(Button(1)->text(), "2.answer 21");
    EXPECT_TRUE(ButtonShown(0) && ButtonShown(1));
    EXPECT_FALSE(ButtonShown(2));
    // A key beyond the shown answers must not close the menu or count as a choice.
    Tap('3');
    EXPECT_TRUE(ConversationVM::WaitingForInput) << "no third answer";
    Tap('2');
    EXPECT_FALSE(ConversationVM::WaitingForInput);
    // The answer is spoken first and the next menu opens some frames later.
    UntilAsked();
    EXPECT_NE(Shown().find("<color=red>answer 21</color>"), std::string::npos) << Shown();

    ASSERT_TRUE(ConversationVM::WaitingForInput) << "the filtered menu";
    // Flag 0 hides answer 21, and the answers left are numbered without a gap, so 22 moves up to
    // the second button.
    EXPECT_EQ(Button(0)->text(), "1.answer 20");
    EXPECT_EQ(Button(1)->text(), "2.answer 22");
    EXPECT_FALSE(ButtonShown(2));
    engine::ui::PointerEventData click;
    // The capture starts before the click, because the line about the left out answers is written
    // when the third menu opens.
    testing_support::LogCapture log;
    Button(1)->OnPointerClick(click);
    UntilAsked();
    EXPECT_NE(Shown().find("<color=red>answer 22</color>"), std::string::npos);
    ASSERT_TRUE(ConversationVM::WaitingForInput) << "the menu of seven";
    EXPECT_TRUE(ButtonShown(4));
    EXPECT_EQ(Button(4)->text(), "5.answer 24");
    EXPECT_TRUE(log.Contains("a menu of 7 answers shows 5; 2 are left out")) << log.Joined();
    // Answer 6 exists in the script's list but has no button, so its key does nothing.
    Tap('6');
    EXPECT_TRUE(ConversationVM::WaitingForInput);
    Tap('5');
    UntilEnded();
    // A plain menu gives the position of the answer, here 2 and 5. The filtered menu gives the
    // string number, 22, as a position among the shown answers would not tell the script which one
    // was meant.
    EXPECT_EQ(vm->stack.at(50), 2);
    EXPECT_EQ(vm->stack.at(51), 22);
    EXPECT_EQ(vm->stack.at(52), 5);
}

TEST_F(ConversationPlay, aTypedAnswerIsSpokenAndKeptAsANewString) {
    // The built-in takes no arguments, so only the count 0 is pushed and popped. The register is
    // copied to cell 60, which the test reads after the end.
    Conversation(1, "PUSHI 0 CALLI 0 POP PUSHI 60 PUSH_REG STO EXIT_OP", {{"babl_ask", 0}});
    Creature(1).TalkTo();
    Wait(0.2f);
    ASSERT_TRUE(ConversationVM::WaitingForTyping);
    engine::ui::InputField* field = hud->InputControl.get();
    EXPECT_TRUE(field->sceneObject().activeSelf());
    EXPECT_TRUE(field->isFocused());
    // The text arrives as typed input and not as key presses, and goes to the field that has the
    // focus. The button shows it behind a prompt sign before Return is pressed.
    engine::InputSystem::Queue(engine::InputEvent::Text("mead"));
    Frames(2, 1.0f / 60.0f);
    EXPECT_EQ(Button(0)->text(), ">mead");
    Tap(engine::KeyCode::Return);
    EXPECT_FALSE(ConversationVM::WaitingForTyping);
    EXPECT_FALSE(field->sceneObject().activeSelf());
    Wait(0.3f);
    EXPECT_NE(Shown().find("<color=red>mead</color>"), std::string::npos) << Shown();
    UntilEnded();
    // The script receives a number and not the text. The typed words are stored as a new string in
    // the script's own block, so later instructions can use them like any other string.
    const int number = vm->stack.at(60);
    EXPECT_EQ(StringController::instance->GetString(kBlock, number), "mead");
}

// The script neither speaks nor asks, so it gives the machine no point at which to wait for a
// frame. The run must be cut off by a count of instructions. The check of InConversation is
// needed, since the wait also returns at its limit.
TEST_F(ConversationPlay, aLoopThatNeverPausesIsEndedWithALogLine) {
    Conversation(1, "loop: JMP loop");
    testing_support::LogCapture log;
    Creature(1).TalkTo();
    UntilEnded(600);
    EXPECT_FALSE(ConversationVM::InConversation);
    EXPECT_TRUE(log.Contains("instructions without a pause")) << log.Joined();
}

TEST_F(ConversationPlay, writesTheListingOfEachConversationItStarts) {
    Say(5, "Bread");
    Conversation(1, "PUSHI 5 SAY_OP EXIT_OP");
    Conversation(2, "EXIT_OP");
    const std::string path = GameModel::CurrentModel().BasePath + "conversation_debug.txt";
    // Opens the file anew on each call, so the second read can't return what the first one saw.
    auto read = [&path] {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    Creature(1).TalkTo();
    // No frame has passed since TalkTo, so the listing must be complete by the time TalkTo
    // returns.
    EXPECT_EQ(read(), "String Block = 3600\nCode Size = 4\n0:PUSHI  5\n2:SAY_OP  //Bread\n3:EXIT_OP\n");
    UntilEnded();
    Creature(2, 84, "second").TalkTo();
    // The second listing replaces the first and is not added to it.
    EXPECT_EQ(read(), "String Block = 3600\nCode Size = 1\n0:EXIT_OP\n");
    UntilEnded();
}

// ---- Built-in functions: one conversation per row that stores its arguments, calls and ends.

namespace {

// By default the value is stored in a cell of its own and the cell's number is passed. With byRef
// the value already is a cell number, as built-ins that write their arguments need.
struct Arg {
    int value;
    bool byRef = false; // the value is the cell index itself
};

// A result of 1 is ambiguous on its own: the call may have returned 1 or left the register alone.
// Rows of calls without a result therefore use check to look at what they changed.
struct Row {
    const char* name;
    std::vector<Arg> args;
    int result; // the result register afterwards; 1 is "left as it was"
    std::function<void()> before;
    std::function<void(ConversationPlay&)> check;
    std::vector<std::pair<int, int>> cells{}; // stored by the code before the call
};

} // namespace

class ConversationFunctions : public ConversationPlay {
protected:
    // Writes a script for one call and plays it to its end. For set_quest with 7 and 4 it stores 7
    // in cell 150 and 4 in cell 151, pushes 151, 150 and the count 2, and calls. The talker must
    // be set before, and its whoami is used directly as the slot, which holds for GK1.
    int Call(const Row& row) {
        std::string code;
        for (const auto& [cell, value] : row.cells) {
            code += "PUSHI " + std::to_string(cell) + " PUSHI " + std::to_string(value) + " STO ";
        }
        // Nine arguments, the longest row, take cells 150 to 158. The cells that rows fill for
        // themselves from 160 on are not touched.
        for (size_t k = 0; k < row.args.size(); ++k) {
            if (!row.args[k].byRef) {
                code += "PUSHI " + std::to_string(150 + k) + " PUSHI " + std::to_string(row.args[k].value) + " STO ";
            }
        }
        // The arguments are pushed last to first, so the first one lies directly under the count.
        // Testing k before lowering it lets the unsigned index stop at 0.
        for (size_t k = row.args.size(); k-- > 0;) {
            code += "PUSHI " + std::to_string(row.args[k].byRef ? row.args[k].value : static_cast<int>(150 + k)) + " ";
        }
        code += "PUSHI " + std::to_string(row.args.size()) + " CALLI 0 EXIT_OP";
        Conversation(talker->npc_whoami(), code, {{row.name, 0}});
        // The preparation runs after the script is loaded and before the talk, so it can still
        // change what the built-in will find.
        if (row.before) {
            row.before();
        }
        talker->TalkTo();
        UntilEnded();
        return vm->stack.result_register;
    }
    NPC* talker = nullptr;
};

TEST_F(ConversationFunctions, eachBuiltInReadsItsArgumentsAndDoesItsWork) {
    talker = &Creature(1, 84, "talker");
    Quest& quest = *Quest::instance;
    // 36 entries make 35 the last valid quest number, and the rows try 36, 99 and -1 as numbers
    // outside.
    quest.QuestVariables.assign(36, 0);
    GKCharacter& player = *GKCharacter::Instance;
    // The strings 20 and 21 differ only in case and compare as equal. String 22 contains 23 in
    // spite of the capital, but not the other way round.
    Say(20, "Bread");
    Say(21, "BREAD");
    Say(22, "Fresh Bread");
    Say(23, "bread");
    // An object under the inventory marker: entry 1024 of the object list.
    engine::SceneObject& loaf = Scene().CreateObject("a_loaf", world->InventoryMarker.get());
    ObjectInteraction& bread = loaf.AddComponent<ObjectInteraction>();
    bread.item_id = 176;
    bread.quality = 7;
    // With isquant set, the link is read as an amount, so count_inv gives 3. The row for
    // x_obj_stuff clears isquant, since there the link must be read as a link.
    bread.isquant = 1;
    bread.link = 3;
    NPC& other = Creature(7, 84, "other");

    // The rows run in order and build on each other. The 9 set for the first get_quest is read
    // again by the one in capitals, and x_skills adds 3 to the 4 set before it and gives 7. The
    // value 10001 makes x_clock, x_traps and x_skills read without changing anything.
    // teleport_player takes level, tile y and tile x, and keeps the level 2 as 1. For x_obj_stuff
    // the -1 in cell 160 comes back as 600 - 512 = 88, while the 5 in cell 161 is written to the
    // owner.
    const Row rows[] = {
        {"random", {{1}}, 1, {}, {}},
        {"random", {{0}}, 1, {}, {}},
        {"get_quest", {{3}}, 9, [&] { quest.QuestVariables[3] = 9; }, {}},
        {"GET_QUEST", {{3}}, 9, {}, {}},
        {"get_quest", {{36}}, 0, {}, {}},
        {"get_quest", {{-1}}, 0, {}, {}},
        {"set_quest", {{7}, {4}}, 1, {}, [](auto&) { EXPECT_EQ(Quest::instance->QuestVariables[4], 7); }},
        {"set_quest", {{7}, {99}}, 1, {}, [](auto&) { EXPECT_EQ(Quest::instance->QuestVariables.size(), 36u); }},
        {"x_clock", {{10001}, {3}}, 4, [&] { quest.x_clocks[3] = 4; }, {}},
        {"x_clock", {{7}, {3}}, 1, {}, [](auto&) { EXPECT_EQ(Quest::instance->x_clocks[3], 7); }},
        {"x_clock", {{7}, {16}}, 0, {}, {}},
        {"x_traps", {{5}, {10}}, 1, {}, [](auto&) { EXPECT_EQ(Quest::instance->variables[10], 5); }},
        {"x_traps", {{10001}, {10}}, 5, {}, [](auto&) { EXPECT_EQ(Quest::instance->variables[10], 5); }},
        {"x_traps", {{1}, {128}}, 0, {}, {}},
        {"x_skills", {{10001}, {0}, {0}, {0}}, 4, [&] { player.PlayerSkills->SetSkill(1, 4); }, {}},
        {"x_skills", {{3}, {0}, {0}, {0}}, 7, {}, {}},
        {"x_skills", {{3}, {25}, {0}, {0}}, 0, {}, {}},
        {"x_exp", {{50}}, 1, [&] { player.EXP = 10; }, [](auto&) { EXPECT_EQ(GKCharacter::Instance->EXP, 60); }},
        {"sex", {{3}, {4}}, 4, [&] { player.isFemale = false; }, {}},
        {"sex", {{3}, {4}}, 3, [&] { player.isFemale = true; }, {}},
        {"length", {{22}}, 11, {}, {}},
        {"compare", {{20}, {21}}, 1, {}, {}},
        {"compare", {{20}, {22}}, 0, {}, {}},
        {"contains", {{150, true}, {151, true}}, 1, {}, {}, {{150, 22}, {151, 23}}},
        {"contains", {{150, true}, {151, true}}, 0, {}, {}, {{150, 23}, {151, 22}}},
        {"teleport_player", {{2}, {12}, {34}}, 1, {},
         [](ConversationPlay&) {
             ConversationVM* m = ConversationVM::instance;
             EXPECT_TRUE(m->Teleport);
             EXPECT_EQ(m->TeleportLevel, 1);
             EXPECT_EQ(m->TeleportTileX, 34);
             EXPECT_EQ(m->TeleportTileY, 12);
         }},
        {"set_attitude", {{3}, {7}}, 1, {}, [&](auto&) { EXPECT_EQ(other.npc_attitude(), 3); }},
        {"check_inv_quality", {{1024}}, 7, {}, {}},
        {"count_inv", {{1024}}, 3, {}, {}},
        {"check_inv_quality", {{5000}}, 0, {}, {}},
        {"find_inv", {{0}, {176}}, 1024,
         [&] { talker->sceneObject().GetComponent<Container>()->AddItemToContainer(&bread); }, {}},
        {"take_from_npc_inv", {{1}}, 1024, {}, {}},
        {"take_from_npc_inv", {{0}}, 0, {}, {}},
        {"find_inv", {{0}, {177}}, 0, {}, {}},
        {"find_inv", {{4}, {176}}, 0, {}, {}},
        {"x_obj_stuff", {{0}, {0}, {0}, {160, true}, {0}, {161, true}, {162, true}, {163, true}, {164, true}}, 1,
         [&] {
             bread.isquant = 0;
             bread.link = 600;
             bread.owner = 0;
         },
         [&](auto&) {
             EXPECT_EQ(vm->stack.at(160), 88) << "a GK1 link less 512";
             EXPECT_EQ(bread.owner, 5);
             EXPECT_EQ(vm->stack.at(162), 7);
             EXPECT_EQ(vm->stack.at(163), 176);
             bread.isquant = 1;
             bread.link = 3;
         },
         {{160, -1}, {161, 5}, {162, 0}, {163, 0}, {164, 1024}}},
        {"babl_hack", {{1}}, 1, [&] { quest.FightingInArena = true; }, {}},
        {"babl_hack", {{3}}, 0, {}, {}},
        {"babl_hack", {{0}}, 1, {}, [](auto&) { EXPECT_TRUE(Quest::instance->FightingInArena); }},
        {"babl_hack", {{1}}, 1, {}, [](auto&) { EXPECT_FALSE(Quest::instance->FightingInArena); }},
        {"babl_hack", {{1}}, 0, {}, {}},
        {"gronk_door", {{0}, {12}, {34}}, 0, {}, {}},
        {"set_likes_dislikes", {{1}, {2}}, 1, {}, {}},
        {"no_such_thing", {{1}}, 1, {}, {}},
        {"do_offer", {}, 1, {}, {}},
    };
    for (const Row& row : rows) {
        testing_support::LogCapture log;
        // Set anew before each row, so a result left by the row before can't pass for this one's.
        // A built-in that returns nothing is recognised by the 1 still being there.
        vm->stack.result_register = 1;
        const int got = Call(row);
        EXPECT_EQ(got, row.result) << row.name << " " << log.Joined();
        if (row.check) {
            row.check(*this);
        }
    }
}

// Only the log lines are compared here; the results in the rows are not looked at.
TEST_F(ConversationFunctions, writesTheLogLinesOfItsDiagnosticAndRefusedCalls) {
    // The whoami 12 is also the slot, and it appears in the line about the unimplemented function.
    // The 3 at the end of that line is the operand word of CALLI, as PUSHI 0 takes words 0 and 1
    // and CALLI words 2 and 3.
    talker = &Creature(12, 84, "talker");
    Quest::instance->QuestVariables.assign(36, 0);
    struct Case {
        Row row;
        const char* line;
    };
    const Case cases[] = {
        {{"set_likes_dislikes", {{1}, {2}}, 1, {}, {}}, "set_likes_dislikes(1,2)"},
        {{"x_obj_pos", {{1}, {2}, {3}, {4}, {5}}, 1, {}, {}}, "x_obj_pos (1,2,3,4,5)"},
        {{"x_traps", {{5}, {10}}, 1, {}, {}}, "x_traps :5 10"},
        {{"x_clock", {{10001}, {3}}, 1, {}, {}}, "x_clock returning: 0 from 3"},
        {{"get_quest", {{40}}, 1, {}, {}}, "invalid quest no 40"},
        {{"set_quest", {{1}, {40}}, 1, {}, {}}, "Setting invalid quest no 40"},
        {{"random", {{-3}}, 1, {}, {}}, "random -3 below 1 gives 1"},
        {{"gronk_door", {{0}, {12}, {34}}, 1, {}, {}}, "Unable to find door to gronk  at 34 12"},
        {{"babl_hack", {{9}}, 1, {}, {}}, "Unimplemented babl hack 9"},
        {{"teleport_player", {{2}, {12}, {34}}, 1, {}, {}}, "teleporting to 2 34 12"},
        {{"Mystery_Call", {}, 1, {}, {}}, "Conversation : 12unimplemented function Mystery_Call instr at 3"},
    };
    for (const Case& c : cases) {
        // Each row has its own capture, so a line written by an earlier call can't satisfy it.
        testing_support::LogCapture log;
        Call(c.row);
        EXPECT_TRUE(log.Contains(c.line)) << c.line << "\n" << log.Joined();
    }
    // A door's object without its control.
    Scene().CreateObject("door_034_012", GameWorldController::DynamicObjectMarker()).AddComponent<ObjectInteraction>();
    testing_support::LogCapture log;
    // The register is 0 although a door object exists, so a script can't take the failed call for
    // a success.
    EXPECT_EQ(Call({"gronk_door", {{0}, {12}, {34}}, 0, {}, {}}), 0);
    EXPECT_TRUE(log.Contains("Unable to find doorcontrol to gronk  at 34 12")) << log.Joined();
}
