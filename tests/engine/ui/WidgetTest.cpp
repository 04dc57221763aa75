/*
 * Exercises the input field, toggle, dropdown and scroll view as a user would, with clicks, wheel
 * notches, typed text and keys. Text and keys are queued on the event system and take effect when
 * Process next runs, so a test queues a batch, processes it and then reads the widget. Widgets
 * that need a label, mark or content get it assigned by hand before they are used. The last test
 * starts one step earlier, with raw device events that reach the widgets through the frame loop.
 */
#include "UiTestSupport.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::ui;

class WidgetTest : public UiTest {
protected:
    // Builds the field on an image at (100, 100) of 200 by 30, so a click at (150, 110) hits it.
    // The label fills the same area and is taken out of raycasting so that the box stays the
    // pointer's target.
    InputField& Field(const std::string& name) {
        auto& box = ImageWidget(name, 100, 100, 200, 30);
        auto& field = box.sceneObject().AddComponent<InputField>();
        auto& label = Widget(name + "Text", 0, 0, 200, 30, &box.sceneObject()).AddComponent<Text>();
        label.raycastTarget = false;
        field.textComponent = &label;
        return field;
    }
};

TEST_F(WidgetTest, anInputFieldTakesTypedTextWhileFocusedAndSubmitsOnReturn) {
    InputField& field = Field("Answer");
    std::vector<std::string> submitted;
    field.onSubmit.Add([&submitted](const std::string& t) { submitted.push_back(t); });

    // Typing without the focus goes nowhere; a click gives the focus.
    events->AddText("lost");
    // This frame consumes the queued text while nothing has the focus, so the click that follows
    // does not bring it back.
    Pointer({150, 110});
    EXPECT_EQ(field.text(), "");
    Click({150, 110});
    ASSERT_TRUE(field.isFocused());
    events->AddText("héllo");
    // Backspace leaves "héll" with the caret at its end; Home and Delete then remove the h. The é
    // takes two bytes in UTF-8 but counts as one character here.
    events->AddKey(UiKey::Backspace);
    events->AddKey(UiKey::Home);
    events->AddKey(UiKey::Delete);
    events->Process();
    EXPECT_EQ(field.text(), "éll");
    EXPECT_EQ(field.textComponent->text(), "éll");
    // From the end of "éll", two steps left put the caret just after the é, which is where the "!"
    // goes in.
    events->AddKey(UiKey::End);
    events->AddKey(UiKey::Left);
    events->AddKey(UiKey::Left);
    events->AddText("!");
    events->Process();
    EXPECT_EQ(field.text(), "é!ll");

    events->AddKey(UiKey::Return);
    events->Process();
    EXPECT_EQ(submitted, std::vector<std::string>{"é!ll"});
    EXPECT_FALSE(field.isFocused());

    // A click elsewhere takes the focus away again.
    field.ActivateInputField();
    EXPECT_TRUE(field.isFocused());
    Click({600, 400});
    EXPECT_FALSE(field.isFocused());
}

TEST_F(WidgetTest, anIntegerFieldTakesDigitsAndOneLeadingMinus) {
    InputField& field = Field("Count");
    field.contentType = InputField::ContentType::IntegerNumber;
    field.characterLimit = 4;
    field.ActivateInputField();
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Letters are dropped, a minus counts only as the first character, and the limit of four cuts
    // "123456" to "1234".
    const Case cases[] = {{"12a3", "123"}, {"-5", "-5"}, {"5-", "5"}, {"--7", "-7"}, {"123456", "1234"}, {"x", ""}};
    for (const auto& c : cases) {
        // Emptied for each case, so digits left from the one before cannot use up the character
        // limit.
        field.text("");
        field.ActivateInputField();
        events->AddText(c.typed);
        events->Process();
        EXPECT_EQ(field.text(), c.kept) << c.typed;
    }
}

