/*
 * Checks how the message scroll turns text into lines, keeps a bounded list of them and shows that
 * list. The first two tests use a bare ScrollController and read its result from ParseParagraphs
 * or output(). The fixture tests add scene objects, so the same text can be followed from the
 * input field through the controller to the labels. In those, what is typed is appended after the
 * newest line, so the expected strings end in the echo and a newline.
 */
#include "hud/ScrollController.h"

#include "hud/InputHandler.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Hollowmark::InputHandler;
using Hollowmark::ScrollController;

TEST(ScrollController, wrapsAndSplitsMessagesIntoLinesAtEachWidth) {
    // This is 100 characters with its blank at index 10. At width 65 the break falls back to that
    // blank, which is dropped, and the remaining 89 b's stay whole although they exceed the width,
    // because the blank-free rest is under twice 65.
    const std::string hundred = std::string(10, 'a') + " " + std::string(89, 'b');
    const std::string words54 = std::string(50, 'w') + " " + std::string(10, 'v'); // blank at 50
    struct Case {
        int width;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {65, std::string(65, 'x'), {std::string(65, 'x')}},
        {65, hundred, {std::string(10, 'a'), std::string(89, 'b')}},
        {65, "one\\ntwo", {"one", "two"}},
        {65, "trailing  \n\n", {"trailing"}},
        {65, "", {""}},
        {54, std::string(54, 'x'), {std::string(54, 'x')}},
        {54, words54, {std::string(50, 'w'), std::string(10, 'v')}},
        {48, std::string(20, 'p') + " " + std::string(40, 'q'), {std::string(20, 'p'), std::string(40, 'q')}},
        // Past twice the width the text is cut at the width and the rest wrapped from there.
        {48,
         std::string(40, 'a') + " " + std::string(20, 'b') + " " + std::string(60, 'c'),
         {std::string(40, 'a'), std::string(20, 'b'), std::string(60, 'c')}},
        // No blank in the first segment: a hard break at the width, not a lost character or an endless loop.
        {65, std::string(100, 'z'), {std::string(65, 'z'), std::string(35, 'z')}},
        {48, std::string(150, 'k'), {std::string(48, 'k'), std::string(48, 'k'), std::string(48, 'k'), "kkkkkk"}},
    };
    for (const auto& c : cases) {
        // A new controller for each case keeps the width and any stored lines from carrying over.
        ScrollController scroll;
        scroll.LineWidth = c.width;
        EXPECT_EQ(scroll.ParseParagraphs(c.text), c.lines) << c.width << ": " << c.text;
    }
}

TEST(ScrollController, keepsTheNewestLinesAndEchoesAfterTheLast) {
    ScrollController scroll;
    for (int i = 1; i <= 6; ++i) {
        scroll.Add("line " + std::to_string(i));
    }
    EXPECT_EQ(scroll.ptr, 5);
    // The blank before the final newline separates the last line from the typed text, and it is
    // there even when nothing has been typed.
    EXPECT_EQ(scroll.output(), "line 2\nline 3\nline 4\nline 5\nline 6 \n");

    // A scene capacity above the list's length is held to it.
    scroll.MaxEntries = 9;
    scroll.Add("line 7");
    EXPECT_EQ(scroll.output(), "line 3\nline 4\nline 5\nline 6\nline 7 \n");

    scroll.Set("only");
    EXPECT_EQ(scroll.output(), "only \n");
    scroll.Clear();
    EXPECT_EQ(scroll.output(), "");
    EXPECT_EQ(scroll.ptr, 0);
}

class ScrollWithInput : public EngineTest {};

TEST_F(ScrollWithInput, showsOnItsLabelsWithTheTypedTextAndColourTags) {
    auto& object = Scene().CreateObject("MessageScroll");
    auto& scroll = object.AddComponent<ScrollController>();
    auto& plain = Scene().CreateObject("Plain").AddComponent<engine::ui::Text>();
    auto& rich = Scene().CreateObject("Rich").AddComponent<engine::ui::Text>();
    auto& field = Scene().CreateObject("InputControl").AddComponent<engine::ui::InputField>();
    scroll.NewUIOUt = &plain;
    scroll.TextOutput = &rich;
    scroll.InputCtrl = &field;
    // The labels follow typing through this listener, so it has to be attached before the field's
    // text is set below.
    field.onValueChanged.Add([&scroll](const std::string&) { scroll.InputCtrlChange(); });

    scroll.Add("Move how many?", "<color=red>");
    field.text("12");
    EXPECT_EQ(plain.text(), "<color=red>Move how many?</color> 12\n");
    EXPECT_EQ(rich.text(), plain.text());

    // A description shown for a moment leaves the stored lines alone.
    scroll.DirectSet("a sword");
    // The label alone changes here. PrintList then rebuilds it from the stored line, including the
    // colour tags and the typed 12.
    EXPECT_EQ(plain.text(), "a sword");
    scroll.PrintList();
    EXPECT_EQ(plain.text(), "<color=red>Move how many?</color> 12\n");
}

TEST_F(ScrollWithInput, theAnvilQuestionEchoesYesOrNo) {
    auto& object = Scene().CreateObject("InputControl");
    auto& field = object.AddComponent<engine::ui::InputField>();
    auto& input = object.AddComponent<InputHandler>();
    // This controller has no labels, so the echo is read through output().
    ScrollController scroll;
    scroll.InputCtrl = &field;
    input.currentInputMode = InputHandler::InputAnvil;
    struct Case {
        const char* typed;
        const char* field;
        const char* echo;
    };
    // A y anywhere in the answer counts as yes, as "oky" shows, while an empty answer counts as
    // no. The field itself is rewritten to a single letter.
    const Case cases[] = {{"y", "Y", "Yes"}, {"maybe", "N", "No"}, {"", "N", "No"}, {"oky", "Y", "Yes"}};
    for (const auto& c : cases) {
        field.text(c.typed);
        scroll.Set("Repair it?");
        EXPECT_EQ(field.text(), c.field) << c.typed;
        EXPECT_EQ(scroll.output(), std::string("Repair it? ") + c.echo + "\n") << c.typed;
    }
}
