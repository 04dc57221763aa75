#pragma once

#include <array>
#include <functional>
#include <string>

namespace engine {

class InputAction;

// Interactive rebinding: waits for the next gamepad button or trigger that is pressed after it starts and puts
// that control's path in place of one binding of an action (a binding override). Controls already held when it
// starts count only once released and pressed again.
class RebindingOperation {
public:
    // The gamepad controls it listens to, as control paths.
    static const std::array<const char*, 16>& GamepadControls();

    // False when the action has no binding at that index.
    bool Start(InputAction& action, size_t bindingIndex);
    void Cancel();
    bool running() const { return action_ != nullptr; }

    // Once per frame after the input stage: completes with the first newly pressed control.
    void Update();

    std::function<void(const std::string& path)> onComplete;
    std::function<void()> onCancel;

private:
    void Sample(std::array<bool, 16>& held) const;

    InputAction* action_ = nullptr;
    size_t index_ = 0;
    std::array<bool, 16> held_{};
};

} // namespace engine
