#pragma once

#include "shell/IPresenter.h"
#include "shell/IView.h"
#include "shell/Presenter.h"
#include "shell/ViewType.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {
class Component;
class Transform;
} // namespace engine

namespace Hollowmark::Game {

// A stack of open views under one parent: only the top one is shown, and the back action pops it.
class Navigator {
public:
    // A presenter class as the registry knows it: the view class it presents (none when it is not a
    // Presenter of a view class) and how to make one for a view.
    struct PresenterType {
        std::type_index type;
        ViewType viewType;
        std::function<std::shared_ptr<IPresenter>(IView&)> create;
    };

    // The open views, bottom first. A view whose object was destroyed elsewhere reads as null.
    class ViewsList {
    public:
        size_t size() const { return views_.size(); }
        bool empty() const { return views_.empty(); }
        IView* operator[](size_t index) const;
        // The index of the view, or -1.
        int IndexOf(const IView& view) const;
        // The first open view of exactly that type, counted from the bottom; false, null and -1 for none.
        bool TryGetView(const ViewType& type, IView*& view, int& index) const;

        void Add(IView& view);
        void RemoveAt(size_t index);

    private:
        struct Entry {
            IView* view;
            engine::Ref<engine::Component> component;
        };
        std::vector<Entry> views_;
    };

    // Throws std::invalid_argument("viewsParent") for a null parent. Takes the presenter classes registered so
    // far.
    explicit Navigator(engine::Transform* viewsParent);
    ~Navigator();
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;
    // Views hold their navigator as an engine::Ref, which reads null once the navigator is gone.
    const engine::LifeToken& lifeToken() const { return life_; }

    // Builds the view's resource as the last child of the views parent, gives it a new presenter, hides the view
    // below and puts it on top. Null (and an error logged) when the resource is missing or has no view; a view
    // class without a presenter class opens with none.
    IView* PushView(const ViewType& viewType);
    template <typename TView> TView* PushView() { return dynamic_cast<TView*>(PushView(ViewType::Of<TView>())); }
    // Destroys the view, shows the one below it (when it is on the stack and not at the bottom), takes it off
    // and raises OnPopView.
    void PopView(IView& view);
    // The first open view of exactly that type; nothing when none is open.
    template <typename TView> void PopView() {
        IView* view = nullptr;
        int index = -1;
        if (_views.TryGetView(ViewType::Of<TView>(), view, index)) {
            PopView(*view);
        }
    }
    bool HasAnyView() const { return !_views.empty(); }
    // The first presenter class that presents exactly that view class; null for none.
    const PresenterType* GetPresenterType(const ViewType& viewType) const;

    const ViewsList& views() const { return _views; }
    engine::Transform& viewsParent() const { return *_viewsParent; }

    engine::Event<IView&> OnPopView;

    // The app's presenter classes, in registration order. Presenters register once per process, usually from
    // a namespace-scope `const bool registered = Navigator::RegisterPresenter<SettingsViewPresenter>();`.
    template <typename TPresenter> static bool RegisterPresenter();
    static const std::vector<PresenterType>& RegisteredPresenters();

private:
    static void AddPresenterType(PresenterType type);

    engine::LifeToken life_;
    engine::Transform* _viewsParent;
    ViewsList _views;
    std::vector<PresenterType> _presentersTypes;
};

namespace detail {
template <typename T>
concept PresenterOfAView = requires {
    typename T::ViewClass;
}
&&std::is_base_of_v<Presenter<typename T::ViewClass>, T>&& std::is_constructible_v<T, IView&>;
} // namespace detail

template <typename TPresenter> bool Navigator::RegisterPresenter() {
    static_assert(std::is_base_of_v<IPresenter, TPresenter>, "presenters implement IPresenter");
    if constexpr (detail::PresenterOfAView<TPresenter>) {
        AddPresenterType(
            {typeid(TPresenter), ViewType::Of<typename TPresenter::ViewClass>(),
             [](IView& view) -> std::shared_ptr<IPresenter> { return std::make_shared<TPresenter>(view); }});
    } else {
        AddPresenterType({typeid(TPresenter), ViewType{}, nullptr});
    }
    return true;
}

} // namespace Hollowmark::Game
