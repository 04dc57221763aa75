/*
 * Turns device state into named actions with press and release edges and a two-axis value.
 * InputActionAsset::Evaluate has each action read its bindings, combine them and call Press or
 * Release when the bound state changes. Edges are stored as frame numbers and compared with
 * Time::frameCount, so evaluation belongs before the clock advances to the frame that reads them.
 * Rebinding only sets an override path, which the next Evaluate picks up and the asset can save to
 * and load from JSON.
 */
#include "engine/input/InputAction.h"

#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/InputDevices.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
const bool registered = Statics::Register([] { InputActions::ResetStates(); });

// Matters for triggers, which read as an amount; the other button controls read exactly 0 or 1.
constexpr float kPressPoint = 0.5f;

glm::vec2 PartDirection(InputBinding::Part part) {
    switch (part) {
    case InputBinding::Part::Up:
        return {0.0f, 1.0f};
    case InputBinding::Part::Down:
        return {0.0f, -1.0f};
    case InputBinding::Part::Left:
        return {-1.0f, 0.0f};
    case InputBinding::Part::Right:
        return {1.0f, 0.0f};
    case InputBinding::Part::None:
        break;
    }
    return glm::vec2(0.0f);
}
} // namespace

bool InputAction::WasPressedThisFrame() const {
    return pressedFrame_ == Time::frameCount;
}
bool InputAction::WasReleasedThisFrame() const {
    return releasedFrame_ == Time::frameCount;
}

void InputAction::Press() {
    // A repeated press of a held action makes no new edge.
    if (!pressed_) {
        pressed_ = true;
        // Pressed while frameCount is 10, this stores 11: WasPressedThisFrame turns true once the
        // clock has advanced to 11 and false again at 12.
        pressedFrame_ = Time::frameCount + 1;
    }
}

void InputAction::Release() {
    if (pressed_) {
        pressed_ = false;
        releasedFrame_ = Time::frameCount + 1;
    }
}

// Bindings are only appended, so an index holds until the action is reset. Saved overrides refer
// to bindings by index, so adding them in another order makes an old document rebind different
// ones.
size_t InputAction::AddBinding(std::string path, std::string groups) {
    InputBinding binding;
    binding.path = std::move(path);
    binding.groups = std::move(groups);
    bindings_.push_back(std::move(binding));
    return bindings_.size() - 1;
}

void InputAction::AddCompositeBinding(const std::string& up, const std::string& down, const std::string& left,
                                      const std::string& right, const std::string& groups) {
    using P = InputBinding::Part;
    // The order fixes the indices: on an action without bindings, up is 0, down 1, left 2 and
    // right 3.
    for (const auto& [path, part] : {std::pair{up, P::Up}, {down, P::Down}, {left, P::Left}, {right, P::Right}}) {
        bindings_[AddBinding(path, groups)].part = part;
    }
}

// An index out of range is ignored. An empty path has the effect of removing the override, because
// effectivePath then falls back to path.
void InputAction::ApplyBindingOverride(size_t index, std::string path) {
    if (index < bindings_.size()) {
        bindings_[index].overridePath = std::move(path);
    }
}

void InputAction::RemoveBindingOverride(size_t index) {
    if (index < bindings_.size()) {
        bindings_[index].overridePath.clear();
    }
}

void InputAction::RemoveAllBindingOverrides() {
    for (auto& binding : bindings_) {
        binding.overridePath.clear();
    }
}

