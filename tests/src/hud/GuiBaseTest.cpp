#include "conversation/ConversationVM.h"
#include "cutscenes/CutsAnimator.h"
#include "hud/GKHUD.h"
#include "hud/GuiBase_Draggable.h"
#include "hud/HudAnimation.h"
#include "hud/WindowDetectGK.h"

#include "engine/ui/Selectable.h"

#include "../../engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

// A flask that ignores its clicks while it is dragged, as the HUD's widgets do.
struct Flask : GuiBase_Draggable, engine::ui::IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(engine::ui::PointerEventData&) override {
        if (!Dragging) {
            ++clicks;
        }
    }
};

// A 3D-view window that counts the stores of the full-screen layout.
struct Window : WindowDetectGK {
    int stored = 0;
    void updateUIPositions() override { ++stored; }
};

class DraggableTest : public UiTest {
protected:
    DraggableTest() {
        auto& hudObject = Scene().CreateObject("GKHUD");
        hud = &hudObject.AddComponent<GKHUD>();
        window = &hudObject.AddComponent<Window>();
        hud->window = window;
        auto* frame = ImageWidget("FlaskFrame", 90, 90, 40, 60).GetComponent<engine::ui::RectTransform>();
        flaskImage = &ImageWidget("Flask", 100, 100, 20, 40);
        flask = &flaskImage->sceneObject().AddComponent<Flask>();
        flask->rectT = {flaskImage->GetComponent<engine::ui::RectTransform>(), frame};
        Frames(1);
    }
    // Presses the flask, moves the pointer up by 30 in two steps, and lets go over the flask.
    void DragFlask() {
        Pointer({105, 105}, true);
        Pointer({105, 120}, true);
        Pointer({105, 135}, true);
        Pointer({105, 135});
    }
    glm::vec2 At(const char* name) {
        return Scene().Find(name)->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    }

    GKHUD* hud = nullptr;
    Window* window = nullptr;
    engine::ui::Image* flaskImage = nullptr;
    Flask* flask = nullptr;
};

} // namespace

TEST_F(DraggableTest, dragsOnlyInFullScreenMovingEveryRectangleAndSwallowingTheClick) {
    struct Case {
        bool fullScreen;
        bool inConversation;
        glm::vec2 moved; // of both rectangles
        int clicks;      // the release's click
        int stored;
    };
    const Case cases[] = {
        {false, false, {0, 0}, 1, 0}, // windowed: nothing moves and the click counts
        {true, false, {0, 30}, 0, 1},
        {true, true, {0, 0}, 0, 1}, // a conversation: dragging (clicks ignored), nothing moves
    };
    for (const auto& c : cases) {
        const glm::vec2 flaskBefore = At("Flask");
        const glm::vec2 frameBefore = At("FlaskFrame");
        window->FullScreen = c.fullScreen;
        ConversationVM::InConversation = c.inConversation;
        flask->clicks = 0;
        window->stored = 0;
        DragFlask();
        EXPECT_EQ(At("Flask") - flaskBefore, c.moved) << c.fullScreen << c.inConversation;
        EXPECT_EQ(At("FlaskFrame") - frameBefore, c.moved) << c.fullScreen << c.inConversation;
        EXPECT_EQ(flask->clicks, c.clicks) << c.fullScreen << c.inConversation;
        EXPECT_EQ(window->stored, c.stored);
        EXPECT_FALSE(flask->Dragging);
        // Put it back under the pointer's start for the next case.
        Scene().Find("Flask")->GetComponent<engine::ui::RectTransform>()->anchoredPosition({100, 100});
        Scene().Find("FlaskFrame")->GetComponent<engine::ui::RectTransform>()->anchoredPosition({90, 90});
    }
    ConversationVM::InConversation = false;
}

TEST_F(DraggableTest, keepsItsAnchoredPositionFromEachUpdate) {
    flaskImage->GetComponent<engine::ui::RectTransform>()->anchoredPosition({12, 34});
    Frames(1);
    EXPECT_EQ(flask->anchorPos, glm::vec3(12, 34, 0));
}

TEST_F(DraggableTest, theHudAnimationStartsOnTheBaseAnimation) {
    auto& object = Scene().CreateObject("CutScenesSmall");
    auto& animator = object.AddComponent<CutsAnimator>();
    animator.SetAnimation = "cs410.n01";
    auto& widget = object.AddComponent<HudAnimation>();
    widget.anim = &animator;
    Frames(1);
    EXPECT_EQ(animator.SetAnimation, "Anim_Base");
    EXPECT_EQ(animator.PrevAnimation, "Anim_Base");
    EXPECT_EQ(HudAnimation::NormalCullingMask, ~(1 << 5));
}
