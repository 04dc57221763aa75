/*
 * Drives a stack of views with small view classes that write each hook they receive into one
 * shared list, so the order of opening, hiding and closing can be compared as plain text.
 * Presenters are registered while the program loads, and view resources in the fixture's
 * constructor. PushView builds a view from its resource below a parent object, gives it a
 * presenter where one is registered, and hides the view beneath; pops are collected through
 * OnPopView. The later tests repeat this through NavigatorHolder, which owns a navigator of its
 * own and announces its root view through static events.
 */
#include "shell/Navigator.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "shell/Extensions.h"
#include "shell/NavigatorHolder.h"
#include "shell/View.h"

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Hollowmark::Game;

namespace {

// The list is shared by the whole file. The fixture empties it for each test, and a test clears it
// again before a step whose hooks it wants to compare alone.
std::vector<std::string> hooks; // what the test views did, in order

// Views and presenters name each other: a presenter takes its view class as a template argument,
// and a view takes its presenter through TestView. The declarations break that circle.
class StartView;
class OptionsView;
class PadView;
class LonelyView;

class StartPresenter : public Presenter<StartView> {
public:
    // Only declared here. The body follows after the views, where StartView is a complete type.
    explicit StartPresenter(IView& view);
};
class OptionsPresenter : public Presenter<OptionsView> {
public:
    explicit OptionsPresenter(IView& view);
};
class PadPresenter : public Presenter<PadView> {
public:
    explicit PadPresenter(IView& view);
};
// Presents nothing: never found for a view.
class LoosePresenter : public IPresenter {};
// Never registered, so its view has no presenter class as far as the navigator knows.
class UnlistedPresenter : public Presenter<LonelyView> {
public:
    explicit UnlistedPresenter(IView& view) : Presenter(view) {}
};

// Common base of the test views. It turns each lifecycle hook into one line such as "PadView
// enabled" and leaves the back action to the derived class or to View.
template <typename TPresenter> class TestView : public View<TPresenter> {
public:
    // The name comes from the view class that derives from this template, for instance
    // StartPresenter::ViewClass, which is StartView. That class is still incomplete when it names
    // this base, but the initializer is only instantiated when a constructor needs it.
    std::string tag = TPresenter::ViewClass::TypeName;
    void OnViewInitialized() override { hooks.push_back(tag + " initialized"); }
    void OnViewDestroyed() override { hooks.push_back(tag + " destroyed"); }
    void OnViewEnabled() override { hooks.push_back(tag + " enabled"); }
    void OnViewDisabled() override { hooks.push_back(tag + " disabled"); }
};

class StartView : public TestView<StartPresenter> {
public:
    // One name serves as the tag in the hook list, the name of the scene object and the last part
    // of the resource path "Views/StartView", so these can't drift apart.
    static constexpr const char* TypeName = "StartView";
    // The start screen's back action leaves the app.
    void OnBackButtonPressed() override { hooks.push_back("quit"); }
};
// It has no back handler of its own, so Escape falls through to the inherited action, which pops
// the view.
class OptionsView : public TestView<OptionsPresenter> {
public:
    static constexpr const char* TypeName = "OptionsView";
};
class PadView : public TestView<PadPresenter> {
public:
    static constexpr const char* TypeName = "PadView";
};
// A view class with no presenter class and no resource.
class LonelyView : public TestView<UnlistedPresenter> {
public:
    static constexpr const char* TypeName = "LonelyView";
};

// The entry marks the moment of construction, which lets a test place it between the view's
// enabled and initialized hooks.
StartPresenter::StartPresenter(IView& view) : Presenter(view) {
    hooks.push_back("start presenter");
}
OptionsPresenter::OptionsPresenter(IView& view) : Presenter(view) {
    hooks.push_back("options presenter");
}
PadPresenter::PadPresenter(IView& view) : Presenter(view) {}

// A constant at namespace scope is initialized while the program loads, so the registry is filled
// before the first test runs. The && chain stops at the first false, so a refused registration
// would also leave out those after it.
const bool registered =
    Navigator::RegisterPresenter<LoosePresenter>() && Navigator::RegisterPresenter<StartPresenter>() &&
    Navigator::RegisterPresenter<OptionsPresenter>() && Navigator::RegisterPresenter<PadPresenter>();

// Registers a factory that stands in for a stored view: it builds an object below the given parent
// and adds the view component to it.
template <typename TView> void RegisterViewResource() {
    engine::Resources::Register(std::string("Views/") + TView::TypeName,
                                [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
                                    auto& object = scene.CreateObject(TView::TypeName, parent);
                                    // An offset in the parent's space. With the fixture's parent
                                    // at x = 100 the view ends up at (101, 2, 0) in the world,
                                    // which shows that the local position survives the push.
                                    object.transform().localPosition({1.0f, 2.0f, 0.0f});
                                    // The type of object depends on TView here, so the template
                                    // keyword is needed for the < to be read as a template
                                    // argument list.
                                    object.template AddComponent<TView>();
                                    return object;
                                });
}

} // namespace

