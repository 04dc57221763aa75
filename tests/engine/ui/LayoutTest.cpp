#include "UiTestSupport.h"

#include "engine/render/null/NullRenderDevice.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

using namespace engine::ui;
using engine::Rect;

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, placesRectanglesByAnchorsPivotSizeAndPosition) {
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, size, position;
        Rect expected; // in a 640 x 480 parent at two pixels a unit
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {220, 190, 200, 100}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5}, {10, 10, 20, 20}},
        {{1, 1}, {1, 1}, {1, 1}, {10, 10}, {0, 0}, {620, 460, 20, 20}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {20, 20, 600, 440}}, // stretched, inset
        {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 30}, {0, -10}, {0, 400, 640, 60}},   // a top bar
    };
    canvas->scaleFactor(2.0f);
    auto& child = *Widget("Child", 0, 0, 1, 1).GetComponent<RectTransform>();
    for (const auto& c : cases) {
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.pivot(c.pivot);
        child.sizeDelta(c.size);
        child.anchoredPosition(c.position);
        Canvas::UpdateAll(640, 480);
        const Rect r = child.screenRect();
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    // Screen and local points go through the pivot, in canvas units.
    glm::vec2 local;
    ASSERT_TRUE(child.ScreenPointToLocalPoint({320, 460}, local));
    EXPECT_EQ(local, glm::vec2(0, 0));
    EXPECT_EQ(child.LocalPointToScreenPoint({10, -5}), glm::vec2(340, 450));
    EXPECT_EQ(child.rect(), (Rect{-160, -30, 320, 30}));
    // Moving the position moves the anchored position by the screen difference over the scale.
    child.position({330, 470, 0});
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(5, -5));
}