void InputAction::Evaluate() {
    // An action without bindings is driven by Press, Release and SetValue alone; going on would
    // overwrite its value.
    if (bindings_.empty()) {
        return;
    }
    bool down = false;
    bool tapped = false;   // a bound button went down since the last frame
    bool released = false; // or up
    bool steady = false;   // a bound button held since before the last frame
    bool hasVector = false;
    glm::vec2 composite(0.0f);
    glm::vec2 strongest(0.0f);
    for (auto& binding : bindings_) {
        const std::string& path = binding.effectivePath();
        // Parsing searches names, so it is done only when the path has changed, as after a rebind.
        if (path != binding.parsedPath) {
            binding.parsedPath = path;
            binding.control = InputControl::Parse(path);
        }
        const InputControl& control = binding.control;
        if (!control.valid()) {
            continue;
        }
        if (control.isVector()) {
            hasVector = true;
            const glm::vec2 v = control.ReadVector();
            // Squared lengths order the same as lengths and need no root. On a tie the earlier
            // binding wins.
            if (glm::dot(v, v) > glm::dot(strongest, strongest)) {
                strongest = v;
            }
            continue;
        }
        const float amount = control.ReadButton();
        if (binding.part != InputBinding::Part::None) {
            hasVector = true;
            // Opposite directions cancel: up and down held together add to zero.
            composite += PartDirection(binding.part) * amount;
        } else {
            const ButtonControl* button = control.Button();
            // Controls without a ButtonControl, such as triggers, give null here. They count as
            // steady while down and take no part in the tap detection.
            const bool pressedAgain = button && button->PressedForNextFrame();
            if (amount >= kPressPoint) {
                down = true;
                steady = steady || !pressedAgain;
            }
            if (button) {
                tapped = tapped || pressedAgain;
                released = released || button->ReleasedForNextFrame();
            }
        }
    }
    // Up and right together give (1, 1), about 1.41 long, cut to about (0.71, 0.71) so diagonals
    // are no stronger. Shorter sums, as from a half-pulled trigger, keep their length.
    if (glm::dot(composite, composite) > 1.0f) {
        composite = glm::normalize(composite);
    }
    if (glm::dot(composite, composite) > glm::dot(strongest, strongest)) {
        strongest = composite;
    }
    if (hasVector) {
        value_ = strongest;
        // Only a Value action counts as pressed while its vector is not zero; a Button action with
        // a vector binding still needs a button for that.
        if (type_ == Type::Value) {
            down = down || strongest != glm::vec2(0.0f);
        }
    } else if (type_ == Type::Button) {
        value_ = glm::vec2(down ? 1.0f : 0.0f, 0.0f);
    }
    // Polled once a frame, so a press and release between two frames show as both edges, not as nothing.
    if (down != boundDown_) {
        boundDown_ = down;
        down ? Press() : Release();
    } else if (!down && tapped) {
        // The button went down and up between two polls, so boundDown_ was and stays false. Both
        // edges land in the same frame and the action ends released.
        Press();
        Release();
    } else if (down && tapped && released && !steady) {
        // The button was held, let go and pressed again between two polls. Release must come
        // first, as Press does nothing on a pressed action. Another bound button held throughout
        // makes the action steady and suppresses this.
        Release();
        Press();
    }
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
    for (const auto& action : actions_) {
        if (action->name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

InputAction& InputActionAsset::Add(std::string_view name, InputAction::Type type) {
    if (auto* found = FindAction(name)) {
        // An action that already exists keeps its bindings and state and takes only the new type.
        found->type(type);
        return *found;
    }
    // Actions are held by pointer, so references returned earlier stay valid when the vector
    // grows.
    actions_.push_back(std::make_unique<InputAction>(std::string(name), type));
    return *actions_.back();
}

void InputActionAsset::AddControlScheme(ControlScheme scheme) {
    // A scheme of the same name is replaced and moves to the end, which counts when two schemes
    // list one device: SchemeOf returns the first.
    std::erase_if(schemes_, [&](const ControlScheme& s) { return s.name == scheme.name; });
    schemes_.push_back(std::move(scheme));
}

const ControlScheme* InputActionAsset::SchemeOf(DeviceKind device) const {
    for (const auto& scheme : schemes_) {
        if (std::find(scheme.devices.begin(), scheme.devices.end(), device) != scheme.devices.end()) {
            return &scheme;
        }
    }
    return nullptr;
}

void InputActionAsset::RemoveAllBindingOverrides() {
    for (auto& action : actions_) {
        action->RemoveAllBindingOverrides();
    }
}

std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& action : actions_) {
        const auto& bindings = action->bindings();
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (!bindings[i].overridePath.empty()) {
                list.push_back({{"action", action->name()}, {"index", i}, {"path", bindings[i].overridePath}});
            }
        }
    }
    return nlohmann::json{{"bindings", std::move(list)}}.dump();
}

bool InputActionAsset::LoadBindingOverridesFromJson(std::string_view json) {
    struct Entry {
        InputAction* action;
        size_t index;
        std::string path;
    };
    std::vector<Entry> entries;
    try {
        const auto document = nlohmann::json::parse(json);
        const auto& list = document.at("bindings");
        if (!list.is_array()) {
            throw std::runtime_error("bindings is not a list");
        }
        for (const auto& j : list) {
            const auto name = j.at("action").get<std::string>();
            // Read as a signed number so that -1 can be rejected before the cast to size_t would
            // turn it into a huge index.
            const auto index = JsonInteger<long long>(j.at("index"));
            InputAction* action = FindAction(name);
            if (!action || index < 0 || static_cast<size_t>(index) >= action->bindings().size()) {
                LogWarningf("Binding overrides: no binding {} of action \"{}\"", index, name);
                continue;
            }
            entries.push_back({action, static_cast<size_t>(index), j.at("path").get<std::string>()});
        }
    } catch (const std::exception& ex) {
        LogErrorf("Binding overrides: not an overrides document ({})", ex.what());
        return false;
    }
    // Reached only when the whole list has been read; until then the new overrides wait in
    // entries, so an error in a late entry leaves the present ones alone.
    RemoveAllBindingOverrides();
    for (auto& entry : entries) {
        entry.action->ApplyBindingOverride(entry.index, std::move(entry.path));
    }
    return true;
}

void InputActionAsset::Evaluate() {
    for (auto& action : actions_) {
        action->Evaluate();
    }
}

void InputActionAsset::Reset() {
    // Assigns over each action in place, so pointers from FindAction and references from Add
    // remain valid after a reset.
    for (auto& action : actions_) {
        *action = InputAction(action->name(), action->type());
    }
    schemes_.clear();
}

InputActionAsset& InputActions::asset() {
    static InputActionAsset asset;
    return asset;
}

} // namespace engine