class NavigatorTest : public EngineTest {
protected:
    NavigatorTest() {
        // Views of an earlier test may have added entries while their scene was torn down.
        hooks.clear();
        RegisterViewResource<StartView>();
        RegisterViewResource<OptionsView>();
        RegisterViewResource<PadView>();
        parent = &Scene().CreateObject("Views");
        parent->transform().position({100.0f, 0.0f, 0.0f});
        navigator = std::make_unique<Navigator>(&parent->transform());
        // Only the name of the type is kept, as text, because the view itself is about to be
        // destroyed.
        navigator->OnPopView.Add([this](IView& view) { popped.push_back(std::string(view.viewType().name)); });
    }
    // Queues press and release together and runs one frame for both, so a call is one complete key
    // press and leaves no key held for the next call.
    void PressEscape() {
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, true));
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, false));
        Frames(1);
    }
    engine::SceneObject* parent;
    std::unique_ptr<Navigator> navigator;
    std::vector<std::string> popped;
};

TEST_F(NavigatorTest, pushingHidesTheViewBelowAndEscapePopsOnlyTheTopOne) {
    EXPECT_FALSE(navigator->HasAnyView());
    StartView* start = navigator->PushView<StartView>();
    ASSERT_TRUE(start);
    // The view is enabled while its object is being built, before it has a presenter. The
    // presenter exists by the time OnViewInitialized runs, so that hook may use it.
    EXPECT_EQ(hooks, (std::vector<std::string>{"StartView enabled", "start presenter", "StartView initialized"}));
    EXPECT_EQ(start->Navigator(), navigator.get());
    ASSERT_TRUE(start->Presenter());
    EXPECT_EQ(start->Presenter()->View.get(), start);
    EXPECT_EQ(start->transform().parent(), &parent->transform());
    EXPECT_EQ(start->transform().position(), glm::vec3(101.0f, 2.0f, 0.0f)) << "built in the parent's space";

    hooks.clear();
    OptionsView* options = navigator->PushView<OptionsView>();
    ASSERT_TRUE(options);
    // The new view is finished before the one below is hidden, so a push that fails on the way has
    // not yet hidden anything.
    EXPECT_EQ(hooks, (std::vector<std::string>{"OptionsView enabled", "options presenter", "OptionsView initialized",
                                               "StartView disabled"}));
    EXPECT_FALSE(start->sceneObject().activeSelf());
    EXPECT_TRUE(Extensions::IsLastSibling(&options->transform()));
    Frames(1);

    hooks.clear();
    PressEscape();
    // StartView is enabled again in the very frame that carries the Escape, yet no "quit" is
    // recorded: one press reaches one view. The popped object is disabled last, after its
    // destroyed hook and after the view below is back.
    EXPECT_EQ(hooks, (std::vector<std::string>{"OptionsView destroyed", "StartView enabled", "OptionsView disabled"}));
    EXPECT_EQ(popped, std::vector<std::string>{"OptionsView"});
    EXPECT_TRUE(start->sceneObject().activeSelf());
    EXPECT_EQ(navigator->views().size(), 1u);
    EXPECT_EQ(Scene().Find("OptionsView"), nullptr);

    hooks.clear();
    Frames(1);
    EXPECT_TRUE(hooks.empty()) << "no Escape, no back action";
    PressEscape();
    EXPECT_EQ(hooks, std::vector<std::string>{"quit"});
}