TEST_F(LayoutTest, scalesWithTheScreenByTheMatchMode) {
    canvas->uiScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->referenceResolution({320, 240});
    struct Case {
        Canvas::ScreenMatchMode mode;
        float match;
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {Canvas::ScreenMatchMode::Expand, 0, 800, 480, 2.0f},
        {Canvas::ScreenMatchMode::Expand, 0, 640, 960, 2.0f},
        {Canvas::ScreenMatchMode::Shrink, 0, 800, 480, 2.5f},
        {Canvas::ScreenMatchMode::MatchWidthOrHeight, 0, 640, 960, 2.0f},
        {Canvas::ScreenMatchMode::MatchWidthOrHeight, 1, 640, 960, 4.0f},
        {Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 320, 960, 2.0f}, // sqrt(1 x 4)
    };
    for (const auto& c : cases) {
        canvas->screenMatchMode(c.mode);
        canvas->matchWidthOrHeight(c.match);
        EXPECT_FLOAT_EQ(canvas->ScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

TEST_F(LayoutTest, batchesConsecutiveWidgetsOnOneTextureAndKeepsTheListWhileNothingChanges) {
    auto atlas = engine::Texture2D::Create(8, 8);
    auto other = engine::Texture2D::Create(8, 8);
    ImageWidget("A", 0, 0, 10, 10).texture(atlas);
    ImageWidget("B", 10, 0, 10, 10).texture(atlas);
    auto& c = ImageWidget("C", 20, 0, 10, 10);
    c.texture(other);
    ImageWidget("D", 30, 0, 10, 10).texture(atlas);

    const engine::UiDrawList* list = &Canvas::BuildDrawList(640, 480);
    ASSERT_EQ(list->batches.size(), 3u);
    EXPECT_EQ(list->batches[0].quadCount, 2u);
    EXPECT_EQ(list->batches[1].texture, other.get());
    EXPECT_EQ(list->quadCount(), 4u);

    c.texture(atlas);
    list = &Canvas::BuildDrawList(640, 480);
    ASSERT_EQ(list->batches.size(), 1u);
    EXPECT_EQ(list->batches[0].quadCount, 4u);

    // Moving a sibling to the front changes the drawing order even though no widget changed.
    Scene().Find("D")->transform().SetAsFirstSibling();
    list = &Canvas::BuildDrawList(640, 480);
    EXPECT_EQ(list->vertices[0].position, glm::vec2(30, 0));
    // Hidden objects draw nothing; the null device counts what would be drawn.
    Scene().Find("A")->SetActive(false);
    engine::NullRenderDevice device(640, 480);
    RenderUi(device);
    EXPECT_EQ(device.lastUiQuads(), 3u);
    EXPECT_EQ(device.lastUiDrawCalls(), 1);
}

TEST_F(LayoutTest, aGroupFadesAndAMaskClipsWhatIsUnderIt) {
    auto& panel = ImageWidget("Panel", 0, 0, 100, 100);
    panel.sceneObject().AddComponent<CanvasGroup>().alpha(0.5f);
    panel.sceneObject().AddComponent<RectMask>();
    ImageWidget("Inside", 50, 50, 100, 100, &panel.sceneObject());
    const engine::UiDrawList& list = Canvas::BuildDrawList(640, 480);
    ASSERT_EQ(list.quadCount(), 2u);
    EXPECT_EQ(list.vertices[0].color.a, 128);
    // The mask's own rectangle is its clip too, so both go in one clipped batch.
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_TRUE(list.batches[0].clipped);
    EXPECT_EQ(list.batches[0].clip, (Rect{0, 0, 100, 100}));
    // Clipped away, the child is no pointer target there.
    EXPECT_EQ(Canvas::Raycast({120, 120}).graphic, nullptr);
    EXPECT_EQ(&Canvas::Raycast({60, 60}).graphic->sceneObject(), Scene().Find("Inside"));
}

TEST_F(LayoutTest, textWrapsAlignsAndTakesItsColourAndSizeTags) {
    if (!Font::Default()) {
        GTEST_SKIP() << "no DejaVu font";
    }
    auto& o = Widget("Label", 0, 0, 200, 100);
    auto& text = o.AddComponent<Text>();
    text.fontSize(16);
    text.color(engine::Color::White());
    text.text("one <color=#FF0000>red</color> <size=32>B</size>");
    const engine::UiDrawList& list = Canvas::BuildDrawList(640, 480);
    // "one", "red" and "B": seven glyph quads; the blanks and the tags draw nothing.
    ASSERT_EQ(list.quadCount(), 7u);
    EXPECT_EQ(list.vertices[3 * 4].color, (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(list.vertices[0].color, (engine::Color32{255, 255, 255, 255}));
    const float bHeight = list.vertices[6 * 4 + 1].position.y - list.vertices[6 * 4].position.y;
    const float oneHeight = list.vertices[0 * 4 + 1].position.y - list.vertices[0].position.y;
    EXPECT_GT(bHeight, 1.5f * oneHeight);
    // Upper left: the first glyph sits near the top-left corner.
    EXPECT_LT(list.vertices[0].position.x, 4.0f);
    EXPECT_GT(list.vertices[1].position.y, 75.0f);

    // Wrapped at the width, a long word breaking inside itself.
    text.text("alpha beta gamma delta " + std::string(40, 'w'));
    o.GetComponent<RectTransform>()->sizeDelta({100, 200});
    Canvas::BuildDrawList(640, 480);
    const float lineHeight = Font::Default()->GetMetrics(16).lineHeight;
    EXPECT_GE(text.preferredHeight(), 4 * lineHeight);
    EXPECT_LE(text.preferredWidth(), 100.0f);
    // An unknown tag is plain text.
    EXPECT_EQ(Text::StripTags("<color=red>a</color><x>b"), "a<x>b");

    // Centred in the middle, lower right: the text moves with the alignment.
    text.text("x");
    text.alignment(TextAnchor::LowerRight);
    const engine::UiDrawList& right = Canvas::BuildDrawList(640, 480);
    EXPECT_GT(right.vertices[0].position.x, 85.0f);
    EXPECT_LT(right.vertices[0].position.y, 10.0f);
}

TEST_F(LayoutTest, malformedTextAndTagsDrawWithoutHarm) {
    if (!Font::Default()) {
        GTEST_SKIP() << "no DejaVu font";
    }
    auto& text = Widget("Label", 0, 0, 50, 20).AddComponent<Text>();
    const std::string cases[] = {
        "\xFF\xC3",                                 // a stray byte, a cut-off sequence
        "\xE2\x82",                                 // cut off at the end
        "</color></size></b><color=#12>x<size=0>y", // closing what is not open, bad values shown as text
        "<size=2147483647>W</size><color=",
        std::string(5000, 'w'), // one word many lines long
        "<color=red><color=blue><color=green><color=red><color=blue><color=green><color=red><color=blue>"
        "<color=green><color=red><color=blue><color=green><color=red><color=blue><color=green><color=red>"
        "<color=blue><color=green>deep",
    };
    for (const auto& c : cases) {
        text.text(c);
        const engine::UiDrawList& list = Canvas::BuildDrawList(640, 480);
        EXPECT_EQ(list.vertices.size() % 4, 0u);
    }
    EXPECT_EQ(Text::StripTags("</color>a<size=0>"), "a<size=0>");
}