TEST_F(WidgetTest, aToggleFlipsAndShowsItsMarkOnlyWhileOn) {
    auto& box = ImageWidget("Music", 0, 0, 20, 20);
    auto& mark = ImageWidget("Check", 2, 2, 16, 16, &box.sceneObject());
    // The mark covers the middle of the box, which is where the test clicks, so it must not be a
    // raycast target.
    mark.raycastTarget = false;
    auto& toggle = box.sceneObject().AddComponent<Toggle>();
    toggle.graphic = &mark;
    std::vector<bool> changes;
    toggle.onValueChanged.Add([&changes](bool on) { changes.push_back(on); });
    Frames(1);
    EXPECT_FALSE(mark.enabled());
    Click(CentreOf("Music"));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.enabled());
    Click(CentreOf("Music"));
    // The second click has already switched the toggle off, so this sets the value it has and the
    // list stays at two entries.
    toggle.isOn(false); // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, aDropdownOpensItsListAndTakesTheItemPressedByName) {
    auto& box = ImageWidget("Quality", 100, 300, 120, 20);
    auto& caption = Widget("Caption", 0, 0, 120, 20, &box.sceneObject()).AddComponent<Text>();
    caption.raycastTarget = false;
    auto& dropdown = box.sceneObject().AddComponent<Dropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    dropdown.captionText = &caption;
    std::vector<int> chosen;
    dropdown.onValueChanged.Add([&chosen](int v) { chosen.push_back(v); });
    Frames(1);
    EXPECT_EQ(caption.text(), "Low");

    Click(CentreOf("Quality"));
    ASSERT_TRUE(dropdown.IsExpanded());
    // Items are named by their index, counted from zero, and their option, which lets a test find
    // and press one by name.
    ASSERT_NE(Scene().Find("Item 2: High"), nullptr);
    // The list lies below the dropdown.
    EXPECT_LT(CentreOf("Item 2: High").y, 300.0f);
    Click(CentreOf("Item 2: High"));
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text(), "High");
    EXPECT_FALSE(dropdown.IsExpanded());
    // The expanded flag is read right after the click, but the list object is looked for only once
    // a frame has run.
    Frames(1);
    EXPECT_EQ(Scene().Find("Dropdown List"), nullptr);

    // A click beside the open list closes it and chooses nothing.
    Click(CentreOf("Quality"));
    Click({600, 10});
    EXPECT_FALSE(dropdown.IsExpanded());
    // One entry in all: neither opening the list nor closing it without a choice reports a value.
    EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(WidgetTest, aDropdownListTallerThanTheCanvasScrollsAndOpensAtTheChosenItem) {
    auto& box = ImageWidget("Record", 100, 300, 120, 20);
    auto& dropdown = box.sceneObject().AddComponent<Dropdown>();
    // A hundred rows would have to be less than five pixels high to fit into 480, so the list has
    // to scroll.
    for (int i = 0; i < 100; ++i) {
        dropdown.options.push_back("Record " + std::to_string(i));
    }
    dropdown.SetValueWithoutNotify(50);
    Frames(1);
    Click(CentreOf("Record"));
    ASSERT_TRUE(dropdown.IsExpanded());
    engine::SceneObject* list = Scene().Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    Canvas::UpdateAll(640, 480);
    // A copy of the list's visible frame, which then serves as the fixed window that item
    // positions are tested against.
    const engine::Rect shown = list->GetComponent<RectTransform>()->screenRect();
    EXPECT_LE(shown.height, 480.0f) << "the list keeps inside the canvas";
    EXPECT_GE(shown.y, 0.0f);
    // CentreOf lays the canvases out again before it measures, so each call sees the current
    // scroll position. Only the height of the item's centre is tested.
    const auto inside = [&](const std::string& item) {
        const float y = CentreOf(item).y;
        return y > shown.y && y < shown.y + shown.height;
    };
    EXPECT_TRUE(inside("Item 50: Record 50")) << "opened at the chosen item";
    // The last item has to start out of view, or the loop below would end without turning the
    // wheel once.
    EXPECT_FALSE(inside("Item 99: Record 99"));
    // The bound of 40 notches ends the loop even if the wheel moves nothing; the assertion after
    // it then reports that.
    for (int i = 0; i < 40 && !inside("Item 99: Record 99"); ++i) {
        events->SetPointer(shown.center(), {}, {0, -1});
        events->Process();
        Canvas::UpdateAll(640, 480);
    }
    ASSERT_TRUE(inside("Item 99: Record 99")) << "the wheel scrolls the list";
    Click(CentreOf("Item 99: Record 99"));
    EXPECT_EQ(dropdown.value(), 99);
}

