// Speech, substitution, answer menus and typed answers.
#include "conversation/ConversationVM.h"

#include "hud/ConversationButton.h"
#include "hud/GKHUD.h"
#include "hud/InputHandler.h"
#include "hud/ScrollController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

#include <regex>

namespace Hollowmark {

namespace {

// Serves as a test for blank text; say_op prints its lines untrimmed.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

const char* ColourOf(int printType) {
    switch (printType) {
    case ConversationVM::PC_SAY: return "<color=red>";
    case ConversationVM::PRINT_SAY: return "<color=purple>";
    default: return "<color=black>";
    }
}

void AddToConversation(const std::string& text, const std::string& colour) {
    if (GKHUD* hud = GKHUD::instance; hud && hud->Conversation_tl) {
        hud->Conversation_tl->Add(text, colour);
    }
}

void ClearMessageScroll() {
    if (GKHUD* hud = GKHUD::instance; hud && hud->MessageScroll) {
        hud->MessageScroll->Clear();
    }
}

// Ten digits or more could exceed int and make stoi throw, so they count as 0, as does a missing
// number.
int Number(const std::string& digits) {
    if (digits.empty() || digits.size() > 9) {
        return 0;
    }
    return std::stoi(digits);
}

// Keeps empty parts, so n separators give n + 1 parts. The separator must not be empty: find would
// match at the same spot without end.
std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(by); at != std::string::npos; at = text.find(by, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + by.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

} // namespace

engine::Routine ConversationVM::say_op(int n) {
    co_await say_op(n, NPC_SAY);
    co_await engine::NextFrame{};
}

engine::Routine ConversationVM::say_op(int n, int PrintType) {
    co_await say_op(StringAt(n), PrintType);
    co_await engine::NextFrame{};
}

// Takes the text by value so that the coroutine frame owns it across the waits. Blank text prints
// nothing, because the line loop skips it, but the delays still run.
engine::Routine ConversationVM::say_op(std::string text, int PrintType) {
    co_await engine::WaitForSecondsRealtime{0.2f};
    if (Trim(text).empty()) {
        co_await engine::NextFrame{};
    }
    if (text.find('@') != std::string::npos) {
        text = TextSubstitute(text);
    }
    const std::string colour = ColourOf(PrintType);
    for (const std::string& line : Split(text, "\n")) {
        if (Trim(line).empty()) {
            continue;
        }
        const std::vector<std::string> paragraphs = Split(line, "\\m");
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            AddToConversation(paragraphs[i], colour);
            // Pauses between paragraphs, not after the last: "Hello\mBye" prints Hello, then MORE,
            // waits, then prints Bye.
            if (i + 1 < paragraphs.size()) {
                AddToConversation("MORE", "<color=white>");
                co_await WaitForMore();
            }
        }
    }
    co_await engine::WaitForSecondsRealtime{0.2f};
    co_await engine::NextFrame{};
}

// Matches are found in the untouched text while the replacements go into a copy, since changing
// the searched string would invalidate the regex iterators. A token whose replacement comes out
// empty stays in the text as it is.
std::string ConversationVM::TextSubstitute(const std::string& text) const {
    static const std::regex pattern("([@][GSP][SI])([0-9]*)([S][I])?([0-9]*)?([C][0-9]*)?");
    std::string result = text;
    const CnvStack& s = stack;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string code = m[1].str();
        const int n = Number(m[2].str());
        const int mm = Number(m[4].str());
        std::string replacement;
        if (code == "@GS") {
            replacement = StringAt(s.at(n));
        } else if (code == "@GI") {
            engine::Logf("@GI String replacement ({})", n);
            replacement = std::to_string(s.at(n));
        } else if (code == "@SS") {
            // A second number adds one indirection, and the first is then ignored. With basep 50,
            // "@SS2SI3" reads cell 53; if that holds 7, cell 57 gives the string number. Plain
            // "@SS2" takes it from cell 52.
            replacement = mm == 0 ? StringAt(s.at(s.basep + n)) : StringAt(s.at(s.basep + s.at(s.basep + mm)));
        } else if (code == "@SI") {
            replacement = std::to_string(s.at(s.basep + n + (_RES == "GK2" ? 0 : 1)));
        } else if (code == "@PS") {
            replacement = StringAt(s.at(s.at(s.basep + n)));
        } else if (code == "@PI") {
            replacement = std::to_string(s.at(s.at(s.basep + n)));
        }
        if (replacement.empty()) {
            continue;
        }
        const std::string token = m[0].str();
        // Searching on from behind the inserted text keeps a replacement that contains its own
        // token from looping for ever.
        for (size_t at = result.find(token); at != std::string::npos; at = result.find(token, at + replacement.size())) {
            result.replace(at, token.size(), replacement);
        }
    }
    return result;
}

