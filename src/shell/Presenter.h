#pragma once

#include "shell/IPresenter.h"
#include "shell/IView.h"

#include "engine/scene/Ref.h"

namespace Hollowmark::Game {

// The presenter of one view class. It outlives its view while something else holds it (an event it subscribed
// to), so it holds the view weakly.
template <typename TView> class Presenter : public IPresenter {
public:
    using ViewClass = TView;

    engine::Ref<TView> View;

    // The view must be a TView (std::bad_cast otherwise).
    explicit Presenter(IView& view) : View(&dynamic_cast<TView&>(view)) {}
};

} // namespace Hollowmark::Game
