/*
 * Drives the event system with made-up pointer frames and checks which object hears which event,
 * and in what order. Recorder components append their events to one log owned by the fixture, so
 * the order between different objects shows up as well as the order on a single one. Buttons are
 * checked through a click counter or a log entry. Most tests call the routing directly through
 * Pointer and Click, while the last one lets the frame loop do it through the static input feed.
 */
#include "UiTestSupport.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::ui;

namespace {

// Writes every event it gets as "name:kind" (with the button for presses).
struct Recorder : engine::Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // Put uses this without a check, so it has to be set before the first event arrives; Record
    // does that.
    std::vector<std::string>* log = nullptr;
    // Grows in step with the "drag" entries in the log, so index 0 belongs to the first OnDrag.
    std::vector<glm::vec2> dragDeltas;
    void Put(const std::string& kind) { log->push_back(sceneObject().name() + ":" + kind); }
    void OnPointerEnter(PointerEventData&) override { Put("enter"); }
    void OnPointerExit(PointerEventData&) override { Put("exit"); }
    void OnPointerDown(PointerEventData& d) override { Put("down" + std::to_string(d.button)); }
    void OnPointerUp(PointerEventData& d) override { Put("up" + std::to_string(d.button)); }
    void OnPointerClick(PointerEventData& d) override { Put("click" + std::to_string(d.button)); }
    void OnBeginDrag(PointerEventData&) override { Put("begindrag"); }
    void OnDrag(PointerEventData& d) override {
        Put("drag");
        dragDeltas.push_back(d.delta);
    }
    void OnEndDrag(PointerEventData&) override { Put("enddrag"); }
};

} // namespace

class EventSystemTest : public UiTest {
protected:
    // The returned reference lets a test read what the log leaves out, such as the drag deltas.
    Recorder& Record(engine::SceneObject& o) {
        auto& r = o.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, aButtonFoundByNameIsPressedWithASyntheticPointer) {
    ImageWidget("Start", 100, 100, 80, 30);
    auto* button = &Scene().Find("Start")->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });

    // Click runs three frames: hover, press and release, all at the same point.
    Click(CentreOf("Start"));
    EXPECT_EQ(clicks, 1);
    // Only the primary button presses it; pressing beside it, or releasing elsewhere, does nothing.
    Click(CentreOf("Start"), 1);
    Click({10, 10});
    // Pressed on the button at (140, 115) but released at (10, 10), outside it, so the count stays
    // at 1.
    Pointer(CentreOf("Start"), true);
    Pointer({10, 10});
    EXPECT_EQ(clicks, 1);
    // Not interactable, or under a canvas group that says so: no click.
    button->interactable = false;
    Click(CentreOf("Start"));
    button->interactable = true;
    // The group sits on the canvas root, above the button. The button's own flag is on again by
    // now, so only the group can be what stops the click.
    root->AddComponent<CanvasGroup>().interactable(false);
    Click(CentreOf("Start"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, theTopMostTargetTakesTheClickAndTheViewBelowDoesNot) {
    Record(ImageWidget("View", 0, 0, 640, 480).sceneObject());
    auto& flask = ImageWidget("Flask", 300, 200, 40, 40);
    Record(flask.sceneObject());
    // A label without raycasting over the flask lets the pointer through to it.
    ImageWidget("Label", 300, 200, 40, 40).raycastTarget = false;

    Click({310, 210}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Flask:enter", "Flask:down1", "Flask:up1", "Flask:click1"}));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // Cleared so that the next comparison holds only what the move away from the flask and the
    // second click produce.
    log.clear();
    Click({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"Flask:exit", "View:enter", "View:down0", "View:up0", "View:click0"}));

    // A canvas group that does not block the pointer makes its part of the tree transparent to it.
    flask.sceneObject().AddComponent<CanvasGroup>().blocksRaycasts(false);
    EXPECT_EQ(&Canvas::Raycast({310, 210}).graphic->sceneObject(), Scene().Find("View"));

    // A canvas of a higher sorting order is met first, wherever it is in the scene.
    engine::SceneObject& overlay = Scene().CreateObject("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder(5);
    // The overlay is passed as the parent; without it the widget would land in the lower canvas.
    ImageWidget("Popup", 0, 0, 100, 100, &overlay);
    ImageWidget("Late", 0, 0, 100, 100); // later in the lower canvas
    Canvas::UpdateAll(640, 480);
    EXPECT_EQ(&Canvas::Raycast({50, 50}).graphic->sceneObject(), Scene().Find("Popup"));
    overlay.SetActive(false);
    Canvas::UpdateAll(640, 480);
    // View covers this point too, but Late comes after it among the root's children and so lies on
    // top.
    EXPECT_EQ(&Canvas::Raycast({50, 50}).graphic->sceneObject(), Scene().Find("Late"));
}

TEST_F(EventSystemTest, aDragBeginsPastTheThresholdAndEndsAfterTheClick) {
    auto& handle = ImageWidget("Handle", 100, 100, 50, 50);
    Recorder& r = Record(handle.sceneObject());
    Pointer({110, 110});
    Pointer({110, 110}, true);
    Pointer({115, 110}, true); // under the threshold
    // Now 15 pixels from the press, so the drag begins and its first step follows in the same
    // frame. The delta is 10, counted from (115, 110).
    Pointer({125, 110}, true);
    Pointer({130, 114}, true);
    Pointer({130, 114});
    EXPECT_EQ(log, (std::vector<std::string>{"Handle:enter", "Handle:down0", "Handle:begindrag", "Handle:drag",
                                             "Handle:drag", "Handle:up0", "Handle:click0", "Handle:enddrag"}));
    ASSERT_EQ(r.dragDeltas.size(), 2u);
    EXPECT_EQ(r.dragDeltas[0], glm::vec2(10, 0)); // from the last frame, not from the press
    EXPECT_EQ(r.dragDeltas[1], glm::vec2(5, 4));
}

TEST_F(EventSystemTest, aDragTakenOverByAParentEndsThePressWithoutAClick) {
    auto& list = Widget("List", 0, 0, 200, 200);
    Record(list); // the parent drags
    auto& item = ImageWidget("Item", 10, 10, 50, 50, &list);
    auto& button = item.sceneObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    Pointer({20, 20}, true);
    // A move of 30 pixels passes the threshold yet stays on the item, which spans 10 to 60. The
    // missing click is therefore due to the parent's drag and not to leaving the button.
    Pointer({20, 50}, true);
    Pointer({20, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"List:enter", "List:down0", "List:begindrag", "List:drag", "List:up0",
                                             "List:enddrag"}));
}

TEST_F(EventSystemTest, runsInTheFrameLoopWithTheInputFeed) {
    ImageWidget("Start", 0, 0, 50, 50).sceneObject().AddComponent<Button>().onClick.Add([this] {
        log.push_back("go");
    });
    int frame = 0;
    // The counter gives false, true, false over three calls, so the button is down in the second
    // frame and released in the third.
    EventSystem::inputFeed = [&frame](EventSystem& e) { e.SetPointer({25, 25}, {frame++ == 1, false, false}); };
    Frames(3);
    // The feed is static and its lambda refers to the local frame counter, so it must be cleared
    // before the test returns.
    EventSystem::inputFeed = nullptr;
    EXPECT_EQ(log, std::vector<std::string>{"go"});
}