int ConversationVM::AnswerButtons() const {
    GKHUD* hud = GKHUD::instance;
    const int buttons = hud ? static_cast<int>(hud->ConversationOptions.size()) : 0;
    return std::min(buttons, MaxAnswers);
}

// Buttons are numbered from 1, so button 1 is element 0 of ConversationOptions.
void ConversationVM::ShowAnswer(int button, const std::string& text) {
    GKHUD* hud = GKHUD::instance;
    if (!hud || button < 1 || button > static_cast<int>(hud->ConversationOptions.size())) {
        return;
    }
    const auto& option = hud->ConversationOptions[static_cast<size_t>(button - 1)];
    if (!option) {
        return;
    }
    if (auto* b = option->GetComponent<ConversationButton>()) {
        b->SetText(text);
    }
    GKHUD::EnableDisableControl(option, true);
}

void ConversationVM::AddAnswer(int stringNo) {
    std::string text = StringAt(stringNo);
    if (text.find('@') != std::string::npos) {
        text = TextSubstitute(text);
    }
    // Counting up first makes the label and the button agree: the third answer reads "3." on
    // button 3. Callers check for a free button beforehand.
    ++MaxAnswer;
    ShowAnswer(MaxAnswer, std::to_string(MaxAnswer) + "." + text);
}

void ConversationVM::LogLeftOut(int dropped) const {
    if (dropped > 0) {
        engine::Logf("Conversation {}: a menu of {} answers shows {}; {} are left out", CurrentConversation,
                     MaxAnswer + dropped, MaxAnswer, dropped);
    }
}

// Reads string numbers from consecutive stack cells, beginning at Start, until one is 0 or less.
// CheckAnswer supplies PlayerAnswer while the routine waits.
engine::Routine ConversationVM::babl_menu(int Start) {
    ClearMessageScroll();
    co_await engine::WaitForSecondsRealtime{0.2f};
    usingBablF = false;
    MaxAnswer = 0;
    ClearConversationOptions();
    const int buttons = AnswerButtons();
    int dropped = 0;
    for (int i = Start; i >= 0 && i <= stack.Upperbound() && stack.at(i) > 0; ++i) {
        if (MaxAnswer >= buttons) {
            ++dropped;
            continue;
        }
        AddAnswer(stack.at(i));
    }
    LogLeftOut(dropped);
    co_await WaitForInput();
    // Dropped answers all come after the shown ones, so button and cell stay in step: with Start
    // 100, answer 3 is cell 102.
    co_await say_op(stack.at(Start + PlayerAnswer - 1), PC_SAY);
    stack.result_register = PlayerAnswer;
    co_await engine::NextFrame{};
}