TEST_F(NavigatorTest, popsAnywhereInTheStackAndTheGenericPopTakesTheFirstOfExactlyThatType) {
    auto* first = navigator->PushView<OptionsView>();
    auto* second = navigator->PushView<OptionsView>(); // the same type again lies on top
    auto* pad = navigator->PushView<PadView>();
    ASSERT_TRUE(first && second && pad);
    IView* found = nullptr;
    // Starts at a value that neither outcome produces, so 0 after a hit and -1 after a miss prove
    // that the lookup wrote it.
    int index = -2;
    ASSERT_TRUE(navigator->views().TryGetView(ViewType::Of<OptionsView>(), found, index));
    EXPECT_EQ(found, first);
    EXPECT_EQ(index, 0);
    // A miss must also overwrite the earlier result: found still points to first when the call is
    // made.
    EXPECT_FALSE(navigator->views().TryGetView(ViewType::Of<StartView>(), found, index));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(index, -1);

    navigator->PopView<StartView>();
    EXPECT_TRUE(popped.empty()) << "a type that is not open changes nothing";
    EXPECT_EQ(navigator->views().size(), 3u);

    // Popping the middle view shows the one below it, though another lies above.
    navigator->PopView(*second);
    EXPECT_TRUE(first->sceneObject().activeSelf());
    EXPECT_TRUE(pad->sceneObject().activeSelf());
    EXPECT_EQ(navigator->views().size(), 2u);

    // After the middle view is gone, first is the only OptionsView left. It lies below the pad, so
    // the pop has to search the stack and not just take the top.
    navigator->PopView<OptionsView>();
    EXPECT_EQ(popped, (std::vector<std::string>{"OptionsView", "OptionsView"}));
    EXPECT_EQ(navigator->views().size(), 1u);
    EXPECT_EQ(navigator->views()[0], pad);

    // A view that is not on the stack is still destroyed and announced; the stack stays.
    engine::SceneObject* stray = engine::Resources::Instantiate("Views/StartView", Scene(), parent);
    ASSERT_TRUE(stray);
    navigator->PopView(*stray->GetComponent<StartView>());
    // The destruction takes effect with the frame, so Find is asked only afterwards.
    Frames(1);
    EXPECT_EQ(Scene().Find("StartView"), nullptr);
    EXPECT_EQ(popped.back(), "StartView");
    EXPECT_EQ(navigator->views().size(), 1u);
    EXPECT_TRUE(pad->sceneObject().activeSelf());

    navigator->PopView(*pad);
    EXPECT_FALSE(navigator->HasAnyView());
}

TEST_F(NavigatorTest, refusesMissingPartsAndFindsPresentersOfExactlyTheViewType) {
    // ADD_FAILURE is reached only if the constructor returns. The exception's text is the name of
    // the refused parameter, which tells this check apart from the navigator check below.
    try {
        Navigator none(nullptr);
        ADD_FAILURE() << "a null parent was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "viewsParent");
    }
    auto* view = navigator->PushView<PadView>();
    ASSERT_TRUE(view);
    try {
        view->Initialize(nullptr, nullptr);
        ADD_FAILURE() << "a null navigator was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "navigator");
    }

    // The lookup goes by the view type and needs no open view: no OptionsView has been pushed in
    // this test.
    const auto* presenter = navigator->GetPresenterType(ViewType::Of<OptionsView>());
    ASSERT_TRUE(presenter);
    EXPECT_EQ(presenter->type, std::type_index(typeid(OptionsPresenter)));
    EXPECT_EQ(navigator->GetPresenterType(ViewType::Of<LonelyView>()), nullptr);

    testing_support::LogCapture log;
    // At this point LonelyView has no resource. The push has to return null, log the path it
    // looked for and leave the stack as it was, so this must come before the registration below.
    EXPECT_EQ(navigator->PushView<LonelyView>(), nullptr);
    EXPECT_TRUE(log.Contains("Views/LonelyView"));
    EXPECT_EQ(navigator->views().size(), 1u);

    // A resource without a presenter class opens with none.
    RegisterViewResource<LonelyView>();
    auto* lonely = navigator->PushView<LonelyView>();
    ASSERT_TRUE(lonely);
    EXPECT_EQ(lonely->Presenter(), nullptr);
    EXPECT_EQ(navigator->views().size(), 2u);
}

TEST_F(NavigatorTest, lastSiblingIsTrueForNullForRootsAndForTheLastChild) {
    auto& a = Scene().CreateObject("a", parent);
    auto& b = Scene().CreateObject("b", parent);
    EXPECT_TRUE(Extensions::IsLastSibling(nullptr));
    // The parent object has no parent of its own and therefore counts as last, whatever other
    // roots the scene holds.
    EXPECT_TRUE(Extensions::IsLastSibling(&parent->transform()));
    EXPECT_FALSE(Extensions::IsLastSibling(&a.transform()));
    EXPECT_TRUE(Extensions::IsLastSibling(&b.transform()));
    // Children stand in the order of their creation, a before b. Moving a to the end reverses the
    // answer for it.
    a.transform().SetAsLastSibling();
    EXPECT_TRUE(Extensions::IsLastSibling(&a.transform()));
}

