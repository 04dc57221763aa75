#include "hud/ScrollController.h"

#include "hud/InputHandler.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Hollowmark::InputHandler;
using Hollowmark::ScrollController;

TEST(ScrollController, wrapsAndSplitsMessagesIntoLines) {
    ScrollController scroll;
    const std::string hundred = std::string(10, 'a') + " " + std::string(89, 'b');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {std::string(65, 'x'), {std::string(65, 'x')}},
        {hundred, {std::string(10, 'a'), std::string(89, 'b')}},
        {"one\\ntwo", {"one", "two"}},
        {"trailing  \n\n", {"trailing"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scroll.ParseParagraphs(c.text), c.lines) << c.text;
    }
}

TEST(ScrollController, keepsTheNewestLinesAndEchoesTheTypedInputAfterTheLast) {
    ScrollController scroll;
    for (int i = 1; i <= 6; ++i) {
        scroll.Add("line " + std::to_string(i));
    }
    EXPECT_EQ(scroll.ptr, 5);
    EXPECT_EQ(scroll.NewUIOUt, "line 2\nline 3\nline 4\nline 5\nline 6 \n");

    scroll.Set("only");
    EXPECT_EQ(scroll.NewUIOUt, "only \n");
    scroll.Clear();
    EXPECT_EQ(scroll.NewUIOUt, "");
    EXPECT_EQ(scroll.ptr, 0);
}

class ScrollWithInput : public EngineTest {};

TEST_F(ScrollWithInput, theAnvilQuestionEchoesYesOrNo) {
    auto& object = Scene().CreateObject("InputControl");
    auto& input = object.AddComponent<InputHandler>();
    ScrollController scroll;
    scroll.InputCtrl = &input;
    input.currentInputMode = InputHandler::InputAnvil;
    struct Case {
        const char* typed;
        const char* field;
        const char* echo;
    };
    const Case cases[] = {{"y", "Y", "Yes"}, {"maybe", "N", "No"}, {"", "N", "No"}};
    for (const auto& c : cases) {
        input.text = c.typed;
        scroll.Set("Repair it?");
        EXPECT_EQ(input.text, c.field) << c.typed;
        EXPECT_EQ(scroll.NewUIOUt, std::string("Repair it? ") + c.echo + "\n") << c.typed;
    }
}
