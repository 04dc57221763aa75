#pragma once

#include "shell/IPresenter.h"
#include "shell/ViewType.h"

#include <memory>

namespace engine {
class Component;
}

namespace Hollowmark::Game {

class Navigator;

// A shell screen on a navigator's stack.
class IView {
public:
    virtual void Initialize(std::shared_ptr<IPresenter> presenter, Navigator* navigator) = 0;
    virtual void DestroyView() = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;

    // The view's class (what GetType gives elsewhere) and the component it is.
    virtual ViewType viewType() const = 0;
    virtual engine::Component& component() = 0;

protected:
    ~IView() = default;
};

} // namespace Hollowmark::Game