TEST_F(WidgetTest, aScrollViewScrollsItsContentWithTheWheelWithinItsRange) {
    auto& view = ImageWidget("Log", 0, 0, 200, 100);
    view.sceneObject().AddComponent<RectMask>();
    auto& content = Widget("Content", 0, 0, 200, 300, &view.sceneObject());
    auto& contentRect = *content.GetComponent<RectTransform>();
    // Anchored along the view's top edge with the pivot at its own top: a width delta of 0 takes
    // the view's 200 units, and a growing anchored y moves the content up.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.pivot({0.5f, 1.0f});
    contentRect.sizeDelta({0, 300});
    contentRect.anchoredPosition({0, 0});
    ImageWidget("Line", 0, 0, 200, 20, &content).raycastTarget = true;
    auto& scroll = view.sceneObject().AddComponent<ScrollView>();
    scroll.content = &contentRect;
    Canvas::UpdateAll(640, 480);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    // Two notches down over a child of the content: the event reaches the view.
    events->SetPointer({50, 50}, {}, {0, -2});
    events->Process();
    // Two notches give 40, so one notch is 20 units.
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 40.0f);
    events->SetPointer({50, 50}, {}, {0, -50});
    events->Process();
    // Fifty notches would add 1000, but the range ends at 200, the content's height of 300 less
    // the view's 100.
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    scroll.verticalNormalizedPosition(0.5f);
    // The normalized position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the
    // 200.
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 100.0f);
}

TEST_F(WidgetTest, theInputDevicesFeedThePointerTheTextAndTheKeysInTheFrameLoop) {
    using engine::InputEvent;
    using engine::InputSystem;
    InputField& field = Field("Name");
    std::vector<std::string> submitted;
    field.onSubmit.Add([&submitted](const std::string& t) { submitted.push_back(t); });
    EventSystem::inputFeed = FeedFromInput;
    // A press and release between two frames still clicks.
    InputSystem::Queue(InputEvent::MouseMove({150, 110}, {0, 0}));
    // Both button events are queued before a frame runs; looking only at the final button state
    // would show no press at all.
    InputSystem::Queue(InputEvent::MouseButton(0, true, {150, 110}));
    InputSystem::Queue(InputEvent::MouseButton(0, false, {150, 110}));
    Frames(2);
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(InputSystem::IsTextInputActive());
    InputSystem::Queue(InputEvent::Text("ab"));
    // Text and keys must keep their order: "ab" loses its b before "c" arrives, giving "ac". With
    // all the text taken first, the result would be "ab".
    InputSystem::Queue(InputEvent::Key(engine::KeyCode::Backspace, true));
    InputSystem::Queue(InputEvent::Text("c"));
    InputSystem::Queue(InputEvent::Key(engine::KeyCode::Return, true));
    Frames(1);
    // The feed is static, so it would stay installed after this test if it were not cleared.
    EventSystem::inputFeed = nullptr;
    EXPECT_EQ(submitted, std::vector<std::string>{"ac"});
    // Text input was switched on with the focus, and submitting with Return ends both.
    EXPECT_FALSE(InputSystem::IsTextInputActive());
}