// Adds a holder with its own navigator and its own parent object. The navigator of the base
// fixture stays unused in these tests, so popped records nothing of what the holder does.
class NavigatorHolderTest : public NavigatorTest {
protected:
    // The fields can only be set once AddComponent has returned, so the caller must run a frame
    // before the holder acts on them.
    NavigatorHolder& MakeHolder(bool pushOnStart) {
        auto& holder = Scene().CreateObject("NavigatorHolder").AddComponent<NavigatorHolder>();
        holder._viewToPush = ViewType::Of<OptionsView>();
        holder._viewsHolder = &Scene().CreateObject("HolderViews");
        holder._pushViewOnStart = pushOnStart;
        // The events are static while these handlers point into one test object. They must not
        // outlive the test, and the holder clears them when it is destroyed.
        NavigatorHolder::OnRootViewPushed.Add([this] { ++pushed; });
        NavigatorHolder::OnRootViewClosed.Add([this] { ++closed; });
        return holder;
    }
    int pushed = 0;
    int closed = 0;
};

TEST_F(NavigatorHolderTest, theRootViewIsAnnouncedOnceWhenItOpensAndOnceWhenItCloses) {
    NavigatorHolder& holder = MakeHolder(false);
    // The holder needs this frame to set itself up. With pushOnStart false it must not open
    // anything while doing so.
    Frames(1);
    EXPECT_EQ(NavigatorHolder::_instance, &holder);
    EXPECT_FALSE(NavigatorHolder::HasAnyView()) << "before the first push";
    EXPECT_EQ(pushed, 0);

    holder.PushView();
    EXPECT_EQ(pushed, 1);
    EXPECT_TRUE(NavigatorHolder::HasAnyView());
    auto* options = holder._navigator->views()[0];
    auto* pad = holder._navigator->PushView<PadView>();
    ASSERT_TRUE(options && pad);
    // Closing a view above the root brings the root view back but is not announced as closed,
    // since closed counts the root view only.
    holder._navigator->PopView(*pad);
    EXPECT_TRUE(options->component().sceneObject().activeSelf());
    EXPECT_EQ(closed, 0) << "the view above the root view closed";

    holder._navigator->PopView(*options);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pushed, 1);
    EXPECT_FALSE(NavigatorHolder::HasAnyView()) << "after the last pop";

    // The holder leaves with its scene and takes every subscriber with it.
    holder.PushView();
    Frames(1);
    Scene().DestroyImmediate(holder.sceneObject());
    // The static members have to be reset with the holder, or the next scene would find a dangling
    // instance and handlers of a finished test.
    EXPECT_EQ(NavigatorHolder::_instance, nullptr);
    EXPECT_TRUE(NavigatorHolder::OnRootViewPushed.Empty());
    EXPECT_TRUE(NavigatorHolder::OnRootViewClosed.Empty());
    EXPECT_FALSE(NavigatorHolder::HasAnyView());
    // A view left behind has no navigator to pop it.
    auto* orphan = Scene().Find("OptionsView")->GetComponent<OptionsView>();
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->Navigator(), nullptr);
    // With no navigator the back action has nothing to call. The press must pass without effect
    // and leave the view in the scene.
    PressEscape();
    EXPECT_NE(Scene().Find("OptionsView"), nullptr);
}

TEST_F(NavigatorHolderTest, aHolderThatPushesOnStartOpensItsRootViewOnceTheSceneIsSetUp) {
    NavigatorHolder& holder = MakeHolder(true);
    EXPECT_FALSE(NavigatorHolder::HasAnyView()) << "the fields are set after the holder is added";
    Frames(1);
    EXPECT_EQ(pushed, 1);
    ASSERT_TRUE(NavigatorHolder::HasAnyView());
    EXPECT_EQ(holder._viewToPushType, ViewType::Of<OptionsView>());
    // The single child shows that the view was built below the holder's own object and was opened
    // once.
    EXPECT_EQ(holder._viewsHolder->transform().childCount(), 1u);

    PressEscape();
    EXPECT_EQ(closed, 1) << "the back action pops the root view";
    EXPECT_FALSE(NavigatorHolder::HasAnyView());

    // Without a views holder nothing opens and nothing is announced.
    testing_support::LogCapture log;
    auto& bare = Scene().CreateObject("Bare").AddComponent<NavigatorHolder>();
    bare._viewToPush = ViewType::Of<OptionsView>();
    bare._pushViewOnStart = true;
    // The holder is added and configured as before, but _viewsHolder stays unset. Any announcement
    // would raise pushed above the 1 it already has.
    NavigatorHolder::OnRootViewPushed.Add([this] { ++pushed; });
    Frames(1);
    EXPECT_EQ(pushed, 1);
    EXPECT_FALSE(NavigatorHolder::HasAnyView());
    EXPECT_TRUE(log.Contains("no views holder"));
}