// Works like babl_menu, but each string has a flag cell and a 0 flag hides it. The result is the
// chosen string's number, not its position: strings 11, 12, 13 with flags 1, 0, 1 put 13 on button
// 2, and choosing it returns 13.
engine::Routine ConversationVM::babl_fmenu(int Start, int flagIndex) {
    ClearConversationOptions();
    ClearMessageScroll();
    co_await engine::WaitForSecondsRealtime{0.2f};
    usingBablF = true;
    bablf_array.fill(0);
    MaxAnswer = 0;
    // Limiting the buttons to the size of bablf_array keeps the write below and the lookup in
    // CheckAnswer within it.
    const int buttons = std::min<int>(AnswerButtons(), static_cast<int>(bablf_array.size()));
    int dropped = 0;
    for (int i = Start; i >= 0 && i <= stack.Upperbound() && stack.at(i) != 0; ++i) {
        // The flag index moves on for hidden strings too, or later strings would be paired with
        // the wrong flags.
        const int flag = stack.at(flagIndex++);
        if (flag == 0) {
            continue;
        }
        if (MaxAnswer >= buttons) {
            ++dropped;
            continue;
        }
        // Must come before AddAnswer, which raises MaxAnswer.
        bablf_array[static_cast<size_t>(MaxAnswer)] = stack.at(i);
        AddAnswer(stack.at(i));
    }
    LogLeftOut(dropped);
    co_await WaitForInput();
    co_await say_op(bablf_ans >= 1 && bablf_ans <= 10 ? bablf_array[static_cast<size_t>(bablf_ans - 1)] : 0, PC_SAY);
    stack.result_register = PlayerAnswer;
    co_await engine::NextFrame{};
}

// Button 1 serves as the prompt, and the typed text ends up in the string table so that
// result_register can hold its number like any other string.
engine::Routine ConversationVM::babl_ask() {
    PlayerTypedAnswer.clear();
    GKHUD* hud = GKHUD::instance;
    if (hud) {
        for (const auto& option : hud->ConversationOptions) {
            if (option) {
                if (auto* b = option->GetComponent<ConversationButton>()) {
                    b->SetText("");
                }
            }
        }
        ShowAnswer(1, ">");
        if (engine::ui::InputField* field = hud->InputControl.get()) {
            field->sceneObject().SetActive(true);
            if (auto* handler = field->GetComponent<InputHandler>()) {
                handler->target = &sceneObject();
                handler->currentInputMode = InputHandler::InputConversationWords;
            }
            field->contentType = engine::ui::InputField::ContentType::Standard;
            field->text("");
            field->ActivateInputField();
        }
    }
    co_await WaitForTypedInput();
    co_await say_op(PlayerTypedAnswer, PC_SAY);
    // Fetched again because the HUD may have changed while the routine was suspended.
    hud = GKHUD::instance;
    if (hud && hud->InputControl) {
        hud->InputControl->text("");
    }
    ClearMessageScroll();
    stack.result_register = AddString(PlayerTypedAnswer);
}

engine::Routine ConversationVM::WaitForInput() {
    WaitingForInput = true;
    // The lambda captures nothing, so the flag is static and shared by all ConversationVM objects.
    co_await engine::WaitUntil{[] { return !WaitingForInput; }};
}

engine::Routine ConversationVM::WaitForMore() {
    WaitingForMore = true;
    co_await engine::WaitUntil{[] { return !WaitingForMore; }};
}

engine::Routine ConversationVM::WaitForTypedInput() {
    WaitingForTyping = true;
    // Copies the input field into the prompt once a frame, so the player sees the text grow, until
    // OnSubmitPickup clears the flag.
    while (WaitingForTyping) {
        GKHUD* hud = GKHUD::instance;
        if (hud && hud->InputControl) {
            ShowAnswer(1, ">" + hud->InputControl->text());
        }
        co_await engine::NextFrame{};
    }
}

// A number outside the menu is ignored and the menu keeps waiting. After babl_fmenu, bablf_ans
// keeps the button while PlayerAnswer takes the string number behind it.
void ConversationVM::CheckAnswer(int AnswerNo) {
    if (AnswerNo < 1 || AnswerNo > MaxAnswer) {
        return;
    }
    if (usingBablF) {
        bablf_ans = AnswerNo;
        PlayerAnswer = bablf_array[static_cast<size_t>(AnswerNo - 1)];
        WaitingForInput = false;
        usingBablF = false;
        return;
    }
    PlayerAnswer = AnswerNo;
    WaitingForInput = false;
}

void ConversationVM::OnSubmitPickup(const std::string& text) {
    WaitingForTyping = false;
    if (GKHUD* hud = GKHUD::instance; hud && hud->InputControl) {
        hud->InputControl->sceneObject().SetActive(false);
    }
    PlayerTypedAnswer = text;
}

} // namespace Hollowmark
