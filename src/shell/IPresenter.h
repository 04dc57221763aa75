#pragma once

namespace Hollowmark::Game {

// Marks presenter classes.
class IPresenter {
public:
    virtual ~IPresenter() = default;
};

} // namespace Hollowmark::Game
